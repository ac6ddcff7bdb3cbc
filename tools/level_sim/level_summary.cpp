/*
 * Turns simulated runs of a level into the figures the level table shows, and writes them as one
 * JSON line or reads such a line back. play_level has both players play every seed and hands the
 * two run lists to summarize. summarize sorts each per-run value and takes nearest-rank
 * percentiles of it. json and summary_from_json must use the same keys.
 */
#include "level_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "shell/gPlayer_Flumo.h"

namespace level_sim {

namespace {

// Real seconds after which a run that has not joined gives up: by then the
// water has long reached an open end on every level.
constexpr float kGiveUpSeconds = 900.0f;

// Copies one value per run and sorts them ascending, which percentile requires.
std::vector<float> sorted_of(const std::vector<RUN_FIGURES>& runs,
                             float (*value)(const RUN_FIGURES&)) {
  std::vector<float> out;
  for (const RUN_FIGURES& run : runs) out.push_back(value(run));
  std::sort(out.begin(), out.end());
  return out;
}

// Seconds of a run as a percent of its real play time.
float share_of_play(const RUN_FIGURES& run, float seconds) {
  return run.play_seconds > 0.0f ? 100.0f * seconds / run.play_seconds : 0.0f;
}

// Infinity stands for a run that never joined, so a percentile landing on one is reported as -1.
float known(float seconds) {
  return seconds == std::numeric_limits<float>::infinity() ? -1.0f : seconds;
}

// With no runs the sorted list is empty and percentile gives 0, so an empty person_runs leaves the
// person's wait at 0.
float median_wait_percent(const std::vector<RUN_FIGURES>& runs) {
  return percentile(
      sorted_of(runs, [](const RUN_FIGURES& r) { return share_of_play(r, r.belt_wait_seconds); }),
      50.0f);
}

}  // namespace

float percentile(const std::vector<float>& sorted, float p) {
  if (sorted.empty()) return 0.0f;
  // Rank is p% of the count less a half, floored at 0. With 4 values, p 50 gives 1.5, so rank 1,
  // the second smallest; p 25 gives 0.5, so rank 0; p 0 gives -0.5, which is clamped to 0. The min
  // keeps p above 100 inside the list.
  const size_t rank = size_t(std::max(0.0f, p / 100.0f * float(sorted.size()) - 0.5f));
  return sorted[std::min(rank, sorted.size() - 1)];
}

LEVEL_SUMMARY summarize(int level, const std::vector<RUN_FIGURES>& runs,
                        const std::vector<RUN_FIGURES>& person_runs) {
  LEVEL_SUMMARY s;
  s.level = level;
  s.runs = int(runs.size());
  if (runs.empty()) return s;
  // The star and water times come from the level header, so every run of a level carries the same
  // ones.
  s.three_star_seconds = runs.front().three_star_seconds;
  s.water_start_seconds = runs.front().water_start_seconds;
  // Infinity sorts after every real time, so unjoined runs take the top ranks. With 10 runs and 2
  // unjoined, p90 gives 8.5, so rank 8, which is infinite and becomes -1.
  const std::vector<float> join = sorted_of(runs, [](const RUN_FIGURES& r) {
    return r.joined ? r.join_seconds : std::numeric_limits<float>::infinity();
  });
  s.p25 = known(percentile(join, 25.0f));
  s.median = known(percentile(join, 50.0f));
  s.p75 = known(percentile(join, 75.0f));
  s.p90 = known(percentile(join, 90.0f));
  s.median_stars =
      percentile(sorted_of(runs, [](const RUN_FIGURES& r) { return float(r.stars); }), 50.0f);
  s.median_crushed =
      percentile(sorted_of(runs, [](const RUN_FIGURES& r) { return float(r.crushed); }), 50.0f);
  s.median_full_idle_percent = percentile(
      sorted_of(runs, [](const RUN_FIGURES& r) { return share_of_play(r, r.full_idle_seconds); }),
      50.0f);
  s.median_belt_wait_percent = median_wait_percent(runs);
  s.median_person_wait_percent = median_wait_percent(person_runs);
  int before = 0;
  int joined = 0;
  for (const RUN_FIGURES& run : runs) {
    before += run.before_water ? 1 : 0;
    joined += run.joined ? 1 : 0;
  }
  // runs is not empty here because of the early return, so the division is never by zero.
  s.before_water_percent = 100.0f * float(before) / float(runs.size());
  s.joined_percent = 100.0f * float(joined) / float(runs.size());
  return s;
}

std::string LEVEL_SUMMARY::json() const {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"level\": %d, \"runs\": %d, \"p25\": %.1f, \"median\": %.1f, \"p75\": %.1f, "
                "\"p90\": %.1f, \"stars\": %.1f, \"crushed\": %.1f, \"full_idle_percent\": %.1f, "
                "\"belt_wait_percent\": %.1f, \"person_wait_percent\": %.1f, "
                "\"before_water_percent\": %.1f, \"joined_percent\": %.1f}",
                level, runs, p25, median, p75, p90, median_stars, median_crushed,
                median_full_idle_percent, median_belt_wait_percent, median_person_wait_percent,
                before_water_percent, joined_percent);
  return line;
}

LEVEL_SUMMARY summary_from_json(const std::string& line) {
  LEVEL_SUMMARY s;
  const auto read = [&line](const char* key, float& out) {
    // The leading quote and trailing colon keep a key from matching the end of a longer key, such
    // as "percent" inside "joined_percent".
    const std::string quoted = std::string("\"") + key + "\": ";
    const size_t at = line.find(quoted);
    if (at != std::string::npos) out = std::strtof(line.c_str() + at + quoted.size(), nullptr);
  };
  // Every field is read as a float, and level and runs are then truncated to int.
  float level = 0.0f;
  float runs = 0.0f;
  read("level", level);
  read("runs", runs);
  s.level = int(level);
  s.runs = int(runs);
  read("p25", s.p25);
  read("median", s.median);
  read("p75", s.p75);
  read("p90", s.p90);
  read("stars", s.median_stars);
  read("crushed", s.median_crushed);
  read("full_idle_percent", s.median_full_idle_percent);
  read("belt_wait_percent", s.median_belt_wait_percent);
  read("person_wait_percent", s.median_person_wait_percent);
  read("before_water_percent", s.before_water_percent);
  read("joined_percent", s.joined_percent);
  return s;
}

LEVEL_SUMMARY play_level(int level, unsigned first_seed, int seeds) {
  std::vector<RUN_FIGURES> runs;
  std::vector<RUN_FIGURES> person_runs;
  SIMULATED_PLAYER player;
  SIMULATED_PLAYER person(kPersonPace, ROUTE::STRAIGHTEST);
  for (int n = 0; n < seeds; ++n) {
    // Both players play each seed in turn, so the two lists stay the same length and pair up by
    // seed.
    for (auto [who, out] : {std::pair{&player, &runs}, std::pair{&person, &person_runs}}) {
      // The profile is reset before every run so that bonuses used or earned in one run do not
      // carry into the next; with no current player nothing is reset.
      if (game::gPlayer_Flumo* profile = game::current_player()) profile->reset();
      out->push_back(who->play(level, first_seed + unsigned(n), kGiveUpSeconds));
    }
  }
  return summarize(level, runs, person_runs);
}

}  // namespace level_sim
