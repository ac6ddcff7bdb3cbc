#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e_game.h"
#include "harness/paths.h"
#include "level_archive.h"
#include "shell/CGame_App.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "support/level_player.h"

namespace {

namespace fs = std::filesystem;
using test_support::LEVEL_PLAYER;
using test_support::SCRIPTED_PLAYER;

// The game's "xml/Levels" rewritten from the level sources, with level
// `broken` cut short.
void write_levels(const SCRIPTED_PLAYER& p, int broken) {
  e2e::write_levels(p.resources(), [broken](int n, std::string text) {
    return n == broken ? text.substr(0, text.size() / 2) : text;
  });
}

// A level file the reader refuses starts no scene: the player is on the
// level choice, a message names the level, and the players file is as it
// was.
TEST(level_bad_input_e2e, AnUnreadableLevelStartsNoSceneAndLosesNothing) {
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  write_levels(player, 7);
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  const int status = player.play([](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes());
    ASSERT_TRUE(p.wait_open("Title"));
    const std::string before = e2e::file_text(p.players_file());
    p.game_globals().level(7);
    EXPECT_FALSE(game::game_instance().start_level());
    EXPECT_EQ(LEVEL_PLAYER::scene(), nullptr);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_NE(p.messages().front().find("Level 7 cannot be played"), std::string::npos)
        << p.messages().front();
    p.frames(30);
    EXPECT_TRUE(p.is_open("WINDOW_LEVELS")) << "the player is back on the level choice";
    EXPECT_EQ(e2e::file_text(p.players_file()), before);

    // Chosen on the level choice, the level is made while the choice
    // closes; it is told and left the same way when the level would start.
    p.game_globals().all_levels_open(true);
    game::levels_window()->refresh();
    ASSERT_TRUE(p.click("WINDOW_LEVELS", game::SG_WINDOW_LEVELS::level_button(7)));
    ASSERT_TRUE(p.wait_until([&] { return p.messages().size() == 2u; }, "the level told"));
    EXPECT_NE(p.messages().back().find("Level 7 cannot be played"), std::string::npos);
    EXPECT_EQ(LEVEL_PLAYER::scene(), nullptr);
    EXPECT_EQ(game::game_instance().staged_level(), nullptr);
    p.frames(30);
    EXPECT_TRUE(p.is_open("WINDOW_LEVELS")) << "the player is back on the level choice";
    p.game_globals().all_levels_open(false);

    // A readable level still starts after it.
    LEVEL_PLAYER level(p);
    ASSERT_TRUE(level.start(6));
    EXPECT_TRUE(level.wait_board_still());
  });
  EXPECT_EQ(status, 0);
}

// A picture the board cannot be drawn without, removed or garbled, starts
// no level: a message names it, as for a damaged level file, instead of a
// black board. A decor picture only falls back, named once on stderr.
struct BOARD_PICTURE_DAMAGE {
  const char* file;  // below Resources
  bool garbled;      // else removed
  bool needed;
  bool refuses_start = false;
};

class damaged_board_picture : public testing::TestWithParam<BOARD_PICTURE_DAMAGE> {};

TEST_P(damaged_board_picture, IsNamedAndALevelThatNeedsItIsNotEntered) {
  const BOARD_PICTURE_DAMAGE c = GetParam();
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  const fs::path file = player.resources() / c.file;
  if (c.garbled) {
    std::string bytes = e2e::file_text(file);
    for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = char(bytes[i] * 31 + 11);
    std::ofstream(file, std::ios::binary) << bytes;
  } else {
    ASSERT_TRUE(fs::remove(file));
  }
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  testing::internal::CaptureStderr();
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    if (c.refuses_start) {
      EXPECT_TRUE(p.wait_until([&p] { return !p.running(); }, "the start refused"));
      return;
    }
    ASSERT_TRUE(p.skip_splashes());
    ASSERT_TRUE(p.wait_open("Title"));
    p.game_globals().level(1);
    EXPECT_EQ(game::game_instance().start_level(), !c.needed);
    p.frames(30);
    if (c.needed) {
      EXPECT_EQ(LEVEL_PLAYER::scene(), nullptr);
      EXPECT_TRUE(p.is_open("WINDOW_LEVELS"));
      // Each file called what it is: a picture, or the atlas's description.
      const std::string kind = std::string(c.file).ends_with(".xml") ? "description" : "picture";
      EXPECT_EQ(p.messages(),
                std::vector<std::string>{
                    "Aquavex: Level 1 cannot be played: the " + kind + " " +
                    e2e::named_in(player.resources(), std::string("\"") + c.file + "\"") +
                    " is missing or cannot be read."});
    } else {
      EXPECT_NE(LEVEL_PLAYER::scene(), nullptr);
      EXPECT_TRUE(p.messages().empty());
    }
  });
  const std::string said = testing::internal::GetCapturedStderr();
  if (c.refuses_start) {
    // Without the atlas's description no board can be drawn at all.
    EXPECT_EQ(status, 1) << said;
    EXPECT_EQ(player.messages(),
              std::vector<std::string>{"Aquavex: The game cannot start: \"" + std::string(c.file) +
                                       "\" in \"" + fs::canonical(player.resources()).string() +
                                       "\" is missing or broken."});
    return;
  }
  EXPECT_EQ(status, 0) << said;
  if (!c.needed) {
    const std::string line =
        "picture \"graphics/main/decor_1_2_atlas.png\" is missing or cannot be read";
    const size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(line, first + 1), std::string::npos) << "named once\n" << said;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BoardPictures, damaged_board_picture,
    testing::Values(BOARD_PICTURE_DAMAGE{"graphics/main/game_elements_atlas.png", false, true},
                    BOARD_PICTURE_DAMAGE{"graphics/main/game_elements_atlas.png", true, true},
                    BOARD_PICTURE_DAMAGE{"xml/atlas/game_elements_atlas.xml", true, true, true},
                    BOARD_PICTURE_DAMAGE{"graphics/main/decor_1_2_atlas.png", false, false}),
    [](const testing::TestParamInfo<BOARD_PICTURE_DAMAGE>& info) {
      std::string name = info.param.garbled ? "garbled_" : "removed_";
      for (const char c : std::string(info.param.file)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

// Without any picture of the level's windows the level is drawn with the
// default texture and plays: pieces are taken, turned and laid.
TEST(level_bad_input_e2e, ALevelWithoutItsHudPicturesStillPlays) {
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  const std::regex picture("TEXTURE=\"graphics/main/interface ([^\"]+)\"");
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(player.resources() / "xml" / "Game")) {
    if (entry.path().filename().string().rfind("HUD_", 0) != 0) continue;
    const std::string text = e2e::file_text(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it) {
      removed +=
          fs::remove(player.resources() / "graphics" / "main" / "interface" / (*it)[1].str());
    }
  }
  ASSERT_GT(removed, 10);
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  const int status = player.play([](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes());
    ASSERT_TRUE(p.wait_open("Title"));
    LEVEL_PLAYER level(p);
    ASSERT_TRUE(level.start(3));
    const std::vector<test_support::LEVEL_ACTION> actions = test_support::stored_solution(3);
    for (size_t i = 0; i < 3; ++i) {
      const test_support::LEVEL_ACTION& a = actions[i];
      ASSERT_TRUE(level.take(a.type) && level.turn_to(a.angle) && level.lay(a.x, a.y));
    }
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
