/*
 * Tests for the level-end panel. The fixture loads the HUD window list, installs a stub level
 * scene and adds the player Ann. finish() writes a CLevel_Result into the panel and then opens it,
 * and choose() presses one of its buttons and lets the close run to its end. The tests check the
 * labels, the star pictures and bursts, and the two static text builders. They also cover a panel
 * described without its widgets, and where each button leads for a given level and count of comics
 * shown.
 */
#include "shell/SG_FINISH_PANEL.h"

#include <gtest/gtest.h>

#include <memory>

#include "fieldview/CEffect_ExplosionList.h"
#include "foundation/KS_AUTO_POSITION.h"
#include "framework/CScene.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "shell/CGame_App.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/game_main.h"
#include "support/hud_scene.h"

namespace {

using game::SG_FINISH_PANEL;

// Stands for the level being played; leaving the level deletes it.
class SCENE_STUB : public KOR_GF::CScene {
 public:
  void start() override {}
  void restart() override {}
};

class FinishPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list must be loaded before finish() can look up "WINDOW_FINISH". The stub gives the
    // buttons a current scene to end.
    scene.manager.load_list("xml/Windows hud_app.xml");
    scene.game_globals.scene(std::make_unique<SCENE_STUB>());
    ann = scene.add_player(L"Ann", true);
  }
  // The result is set before opening, so the opening shows it. The coin numbers are picked so each
  // label can be checked: 3 collected plus 100 rewards gives "Coins 103".
  SG_FINISH_PANEL* finish(int stars) {
    auto* panel = dynamic_cast<SG_FINISH_PANEL*>(scene.manager.find("WINDOW_FINISH"));
    game::CLevel_Result result;
    result.money_total = 10;
    result.money_collected = 3;
    result.money_rewards = 100;
    result.score = 1234;
    result.record = 999;
    result.stars = stars;
    panel->set_result(result);
    return scene.open<SG_FINISH_PANEL>("WINDOW_FINISH");
  }
  // The panel closed by one of its buttons.
  void choose(SG_FINISH_PANEL* panel, int id) {
    // settle() runs the closing through, and the way on takes effect only then.
    panel->on_control(id);
    scene.settle();
  }
  // Returns null when the widget with this id is not an image.
  KOR::KC_GUI_IMAGE* star(SG_FINISH_PANEL* panel, unsigned int id) const {
    return dynamic_cast<KOR::KC_GUI_IMAGE*>(panel->gui()->find(id));
  }
  std::wstring text(SG_FINISH_PANEL* panel, unsigned int id) const {
    return dynamic_cast<KOR::KC_GUI_WLABEL*>(panel->gui()->find(id))->text;
  }

  test_support::HUD_SCENE scene;
  // Used to see whether a level scene is still current after leaving.
  game::CGame_App& app = game::game_instance();
  game::gPlayer_Flumo* ann = nullptr;
};

TEST_F(FinishPanel, ShowsTheResultAndOneBurstPerStar) {
  struct CASE {
    int stars;
    int width;
  };
  // Three star counts at width 1024, plus one case at 1366, so the burst's x is shown to follow
  // the screen width.
  for (const CASE& c : {CASE{0, 1024}, CASE{1, 1024}, CASE{3, 1024}, CASE{2, 1366}}) {
    scene.globals.screen(c.width);
    SG_FINISH_PANEL* panel = finish(c.stars);
    ASSERT_NE(panel, nullptr);
    // The coins the player's count rose by: the board's taken and the
    // trophy reward, each told below.
    EXPECT_EQ(text(panel, 5), L"Coins 103");
    EXPECT_EQ(text(panel, 8), L"Board 3 of 10, reward 100");
    EXPECT_EQ(text(panel, 6), L"Score 1234");
    EXPECT_EQ(text(panel, 7), L"Beaten 999");
    // The pictures of stars 1 to 3; only the first c.stars of them show.
    const unsigned int stars[] = {112, 114, 116};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(star(panel, stars[i])->visible, i < c.stars ? 1 : 0) << c.stars << " " << i;
    }
    // Each star shown gets its own burst effect.
    ASSERT_EQ(panel->effects->count(), c.stars);
    if (c.stars > 0) {
      // The first star stands at (-80, -200) from the middle of the screen.
      const auto& first = *panel->effects->effects().begin()->second;
      // At width 1024, x = -80 + 512 = 432, and at 1366, -80 + 683 = 603. y is -200 + 384 = 184 in
      // both cases, since only the width changes.
      EXPECT_EQ(first.x, -80.0f + c.width / 2) << c.width;
      EXPECT_EQ(first.y, -200.0f + 384) << c.width;
    }
    // Clearing the bursts and closing the panel lets the next case start from a closed panel with
    // no effects.
    panel->effects->clear();
    scene.manager.close("WINDOW_FINISH");
    scene.settle();
  }
}

