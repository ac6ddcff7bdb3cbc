#include "shell/gPlayer_Flumo.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <vector>

#include "puzzle/CGame_Config.h"
#include "support/game_globals.h"

namespace {

using namespace game;

// A configuration with both bonus maximums, and the level being played put
// back after each test.
class PlayerProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.load_string(
        "<config><maximumNumberOfCompletionBonus text='3'/>"
        "<maximumNumberOfDestructionBonus text='2'/></config>");
    CGame_Config::instance().set_document(&config_);
  }
  void TearDown() override { CGame_Config::instance().set_document(nullptr); }

  // Levels 1..open unlocked, each with the given stars.
  static void open_levels(gPlayer_Flumo& player, int32_t open, int32_t stars) {
    for (int32_t n = 1; n <= open; ++n) {
      player.levels.at(n).lock = 0;
      player.levels.at(n).stars = stars;
    }
  }

  pugi::xml_document config_;
  test_support::TEST_GAME_GLOBALS game_globals_;
};

TEST_F(PlayerProfile, ANewProfileHasOnlyTheFirstLevelOpenAndFullBonusStocks) {
  const gPlayer_Flumo player;
  EXPECT_EQ(player.unlocked_level_count(), 1);
  EXPECT_EQ(player.world_count(), 3);
  EXPECT_TRUE(player.is_world_open(1));
  EXPECT_FALSE(player.is_world_open(2));
  EXPECT_FALSE(player.is_world_open(3));
  for (int32_t world = 1; world <= 3; ++world) EXPECT_EQ(player.world_rating(world), 0);
  EXPECT_EQ(player.completionBonuses, 3);
  EXPECT_EQ(player.destructionBonuses, 2);
  EXPECT_EQ(player.levels.size(), 45u);
  EXPECT_EQ(player.levels.at(45).id, 45);
  EXPECT_TRUE(player.is_level_locked(2));
  EXPECT_FALSE(player.has_new_trophy());
  // Opened but never finished: its flags, set from birth, count for nothing.
  EXPECT_EQ(player.count_bonus_flag_levels(), 0);
  EXPECT_EQ(player.count_press_flag_levels(), 0);
}

