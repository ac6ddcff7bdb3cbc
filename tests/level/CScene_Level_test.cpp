/*
 * Tests how CScene_Level reacts, as owner of the board, to coin pickups, effects, board scrolling,
 * the won check and shop lookups. Every test gets a fresh scene and player. SetUp points the test
 * globals at the fixture's player, level 1 and no tutorial, so the scene treats that player as the
 * current one. Tests that change the globals, such as clearing the player or turning the tutorial
 * on, do so before calling the scene.
 */
#include "level/CScene_Level.h"

#include <gtest/gtest.h>

#include "fieldview/CEffect_Explosion.h"
#include "fieldview/CEffect_ExplosionList.h"
#include "fieldview/CEffect_Particle.h"
#include "framework/G_PLAYERS.h"
#include "level/CLevel_Tutorial.h"
#include "shell/gPlayer_Flumo.h"
#include "support/game_globals.h"

namespace {

using namespace game;

// The level scene as the owner of the board: what each thing the board
// tells it does to the level, the current player and the effects.
class SceneAsFieldOwner : public ::testing::Test {
 protected:
  // The fixture's members are built before this runs, so the scene can only see these globals when
  // a test later calls it.
  void SetUp() override {
    game_globals.player(&player);
    game_globals.level(1);
    game_globals.tutorial(false);
  }

  gPlayer_Flumo player;
  CScene_Level scene;
  // The scene reaches the current player through the running application.
  test_support::TEST_GAME_GLOBALS game_globals;
};

TEST_F(SceneAsFieldOwner, MoneyTakenPaysThePlayerAndTheLevelAndRecordsTheCoin) {
  // A coin worth 11 at cell (2, 3) must add 11 to the player's money and to the level result, and
  // must add one coin record for level 1 holding that cell.
  scene.money_taken(2, 3, 11);
  EXPECT_EQ(player.money, 11);
  EXPECT_EQ(scene.result.money_collected, 11);
  const auto& coins = player.levels.at(1).coins;
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins.at(1).x, 2);
  EXPECT_EQ(coins.at(1).y, 3);
}

TEST_F(SceneAsFieldOwner, TutorialStepEightPaysWithoutRecording) {
  game_globals.tutorial(true);
  // The tutorial object is built on the scene itself; at step 8 the coin is expected to be paid
  // but left out of the player's level record.
  scene.tutorial = std::make_unique<CLevel_Tutorial>(scene);
  scene.tutorial->step = 8;
  scene.money_taken(2, 2, 10);
  EXPECT_EQ(player.money, 10);
  EXPECT_EQ(scene.result.money_collected, 10);
  EXPECT_TRUE(player.levels.at(1).coins.empty());
}

TEST_F(SceneAsFieldOwner, WithoutAPlayerTheLevelStillCountsTheMoney) {
  // With no current player the money still reaches the level result, and shop lookups give level
  // 0.
  game_globals.player(nullptr);
  scene.money_taken(2, 2, 10);
  EXPECT_EQ(scene.result.money_collected, 10);
  EXPECT_EQ(scene.shop_level(SHOP_COIN_BONUS), 0);
}

TEST_F(SceneAsFieldOwner, EffectsStartAtTheCellAndMoveWithTheBoard) {
  // A coin burst at (10, 20). The later scroll by (0, 100) must shift only the particles' y and
  // leave the burst's own point alone.
  scene.effect_at_cell(CEffect_Explosion::KIND_COIN_BURST, 10.0f, 20.0f);
  ASSERT_EQ(scene.explosions->effects().size(), 1u);
  const CEffect_Explosion& burst = *scene.explosions->effects().at(1);
  EXPECT_EQ(burst.kind, unsigned(CEffect_Explosion::KIND_COIN_BURST));
  const float particle_x = burst.particles.at(1)->x;
  const float particle_y = burst.particles.at(1)->y;
  scene.board_scrolled(0.0f, 100.0f);
  // The burst's particles go with the board; its creation point stays.
  EXPECT_EQ(burst.particles.at(1)->y, particle_y + 100.0f);
  EXPECT_EQ(burst.particles.at(1)->x, particle_x);
  EXPECT_EQ(burst.x, 10.0f);
  EXPECT_EQ(burst.y, 20.0f);
}

TEST_F(SceneAsFieldOwner, OnlyTheWonStateEndsTheLevel) {
  // Every non-won state is tried, and the failing state is printed.
  for (const int state :
       {CScene_Level::STATE_PLAY, CScene_Level::STATE_INTRO, CScene_Level::STATE_PACK_CLOSEUP}) {
    scene.state = state;
    EXPECT_FALSE(scene.level_won()) << state;
  }
  scene.state = CScene_Level::STATE_WON;
  EXPECT_TRUE(scene.level_won());
}

TEST_F(SceneAsFieldOwner, ShopLevelsAreTheCurrentPlayersAtTheMomentOfUse) {
  EXPECT_EQ(scene.shop_level(SHOP_PRESS_COOLDOWN), 0);
  // The shop array holds the level for an id at index id - 1. Setting it after the first query
  // shows the scene reads the player's value on each call.
  player.shop[SHOP_PRESS_COOLDOWN - 1] = 2;
  EXPECT_EQ(scene.shop_level(SHOP_PRESS_COOLDOWN), 2);
}

}  // namespace
