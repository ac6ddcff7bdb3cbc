/*
 * Tests the options window in a menu scene that has one current player. The window's controls must
 * change that player's sound, music, full-screen and pointer settings at once. OK must write the
 * players file, and cancel must restore a backup profile that was taken when the window opened.
 * The fixture sets known settings before opening the window, and it clicks through the window
 * manager by pointing, pressing and releasing across frames. Slider values are set directly and
 * take effect on a later release or pointer move. The last test opens the window with no player.
 */
#include "shell/SG_WINDOW_OPTIONS.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SERVICE/engine_globals.h"
#include "foundation/screen_layout.h"
#include "framework/G_SETTINGS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "gui/KC_GUI_WLABEL.h"
#include "support/menu_scene.h"

namespace {

using game::SG_WINDOW_OPTIONS;
using KOR::KC_GUI_SLIDER13;

// The fixture's options window stands at the screen centre: OK at
// (412, 584), cancel at (612, 584), credits at (512, 584), the full-screen
// box at (412, 234), the pointer box at (612, 234), the sound slider's track
// from (312, 334) to (712, 334) and the music slider's from (312, 434) to
// (712, 434).
class Options : public ::testing::Test {
 protected:
  // Ann's settings are set before the window opens, because the window reads them and copies her
  // into its backup on opening. The money of 120 lets cancel be checked against more than the
  // settings alone.
  void SetUp() override {
    ann = scene.add_player(L"Ann", true);
    ann->set_sound_volume(30.0f);
    ann->set_music_volume(70.0f);
    ann->set_game_cursor(false);
    ann->full_screen = 0;
    ann->money = 120;
    scene.manager.enable("Options");
    options = scene.open<SG_WINDOW_OPTIONS>("Options");
    ASSERT_NE(options, nullptr);
  }

  KC_GUI_SLIDER13* slider(unsigned int id) {
    return dynamic_cast<KC_GUI_SLIDER13*>(options->gui()->find(id));
  }
  bool ticked(unsigned int id) {
    return dynamic_cast<KOR::KC_GUI_CHECKBOX_INTERFACE*>(options->gui()->find(id))->is_checked();
  }
  std::wstring label(unsigned int id) {
    return dynamic_cast<KOR::KC_GUI_WLABEL*>(options->gui()->find(id))->text;
  }
  // A left click at the point through the application's windows.
  void click(int x, int y) {
    // The move is given its own frame before the press, and the press is given a frame before the
    // release. The manager gets key code 1 for the button.
    scene.point(x, y);
    scene.manager.mouse_move();
    scene.next_frame();
    scene.click_down(x, y);
    scene.manager.key_down(1);
    scene.next_frame();
    scene.click_up(x, y);
    scene.manager.key_up(1);
  }
  // The tests expect a player volume on the 0 to 100 scale to show here divided by 100, so 80
  // reads as 0.8.
  float music_gain() const { return KOR_GF::sound_manager_instance().music_volume(); }
  float sound_gain() const { return KOR_GF::sound_manager_instance().sound_volume(); }

  test_support::MENU_SCENE scene;
  game::gPlayer_Flumo* ann = nullptr;
  SG_WINDOW_OPTIONS* options = nullptr;
};

TEST_F(Options, OpeningShowsThePlayersSettings) {
  EXPECT_EQ(slider(9)->value(), 30.0f);
  EXPECT_EQ(slider(10)->value(), 70.0f);
  EXPECT_FALSE(ticked(7));
  EXPECT_FALSE(ticked(8));
  EXPECT_EQ(options->player(), ann);
  ASSERT_NE(options->backup(), nullptr);
  EXPECT_NE(options->backup(), ann);
  // The backup is a whole profile, progress and shop included.
  EXPECT_EQ(options->backup()->levels.size(), ann->levels.size());
  EXPECT_EQ(options->backup()->shop.size(), ann->shop.size());
  EXPECT_EQ(options->backup()->money, 120);
}

TEST_F(Options, TheCopyrightShowsOnlyWhileTheWindowStandsOpen) {
  // Closing, settling and showing again replays the opening. The label stays empty until the next
  // settle lets the window finish opening, and it clears again once OK at (412, 584) is clicked.
  options->close();
  scene.settle();
  scene.manager.show("Options");
  EXPECT_EQ(label(102), L"");
  scene.settle();
  EXPECT_EQ(label(102), game::game_info_copyright());
  click(412, 584);
  EXPECT_EQ(label(102), L"");
}

TEST_F(Options, ChangesTakeEffectAtTheReleaseAndOkSavesThem) {
  click(412, 234);  // full screen
  EXPECT_TRUE(ticked(7));
  EXPECT_EQ(ann->full_screen, 1);
  EXPECT_EQ(KOR_GF::G_SETTINGS::fullscreen, 1);
  click(612, 234);  // the game's pointer
  EXPECT_TRUE(ann->game_cursor());
  EXPECT_TRUE(game::game_instance().cursor.visible());
  // The value is set without the pointer, so the player's volume changes only when the next
  // release arrives.
  slider(9)->set_value(80.0f);
  click(5, 5);  // any release applies
  EXPECT_EQ(ann->sound_volume(), 80.0f);
  EXPECT_FLOAT_EQ(sound_gain(), 0.8f);
  EXPECT_FALSE(std::filesystem::exists(scene.players_file())) << "only OK saves";

  // OK closes the window and writes the file. Removing Ann and loading the file again proves that
  // the new values came from disk, not from memory.
  click(412, 584);
  EXPECT_FALSE(options->is_open());
  ASSERT_TRUE(std::filesystem::exists(scene.players_file()));
  scene.players().remove(L"Ann");
  ASSERT_TRUE(scene.players().load(game::user_data_dir()));
  const auto* saved = dynamic_cast<game::gPlayer_Flumo*>(scene.players().find(L"Ann"));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->sound_volume(), 80.0f);
  EXPECT_EQ(saved->full_screen, 1);
  EXPECT_TRUE(saved->game_cursor());
}

