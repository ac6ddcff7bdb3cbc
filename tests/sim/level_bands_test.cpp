// The levels stay within the bands their tuning set, as the simulated
// player finds them on a sample of seeds: a change of numbers or levels
// that makes a level a fight with the belt fails here. The full figures,
// over many seeds, are tools/simulate_levels's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "level_summary.h"
#include "sim_environment.h"

namespace {

using level_sim::LEVEL_SUMMARY;

constexpr int kLevels = 45;
constexpr int kLevelsPerWorld = 15;
constexpr int kSeeds = 5;
constexpr unsigned kFirstSeed = 1001;
// The most of its time the median run may spend with a full belt holding
// nothing it can lay.
constexpr float kMostFullIdlePercent = 15.0f;

int world_of(int level) { return (level - 1) / kLevelsPerWorld + 1; }

class LevelBands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    level_sim::SIM_ENVIRONMENT environment;
    ASSERT_TRUE(environment.ready());
    for (int level = 1; level <= kLevels; ++level) {
      summaries[level] = level_sim::play_level(level, kFirstSeed, kSeeds);
    }
  }

  // The median over a world's levels of each one's median share of its
  // 3-star time.
  static float world_share(int world) {
    std::vector<float> shares;
    for (const auto& [level, s] : summaries) {
      if (world_of(level) == world) shares.push_back(s.median_share());
    }
    std::sort(shares.begin(), shares.end());
    return shares[shares.size() / 2];
  }

  static inline std::map<int, LEVEL_SUMMARY> summaries;
};

TEST_F(LevelBands, EveryLevelIsWonWithoutFightingTheBelt) {
  for (const auto& [level, s] : summaries) {
    SCOPED_TRACE(s.json());
    EXPECT_EQ(s.joined_percent, 100.0f) << "level " << level;
    EXPECT_LE(s.median_full_idle_percent, kMostFullIdlePercent) << "level " << level;
  }
}

// Level 1 in its 3-star time, level 2 in its 2-star time, and world 1
// nowhere above its 2-star time, even at the 90th percentile.
TEST_F(LevelBands, WorldOneIsForNewPlayers) {
  EXPECT_LE(summaries[1].median, float(summaries[1].three_star_seconds)) << summaries[1].json();
  for (int level = 2; level <= kLevelsPerWorld; ++level) {
    const LEVEL_SUMMARY& s = summaries[level];
    SCOPED_TRACE(s.json());
    EXPECT_LE(s.median, 2.0f * float(s.three_star_seconds)) << "level " << level;
    EXPECT_GE(s.p90, 0.0f) << "level " << level;
    EXPECT_LE(s.p90, 2.0f * float(s.three_star_seconds)) << "level " << level;
  }
}

TEST_F(LevelBands, TheWorldsGrowHarderAndTheFinaleIsWon) {
  EXPECT_LT(world_share(1), world_share(2));
  EXPECT_LT(world_share(2), world_share(3));
  const LEVEL_SUMMARY& finale = summaries[kLevels];
  EXPECT_GE(finale.p90, 0.0f) << finale.json();
  EXPECT_LT(finale.p90, 2.0f * float(finale.three_star_seconds)) << finale.json();
}

}  // namespace
