#include <gtest/gtest.h>

#include "fieldview/CEffect_BonusList.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "scene_fixture.h"
#include "support/puzzle_fixture.h"

namespace {

using game::CLevel_Bonuses;
using game::CScene_Level;
using level_test::SceneFixture;
using level_test::straight_level;

using SceneBonus = SceneFixture;

// A destruction is two clicks on the same destructible cell.
TEST_F(SceneBonus, AnObstacleGetsWeakerStageByStageUntilItGoes) {
  struct CASE {
    int obstacle_type;
    int uses_to_remove;
  };
  for (const CASE& c : {CASE{1, 3}, CASE{2, 2}, CASE{3, 1}, CASE{7, 1}}) {
    player.destructionBonuses = 3;
    player.trophies.assign(size_t(game::gPlayer_Flumo::kTrophyCount), 0);
    start(3, straight_level(100, 200, c.obstacle_type));
    for (int use = 1; use <= c.uses_to_remove; ++use) {
      click_cell(3, 3);
      EXPECT_EQ(scene->bonuses().destruction_target().x, 3);
      click_cell(3, 3);
      const bool gone = use == c.uses_to_remove;
      EXPECT_EQ(scene->field->content_type_at(3, 3) == game::CONTENT_EMPTY, gone)
          << c.obstacle_type << " use " << use;
      if (!gone) {
        EXPECT_EQ(scene->level->header()->cell_at(3, 3)->obstacleType, c.obstacle_type + use);
      }
      EXPECT_EQ(player.trophy(game::TROPHY_OBSTACLES_REMOVED), gone ? 1 : 0);
    }
    EXPECT_EQ(player.destructionBonuses, 3 - c.uses_to_remove);
    EXPECT_EQ(scene->result.bonus_uses, c.uses_to_remove);
    EXPECT_EQ(scene->bonuses().destruction_uses(), c.uses_to_remove);
    EXPECT_EQ(player.trophy(game::TROPHY_DESTRUCTION_BONUSES), c.uses_to_remove);
  }
}

TEST_F(SceneBonus, WithoutADestructionBonusNothingIsDestroyedAndNothingSpent) {
  player.destructionBonuses = 0;
  start(3);
  click_cell(3, 3);
  EXPECT_EQ(scene->bonuses().destruction_target().x, -1) << "no target is stored";
  // A second click, or the destroy command itself, finds no cell.
  point_at(1.0f, 1.0f);
  scene->key_down(1);
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_DESTRUCTION);
  EXPECT_EQ(player.destructionBonuses, 0);
  EXPECT_EQ(scene->result.bonus_uses, 0);
  EXPECT_NE(scene->field->content_type_at(3, 3), game::CONTENT_EMPTY);
}

// A laid piece clicked with nothing in the hand is chosen as the
// destruction bonus's target, not taken: it is framed on the board, the
// bomb stands by it and words say what the next click does; the right
// button lets the choice go and the piece stays.
TEST_F(SceneBonus, AChosenPieceIsMarkedOfferedAndLetGoByTheRightButton) {
  use_game_texts();
  use_game_hud(true);
  player.destructionBonuses = 1;
  start(3);
  hold(5, 90);
  click_cell(2, 4);
  ASSERT_EQ(scene->field->content_type_at(2, 4), game::CONTENT_PIPE);
  const KOR::KS_VECTOR2 cell = scene->field->cell_center(2, 4);
  EXPECT_EQ(frame_bars_around(drawn_quad_middles(), cell), 0) << "nothing chosen yet";

  click_cell(2, 4);
  ASSERT_EQ(scene->bonuses().destruction_target().x, 2);
  EXPECT_EQ(scene->holding, 0) << "the piece is not in the hand";
  EXPECT_GE(frame_bars_around(drawn_quad_middles(), cell), 4) << "the chosen cell is framed";
  const auto* buttons =
      dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(scene->hud_windows().find("HUD_DESTRUCTION"));
  ASSERT_NE(buttons, nullptr);
  const KOR::KS_VECTOR2 bomb = scene->bonuses().beside_cell(2, 4, buttons->destroy_button_size());
  EXPECT_TRUE(buttons->hit_test(bomb.x, bomb.y)) << "the bomb stands by the cell";
  ASSERT_GT(scene->refusal_words_->count(), 0);
  EXPECT_EQ(scene->refusal_words_->effects().rbegin()->second->words,
            L"Click again to blast it, right-click to keep it");

  scene->key_down(2);
  EXPECT_FALSE(scene->bonuses().destruction_chosen());
  EXPECT_EQ(scene->bonuses().destruction_target().x, -1);
  EXPECT_FALSE(buttons->hit_test(bomb.x, bomb.y));
  EXPECT_EQ(frame_bars_around(drawn_quad_middles(), cell), 0) << "the mark goes with it";
  EXPECT_EQ(scene->field->content_type_at(2, 4), game::CONTENT_PIPE);
  EXPECT_EQ(player.destructionBonuses, 1);
}