TEST_F(Options, CancelPutsTheSettingsBackAndSavesNothing) {
  click(412, 234);
  slider(9)->set_value(10.0f);
  slider(10)->set_value(90.0f);
  click(5, 5);
  EXPECT_FLOAT_EQ(music_gain(), 0.9f);

  // The changes were already live (music gain 0.9), so cancel must restore volumes, gains, full
  // screen and pointer from the backup. The money and the missing file show that nothing else
  // changed and nothing was saved.
  click(612, 584);
  EXPECT_FALSE(options->is_open());
  EXPECT_EQ(ann->sound_volume(), 30.0f);
  EXPECT_EQ(ann->music_volume(), 70.0f);
  EXPECT_EQ(ann->full_screen, 0);
  EXPECT_FALSE(ann->game_cursor());
  EXPECT_FLOAT_EQ(sound_gain(), 0.3f);
  EXPECT_FLOAT_EQ(music_gain(), 0.7f);
  EXPECT_EQ(ann->money, 120);
  EXPECT_FALSE(std::filesystem::exists(scene.players_file()));
}

TEST_F(Options, TheMusicSliderFollowsThePointerAtMostEveryTenthOfASecond) {
  // Moves on the music track at y 434 apply the slider at most once per 0.1 s of time counted by
  // draws. The first move applies 20 at once and the next is ignored. After a 0.05 s step, two
  // draws are needed before a move applies 40.
  scene.point(600, 434);
  slider(10)->set_value(20.0f);
  options->mouse_move();
  EXPECT_EQ(ann->music_volume(), 20.0f);
  EXPECT_FLOAT_EQ(music_gain(), 0.2f);

  slider(10)->set_value(40.0f);
  options->mouse_move();
  EXPECT_EQ(ann->music_volume(), 20.0f) << "within 0.1 s";
  scene.globals.step_time(0.05f);
  options->draw();
  options->mouse_move();
  EXPECT_EQ(ann->music_volume(), 20.0f) << "0.05 s drawn";
  options->draw();
  options->mouse_move();
  EXPECT_EQ(ann->music_volume(), 40.0f);

  // Off the track nothing is applied, and moves never save.
  options->draw();
  options->draw();
  slider(10)->set_value(60.0f);
  scene.point(600, 600);
  options->mouse_move();
  EXPECT_EQ(ann->music_volume(), 40.0f);
  EXPECT_FALSE(std::filesystem::exists(scene.players_file()));
}

TEST_F(Options, OnAWideDesktopTheFullScreenBoxSwitchesTheWindowsToTheWideLayout) {
  // On a wide desktop, full screen switches the layout to 1366 wide, and the centred window moves
  // from x 512 to 683, half of each width. The box then lies 171 = (1366 − 1024) / 2 further
  // right, and clicking it there returns to 1024.
  scene.globals.settings(KOR_GF::G_SETTINGS::fullscreen != 0, true);
  EXPECT_EQ(options->shown().position.x, 512.0f);
  click(412, 234);
  EXPECT_EQ(KOR::screen_layout().width, 1366);
  EXPECT_EQ(options->shown().position.x, 683.0f);
  slider(9)->set_value(40.0f);
  click(5, 5);  // the same width again moves nothing
  EXPECT_EQ(options->shown().position.x, 683.0f);
  click(412 + 171, 234);
  EXPECT_EQ(KOR::screen_layout().width, 1024);
  EXPECT_EQ(options->shown().position.x, 512.0f);
}

TEST_F(Options, ControlsWaitUntilTheWindowStandsOpen) {
  // Before a settle the reopened window is still opening, so credits and OK are ignored. After the
  // settle, credits opens its window at once.
  options->close();
  scene.settle();
  scene.manager.show("Options");
  options->on_control(SG_WINDOW_OPTIONS::kCreditsButton);
  options->on_control(SG_WINDOW_OPTIONS::kOkButton);
  EXPECT_FALSE(scene.is_open("Credits"));
  EXPECT_TRUE(options->is_open());
  scene.settle();
  options->on_control(SG_WINDOW_OPTIONS::kCreditsButton);
  EXPECT_TRUE(scene.is_open("Credits"));
}

// With no player the sound slider starts at 50, and apply followed by OK closes the window without
// writing a players file.
TEST(OptionsWithoutPlayer, ChangeAndSaveNothing) {
  test_support::MENU_SCENE scene;
  auto* options = scene.open<SG_WINDOW_OPTIONS>("Options");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->player(), nullptr);
  EXPECT_EQ(options->backup(), nullptr);
  auto* sound =
      dynamic_cast<KC_GUI_SLIDER13*>(options->gui()->find(SG_WINDOW_OPTIONS::kSoundSlider));
  EXPECT_EQ(sound->value(), 50.0f);
  sound->set_value(10.0f);
  options->apply();
  options->on_control(SG_WINDOW_OPTIONS::kOkButton);
  EXPECT_FALSE(options->is_open());
  EXPECT_FALSE(std::filesystem::exists(scene.players_file()));
}

}  // namespace
