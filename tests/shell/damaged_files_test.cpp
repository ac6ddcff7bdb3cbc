/*
 * Tests the damaged-files helpers: every listed decoration must exist as a regular file under
 * Resources in the source tree. The message built from a list of unreadable files leaves
 * decorations out, names a single file as a picture or a sound, and lists several files together.
 */
#include "shell/damaged_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/paths.h"

namespace {

// A decoration the data no longer has (renamed, moved) would be told to the
// player again as damage.
TEST(damaged_files, EveryDecorationIsAPictureOfTheGame) {
  const std::vector<std::string> files = game::decoration_files();
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    EXPECT_TRUE(std::filesystem::is_regular_file(test_support::source_path("Resources/" + file)))
        << file;
  }
}

TEST(damaged_files, TheMessageNamesWhatIsLostAndLeavesOutDecorations) {
  const std::string decoration = game::decoration_files().front();
  struct CASE {
    std::vector<std::string> files;
    std::string message;
  };
  // An empty list, or one holding only a decoration, gives no message. One real file next to a
  // decoration gives the singular message for its kind. Two real files give the plural message
  // with both names in list order and the decoration dropped.
  const CASE cases[] = {
      {{}, ""},
      {{decoration}, ""},
      {{"graphics/gui/button.png", decoration},
       "The picture \"graphics/gui/button.png\" is missing or cannot be read. The game goes on "
       "without it; installing the game again brings it back."},
      {{"sounds/sound_click.ogg"},
       "The sound \"sounds/sound_click.ogg\" is missing or cannot be read. The game goes on "
       "without it; installing the game again brings it back."},
      {{"xml/strings.xml", decoration, "sounds/sound_click.ogg"},
       "Some of the game's files are missing or cannot be read: \"xml/strings.xml\", "
       "\"sounds/sound_click.ogg\". The game goes on without them; installing the game again "
       "brings them back."},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(game::damaged_files_message(c.files), c.message) << c.files.size() << " files";
  }
}

}  // namespace
