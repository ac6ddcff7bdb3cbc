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

// A window the game cannot build, through the X server as a hand meets it:
// on a desktop of 1024 x 768 under a window manager, the options window's
// description gone from the game's Resources.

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

}  // namespace
