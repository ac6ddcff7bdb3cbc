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

// A window the game cannot build, through the X server as a hand meets it,
// its description gone from the game's Resources.

namespace {

namespace fs = std::filesystem;
using e2e::DESKTOP_GAME;

constexpr auto kBoxPatience = std::chrono::minutes(2);

// Clicks the title's Options, once its spot holds still, until a box
// answers.
bool click_options_until_box(const DESKTOP_GAME& game) {
  const auto give_up = std::chrono::steady_clock::now() + kBoxPatience;
  while (std::chrono::steady_clock::now() < give_up) {
    const e2e::AREA client = e2e::client_area(game.display(), game.window());
    const e2e::PICTURE p = e2e::picture_in(client);
    const int x = client.x + p.x(float(p.layout_width) / 2 - e2e::kOptionsLeftOfCentre);
    const int y = client.y + p.y(e2e::kOptionsTop + 3);
    if (e2e::settled(game.display(), e2e::AREA{x - 40, y - 20, 80, 40}, std::chrono::seconds(5)) ==
        nullptr) {
      continue;
    }
    e2e::hand_click(game.display(), x, y);
    if (e2e::wait_until([&] { return e2e::box_shown(game); }, std::chrono::seconds(5))) {
      return true;
    }
  }
  return false;
}

// The start names the lost description; Options then refuses with a box
// that names it again, each time it is clicked, and the title still
// answers: the game ends normally by its close box.
TEST(refused_window_input_e2e, AButtonWhoseWindowIsLostRefusesWithWords) {
  XSetErrorHandler(&e2e::ignore_x_error);
  test_support::TempFolder start("aquavex-refused-window");
  fs::copy(fs::path(test_support::runtime_dir()) / "Resources", start.path() / "Resources",
           fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(start.path() / "Resources/xml/Windows/Options.xml"));
  DESKTOP_GAME game(
      1024, 768, e2e::MANAGER::openbox, "aquavex-refused-window-user",
      [](const fs::path& folder) { e2e::write_ada(folder, false, 1); }, start.path());
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(e2e::wait_until([&] { return e2e::box_shown(game); }, kBoxPatience)) << game.said();
  const std::string lost = "\"xml/Windows/Options.xml\" in \"" +
                           fs::canonical(start.path() / "Resources").string() + "\"";
  EXPECT_NE(game.said().find("The description " + lost + " is missing"), std::string::npos)
      << game.said();
  ASSERT_TRUE(e2e::answer_boxes(game, kBoxPatience));

  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE("click " + std::to_string(click));
    const size_t before = game.said().size();
    ASSERT_TRUE(click_options_until_box(game)) << game.said();
    EXPECT_NE(game.said().find("This window cannot be opened: its description " + lost, before),
              std::string::npos)
        << game.said();
    ASSERT_TRUE(e2e::answer_boxes(game, kBoxPatience));
  }

  e2e::send_close_box(game.display(), game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}

// The pause window's Help and Menu buttons, on a full-screen 1024 x 768
// picture, and the level's pause button.
constexpr int kPauseButton[] = {42, 40}, kPauseHelp[] = {512, 480}, kPauseMenu[] = {512, 552};

// A window the game goes on without, lost: the start names it, and a
// player still gets into level 1, pauses it, meets the lost window's
// refusal there, and gets back to the menus.
TEST(refused_window_input_e2e, APlayerGetsIntoTheLevelAndBackWithoutALostWindow) {
  XSetErrorHandler(&e2e::ignore_x_error);
  test_support::TempFolder start("aquavex-lost-help");
  fs::copy(fs::path(test_support::runtime_dir()) / "Resources", start.path() / "Resources",
           fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(start.path() / "Resources/xml/Windows/Help.xml"));
  DESKTOP_GAME game(
      1024, 768, e2e::MANAGER::none, "aquavex-lost-help-user",
      [](const fs::path& folder) { e2e::write_ada(folder, true, 1); }, start.path());
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::wait_until([&] { return e2e::box_shown(game); }, kBoxPatience)) << game.said();
  const std::string lost =
      "\"xml/Windows/Help.xml\" in \"" + fs::canonical(start.path() / "Resources").string() + "\"";
  EXPECT_NE(game.said().find("The description " + lost + " is missing"), std::string::npos)
      << game.said();
  ASSERT_TRUE(e2e::answer_boxes(game, kBoxPatience));

  ASSERT_TRUE(e2e::enter_level(display, 1024, 1)) << game.said();
  const auto paused = [&] { return e2e::pause_shown(e2e::SCREEN_SHOT(display)); };
  // The level scrolls in before it takes the pause button.
  ASSERT_TRUE(e2e::wait_until(
      [&] {
        e2e::hand_click(display, kPauseButton[0], kPauseButton[1]);
        return e2e::wait_until(paused, std::chrono::seconds(5));
      },
      kBoxPatience))
      << "level 1 never paused";

  const size_t before = game.said().size();
  e2e::hand_click(display, kPauseHelp[0], kPauseHelp[1]);
  ASSERT_TRUE(e2e::wait_until([&] { return e2e::box_shown(game); }, kBoxPatience)) << game.said();
  EXPECT_NE(game.said().find("This window cannot be opened: its description " + lost, before),
            std::string::npos)
      << game.said();
  ASSERT_TRUE(e2e::answer_boxes(game, kBoxPatience));

  ASSERT_TRUE(e2e::wait_until(paused, kBoxPatience)) << "the pause window left with the box";
  // Back on the main panel: world 1's level choice, level 1's tile below
  // its number.
  ASSERT_TRUE(e2e::click_until(display, kPauseMenu[0], kPauseMenu[1], 207, 322, e2e::button_blue))
      << game.said();

  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}

}  // namespace
