#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CEffect_BonusList.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/window_pictures.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "level/HUD_PANEL_PRESS.h"
#include "level/HUD_PANEL_WATER_INDICATOR.h"
#include "level/clear_place.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_RESOURCE.h"
#include "scene_fixture.h"
#include "shell/SG_FINISH_PANEL.h"
#include "support/puzzle_fixture.h"

namespace {

using game::CScene_Level;
using level_test::SceneFixture;

// The scene on the game's own HUD windows and their pictures.
class SceneHud : public SceneFixture {
 protected:
  void start_with_hud() {
    use_game_hud(true);
    start(3);
    scene->load_resources();
  }

  KOR::KC_GUI_OBJECT* widget(const char* window, unsigned id) {
    return KOR_GF::find_widget(*scene->hud_windows().find(window), id);
  }
};

TEST_F(SceneHud, TheDestroyButtonStandsByTheChosenCellUntilItIsUsed) {
  player.destructionBonuses = 2;
  start_with_hud();
  KOR::KC_GUI_OBJECT* destroy =
      widget("HUD_DESTRUCTION", game::HUD_BUTTON_DESTRUCTION::kDestroyButton);
  ASSERT_NE(destroy, nullptr);
  EXPECT_EQ(destroy->visible, 0);
  click_cell(3, 3);
  EXPECT_EQ(destroy->visible, 1);
  // Beside the cell, not on it: the chosen rock stays in sight.
  const KOR::KS_VECTOR2 centre = scene->field->cell_center(3, 3);
  const KOR::KS_VECTOR2 at = KOR_GF::widget_position(destroy);
  const KOR::KS_VECTOR2 half{KOR_GF::widget_size(destroy).x * 0.5f,
                             KOR_GF::widget_size(destroy).y * 0.5f};
  const float apart =
      std::max(std::abs(at.x - centre.x) - half.x, std::abs(at.y - centre.y) - half.y);
  EXPECT_GE(apart, 25.0f) << "over the chosen cell";
  EXPECT_LE(apart, 35.0f) << "far from the chosen cell";
  click_cell(3, 3);
  EXPECT_EQ(destroy->visible, 0);
  EXPECT_EQ(KOR_GF::widget_position(destroy).x, -200.0f);
  EXPECT_EQ(player.destructionBonuses, 1);
  // The counters show what the player has left.
  const auto* count = dynamic_cast<KOR::KC_GUI_WLABEL*>(
      widget("HUD_DESTRUCTION", game::HUD_BUTTON_DESTRUCTION::kDestructionCountLabel));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text, L"1");
}

// A long board whose final pipe stands in the top right cell: at its far
// end, where the intro starts, no cell lies under the water dial's face.
TEST_F(SceneHud, TheFinalPipeInTheTopRightCornerStandsClearOfTheWaterDial) {
  use_game_hud(true);
  start(3, puzzle_test::level_xml(15, 30, 0,
                                  puzzle_test::equipment(0, 29, 13) +
                                      puzzle_test::pipe(2, 29, 4, 0, 0, "isStarting=\"1\"") +
                                      puzzle_test::pipe(14, 0, 1, 270, 0, "isFinal=\"1\"")));
  const auto* dial = dynamic_cast<game::HUD_PANEL_WATER_INDICATOR*>(
      scene->hud_windows().find("HUD_WATER_INDICATOR"));
  ASSERT_NE(dial, nullptr);
  const KOR::KS_SCREEN_RECT face = dial->face_area();
  ASSERT_GT(face.bottom, 0.0f);
  const game::CLevel_Field& field = *scene->field;
  const float top = field.intro_y;
  const float right = field.centre_x + float(field.board_width);
  EXPECT_TRUE(top >= face.bottom || right <= face.left)
      << "the top row stands at " << top << ", the right edge at " << right
      << ", under the dial's face down to " << face.bottom << " from x " << face.left;
}