TEST_F(SceneBonus, ACompletionIsChosenByOneClickAndPlacedByItsButton) {
  player.completionBonuses = 1;
  start(3);
  // (2, 2) is left open between two pipes: a straight fits it.
  for (const int y : {4, 3, 1}) {
    hold(5);
    click_cell(2, y);
  }
  const int score = scene->result.score;
  player.trophies.assign(size_t(game::gPlayer_Flumo::kTrophyCount), 0);
  click_cell(2, 2);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_COMPLETION);
  EXPECT_EQ(scene->bonuses().completion_target().x, 2);
  EXPECT_EQ(scene->bonuses().completion_target().y, 2);
  EXPECT_EQ(scene->field->content_type_at(2, 2), game::CONTENT_EMPTY)
      << "the choosing click does not fill the cell";
  scene->bonuses().apply_completion_bonus();
  EXPECT_EQ(scene->field->content_type_at(2, 2), game::CONTENT_PIPE);
  EXPECT_EQ(scene->state, CScene_Level::STATE_WON) << "the fill completes the pipeline";
  EXPECT_EQ(player.completionBonuses, 0);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE);
  EXPECT_EQ(scene->bonuses().preview(), nullptr) << "the preview goes with the mode";
  EXPECT_EQ(scene->result.bonus_uses, 1);
  EXPECT_EQ(scene->bonuses().completion_uses(), 1);
  EXPECT_EQ(player.trophy(game::TROPHY_PIECES_PLACED), 1);
  EXPECT_EQ(player.trophy(game::TROPHY_COMPLETION_BONUSES), 1);
  EXPECT_EQ(scene->result.score, score + 10);
}

TEST_F(SceneBonus, ThePlaceButtonFillsNothingOutsideCompletionMode) {
  player.completionBonuses = 1;
  start(3);
  for (const int y : {4, 3, 1}) {
    hold(5);
    click_cell(2, y);
  }
  // A gap chosen, then completion mode left by the right button: the gap
  // stays chosen, and a piece is in the hand.
  click_cell(2, 2);
  ASSERT_EQ(scene->bonuses().completion_target().x, 2);
  scene->key_down(2);
  ASSERT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE);
  hold(5);
  scene->bonuses().apply_completion_bonus();
  EXPECT_EQ(scene->field->content_type_at(2, 2), game::CONTENT_EMPTY);
  EXPECT_EQ(player.completionBonuses, 1);
  EXPECT_EQ(scene->holding, 1);
}

// A press of the completion button that has nothing to do says so in a
// few words: no bonus left, or no gap the bonus would fill (the straight
// level's only open ends would each shut a system).
TEST_F(SceneBonus, ModesAreRefusedWithoutBonusesOrWhileHolding) {
  use_game_texts();
  player.completionBonuses = 0;
  start(3);
  const struct {
    int bonuses;
    const wchar_t* words;
  } refusals[] = {{0, L"No completion bonus left"}, {2, L"No gap to fill"}};
  for (const auto& r : refusals) {
    player.completionBonuses = r.bonuses;
    scene->refusal_words_->clear();
    scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
    EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE) << r.bonuses;
    ASSERT_EQ(scene->refusal_words_->count(), 1) << r.bonuses;
    EXPECT_EQ(scene->refusal_words_->effects().rbegin()->second->words, r.words);
  }
  leave_gap_above_start();
  hold(5);
  scene->bonuses().set_bonus_mode(CLevel_Bonuses::BONUS_COMPLETION);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE);
  scene->holding = 0;
  scene->held_piece.reset();
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_COMPLETION);
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE);
}

