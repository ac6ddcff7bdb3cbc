// The first world stays within the bands its tuning set, as the simulated
// player finds it on a sample of seeds: a change of numbers or levels that
// makes a level of it a fight with the belt fails here. The full figures,
// over many seeds and every level, are tools/simulate_levels's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "level_summary.h"
#include "sim_environment.h"

namespace {

using level_sim::LEVEL_SUMMARY;

constexpr int kLevelsPerWorld = 15;
constexpr int kSeeds = 3;
constexpr unsigned kFirstSeed = 1;
// The most of its time the median run may spend with a full belt holding
// nothing it can lay: over the world, and, as three seeds are a small
// sample, a looser guard for each level (the full figures hold each level
// to the first).
constexpr float kMostFullIdlePercent = 15.0f;
constexpr float kMostFullIdlePercentOfASample = 25.0f;

class LevelBands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    level_sim::SIM_ENVIRONMENT environment;
    ASSERT_TRUE(environment.ready());
    for (int level = 1; level <= kLevelsPerWorld; ++level) {
      summaries[level] = level_sim::play_level(level, kFirstSeed, kSeeds);
    }
  }

  static inline std::map<int, LEVEL_SUMMARY> summaries;
};

TEST_F(LevelBands, EveryLevelIsWonWithoutFightingTheBelt) {
  std::vector<float> idle;
  for (const auto& [level, s] : summaries) {
    SCOPED_TRACE(s.json());
    EXPECT_EQ(s.joined_percent, 100.0f) << "level " << level;
    EXPECT_LE(s.median_full_idle_percent, kMostFullIdlePercentOfASample) << "level " << level;
    idle.push_back(s.median_full_idle_percent);
  }
  std::sort(idle.begin(), idle.end());
  EXPECT_LE(idle[idle.size() / 2], kMostFullIdlePercent);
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

}  // namespace