// A piece crushed at 60 frames a second, at both widths: in every frame
// until the press is ready again a frame of the press stands at its place
// (a player saw it vanish as the cool-down ended, the open press still
// beyond the screen's left edge); then the open press alone.
TEST_F(SceneHud, ThePressStandsAtItsPlaceInEveryFrameOfACrush) {
  set_config(
      "<baseSpeedOfCoolDownOfPressInSeconds text=\"4\"/><pressMovingTime text=\"0.4\"/>"
      "<pressAnimationFrameTime text=\"0.08\"/>");
  globals.step_time(1.0f / 60.0f);
  for (const int width : {1024, 1366}) {
    SCOPED_TRACE("width " + std::to_string(width));
    globals.screen(width);
    start_with_hud();
    const auto* window =
        dynamic_cast<const game::HUD_PANEL_PRESS*>(scene->bottom_windows().find("HUD_PRESS"));
    ASSERT_NE(window, nullptr);
    const KOR::KS_VECTOR2 rest = window->press_rest_position();
    const auto at_rest = [&] {
      std::vector<int> ids;
      for (int id = game::HUD_PANEL_PRESS::kClosedFrame; id <= game::HUD_PANEL_PRESS::kOpenFrame;
           ++id) {
        const KOR::KC_GUI_OBJECT* frame = KOR_GF::find_widget(*window, unsigned(id));
        const KOR::KS_VECTOR2 at = KOR_GF::widget_position(frame);
        if (frame->visible && at.x == rest.x && at.y == rest.y) ids.push_back(id);
      }
      return ids;
    };
    hold(5);
    point_at(window->press_centre().x, window->press_centre().y);
    scene->key_down(1);
    ASSERT_EQ(scene->press->state(), game::CLevel_Press::FLYING_IN);
    bool returned = false;
    for (int frame = 0; frame < 600; ++frame) {
      scene->update();
      returned = returned || scene->press->state() == game::CLevel_Press::RETURNING;
      ASSERT_FALSE(at_rest().empty())
          << "no press at its place in frame " << frame << ", state " << scene->press->state();
      if (returned && scene->press->state() == game::CLevel_Press::READY) break;
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(scene->press->state(), game::CLevel_Press::READY);
    EXPECT_EQ(at_rest(), std::vector<int>{game::HUD_PANEL_PRESS::kOpenFrame});
  }
}

TEST_F(SceneHud, AClickOnThePauseButtonLeavesTheHandAndTheBoardAlone) {
  player.completionBonuses = 1;
  start_with_hud();
  auto* pause = dynamic_cast<game::HUD_BUTTON_PAUSE*>(scene->hud_windows().find("HUD_PAUSE"));
  ASSERT_NE(pause, nullptr);
  KOR::KS_VECTOR2 on_button{-1.0f, -1.0f};
  for (int y = 0; y < 768 && on_button.x < 0.0f; y += 4) {
    for (int x = 0; x < 1024 && on_button.x < 0.0f; x += 4) {
      if (pause->hit_test(float(x), float(y))) on_button = KOR::KS_VECTOR2{float(x), float(y)};
    }
  }
  ASSERT_GE(on_button.x, 0.0f);
  hold(5, 90);
  point_at(on_button.x, on_button.y);
  scene->key_down(1);
  EXPECT_EQ(scene->holding, 1);
  EXPECT_EQ(scene->held_piece->angle_degrees(), 90) << "no turn looking for a fit";
}

// The belt is drawn wider than the strip pieces go back onto: its housing
// and the call button at its right end. A click anywhere on it with a piece
// in the hand puts the piece back, or says why not, at either width; the
// piece is never drawn red there, as if it did not fit.
TEST_F(SceneHud, EveryClickOnTheDrawnBeltPutsThePieceBackOrSaysWhy) {
  use_game_texts();
  for (const int width : {1024, 1366}) {
    globals.screen(width);
    start_with_hud();
    const KOR_GF::G_WINDOW& tape_window = *scene->bottom_windows().find("HUD_TAPE");
    KOR::KC_GUI_OBJECT* housing = KOR_GF::find_widget(tape_window, 1);
    ASSERT_NE(housing, nullptr);
    const KOR::KS_VECTOR2 middle =
        KOR_GF::widget_position(housing) +
        KOR::KS_VECTOR2{tape_window.placement().position.x, tape_window.placement().position.y};
    const KOR::KS_VECTOR2 half = KOR_GF::widget_size(housing) * 0.5f;
    const KOR::KS_VECTOR2 on_belt[] = {
        {middle.x - half.x + 1.0f, middle.y},           // the housing's left end
        {middle.x, middle.y},                           // the belt's middle
        {middle.x + half.x - 25.0f, middle.y},          // the call button
        {middle.x + half.x - 1.0f, middle.y - half.y},  // the housing's top right corner
    };
    const float origin = float(scene->tape->origin_x());
    for (const bool full : {true, false}) {
      for (const KOR::KS_VECTOR2& at : on_belt) {
        scene->tape->clear();
        for (int n = 0; full && n < 12; ++n) {
          scene->tape->new_piece();
          scene->tape->slots().rbegin()->second->set_position(origin + 35.0f + 60.0f * float(n),
                                                              711.0f);
        }
        hold(5, 90);
        point_at(at.x, at.y);
        scene->mouse_move();
        const bool drawn_refused = scene->held_piece->shows_refused();
        scene->refusal_words_->clear();
        scene->key_down(1);
        const std::string where = std::to_string(width) + " at " + std::to_string(int(at.x)) + "," +
                                  std::to_string(int(at.y)) + (full ? " full" : " empty");
        EXPECT_FALSE(drawn_refused) << where;
        if (!full) {
          EXPECT_EQ(scene->holding, 0) << where << ": back on the belt";
          continue;
        }
        EXPECT_EQ(scene->holding, 1) << where;
        ASSERT_EQ(scene->refusal_words_->count(), 1) << where << ": words by the pointer";
        EXPECT_EQ(scene->refusal_words_->effects().rbegin()->second->words,
                  L"The belt is full: crush it in the press")
            << where;
      }
    }
  }
}

// A belt that stands full deals nothing until a piece is taken off it.
// Once it has stood full a while it says so by the belt, with the way on,
// once for each filling; the call button on a full belt says it at once.
TEST_F(SceneHud, AFullBeltSaysOnceThatACrushedPieceBringsANewOne) {
  set_config("<fadeEffectDistance text=\"50\"/><fadeEffectTotalTime text=\"1\"/>");
  use_game_texts();
  start_with_hud();
  const std::wstring hint = L"Belt full: crush a piece in the press for a new one";
  const auto hinted = [&]() -> const game::CEffect_Bonus* {
    for (const auto& [id, effect] : scene->refusal_words_->effects()) {
      if (effect->words == hint) return effect.get();
    }
    return nullptr;
  };
  // Whether the hint comes up within that many milliseconds of play.
  const auto hint_within = [&](int ms) {
    for (int t = 0; t < ms; t += 16) {
      const bool before = hinted() != nullptr;
      scene->update();
      if (!before && hinted() != nullptr) return true;
    }
    return false;
  };
  const auto lay_belt = [&](int pieces) {
    scene->tape->clear();
    const float left = float(scene->tape->origin_x() + 35);
    for (int n = 0; n < pieces; ++n) {
      scene->tape->new_piece();
      scene->tape->slots().rbegin()->second->set_position(left + 60.0f * float(n), 711.0f);
    }
    scene->refusal_words_->clear();
  };
  lay_belt(12);
  EXPECT_FALSE(hint_within(2500)) << "not while a player may be about to take one";
  ASSERT_TRUE(hint_within(1000)) << "once it has stood full a while";
  // The pipeline runs up the board's middle, by the belt: the words stand
  // off it, the panel with the belt's pieces and every other window.
  const KOR::KS_SCREEN_RECT words = hinted()->words_area();
  for (const auto& under : {scene->hud_cover(), game::cells_in_play(*scene->field)}) {
    for (const KOR::KS_SCREEN_RECT& r : under) {
      EXPECT_FALSE(KOR::rects_overlap(words, r))
          << "over (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    }
  }
  EXPECT_FALSE(hint_within(10000)) << "once for each filling";
  scene->tape->take_piece(1, true);
  EXPECT_TRUE(hint_within(6000)) << "filled again, standing full again";

  const KOR_GF::G_WINDOW& tape_window = *scene->bottom_windows().find("HUD_TAPE");
  KOR::KC_GUI_OBJECT* housing = KOR_GF::find_widget(tape_window, 1);
  ASSERT_NE(housing, nullptr);
  const KOR::KS_VECTOR2 call_button =
      KOR_GF::widget_position(housing) +
      KOR::KS_VECTOR2{
          tape_window.placement().position.x + KOR_GF::widget_size(housing).x * 0.5f - 25.0f,
          tape_window.placement().position.y};
  for (const int pieces : {12, 3}) {
    lay_belt(pieces);
    scene->update();
    point_at(call_button.x, call_button.y);
    scene->key_down(1);
    EXPECT_EQ(hinted() != nullptr, pieces == 12) << pieces << " pieces on the belt";
  }
}

// The water dial stands over the board's top right cells: while the
// pointer is on it in play it is drawn faint, so that they show through.
TEST_F(SceneHud, TheWaterDialLetsTheCellsUnderItShowWhileThePointerIsOnIt) {
  start_with_hud();
  auto* dial = dynamic_cast<game::HUD_PANEL_WATER_INDICATOR*>(
      scene->hud_windows().find("HUD_WATER_INDICATOR"));
  ASSERT_NE(dial, nullptr);
  std::vector<const KOR::KC_QUAD*> pictures;
  for (const unsigned id :
       {game::HUD_PANEL_WATER_INDICATOR::kDial, game::HUD_PANEL_WATER_INDICATOR::kLowerFill,
        game::HUD_PANEL_WATER_INDICATOR::kHand}) {
    const auto* image = KOR_GF::widget_of<KOR::KC_GUI_IMAGE>(*dial, id);
    ASSERT_TRUE(image != nullptr && image->quad != nullptr) << id;
    pictures.push_back(image->quad.get());
  }
  const auto faint = [&] {
    int faint_pictures = 0;
    for (const KOR::KC_QUAD* quad : pictures) faint_pictures += (quad->color() >> 24) < 0x80u;
    return faint_pictures;
  };
  const KOR::KS_SCREEN_RECT face = dial->face_area();
  const KOR::KS_VECTOR2 on_dial{(face.left + face.right) / 2.0f, (face.top + face.bottom) / 2.0f};
  const struct {
    const char* where;
    KOR::KS_VECTOR2 at;
    bool paused;
    int faint;
  } cases[] = {
      {"on the dial", on_dial, false, 3},
      {"on the board beside it", {face.left - 60.0f, on_dial.y}, false, 0},
      {"on the dial in the pause", on_dial, true, 0},
  };
  for (const auto& c : cases) {
    point_at(c.at.x, c.at.y);
    scene->paused = c.paused;
    scene->update();
    EXPECT_EQ(faint(), c.faint) << c.where;
  }
}

TEST_F(SceneHud, TheFinishWindowKeepsItsOwnCopyOfTheResult) {
  std::filesystem::create_directories(sandbox.resources() / "xml" / "Windows");
  std::filesystem::copy_file(test_support::source_path("Resources/xml/Windows/WINDOW_FINISH.xml"),
                             sandbox.resources() / "xml" / "Windows" / "WINDOW_FINISH.xml");
  std::ofstream(sandbox.resources() / "xml" / "finish_list.xml")
      << "<windows><window file=\"xml/Windows WINDOW_FINISH.xml\"/></windows>";
  mount();
  ASSERT_TRUE(app_windows.load_list("xml finish_list.xml"));
  start(3);
  scene->result.score = 77;
  scene->result.stars = 2;
  scene->finish_level();
  scene.reset();
  auto* finish = dynamic_cast<game::SG_FINISH_PANEL*>(app_windows.find("WINDOW_FINISH"));
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->is_open());
  EXPECT_EQ(finish->result.score, 77);
  EXPECT_EQ(finish->result.stars, 2);
}

// Each rank reached pops up once; a step that climbs two ranks gives one
// pop-up with the higher rank. The pop-up holds its pictures only while it
// shows; the scene holds them all along, so that none is read in play.
TEST_F(SceneHud, EachRankReachedInPlayPopsUpOnceAndClosesItselfAgain) {
  set_config(
      "<trophy_6_numberOfRanks text=\"3\"/>"
      "<trophy_6_rank1_condition text=\"1\"/><trophy_6_rank1_reward text=\"30\"/>"
      "<trophy_6_rank2_condition text=\"3\"/><trophy_6_rank2_reward text=\"40\"/>"
      "<trophy_6_rank3_condition text=\"4\"/><trophy_6_rank3_reward text=\"50\"/>"
      "<timeOfShowingTrophyWindow text=\"1\"/>");
  start_with_hud();
  KOR_GF::G_WINDOW_MANAGER& hud = scene->hud_windows();
  const auto close_by_itself = [&] {
    for (int frame = 0; frame < 600 && hud.is_open("HUD_TROPHY"); ++frame) scene->update();
    return !hud.is_open("HUD_TROPHY");
  };
  const auto shown = [&](unsigned id) { return widget("HUD_TROPHY", id)->visible != 0; };
  const auto holds_pictures = [&] { return hud.find("HUD_TROPHY")->is_enabled(); };
  // Its pictures the sandbox holds: the game's interface pictures, not its fonts.
  std::vector<std::string> pictures;
  for (const std::string& name :
       KOR_GF::window_pictures("xml/Game HUDwindows.xml", {"HUD_TROPHY"})) {
    if (name.starts_with("graphics/")) pictures.push_back(name);
  }
  ASSERT_FALSE(pictures.empty());
  const auto all_loaded = [&] {
    return std::all_of(pictures.begin(), pictures.end(), [&](const std::string& name) {
      const KOR::KC_RESOURCE* record = manager->find(name);
      return record != nullptr && record->loaded != 0;
    });
  };
  EXPECT_FALSE(holds_pictures()) << "before it shows";
  EXPECT_TRUE(all_loaded()) << "before it shows";

  scene->trophies().add(game::TROPHY_PRESS_USES, 1);
  EXPECT_EQ(player.money, 30);
  EXPECT_TRUE(hud.is_open("HUD_TROPHY"));
  EXPECT_TRUE(holds_pictures());
  EXPECT_TRUE(shown(11) && !shown(12));
  EXPECT_TRUE(close_by_itself());
  scene->update();
  EXPECT_FALSE(holds_pictures()) << "once it has closed";
  EXPECT_TRUE(all_loaded()) << "once it has closed";
  scene->trophies().add(game::TROPHY_PRESS_USES, 1);
  EXPECT_FALSE(hud.is_open("HUD_TROPHY")) << "no new rank, no pop-up";

  scene->trophies().add(game::TROPHY_PRESS_USES, 2);  // 2 -> 4: ranks 2 and 3
  EXPECT_EQ(player.money, 120);
  EXPECT_TRUE(hud.is_open("HUD_TROPHY"));
  EXPECT_TRUE(shown(13) && !shown(12) && shown(116));
  EXPECT_TRUE(close_by_itself());
}

// A pop-up of the winning move closes while the water runs, as it would in
// play, not staying over the finish.
TEST_F(SceneHud, APopUpOfTheWinningMoveClosesWhileTheWaterRuns) {
  set_config(
      "<trophy_8_numberOfRanks text=\"1\"/><trophy_8_rank1_condition text=\"1\"/>"
      "<timeOfShowingTrophyWindow text=\"1\"/>");
  start_with_hud();
  scene->trophies().add(game::TROPHY_PIECES_PLACED, 1);
  for (int frame = 0; frame < 30; ++frame) scene->update();
  ASSERT_EQ(scene->hud_windows().find("HUD_TROPHY")->state(), KOR_GF::WINDOW_OPENED);
  scene->level_won(false);
  ASSERT_TRUE(scene->field->water_started);
  for (int frame = 0; frame < 120 && scene->hud_windows().is_open("HUD_TROPHY"); ++frame) {
    scene->update();
  }
  EXPECT_FALSE(scene->hud_windows().is_open("HUD_TROPHY"));
}

// The pack close-up slides the panels out of its way, the top ones up and
// the bottom ones down; a restart brings them back.
TEST_F(SceneHud, ThePanelsMakeWayForTheCloseUpAndComeBackOnRestart) {
  set_config("<interfaceHidingTime text=\"0.1\"/>");
  start_with_hud();
  for (int frame = 0; frame < 60; ++frame) scene->update();
  struct CASE {
    KOR_GF::G_WINDOW_MANAGER& windows;
    const char* name;
    float offset;
  };
  const CASE cases[] = {
      {scene->hud_windows(), "HUD_PAUSE", -200.0f},
      {scene->hud_windows(), "HUD_COMPLETION", 200.0f},
      {scene->hud_windows(), "HUD_MONEY", 200.0f},
      {scene->hud_windows(), "HUD_WATER_INDICATOR", -200.0f},
      {scene->hud_windows(), "HUD_DESTRUCTION", 0.0f},
      {scene->bottom_windows(), "HUD_BOTTOM_PANEL", 200.0f},
      {scene->bottom_windows(), "HUD_TAPE", 200.0f},
      {scene->bottom_windows(), "HUD_PRESS", 200.0f},
  };
  scene->hide_interface();
  EXPECT_TRUE(scene->tape->slots().empty());
  for (int frame = 0; frame < 20; ++frame) scene->update();
  for (const CASE& c : cases) {
    const KOR_GF::G_WINDOW& window = *c.windows.find(c.name);
    EXPECT_FLOAT_EQ(window.placement().position.y, window.shown().position.y + c.offset) << c.name;
  }
  scene->restart();
  for (const CASE& c : cases) {
    const KOR_GF::G_WINDOW& window = *c.windows.find(c.name);
    EXPECT_EQ(window.placement().position.y, window.shown().position.y) << c.name;
  }
}

}  // namespace
