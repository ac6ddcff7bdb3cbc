#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e_game.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "level/CLevel_Tape.h"
#include "level/CScene_Level.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "render/KC_RENDER.h"
#include "render/gpu.h"
#include "shell/CGame_App.h"
#include "shell/COMICS_WINDOW.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/SG_WINDOW_PAUSE.h"
#include "shell/SG_WINDOW_WORLDS.h"
#include "support/level_player.h"
#include "support/scripted_player.h"

namespace {

using test_support::LEVEL_PLAYER;
using test_support::SCRIPTED_PLAYER;

// The lines named are the table's lines to add.
void expect_made_ready(const std::vector<std::string>& unprepared) {
  std::string lines;
  for (const std::string& state : unprepared) lines += "\n  " + state + ",";
  EXPECT_TRUE(unprepared.empty()) << "drawn with, not made ready:" << lines;
}

// A returning player's level 3, played as `play` goes on; the states its
// device met unprepared by then.
void in_level3(const std::function<void(SCRIPTED_PLAYER&, LEVEL_PLAYER&)>& play) {
  SCRIPTED_PLAYER player;
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  std::vector<std::string> unprepared;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
    LEVEL_PLAYER level(p);
    ASSERT_TRUE(level.start(3));
    play(p, level);
    unprepared = KOR::KC_RENDER::instance->get_device()->unprepared_draw_states();
  });
  EXPECT_EQ(status, 0);
  expect_made_ready(unprepared);
}

// Every state a new player's way draws with, from the splashes through the
// first comic and the menus into level 1, its tutorial and its pause
// window, was made ready by the device behind the first splash card: a
// state missing from its table makes the frame that first meets it wait
// for the driver. The lines named are the table's lines to add.
TEST(draw_states_display, ANewPlayersFirstScreensDrawOnlyStatesMadeReady) {
  SCRIPTED_PLAYER player;
  std::vector<std::string> unprepared;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes());
    ASSERT_TRUE(p.wait_open("Players_EditBox"));
    p.type("Ada");
    ASSERT_TRUE(p.click("Players_EditBox", KOR_GF::G_WINDOW_EDITBOX::kOkButton));
    ASSERT_TRUE(p.wait_open("WINDOW_COMICS1"));
    // Two panels grow in, then a click shows them all.
    p.frames(240);
    p.press_button(512, 384);
    ASSERT_TRUE(p.click("WINDOW_COMICS1", game::COMICS_WINDOW::kCloseButton));
    ASSERT_TRUE(p.wait_open("WINDOW_WORLDS"));
    ASSERT_TRUE(p.click("WINDOW_WORLDS", game::SG_WINDOW_WORLDS::world_button(1)));
    ASSERT_TRUE(p.wait_open("WINDOW_LEVELS"));
    ASSERT_TRUE(p.click("WINDOW_LEVELS", game::SG_WINDOW_LEVELS::level_button(1)));
    LEVEL_PLAYER level(p);
    ASSERT_TRUE(level.wait_board_still());
    p.frames(120);
    ASSERT_TRUE(level.click_hud("HUD_PAUSE", game::HUD_BUTTON_PAUSE::kPauseButton));
    ASSERT_TRUE(p.wait_open("WINDOW_PAUSE"));
    ASSERT_TRUE(p.click("WINDOW_PAUSE", game::SG_WINDOW_PAUSE::kResumeButton));
    ASSERT_TRUE(p.wait_until([] { return !game::game_instance().current_level_scene()->paused; },
                             "the level resumed"));
    p.frames(60);
    unprepared = KOR::KC_RENDER::instance->get_device()->unprepared_draw_states();
  });
  EXPECT_EQ(status, 0);
  expect_made_ready(unprepared);
}

// A returning player's pieces taken from the belt, turned, laid and
// scored, and the water run to the finish window: each state met first
// there would hold back the frame of a click.
TEST(draw_states_display, LayingAPipelineDrawsOnlyStatesMadeReady) {
  in_level3([](SCRIPTED_PLAYER&, LEVEL_PLAYER& level) { ASSERT_TRUE(level.win(3)); });
}

// The belt left full until the level says so: its words, a picture of
// their own laid a texel on a pixel, come in and fade over the scene. Met
// first there, their states held a frame of play back 50-100 ms.
TEST(draw_states_display, WordsAboutAFullBeltDrawOnlyStatesMadeReady) {
  in_level3([](SCRIPTED_PLAYER& p, LEVEL_PLAYER&) {
    ASSERT_TRUE(p.wait_until([] { return LEVEL_PLAYER::scene()->tape->full_since() >= 0; },
                             "the belt full", 4 * SCRIPTED_PLAYER::kPatience));
    // Told a few seconds after, the words stand a while and fade.
    p.frames(600);
  });
}

}  // namespace
