#pragma once

#include <chrono>
#include <cstdio>
#include <memory>

namespace KOR {

// Frame times for whoever measures the game as played (bench/played.cpp,
// the click tests): where the environment variable AQUAVEX_FRAME_LOG names
// a file, each frame drawn appends a line "<steady clock ms> <ms since the
// line before> new|same" to it (whether the picture changed), and each rest
// of the loop, at its end, "<steady clock ms> <ms since the line before>
// woken|waited" (whether an input ended it or it ran its length). The first
// figure is the system's monotonic clock, so another process can pick the
// lines of a moment it timed itself. A rest is not a slow frame: the next
// one counts from its end. Unset, the log is never made and the loop pays a
// null check.
class FRAME_LOG {
 public:
  using CLOCK = std::chrono::steady_clock::time_point (*)();

  // Null where the variable is unset or empty, or the file cannot be opened.
  static std::unique_ptr<FRAME_LOG> from_environment(CLOCK clock = std::chrono::steady_clock::now);
  ~FRAME_LOG();
  FRAME_LOG(const FRAME_LOG&) = delete;
  FRAME_LOG& operator=(const FRAME_LOG&) = delete;

  void frame_drawn(bool changed);
  void rest_ended(bool woken);

 private:
  FRAME_LOG(std::FILE* file, CLOCK clock);
  void write(std::chrono::steady_clock::time_point now, const char* what);

  std::FILE* file_;
  CLOCK clock_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace KOR
