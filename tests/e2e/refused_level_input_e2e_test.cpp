#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/own_desktop.h"
#include "harness/paths.h"
#include "support/temp_folder.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

// A level the game cannot start, through the X server as a hand does it: on
// a desktop of 1024 x 768, the game full screen, the board's picture gone
// from its Resources.

namespace {

namespace fs = std::filesystem;
using e2e::DESKTOP_GAME;

constexpr int kWidth = 1024;
constexpr auto kBoxPatience = std::chrono::minutes(2);

// Level n's tile on the level choice (the first row).
int level_x(int n) { return 207 + (n - 1) * 301 / 2; }
e2e::AREA level_tile(int n) { return {level_x(n) - 50, 250, 100, 90}; }

// After the box that says level 1 cannot be played, the level choice is
// there and answers: level 2 is tried at a click, and told the same way.
TEST(refused_level_input_e2e, ARefusedLevelLeavesTheLevelChoiceAnswering) {
  XSetErrorHandler(&e2e::ignore_x_error);
  test_support::TempFolder start("aquavex-refused");
  fs::copy(fs::path(test_support::runtime_dir()) / "Resources", start.path() / "Resources",
           fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(start.path() / "Resources/graphics/main/game_elements_atlas.png"));
  DESKTOP_GAME game(
      kWidth, 768, e2e::MANAGER::none, "aquavex-refused-user",
      [](const fs::path& folder) { e2e::write_ada(folder, true, 1); }, start.path());
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::open_main_panel(display, kWidth)) << game.said();
  ASSERT_TRUE(e2e::open_level_choice(display, kWidth)) << game.said();

  for (const int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(e2e::button_click(display, level_x(level), 310, level_tile(level)));
    ASSERT_TRUE(e2e::wait_until([&] { return e2e::box_shown(game); }, kBoxPatience)) << game.said();
    const std::string told = "Level " + std::to_string(level) + " cannot be played";
    EXPECT_NE(game.said().find(told), std::string::npos) << game.said();
    ASSERT_TRUE(e2e::answer_boxes(game, kBoxPatience));
    // Back on the level choice: level 1's tile shows below its number.
    EXPECT_TRUE(e2e::wait_until(
        [&] { return e2e::button_blue(e2e::SCREEN_SHOT(display).at(level_x(1), 322)); },
        kBoxPatience));
  }

  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}

}  // namespace
