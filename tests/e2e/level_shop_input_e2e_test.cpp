#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "desktop_game.h"
#include "e2e_game.h"
#include "harness/desktop_picture.h"
#include "harness/own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

// A bonus bought inside a level, through the X server as a hand does it:
// on a desktop of 1366 x 768 with openbox, the game full screen in its wide
// layout, where the logical picture and the desktop are the same pixels.

namespace {

namespace fs = std::filesystem;
using e2e::click_until;
using e2e::DESKTOP_GAME;
using e2e::RGB;
using e2e::SCREEN_SHOT;

// The shop's top bar.
bool paper(const RGB& c) { return c.r > 220 && c.g > 200 && c.b > 160 && c.r > c.b + 25; }
// The gold of the coin "+" by a bush.
bool coin(const RGB& c) { return c.r > 230 && c.g > 150 && c.b < 170 && c.r > c.b + 80; }

// The bush bought from, the destruction bonus's Buy button and the count
// of destruction bonuses in the shop's top bar.
constexpr e2e::AREA kBush = {543, 395, 80, 80};
constexpr e2e::AREA kBuyButton = {480, 245, 170, 40};
constexpr e2e::AREA kBombCount = {425, 32, 40, 38};

// Ada, full screen, with levels 1 to 4 won and level 5 open, 936 coins and
// no destruction bonus left.
void write_ada_at_level_5(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream out(folder / "players.xml");
  out << "<Players current=\"Ada\">\n"
         "\t<player name=\"Ada\" sound_volume=\"0\" music_volume=\"0\" game_cursor=\"true\" "
         "full_screen=\"true\" money=\"936\" score=\"2000\" completionBonuses=\"3\" "
         "destructionBonuses=\"0\" lastComicsShowed=\"1\">\n\t\t<levels>\n";
  for (int n = 1; n <= 45; ++n) {
    const bool won = n <= 4;
    out << "\t\t\t<level id=\"" << n << "\" lock=\"" << (n <= 5 ? "false" : "true") << "\" score=\""
        << (won ? 500 : 0) << "\" stars=\"" << (won ? 2 : 0)
        << "\" bonusesUsed=\"false\" pressUsed=\"false\"/>\n";
  }
  out << "\t\t</levels>\n\t</player>\n</Players>\n";
}

// Ada's money and destruction bonuses as the players file holds them.
std::pair<int, int> saved_stock(const fs::path& file) {
  pugi::xml_document players;
  if (!players.load_file(file.c_str())) return {-1, -1};
  const pugi::xml_node ada = players.child("Players").find_child_by_attribute("name", "Ada");
  return {ada.attribute("money").as_int(-1), ada.attribute("destructionBonuses").as_int(-1)};
}

// Level 5, no destruction bonus: the coin "+" beside a bush opens the shop
// over the level, and each Buy of one destruction bonus pays its 30 coins
// and adds the bonus; the players file has both once the game ends. The
// shop opens with the pointer over another card than the one bought from.
TEST(level_shop_input_e2e, ABonusBoughtInsideALevelIsPaidAndKept) {
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(1366, 768, e2e::MANAGER::openbox, "aquavex-level-shop", write_ada_at_level_5);
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::enter_level(display, 1366, 5)) << "level 5 did not start";

  // The bush on cell (5, 22), once the intro scroll has brought it there,
  // until its coin "+" shows; then the "+" until the shop's top bar shows.
  ASSERT_NE(e2e::settled(display, kBush, e2e::water_dial(1366)), nullptr)
      << "the board never came to rest";
  // The "+" stands above the bush, where it covers no pipe.
  ASSERT_TRUE(click_until(display, 583, 435, 579, 370, coin)) << "no coin \"+\" by the bush";
  ASSERT_TRUE(click_until(display, 579, 370, 640, 45, paper)) << "no shop over the level";
  ASSERT_NE(e2e::settled(display, kBuyButton), nullptr) << "the shop never came to rest";
  // Each Buy shows the bonus's count grow in the top bar.
  for (int buy = 0; buy < 3; ++buy) {
    const SCREEN_SHOT before(display);
    ASSERT_TRUE(e2e::button_click(display, 550 + 10 * buy, 265, kBuyButton))
        << "Buy " << buy + 1 << " never showed the pointer over it or its press";
    ASSERT_NE(e2e::look_until(display,
                              [&](const SCREEN_SHOT& s) {
                                return e2e::pixels_changed(before, s, kBombCount) > 20;
                              }),
              nullptr)
        << "Buy " << buy + 1 << " did not add a destruction bonus";
    ASSERT_NE(e2e::settled(display, kBombCount), nullptr) << "the count never came to rest";
  }
  // The game closed by its close box saves the players as it ends.
  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << "the game said:\n" << game.said();
  const auto [money, bombs] = saved_stock(game.folder() / "players.xml");
  EXPECT_EQ(money, 936 - 3 * 30);
  EXPECT_EQ(bombs, 3);
}

}  // namespace
