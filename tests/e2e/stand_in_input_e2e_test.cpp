#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/own_desktop.h"
#include "harness/paths.h"
#include "support/temp_folder.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

// A world card whose picture is damaged, through the X server as a hand
// plays it: on a desktop of 1024 x 768, the game full screen, the second
// world's card cut to half its bytes in the game's Resources.

namespace {

namespace fs = std::filesystem;
using e2e::DESKTOP_GAME;

constexpr int kWidth = 1024;
constexpr auto kPatience = std::chrono::minutes(2);

// World 2's card, 270 x 320 centred on the middle of the worlds row.
const e2e::AREA kWorld2Card = {377, 234, 270, 320};
// A point of the card clear of its caption and its stars.
constexpr int kCardX = 420, kCardY = 300;

// The plain card's colour while the pointer is away.
bool card_at_rest(const e2e::RGB& c) {
  return std::abs(c.r - 0xE8) < 8 && std::abs(c.g - 0xDC) < 8 && std::abs(c.b - 0xC0) < 8;
}

// A locked level's grey tile: where world 1's level choice shows level 2
// open and the worlds show their backdrop.
bool locked_tile(const e2e::RGB& c) {
  return c.r > 110 && c.r < 200 && std::abs(c.r - c.g) < 20 && c.b >= c.r && c.b - c.r < 40;
}

void halve(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  in.close();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
}

// Ada has won world 1, so world 2 is open: its card, a plain one in place
// of the damaged picture, takes her to world 2's levels, and its first
// level plays.
TEST(stand_in_input_e2e, AWorldCardWithoutItsPictureStillLeadsToItsLevels) {
  XSetErrorHandler(&e2e::ignore_x_error);
  test_support::TempFolder start("aquavex-stand-in");
  fs::copy(fs::path(test_support::runtime_dir()) / "Resources", start.path() / "Resources",
           fs::copy_options::recursive);
  halve(start.path() / "Resources/graphics/gui/road/world_2.png");
  DESKTOP_GAME game(
      kWidth, 768, e2e::MANAGER::none, "aquavex-stand-in-user",
      [](const fs::path& folder) { e2e::write_ada(folder, true, 15); }, start.path());
  ASSERT_TRUE(game.started());
  Display* display = game.display();

  // Play opens the main panel on the worlds; reading the card's picture
  // fails there, and a box names it.
  ASSERT_TRUE(e2e::open_main_panel(display, kWidth)) << game.said();
  ASSERT_TRUE(e2e::wait_until([&] { return e2e::box_shown(game); }, kPatience)) << game.said();
  EXPECT_NE(game.said().find("graphics/gui/road/world_2.png"), std::string::npos) << game.said();
  ASSERT_TRUE(e2e::answer_boxes(game, kPatience));

  // The box's OK stands over the card, and its click may reach the game
  // too: the Worlds tab brings the worlds back if it did, and leaves the
  // pointer off the card, which shows at rest.
  ASSERT_TRUE(e2e::click_until(display, 535, 45, kCardX, kCardY, card_at_rest))
      << "no card in world 2's place";
  ASSERT_TRUE(e2e::button_click(display, kCardX, kCardY, kWorld2Card));
  // World 2's level choice: its second level's tile is locked.
  ASSERT_TRUE(e2e::wait_until([&] { return locked_tile(e2e::SCREEN_SHOT(display).at(360, 320)); },
                              kPatience));
  EXPECT_TRUE(e2e::open_level(display, kWidth, 1)) << game.said();

  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}

}  // namespace