// The line under the score names the best stored before this play: none on
// a first win, beaten by a better score, standing otherwise.
TEST_F(FinishPanel, TheBestLineSaysWhatTheEarlierBestWas) {
  struct CASE {
    int record;
    int score;
    const wchar_t* text;
  };
  // A record of 0 means no earlier best, whatever the score. Only a strictly higher score beats
  // the record: 999 against 999 keeps "Best 999".
  for (const CASE& c : {CASE{0, 310, L"No best"}, CASE{999, 1234, L"Beaten 999"},
                        CASE{999, 999, L"Best 999"}, CASE{999, 400, L"Best 999"}}) {
    game::CLevel_Result result;
    result.record = c.record;
    result.score = c.score;
    EXPECT_EQ(SG_FINISH_PANEL::best_text(result), c.text) << c.record << " " << c.score;
  }
}

// Where the coins came from: the board's coins only when it held some, the
// trophy rewards only when some were paid.
TEST_F(FinishPanel, TheCoinLineSaysWhereTheCoinsCameFrom) {
  struct CASE {
    int total;
    int collected;
    int rewards;
    const wchar_t* text;
  };
  // Worked cases: with a total of 0 only the reward part is shown, with nothing at all the text is
  // "No coins", and 0 collected of a non-zero total still names the board.
  for (const CASE& c : {CASE{10, 0, 100, L"Board 0 of 10, reward 100"},
                        CASE{15, 15, 0, L"Board 15 of 15"}, CASE{10, 0, 0, L"Board 0 of 10"},
                        CASE{0, 0, 100, L"Reward 100"}, CASE{0, 0, 0, L"No coins"}}) {
    game::CLevel_Result result;
    result.money_total = c.total;
    result.money_collected = c.collected;
    result.money_rewards = c.rewards;
    EXPECT_EQ(SG_FINISH_PANEL::coin_sources_text(result), c.text)
        << c.total << " " << c.collected << " " << c.rewards;
  }
}

TEST_F(FinishPanel, WithoutItsStarsOrLabelsThePanelStillOpens) {
  // The description holds only a plain label where star 112 would be and none of the text labels,
  // so set_result and the opening must cope with missing or wrong widgets.
  std::unique_ptr<SG_FINISH_PANEL> bare(scene.make<SG_FINISH_PANEL>(
      R"(<window _name="WINDOW_FINISH" _typeOpen="SH_MOMENTAL"><GUI><LABEL ID="112"/></GUI></window>)"));
  game::CLevel_Result result;
  result.stars = 3;
  bare->set_result(result);
  bare->enable();
  bare->open();
  // Four updates carry a momental opening to its end. No star images means no bursts, even with 3
  // stars.
  for (int i = 0; i < 4; ++i) bare->update();
  EXPECT_EQ(bare->state(), KOR_GF::WINDOW_OPENED);
  EXPECT_EQ(bare->effects->count(), 0);
}

