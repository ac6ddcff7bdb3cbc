// Plays levels with the simulated player and prints each level's figures
// as a line of JSON:
//   level_figures FIRST LAST SEEDS [FIRST_SEED]
// tools/simulate_levels runs it for every level and writes the figures
// the level table shows.
#include <cstdio>
#include <cstdlib>

#include "level_summary.h"
#include "sim_environment.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: level_figures FIRST LAST SEEDS [FIRST_SEED]\n");
    return 2;
  }
  const int first = std::atoi(argv[1]);
  const int last = std::atoi(argv[2]);
  const int seeds = std::atoi(argv[3]);
  const unsigned first_seed = argc > 4 ? unsigned(std::atoi(argv[4])) : 1u;
  level_sim::SIM_ENVIRONMENT environment;
  if (!environment.ready()) {
    std::fprintf(stderr, "level_figures: the game's run-time content does not load\n");
    return 1;
  }
  for (int level = first; level <= last; ++level) {
    std::printf("%s\n", level_sim::play_level(level, first_seed, seeds).json().c_str());
    std::fflush(stdout);
  }
  return 0;
}
