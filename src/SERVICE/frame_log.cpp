/*
 * Opens the frame log named by the environment and appends one timed line for each frame drawn or
 * rest ended.
 */
#include "SERVICE/frame_log.h"

#include <cstdlib>

#include "platform/file_access.h"

namespace KOR {

namespace {

double ms_since_epoch(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<FRAME_LOG> FRAME_LOG::from_environment(CLOCK clock) {
  const char* path = std::getenv("AQUAVEX_FRAME_LOG");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* file = file_open_append(path);
  if (file == nullptr) return nullptr;
  return std::unique_ptr<FRAME_LOG>(new FRAME_LOG(file, clock));
}

// last_ starts when the log is made, so the first line's gap counts from then.
FRAME_LOG::FRAME_LOG(std::FILE* file, CLOCK clock) : file_(file), clock_(clock), last_(clock()) {}

// The log owns the file opened in from_environment and closes it here; copying is deleted, so it
// closes once.
FRAME_LOG::~FRAME_LOG() { std::fclose(file_); }

void FRAME_LOG::write(std::chrono::steady_clock::time_point now, const char* what) {
  // Written at once: the reader looks while the game runs.
  std::fprintf(file_, "%.3f %.3f %s\n", ms_since_epoch(now),
               std::chrono::duration<double, std::milli>(now - last_).count(), what);
  std::fflush(file_);
  // The next gap counts from this line, whether it was a frame or a rest.
  last_ = now;
}

void FRAME_LOG::frame_drawn(bool changed) { write(clock_(), changed ? "new" : "same"); }

void FRAME_LOG::rest_ended(bool woken) { write(clock_(), woken ? "woken" : "waited"); }

}  // namespace KOR
