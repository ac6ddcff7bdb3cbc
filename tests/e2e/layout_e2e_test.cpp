/*
 * Checks, with the player's full-screen setting on and off, that the menu windows fit the screen.
 * Each run writes a profile with that setting, plays on a null device past the splashes to the
 * title, checks the layout width and the title's widgets, then opens Options, Players and the exit
 * confirmation from the title in turn. Each window is checked with every open window, closed by
 * its own button, and the title awaited again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_game.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "shell/SG_WINDOW_OPTIONS.h"
#include "shell/SG_WINDOW_PLAYERS.h"
#include "shell/SG_WINDOW_TITLE.h"

namespace {

using test_support::SCRIPTED_PLAYER;

// The wide layout is the one for a full-screen player on a wide desktop
// (the test display is 1600 × 1000); in either width every widget of every
// menu window stands on the screen.
class layout_e2e : public testing::TestWithParam<bool> {};

TEST_P(layout_e2e, EveryMenuWindowStandsOnTheScreen) {
  const bool full_screen = GetParam();
  SCRIPTED_PLAYER player;
  player.use_null_device();
  e2e::write_players(player.user_folder(), "Ada", {{"Ada", full_screen}});
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    p.skip_splashes();
    ASSERT_TRUE(p.wait_open("Title"));
    // The width follows the profile written above: 1366 when it asks for full screen, 1024
    // otherwise.
    EXPECT_EQ(KOR::screen_layout().width, full_screen ? 1366 : 1024);
    EXPECT_EQ(e2e::off_screen_in_open_windows(), std::vector<std::string>{}) << "title";
    struct VISIT {
      unsigned opener;  // title button
      const char* window;
      unsigned closer;
    };
    using game::SG_WINDOW_TITLE;
    for (const VISIT& v :
         {VISIT{SG_WINDOW_TITLE::kOptionsButton, "Options", game::SG_WINDOW_OPTIONS::kCancelButton},
          VISIT{SG_WINDOW_TITLE::kPlayersButton, "Players", game::SG_WINDOW_PLAYERS::kOkButton},
          VISIT{SG_WINDOW_TITLE::kExitButton, "Confirm_Exit",
                KOR_GF::G_WINDOW_CONFIRM::kNoButton}}) {
      p.click("Title", v.opener);
      ASSERT_TRUE(p.wait_open(v.window));
      EXPECT_EQ(e2e::off_screen_in_open_windows(), std::vector<std::string>{}) << v.window;
      p.click(v.window, v.closer);
      ASSERT_TRUE(p.wait_closed(v.window));
      // Waiting for the title again keeps the next visit's click from reaching a title that is not
      // yet open.
      ASSERT_TRUE(p.wait_open("Title"));
    }
    // Opening and closing the windows must leave the chosen layout width unchanged.
    EXPECT_EQ(KOR::screen_layout().width, full_screen ? 1366 : 1024);
  });
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, layout_e2e, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Wide1366") : std::string("Narrow1024");
                         });

}  // namespace
