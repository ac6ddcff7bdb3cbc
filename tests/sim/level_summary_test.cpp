// The figures of content/Levels/README.md and of the level bands are only
// as good as the percentiles and the summary they come from.
#include "level_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using level_sim::LEVEL_SUMMARY;
using level_sim::RUN_FIGURES;

TEST(level_summary, PercentilesAreTheNearestRank) {
  const std::vector<float> four{10, 20, 30, 40};
  struct CASE {
    const std::vector<float>& sorted;
    float p;
    float value;
  };
  const std::vector<float> none;
  const std::vector<float> one{7};
  for (const CASE& c : {CASE{four, 0, 10}, CASE{four, 25, 10}, CASE{four, 50, 20},
                        CASE{four, 75, 30}, CASE{four, 90, 40}, CASE{four, 100, 40},
                        CASE{one, 50, 7}, CASE{one, 90, 7}, CASE{none, 50, 0}}) {
    EXPECT_EQ(level_sim::percentile(c.sorted, c.p), c.value)
        << c.p << " of " << c.sorted.size() << " values";
  }
}

RUN_FIGURES run(bool joined, float seconds, int stars, float idle = 0, float wait = 0,
                float play = 100) {
  RUN_FIGURES r;
  r.joined = joined;
  r.join_seconds = seconds;
  r.stars = stars;
  r.full_idle_seconds = idle;
  r.belt_wait_seconds = wait;
  r.play_seconds = play;
  r.before_water = joined && seconds < 50;
  r.three_star_seconds = 60;
  r.water_start_seconds = 50;
  return r;
}

// Runs come in any order; a run that never joined is slower than any other,
// so a percentile it reaches is unknown (-1), and it counts against the
// joined share. The line the summary writes reads back as the same
// figures: the level bands test reads them so.
TEST(level_summary, SummaryOfRuns) {
  struct CASE {
    const char* what;
    std::vector<RUN_FIGURES> runs;
    float p25, median, p90, stars, idle, wait, before_water, joined;
  };
  const CASE cases[] = {
      {"all joined, unsorted",
       {run(true, 70, 2, 10, 25), run(true, 40, 3, 0, 5), run(true, 55, 3, 20, 0, 50),
        run(true, 45, 3, 30, 15, 50)},
       40,
       45,
       70,
       3,
       10,
       5,
       50,
       100},
      {"one of four never joined",
       {run(true, 40, 3), run(false, 0, 0), run(true, 45, 3), run(true, 30, 3)},
       30,
       40,
       -1,
       3,
       0,
       0,
       75,
       75},
      {"none joined", {run(false, 0, 0), run(false, 0, 0)}, -1, -1, -1, 0, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const LEVEL_SUMMARY s = level_sim::summarize(12, c.runs);
    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.runs, int(c.runs.size()));
    EXPECT_EQ(s.three_star_seconds, 60);
    EXPECT_EQ(s.water_start_seconds, 50);
    EXPECT_EQ(s.p25, c.p25);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.p90, c.p90);
    EXPECT_EQ(s.median_stars, c.stars);
    EXPECT_EQ(s.median_full_idle_percent, c.idle);
    EXPECT_EQ(s.median_belt_wait_percent, c.wait);
    EXPECT_EQ(s.before_water_percent, c.before_water);
    EXPECT_EQ(s.joined_percent, c.joined);
    const LEVEL_SUMMARY back = level_sim::summary_from_json(s.json());
    EXPECT_EQ(back.json(), s.json());
  }
  const LEVEL_SUMMARY empty = level_sim::summarize(3, {});
  EXPECT_EQ(empty.runs, 0);
  EXPECT_EQ(empty.median, 0.0f);
}

// The person-like player's waits stand apart from the stored-route
// player's, and survive the figures file.
TEST(level_summary, PersonWaitIsThePersonRunsOwn) {
  const std::vector<RUN_FIGURES> runs{run(true, 40, 3, 0, 1), run(true, 45, 3, 0, 1)};
  const std::vector<RUN_FIGURES> people{run(true, 30, 3, 0, 10), run(true, 30, 3, 0, 30),
                                        run(true, 30, 3, 0, 20)};
  const LEVEL_SUMMARY s = level_sim::summarize(12, runs, people);
  EXPECT_EQ(s.median_belt_wait_percent, 1.0f);
  EXPECT_EQ(s.median_person_wait_percent, 20.0f);
  EXPECT_EQ(s.median, 40.0f);
  EXPECT_EQ(level_sim::summary_from_json(s.json()).median_person_wait_percent, 20.0f);
}

}  // namespace