// Equipment joined by a completion fill sets the water clock back by its
// seconds. Joined again after its pipe was broken, it does so once more
// when the place button filled the gap, but not for a click in completion
// mode (nor for a dropped piece).
TEST_F(SceneBonus, ThePlaceButtonSetsTheClockBackForEveryJoinItMakes) {
  struct CASE {
    bool by_button;
    int timer_after_second_join;
  };
  for (const CASE& c : {CASE{true, 50000}, CASE{false, 60000}}) {
    SCOPED_TRACE(c.by_button ? "place button" : "click in completion mode");
    set_config("<equipment_type3 text=\"10\"/>");
    player.completionBonuses = 3;
    player.destructionBonuses = 3;
    start(3, puzzle_test::fixture_text("bonus_branch.xml"));
    hold(2);
    click_cell(2, 4);
    ASSERT_EQ(scene->field->content_type_at(2, 4), game::CONTENT_PIPE);
    // A click in completion mode fills only a board at rest.
    const auto fill_gap = [&](bool by_button) {
      if (!by_button) {
        scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
        ASSERT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_COMPLETION);
        for (int frame = 0; frame < 200 && scene->field->scroll_state != 0; ++frame) {
          scene->update();
        }
      }
      scene->water_timer = 60000;
      if (by_button) {
        click_cell(3, 4);
        ASSERT_EQ(scene->bonuses().completion_target().x, 3);
        scene->bonuses().apply_completion_bonus();
      } else {
        click_cell(3, 4);
      }
      ASSERT_EQ(scene->field->content_type_at(3, 4), game::CONTENT_PIPE);
    };
    fill_gap(true);
    EXPECT_EQ(scene->water_timer, 50000) << "the first join";
    click_cell(3, 4);
    click_cell(3, 4);
    ASSERT_EQ(scene->field->content_type_at(3, 4), game::CONTENT_EMPTY);
    fill_gap(c.by_button);
    EXPECT_EQ(scene->water_timer, c.timer_after_second_join);
  }
}

// A pipe blasted off a wheel can take away the last open end while the
// start's pipes, joined to that wheel by a T, already reach the final: the
// pipeline is then whole and wins, as a laid piece that made it whole
// would. The closed tank at (0..1, 4..5) feeds the start at (2, 5); a
// wheel stands over (3..4, 1..2), a loose straight under it opens into
// (4, 4); the final pipe at (2, 0) opens down.
TEST_F(SceneBonus, BlastingTheLastLooseEndWinsAWholePipeline) {
  using puzzle_test::equipment;
  using puzzle_test::pipe;
  const std::string level =
      "<level fieldWidth=\"5\" fieldHeight=\"6\" scrollingType=\"0\" "
      "percentOfBonusPipesOnTape=\"0\" timeFor2Stars=\"200\" timeFor3Stars=\"100\" "
      "stepOfWaterFlowingOut=\"1.0\"><availablePipes pipe2=\"true\" pipe5=\"true\"/>" +
      equipment(0, 5, 13) + pipe(2, 5, 4, 0, 0, "isStarting=\"true\"") +
      pipe(2, 0, 1, 270, 0, "isFinal=\"true\"") + equipment(3, 2, 15) + "</level>";
  player.destructionBonuses = 1;
  start(3, level);
  hold(5, 90);
  click_cell(4, 3);
  for (int y = 4; y >= 1; --y) {
    hold(y == 2 ? 2 : 5, y == 2 ? 0 : 90);
    click_cell(2, y);
    ASSERT_EQ(scene->field->content_type_at(2, y), game::CONTENT_PIPE) << y;
  }
  ASSERT_EQ(scene->state, CScene_Level::STATE_PLAY) << "the loose straight's end is open";

  click_cell(4, 3);
  click_cell(4, 3);
  EXPECT_EQ(scene->field->content_type_at(4, 3), game::CONTENT_EMPTY);
  EXPECT_EQ(scene->state, CScene_Level::STATE_WON);
  EXPECT_EQ(scene->field->water_started, 1);
}

}  // namespace
