#pragma once

#include <string>
#include <vector>

#include "simulated_player.h"

namespace level_sim {

// A level's figures over many runs. Join times are seconds of the water
// clock; a run that never joined counts as slower than any other, so a
// percentile it reaches is unknown (negative).
struct LEVEL_SUMMARY {
  int level = 0;
  int runs = 0;
  int three_star_seconds = 0;
  int water_start_seconds = 0;
  float p25 = 0.0f;
  float median = 0.0f;
  float p75 = 0.0f;
  float p90 = 0.0f;
  float median_stars = 0.0f;
  float median_crushed = 0.0f;
  // Percent of the median run's time the belt stood full and useless.
  float median_full_idle_percent = 0.0f;
  // Percent of the median run's time the player stood waiting for the belt
  // to deal a piece it could use.
  float median_belt_wait_percent = 0.0f;
  // The same for a player at a person's pace on the straightest way the
  // board allows: what people who play by hand meet.
  float median_person_wait_percent = 0.0f;
  // Percent of runs joined before the water started.
  float before_water_percent = 0.0f;
  float joined_percent = 0.0f;

  // The median join time as a share of the 3-star time.
  float median_share() const { return median / float(three_star_seconds); }
  // One line of JSON.
  std::string json() const;
};

// The nearest-rank percentile p (0..100) of sorted values; 0 of none.
float percentile(const std::vector<float>& sorted, float p);

// `person_runs` are those of the person-like player; none leaves its wait 0.
LEVEL_SUMMARY summarize(int level, const std::vector<RUN_FIGURES>& runs,
                        const std::vector<RUN_FIGURES>& person_runs = {});

// Reads back a line that `json` wrote (the star times are not in it); a
// field the line lacks stays as a new summary has it.
LEVEL_SUMMARY summary_from_json(const std::string& line);

// `seeds` runs of level n, seeded first_seed, first_seed + 1, ..., each by
// a new player, and as many by a new person-like player.
LEVEL_SUMMARY play_level(int level, unsigned first_seed, int seeds);

}  // namespace level_sim
