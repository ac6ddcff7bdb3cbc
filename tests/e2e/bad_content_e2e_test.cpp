#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_game.h"
#include "shell/SG_WINDOW_OPTIONS.h"
#include "shell/SG_WINDOW_TITLE.h"

namespace {

namespace fs = std::filesystem;
using e2e::file_text;
using test_support::SCRIPTED_PLAYER;

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

void replace_in(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = file_text(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  text.replace(at, from.size(), to);
  write_text(path, text);
}

// Broken window descriptions each give a line naming the window or file, the
// window is left out, and the game plays on without it: a button that would
// open one refuses with a box naming its description, and Exit without its
// question ends the game as a yes would.
TEST(bad_content_e2e, BrokenWindowDescriptionsAreNamedAndSkippedAndTheGameGoesOn) {
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  const fs::path windows = player.resources() / "xml" / "Windows";
  const std::string credits = file_text(windows / "Credits.xml");
  write_text(windows / "Credits.xml", credits.substr(0, credits.size() / 2));
  fs::remove(windows / "Buy.xml");
  replace_in(windows / "Logo.xml", "_type=\"G_WINDOW_SIMPLE\"", "_type=\"G_WINDOW_FANCY\"");
  replace_in(windows / "Confirm_Exit.xml", "_name=\"Confirm_Exit\"", "_label=\"Confirm_Exit\"");
  testing::internal::CaptureStderr();
  const int status = player.play([](SCRIPTED_PLAYER& p) {
    p.skip_splashes();
    EXPECT_TRUE(p.wait_open("Title"));
    EXPECT_EQ(p.window("Credits"), nullptr);
    EXPECT_EQ(p.window("Logo"), nullptr);
    p.click("Title", game::SG_WINDOW_TITLE::kOptionsButton);
    EXPECT_TRUE(p.wait_open("Options"));
    const size_t told = p.messages().size();
    p.click("Options", game::SG_WINDOW_OPTIONS::kCreditsButton);  // credits, which are not there
    p.frames(30);
    ASSERT_EQ(p.messages().size(), told + 1);
    EXPECT_EQ(p.messages().back(),
              "Aquavex: This window cannot be opened: its description " +
                  e2e::named_in(p.resources(), "\"xml/Windows/Credits.xml\"") +
                  " is missing or cannot be read. Installing the game again brings it back.");
    p.click("Options", game::SG_WINDOW_OPTIONS::kOkButton);
    EXPECT_TRUE(p.wait_closed("Options"));
    p.click("Title", game::SG_WINDOW_TITLE::kExitButton);  // the exit question is not there either
    EXPECT_TRUE(p.wait_until([&] { return !p.running(); }, "the game ended by Exit"));
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  for (const char* line :
       {"window description \"xml/Windows/Credits.xml\" is missing or broken; skipped",
        "window description \"xml/Windows/Buy.xml\" is missing or broken; skipped",
        "window \"Logo\" skipped: unknown type \"G_WINDOW_FANCY\"",
        "a window description skipped: the description has no \"_name\""}) {
    EXPECT_NE(said.find(line), std::string::npos) << line << "\nsaid:\n" << said;
  }
}

TEST(bad_content_e2e, AMissingPictureIsNamedAndAPlainOneStandsIn) {
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  const fs::path title = player.resources() / "xml" / "Windows" / "Title.xml";
  const std::string text = file_text(title);
  const size_t at = text.find(".png\"");
  ASSERT_NE(at, std::string::npos);
  const size_t start = text.rfind('"', at) + 1;
  const std::string picture = text.substr(start, at + 4 - start);
  replace_in(title, picture, "graphics/gui no_such_picture.png");
  testing::internal::CaptureStderr();
  const int status = player.play([](SCRIPTED_PLAYER& p) {
    p.skip_splashes();
    EXPECT_TRUE(p.wait_open("Title"));
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  EXPECT_NE(said.find("picture \"graphics/gui/no_such_picture.png\" is missing"), std::string::npos)
      << said;
}

// A picture, sound or font a menu needs, removed, halved or garbled: a
// message names the file and the game goes on, the screen with its
// stand-in, instead of a button or a text that is silently not there.
using e2e::DAMAGE;
using e2e::damage_file;

struct SCREEN_FILE_DAMAGE {
  const char* file;  // below Resources
  DAMAGE damage;
  const char* kind;  // as the message calls it
};

class damaged_screen_file : public testing::TestWithParam<SCREEN_FILE_DAMAGE> {};

TEST_P(damaged_screen_file, IsNamedOnceAndTheGameGoesOn) {
  const SCREEN_FILE_DAMAGE c = GetParam();
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  damage_file(player.resources() / c.file, c.damage);
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes());
    ASSERT_TRUE(p.wait_open("Title"));
    p.frames(30);
    ASSERT_EQ(p.messages().size(), 1u) << "named once";
    EXPECT_EQ(p.messages().front(),
              std::string("Aquavex: The ") + c.kind + " " +
                  e2e::named_in(player.resources(), std::string("\"") + c.file + "\"") +
                  " is missing or cannot be read. The game goes on without it; installing the "
                  "game again brings it back.");
    // The menus still answer.
    p.click("Title", game::SG_WINDOW_TITLE::kOptionsButton);
    EXPECT_TRUE(p.wait_open("Options"));
    EXPECT_EQ(p.messages().size(), 1u);
  });
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MenuFiles, damaged_screen_file,
    testing::Values(
        SCREEN_FILE_DAMAGE{"graphics/gui/button_play.png", DAMAGE::removed, "picture"},
        SCREEN_FILE_DAMAGE{"graphics/gui/button_play.png", DAMAGE::halved, "picture"},
        SCREEN_FILE_DAMAGE{"sounds/sound_button_click.ogg", DAMAGE::garbled, "sound"},
        SCREEN_FILE_DAMAGE{"music/music_title.ogg", DAMAGE::removed, "sound"},
        SCREEN_FILE_DAMAGE{"fonts/font_med.png", DAMAGE::halved, "picture"},
        SCREEN_FILE_DAMAGE{"fonts/font_big.xml", DAMAGE::garbled, "description"},
        // The first card, read around the resource manager.
        SCREEN_FILE_DAMAGE{"graphics/splash/splash_studio.png", DAMAGE::removed, "picture"},
        SCREEN_FILE_DAMAGE{"graphics/splash/splash_studio.png", DAMAGE::garbled, "picture"}),
    [](const testing::TestParamInfo<SCREEN_FILE_DAMAGE>& info) {
      return e2e::damage_case_name(info.param.file, info.param.damage);
    });

// A start-up file that is missing or broken ends the game by itself, before
// any menu shows, with its path named on stderr and in a message box, and a
// failure status, instead of an empty window. Those read behind the first
// splash card end it on that card.
struct STARTUP_DAMAGE {
  const char* place;    // as the message names it
  const char* on_disk;  // below Resources
  bool halved;          // else removed
};

// The configuration is an entry of an archive, named as such; a removed
// archive is named itself.
constexpr const char* kConfigPlace = "\"Config/config.xml\" in the archive \"xml/Config\"";

class damaged_startup_file : public testing::TestWithParam<STARTUP_DAMAGE> {};

TEST_P(damaged_startup_file, EndsTheGameWithAMessageNamingIt) {
  const STARTUP_DAMAGE damage = GetParam();
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  const fs::path file = player.resources() / damage.on_disk;
  if (damage.halved) {
    const std::string text = file_text(file);
    write_text(file, text.substr(0, text.size() / 2));
  } else {
    fs::remove(file);
  }
  testing::internal::CaptureStderr();
  bool menu_shown = false;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    p.watch_frames(
        [&] { menu_shown = menu_shown || !game::window_manager_instance().open_stack().empty(); });
    EXPECT_TRUE(p.wait_until([&] { return !p.running(); }, "the game ending by itself"));
  });
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string message =
      "The game cannot start: " + e2e::named_in(player.resources(), damage.place) +
      " is missing or broken.";
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(menu_shown);
  EXPECT_NE(said.find(message), std::string::npos) << said;
  EXPECT_EQ(player.messages(), std::vector<std::string>{"Aquavex: " + message});
}

INSTANTIATE_TEST_SUITE_P(
    StartupFiles, damaged_startup_file,
    testing::Values(STARTUP_DAMAGE{"\"xml/game.xml\"", "xml/game.xml", false},
                    STARTUP_DAMAGE{"\"xml/Config\"", "xml/Config", false},
                    STARTUP_DAMAGE{kConfigPlace, "xml/Config", true},
                    STARTUP_DAMAGE{"\"xml/resource_list.xml\"", "xml/resource_list.xml", false},
                    STARTUP_DAMAGE{"\"xml/fonts.xml\"", "xml/fonts.xml", false},
                    STARTUP_DAMAGE{"\"xml/fonts.xml\"", "xml/fonts.xml", true},
                    STARTUP_DAMAGE{"\"xml/sounds.xml\"", "xml/sounds.xml", false},
                    STARTUP_DAMAGE{"\"xml/strings.xml\"", "xml/strings.xml", false},
                    STARTUP_DAMAGE{"\"xml/Windows/all_windows.xml\"", "xml/Windows/all_windows.xml",
                                   false},
                    STARTUP_DAMAGE{"\"xml/gCursor.xml\"", "xml/gCursor.xml", true}),
    [](const testing::TestParamInfo<STARTUP_DAMAGE>& info) {
      std::string name = info.param.halved ? "halved_" : "removed_";
      for (const char c : std::string(info.param.on_disk)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

}  // namespace
