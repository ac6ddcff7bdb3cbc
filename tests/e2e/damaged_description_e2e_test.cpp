#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_game.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "harness/paths.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "shell/CGame_App.h"
#include "shell/COMICS_WINDOW.h"
#include "shell/G_LOADER_SCREEN.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/SG_WINDOW_PAUSE.h"
#include "shell/SG_WINDOW_WORLDS.h"
#include "support/level_player.h"

namespace {

namespace fs = std::filesystem;
using test_support::SCRIPTED_PLAYER;

// Every description the game ships, as a path below Resources.
std::vector<std::string> shipped_descriptions() {
  const fs::path resources = test_support::source_path("Resources");
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml") {
      files.push_back(entry.path().lexically_relative(resources).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Until the splash cards are over or the game has ended by itself.
bool started_or_ended(SCRIPTED_PLAYER& p) {
  return p.wait_until(
      [&p] {
        if (!p.running() || game::loading_screen_active == 0) return true;
        p.press_key(' ');
        return false;
      },
      "the splashes over or the game ended");
}

// A new player names itself, passes the first comic when there is one and
// starts level 1 from the worlds; in the level the pause button leads back
// to the menus.
void new_player_to_level_one_and_back(SCRIPTED_PLAYER& p) {
  ASSERT_TRUE(p.wait_open("Players_EditBox"));
  p.type("Ada");
  ASSERT_TRUE(p.click("Players_EditBox", KOR_GF::G_WINDOW_EDITBOX::kOkButton));
  // The box keeps the input until it has faded out.
  ASSERT_TRUE(p.wait_closed("Players_EditBox"));
  ASSERT_TRUE(
      p.wait_until([&] { return p.is_open("WINDOW_COMICS1") || p.is_open("WINDOW_WORLDS"); },
                   "the first comic or the worlds"));
  if (p.is_open("WINDOW_COMICS1")) {
    ASSERT_TRUE(p.wait_open("WINDOW_COMICS1"));
    p.press_button(512, 384);  // every panel at once, and the close button
    p.frames(2);
    ASSERT_TRUE(p.click("WINDOW_COMICS1", game::COMICS_WINDOW::kCloseButton));
  }
  ASSERT_TRUE(p.click("WINDOW_WORLDS", game::SG_WINDOW_WORLDS::world_button(1)));
  ASSERT_TRUE(p.click("WINDOW_LEVELS", game::SG_WINDOW_LEVELS::level_button(1)));
  ASSERT_TRUE(p.wait_until([] { return game::game_instance().current_level_scene() != nullptr; },
                           "level 1 running"));
  test_support::LEVEL_PLAYER level(p);
  ASSERT_TRUE(level.click_hud("HUD_PAUSE", game::HUD_BUTTON_PAUSE::kPauseButton));
  ASSERT_TRUE(p.click("WINDOW_PAUSE", game::SG_WINDOW_PAUSE::kMenuButton));
  ASSERT_TRUE(p.wait_open("WINDOW_MAIN_PANEL"));
  EXPECT_EQ(game::game_instance().current_level_scene(), nullptr);
}

class damaged_description : public testing::TestWithParam<std::string> {};

// Each description removed: the game either refuses to start, naming it
// where the player finds it, or a new player still gets into level 1 and
// out of it again.
TEST_P(damaged_description, RefusesTheStartNamingItOrLeavesTheWayOpen) {
  const std::string file = GetParam();
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  const fs::path resources = fs::canonical(player.resources());
  fs::remove(resources / file);
  // A start refused before the loop never runs the script.
  bool went_back = false;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(started_or_ended(p));
    if (!p.running()) return;
    new_player_to_level_one_and_back(p);
    went_back = !testing::Test::HasFatalFailure();
  });
  if (status != 0) {
    EXPECT_EQ(status, 1);
    EXPECT_EQ(player.messages(),
              std::vector<std::string>{"Aquavex: The game cannot start: \"" + file + "\" in \"" +
                                       resources.string() + "\" is missing or broken."});
  } else {
    EXPECT_TRUE(went_back) << "the game ended without refusing";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, damaged_description, testing::ValuesIn(shipped_descriptions()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return e2e::damage_case_name(info.param, e2e::DAMAGE::removed);
                         });

}  // namespace
