#pragma once

// What the benchmarks that start whole programs report beside their
// figures: the machine's load, and the least and the most of their
// repetitions.
#include <algorithm>
#include <fstream>
#include <vector>

namespace bench {

inline double load_average() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

inline double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
inline double most(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace bench
