// Every level stays within the bands its tuning set. The committed figures
// (tools/simulate_levels, 200 seeds a level) must show each level in its
// band and each world asking more than the last; the simulated player, on
// a sample of seeds, must still find for each level what its figures say: a
// change of numbers or levels that makes a level a fight with the belt, or
// leaves a level's figures stale, fails here. A test plays only its own world, so the three
// run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness/paths.h"
#include "level_summary.h"
#include "puzzle/CLevel_Data.h"
#include "sim_environment.h"

namespace {

using level_sim::LEVEL_SUMMARY;

constexpr int kLevelsPerWorld = 15;
// Five, not three: where a level's slow runs come in a long tail (the belt
// full of pieces the player cannot lay, pieces crushed), two slow seeds
// among three put a level whose figures are fresh out of its band.
constexpr int kSeeds = 5;
constexpr unsigned kFirstSeed = 1;
// The most of its time the median run may spend with a full belt holding
// nothing it can lay.
constexpr float kMostFullIdlePercent = 15.0f;
// The most of its time the median run of a level past world 1 may stand
// idle, waiting for the belt to deal a piece it can use: people who lay as
// fast as the belt deals wait several times longer than this player, so a
// level past 2 % is one they wait on. World 1's short routes leave few
// places a dealt piece fits, so its player waits more (a sixth of level
// 1), yet people won it at ease: its waits are shown in the level table,
// not bounded.
constexpr float kMostBeltWaitPercent = 2.0f;
// The same for the person-like player, who lays a piece about as fast as
// the belt deals and builds the straightest way, so that a belt dealing
// kinds in another proportion than such a way needs leaves it standing
// before a full belt of the wrong kind (level 43 at 13 % when straights
// were dealt as often as elbows).
constexpr float kMostPersonWaitPercent = 3.0f;
// Where the median of a fresh sample of kSeeds runs may lie about the
// committed median, read from the level's 200-seed spread. Were the runs
// spread normally, the median of five would spread about half as far as
// one run: three times the distance from p25 to the median below it, and
// twice that from the median to p90 above, are three and a half such
// spreads and more. Slow runs come in a long tail, which the upper side takes from
// p90. The floor keeps levels whose runs take much the same time from
// failing on the figures' rounding.
constexpr float kBelowSpans = 3.0f;
constexpr float kAboveSpans = 2.0f;
constexpr float kLeastBandSeconds = 2.0f;
// The figures are stored to a tenth of a second: a sample within a tenth
// of its band is left for the rounding to decide, not failed.
constexpr float kStoredSeconds = 0.1f;

float lowest_sample(const LEVEL_SUMMARY& c) {
  return c.median - std::max(kBelowSpans * (c.median - c.p25), kLeastBandSeconds) - kStoredSeconds;
}
float highest_sample(const LEVEL_SUMMARY& c) {
  return c.median + std::max(kAboveSpans * (c.p90 - c.median), kLeastBandSeconds) + kStoredSeconds;
}

float two_star_seconds(const LEVEL_SUMMARY& s) { return 2.0f * float(s.three_star_seconds); }

// World w's levels as tools/content/level_figures.json gives them, with the
// star times of the packed level files; needs the game's content mounted.
std::vector<LEVEL_SUMMARY> committed_world(int world) {
  std::map<int, LEVEL_SUMMARY> by_level;
  std::ifstream in(test_support::source_path("tools/content/level_figures.json"));
  for (std::string line; std::getline(in, line);) {
    LEVEL_SUMMARY s = level_sim::summary_from_json(line);
    if (s.level <= (world - 1) * kLevelsPerWorld || s.level > world * kLevelsPerWorld) continue;
    game::CLevel_Data data;
    if (data.load(s.level)) s.three_star_seconds = data.header()->three_star_seconds;
    by_level[s.level] = s;
  }
  std::vector<LEVEL_SUMMARY> out;
  for (const auto& [level, s] : by_level) out.push_back(s);
  return out;
}

float median_of(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The middle level's median join time as a share of its 3-star time: how
// hard the world asks the player to hurry.
float median_share(const std::vector<LEVEL_SUMMARY>& world) {
  std::vector<float> shares;
  for (const LEVEL_SUMMARY& s : world) shares.push_back(s.median_share());
  return median_of(shares);
}

// One world, played on the sample and read from the committed figures.
class WORLD_BANDS {
 public:
  explicit WORLD_BANDS(int world) : world_(world) {
    level_sim::SIM_ENVIRONMENT environment;
    if (!environment.ready()) {
      ADD_FAILURE() << "the game's run-time content does not load";
      return;
    }
    committed = committed_world(world);
    for (int n = 1; n <= kLevelsPerWorld; ++n) {
      sample.push_back(
          level_sim::play_level((world - 1) * kLevelsPerWorld + n, kFirstSeed, kSeeds));
    }
    if (world > 1) previous = committed_world(world - 1);
  }

  // Every level won, the belt seldom full of pieces the player cannot lay,
  // past world 1 seldom a wait for the belt to deal a usable piece, and no
  // level above its 2-star time at the median, in the committed
  // figures and on the sample, which finds the world where the figures put
  // it.
  void expect_won_without_fighting_the_belt() const {
    ASSERT_EQ(committed.size(), size_t(kLevelsPerWorld)) << "world " << world_;
    ASSERT_EQ(sample.size(), size_t(kLevelsPerWorld)) << "world " << world_;
    std::vector<float> sample_idle;
    std::vector<float> sample_wait;
    std::vector<float> sample_person_wait;
    for (int i = 0; i < kLevelsPerWorld; ++i) {
      const LEVEL_SUMMARY& c = committed[i];
      const LEVEL_SUMMARY& s = sample[i];
      SCOPED_TRACE(s.json());
      EXPECT_EQ(c.level, s.level);
      // An unknown percentile is stored as -1.
      for (float figure : {c.p25, c.median, c.p75, c.p90, s.median}) {
        EXPECT_GE(figure, 0.0f) << "level " << c.level << ": a figure is unknown";
      }
      EXPECT_GE(s.median, lowest_sample(c)) << "level " << c.level << ": the figures are stale";
      EXPECT_LE(s.median, highest_sample(c)) << "level " << c.level << ": the figures are stale";
      EXPECT_EQ(c.joined_percent, 100.0f) << "level " << c.level;
      EXPECT_LE(c.median_full_idle_percent, kMostFullIdlePercent) << "level " << c.level;
      if (world_ > 1) {
        EXPECT_LE(c.median_belt_wait_percent, kMostBeltWaitPercent) << "level " << c.level;
        EXPECT_LE(c.median_person_wait_percent, kMostPersonWaitPercent) << "level " << c.level;
      }
      EXPECT_LE(c.median, two_star_seconds(c)) << "level " << c.level;
      EXPECT_EQ(s.joined_percent, 100.0f);
      EXPECT_LE(s.median, two_star_seconds(s));
      sample_idle.push_back(s.median_full_idle_percent);
      sample_wait.push_back(s.median_belt_wait_percent);
      sample_person_wait.push_back(s.median_person_wait_percent);
    }
    EXPECT_LE(median_of(sample_idle), kMostFullIdlePercent) << "world " << world_;
    if (world_ > 1) {
      EXPECT_LE(median_of(sample_wait), kMostBeltWaitPercent) << "world " << world_;
      EXPECT_LE(median_of(sample_person_wait), kMostPersonWaitPercent) << "world " << world_;
    }
  }

  std::vector<LEVEL_SUMMARY> committed;
  std::vector<LEVEL_SUMMARY> previous;
  std::vector<LEVEL_SUMMARY> sample;

 private:
  int world_ = 0;
};

// Level 1 in its 3-star time, and world 1 within its 2-star time even at
// the 90th percentile, with two or three stars for the median run.
TEST(LevelBands, WorldOneIsForNewPlayers) {
  const WORLD_BANDS one(1);
  one.expect_won_without_fighting_the_belt();
  ASSERT_FALSE(one.committed.empty());
  EXPECT_LE(one.committed.front().median, float(one.committed.front().three_star_seconds));
  for (const LEVEL_SUMMARY& c : one.committed) {
    EXPECT_LE(c.p90, two_star_seconds(c)) << "level " << c.level;
  }
  for (const LEVEL_SUMMARY& s : one.sample) EXPECT_GE(s.median_stars, 2.0f) << s.json();
}

TEST(LevelBands, WorldTwoAsksMoreThanWorldOne) {
  const WORLD_BANDS two(2);
  two.expect_won_without_fighting_the_belt();
  EXPECT_GT(median_share(two.committed), median_share(two.previous));
}

// The last world asks the most, and its finale no less, yet nine runs in
// ten win the finale before its 2-star time.
TEST(LevelBands, WorldThreeAsksMostAndItsFinaleIsWon) {
  const WORLD_BANDS three(3);
  three.expect_won_without_fighting_the_belt();
  EXPECT_GT(median_share(three.committed), median_share(three.previous));
  ASSERT_FALSE(three.committed.empty());
  const LEVEL_SUMMARY& finale = three.committed.back();
  EXPECT_GE(finale.median_share(), median_share(three.previous));
  EXPECT_LE(finale.p90, two_star_seconds(finale));
  EXPECT_LE(three.sample.back().p90, two_star_seconds(finale)) << three.sample.back().json();
}

}  // namespace
