#pragma once

#include <chrono>
#include <cstdio>
#include <memory>

namespace KOR {

// Frame times for whoever measures the game as played (bench/played.cpp):
// where the environment variable AQUAVEX_FRAME_LOG names a file, each frame
// drawn appends a line "<steady clock ms> <ms since the frame before>" to it.
// The first figure is the system's monotonic clock, so another process can
// pick the frames of a moment it timed itself. A rest of the loop (the
// picture stood still) is not a slow frame: the next one counts from its
// end. Unset, the log is never made and the loop pays a null check.
class FRAME_LOG {
 public:
  using CLOCK = std::chrono::steady_clock::time_point (*)();

  // Null where the variable is unset or empty, or the file cannot be opened.
  static std::unique_ptr<FRAME_LOG> from_environment(CLOCK clock = std::chrono::steady_clock::now);
  ~FRAME_LOG();
  FRAME_LOG(const FRAME_LOG&) = delete;
  FRAME_LOG& operator=(const FRAME_LOG&) = delete;

  void frame_drawn();
  void rest_ended();

 private:
  FRAME_LOG(std::FILE* file, CLOCK clock);

  std::FILE* file_;
  CLOCK clock_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace KOR