TEST_F(FinishPanel, ButtonsLeadOnByLevelAndComicsShown) {
  struct CASE {
    int level;
    int comics;
    int id;
    const char* shown;  // the window shown after leaving; null: the next level started
    int comics_after;
    int world_after;
  };
  // From the table, id 2 starts level + 1 unless a comic became due and id 1 goes back to the main
  // panel. Ending level 15 or 30 with fewer comics shown moves the comic count and the world on.
  // After level 45, Next shows comic 4, and the menu shows the title once every comic is shown.
  const CASE cases[] = {
      {15, 1, 1, "WINDOW_MAIN_PANEL", 2, 2},
      {15, 1, 2, "WINDOW_MAIN_PANEL", 2, 2},
      {15, 2, 2, nullptr, 2, 1},
      {15, 2, 1, "WINDOW_MAIN_PANEL", 2, 1},
      {30, 2, 2, "WINDOW_MAIN_PANEL", 3, 3},
      {30, 3, 2, nullptr, 3, 1},
      {45, 3, 2, "WINDOW_COMICS4", 4, 1},
      {45, 4, 1, "Title", 4, 1},
      {7, 4, 1, "WINDOW_MAIN_PANEL", 4, 1},
      {7, 4, 2, nullptr, 4, 1},
  };
  for (const CASE& c : cases) {
    // Each case needs its own current scene, since the previous case may have left the level.
    scene.game_globals.scene(std::make_unique<SCENE_STUB>());
    scene.manager.close_all();
    scene.settle();
    scene.game_globals.level(c.level);
    scene.game_globals.world(1);
    ann->lastComicsShowed = c.comics;
    choose(finish(3), c.id);
    if (c.shown != nullptr) {
      EXPECT_TRUE(scene.is_open(c.shown)) << c.level << "/" << c.comics << "/" << c.id;
      EXPECT_EQ(app.current_scene, nullptr) << c.level << "/" << c.comics << "/" << c.id;
      EXPECT_EQ(game::current_level_number, c.level);
    } else {
      EXPECT_EQ(game::current_level_number, c.level + 1) << c.level << "/" << c.comics;
      EXPECT_NE(app.current_scene, nullptr);
    }
    EXPECT_EQ(ann->lastComicsShowed, c.comics_after) << c.level << "/" << c.comics << "/" << c.id;
    ASSERT_NE(game::levels_window(), nullptr);
    // A comic is marked pending exactly when the count rose below level 45. Level 45's comic opens
    // at once as its own window instead.
    EXPECT_EQ(game::levels_window()->comic_pending(), c.comics_after > c.comics && c.level < 45)
        << c.level << "/" << c.comics << "/" << c.id;
    // Reset so the next case starts with no comic pending.
    game::levels_window()->set_comic_pending(false);
    EXPECT_EQ(game::current_world_number, c.world_after) << c.level << "/" << c.comics;
  }
}

TEST_F(FinishPanel, AnEarlierChoiceOrASecondClickNeverLeadsOn) {
  scene.game_globals.level(7);
  choose(finish(2), 2);
  // Next from level 7 starts level 8.
  ASSERT_EQ(game::current_level_number, 8);
  // Shown again at the next level end and closed from outside: nothing.
  finish(2);
  // Closing from outside without a press must not reuse the earlier choice.
  scene.manager.close_all();
  scene.settle();
  EXPECT_EQ(game::current_level_number, 8);
  EXPECT_NE(app.current_scene, nullptr);
  // A second click while the panel closes does not change the way on.
  SG_FINISH_PANEL* panel = finish(2);
  // Only the first press counts: Next then Menu leads to level 9 and leaves the main panel shut.
  panel->on_control(SG_FINISH_PANEL::kNextButton);
  panel->on_control(SG_FINISH_PANEL::kMenuButton);
  scene.settle();
  EXPECT_EQ(game::current_level_number, 9);
  EXPECT_FALSE(scene.is_open("WINDOW_MAIN_PANEL"));
}

}  // namespace