// Each row is one level's record; the counts take only levels that are
// open and won, with the flag set.
TEST_F(PlayerProfile, UsageFlagsCountOnlyOnWonLevels) {
  struct LEVEL {
    uint8_t lock;
    int32_t stars;
    uint8_t bonuses_used, press_used;
  };
  struct CASE {
    const char* what;
    std::vector<LEVEL> levels;  // levels 1, 2, ...; the rest stay locked
    int32_t bonus_levels, press_levels;
  };
  const CASE cases[] = {
      {"opened, never played", {{0, 0, 1, 1}}, 0, 0},
      {"won with both", {{0, 2, 1, 1}}, 1, 1},
      {"won with neither", {{0, 3, 0, 0}}, 0, 0},
      {"won with the press only", {{0, 1, 0, 1}}, 0, 1},
      {"two won, the next opened", {{0, 3, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 1}}, 2, 1},
      {"a won level behind a locked one", {{0, 2, 1, 1}, {1, 0, 1, 1}, {0, 3, 1, 1}}, 1, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    gPlayer_Flumo player;
    for (size_t i = 0; i < c.levels.size(); ++i) {
      CPlayer_LevelRecord& level = player.levels.at(int32_t(i) + 1);
      level.lock = c.levels[i].lock;
      level.stars = c.levels[i].stars;
      level.bonusesUsed = c.levels[i].bonuses_used;
      level.pressUsed = c.levels[i].press_used;
    }
    EXPECT_EQ(player.count_bonus_flag_levels(), c.bonus_levels);
    EXPECT_EQ(player.count_press_flag_levels(), c.press_levels);
  }
}

TEST_F(PlayerProfile, ProgressQueriesCountOnlyTheOpenLevels) {
  gPlayer_Flumo player;
  open_levels(player, 7, 3);
  player.levels.at(8).stars = 3;  // locked: its stars do not count
  EXPECT_EQ(player.unlocked_level_count(), 7);
  EXPECT_EQ(player.world_stars(1), 21);
  EXPECT_EQ(player.world_rating(1), 1);  // 21 stars over 15 levels
  EXPECT_EQ(player.total_stars(), 21);
  EXPECT_EQ(player.count_three_star_levels(), 7);
  EXPECT_EQ(player.count_two_star_levels(), 0);

  player.levels.at(3).lock = 1;  // the count stops at the first locked level
  EXPECT_EQ(player.unlocked_level_count(), 2);
  EXPECT_EQ(player.total_stars(), 6);

  game_globals_.all_levels_open(true);
  EXPECT_EQ(player.unlocked_level_count(), 45);
  EXPECT_TRUE(player.is_world_open(3));
  EXPECT_FALSE(player.is_level_locked(3));
  EXPECT_EQ(player.world_stars(1), 24);
  EXPECT_EQ(player.levels.at(3).lock, 1);  // the switch changes no record
}

TEST_F(PlayerProfile, AnEmptyLevelTableAnswersZeroEverywhere) {
  gPlayer_Flumo player;
  player.levels.at(1).stars = 3;
  player.levels.clear();
  EXPECT_EQ(player.unlocked_level_count(), 0);
  EXPECT_EQ(player.world_count(), 0);
  EXPECT_FALSE(player.is_world_open(1));
  EXPECT_FALSE(player.is_level_locked(1));
  EXPECT_EQ(player.level_score(1), 0);
  EXPECT_EQ(player.level_stars(1), 0);
  EXPECT_EQ(player.total_score(), 0);
  EXPECT_EQ(player.world_rating(1), 0);
  game_globals_.level(1);
  player.store_level_result(100, 3, true, true);
  player.add_coin(1, 1);
  EXPECT_TRUE(player.levels.empty());
  EXPECT_EQ(player.score, 0);
}

TEST_F(PlayerProfile, StoringAResultOpensTheNextLevelAndRenewsTheTotal) {
  gPlayer_Flumo player;
  open_levels(player, 14, 2);
  player.levels.at(15).lock = 0;
  game_globals_.level(15);
  player.store_level_result(500, 3, true, false);
  EXPECT_EQ(player.level_score(15), 500);
  EXPECT_EQ(player.level_stars(15), 3);
  EXPECT_EQ(player.levels.at(15).pressUsed, 0) << "the first win sets the flag as it played";
  EXPECT_FALSE(player.is_level_locked(16));
  EXPECT_TRUE(player.is_world_open(2));
  EXPECT_EQ(player.score, 500);

  // A worse result keeps the stored one and still earns a usage flag.
  player.store_level_result(100, 1, true, true);
  EXPECT_EQ(player.level_score(15), 500);
  EXPECT_EQ(player.level_stars(15), 3);
  EXPECT_EQ(player.levels.at(15).bonusesUsed, 1);
  EXPECT_EQ(player.levels.at(15).pressUsed, 1);
  game_globals_.level(16);
  player.store_level_result(50, 1, false, true);
  EXPECT_EQ(player.levels.at(16).bonusesUsed, 0);
  EXPECT_EQ(player.score, 550);
  // 17 open: 1 to 16 won with the flag, 17 not won.
  EXPECT_EQ(player.count_press_flag_levels(), 16);

  open_levels(player, 45, 1);
  game_globals_.level(45);
  const size_t records = player.levels.size();
  player.store_level_result(10, 1, true, true);
  EXPECT_EQ(player.levels.size(), records);  // the last level opens nothing
  game_globals_.level(46);
  player.store_level_result(10, 1, true, true);
  EXPECT_EQ(player.levels.size(), records);
}

// A level replayed with and without the bonus or the press: a flag once
// earned by a win stays, as the stars do, so the counts never fall.
TEST_F(PlayerProfile, AUsageFlagOnceEarnedStaysOverEveryReplay) {
  struct PLAY {
    bool bonus, press;
  };
  struct CASE {
    const char* what;
    std::vector<PLAY> plays;
    uint8_t bonuses_used, press_used;
  };
  const CASE cases[] = {
      {"with both, then without", {{true, true}, {false, false}}, 1, 1},
      {"without, then with both", {{false, false}, {true, true}}, 1, 1},
      {"without, twice", {{false, false}, {false, false}}, 0, 0},
      {"the bonus, then the press", {{true, false}, {false, true}, {false, false}}, 1, 1},
      {"the press only, each time", {{false, true}, {false, true}}, 0, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    gPlayer_Flumo player;
    game_globals_.level(1);
    int32_t bonus_levels = 0;
    int32_t press_levels = 0;
    for (const PLAY& play : c.plays) {
      player.store_level_result(100, 1, play.bonus, play.press);
      EXPECT_GE(player.count_bonus_flag_levels(), bonus_levels);
      EXPECT_GE(player.count_press_flag_levels(), press_levels);
      bonus_levels = player.count_bonus_flag_levels();
      press_levels = player.count_press_flag_levels();
    }
    EXPECT_EQ(player.levels.at(1).bonusesUsed, c.bonuses_used);
    EXPECT_EQ(player.levels.at(1).pressUsed, c.press_used);
    EXPECT_EQ(bonus_levels, c.bonuses_used);
    EXPECT_EQ(press_levels, c.press_used);
  }
}

// A replay betters the score, the stars, both or neither: each is kept at
// its best on its own, so no replay loses progress.
TEST_F(PlayerProfile, AReplayKeepsTheBestScoreAndTheBestStarsApart) {
  struct Case {
    int32_t score, stars, replay_score, replay_stars, best_score, best_stars;
  };
  const Case cases[] = {
      {800, 1, 600, 3, 800, 3},  // more stars, fewer points
      {600, 3, 900, 1, 900, 3},  // more points, fewer stars
      {600, 2, 900, 3, 900, 3},  // better in both
      {900, 3, 600, 1, 900, 3},  // worse in both
      {700, 2, 700, 2, 700, 2},  // the same again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << "/" << c.stars << " then " << c.replay_score
                                    << "/" << c.replay_stars);
    gPlayer_Flumo player;
    open_levels(player, 3, 0);
    game_globals_.level(2);
    player.store_level_result(c.score, c.stars, false, false);
    player.store_level_result(c.replay_score, c.replay_stars, false, false);
    EXPECT_EQ(player.level_score(2), c.best_score);
    EXPECT_EQ(player.level_stars(2), c.best_stars);
    EXPECT_EQ(player.score, player.total_score());

    // The players file holds the two bests as it held one result.
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("player");
    player.save_full(element);
    gPlayer_Flumo read;
    read.load(element);
    EXPECT_EQ(read.level_score(2), c.best_score);
    EXPECT_EQ(read.level_stars(2), c.best_stars);
  }
}

TEST_F(PlayerProfile, CoinsAreKeptPerLevelInTheOrderCollected) {
  gPlayer_Flumo player;
  game_globals_.level(12);
  player.add_coin(3, 4);
  player.add_coin(3, 4);  // the same cell in a later play is kept as well
  player.add_coin(5, 6);
  game_globals_.level(99);  // no such level: nothing to record it in
  player.add_coin(7, 8);
  const auto& coins = player.levels.at(12).coins;
  ASSERT_EQ(coins.size(), 3u);
  EXPECT_EQ(coins.at(2).x, 3);
  EXPECT_EQ(coins.at(3).x, 5);
  EXPECT_EQ(coins.at(3).y, 6);
  EXPECT_TRUE(player.levels.at(1).coins.empty());
  EXPECT_EQ(player.levels.count(99), 0u);
}

TEST_F(PlayerProfile, NumbersOutsideTheirTablesAreRefused) {
  gPlayer_Flumo player;
  player.trophies[17] = 4;
  player.shop[15] = 2;
  for (int32_t n : {-1, 0, 19, 1000}) {
    player.award_trophy(n);
    EXPECT_EQ(player.trophy(n), 0) << n;
    EXPECT_EQ(player.shop_level(n), 0) << n;
  }
  EXPECT_FALSE(player.has_new_trophy());
  EXPECT_EQ(player.shop_level(17), 0);
  EXPECT_EQ(player.trophy(18), 4);
  EXPECT_EQ(player.shop_level(16), 2);

  player.award_trophy(18);
  EXPECT_EQ(player.new_trophies[17], 1);
  EXPECT_TRUE(player.has_new_trophy());
  player.clear_new_trophies();
  EXPECT_FALSE(player.has_new_trophy());
}

TEST_F(PlayerProfile, ACopyHoldsTheWholeProfileAndSharesNothing) {
  gPlayer_Flumo player;
  player.money = 70;
  player.completionBonuses = 1;
  player.lastComicsShowed = 2;
  player.trophies[4] = 9;
  player.shop[2] = 3;
  player.award_trophy(7);
  open_levels(player, 4, 2);
  game_globals_.level(3);
  player.add_coin(2, 5);

  gPlayer_Flumo copy(player);
  EXPECT_EQ(copy.money, 70);
  EXPECT_EQ(copy.completionBonuses, 1);
  EXPECT_EQ(copy.lastComicsShowed, 2);
  EXPECT_EQ(copy.trophy(5), 9);
  EXPECT_EQ(copy.shop_level(3), 3);
  EXPECT_TRUE(copy.has_new_trophy());
  EXPECT_EQ(copy.unlocked_level_count(), 4);
  EXPECT_EQ(copy.total_stars(), 8);
  ASSERT_EQ(copy.levels.at(3).coins.size(), 1u);
  EXPECT_EQ(copy.levels.at(3).coins.at(1).y, 5);

  player.add_coin(1, 1);
  player.levels.at(4).stars = 0;
  EXPECT_EQ(copy.levels.at(3).coins.size(), 1u);
  EXPECT_EQ(copy.level_stars(4), 2);
}

}  // namespace
