/*
 * Passes a window's size and its depth-stencil choice to a child program as words of its command
 * line, and reads them back there. bare_command writes the program, width, height and a planes
 * label. bare_window_read checks and parses those same positions, and bare_window_create opens a
 * host window from the result.
 */
#include "harness/bare_window.h"

#include <cstdlib>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "platform/host.h"

namespace e2e {

namespace {

constexpr const char* kDepthStencil = "depth_stencil";
constexpr const char* kColourOnly = "colour_only";

// Takes only a whole decimal text from 1 to 16384: "640" gives 640, while "", "64x" and "0" are
// refused and leave out untouched.
bool read_size(const std::string& text, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value <= 0 || value > 16384) return false;
  *out = int(value);
  return true;
}

}  // namespace

std::vector<std::string> bare_command(const std::string& program, int width, int height) {
  return {program, std::to_string(width), std::to_string(height),
          KOR::KC_GAME_SERVICE::window_depth_stencil() ? kDepthStencil : kColourOnly};
}

bool bare_window_read(const std::vector<std::string>& command, BARE_WINDOW* out) {
  if (command.size() <= size_t(kBareWindowArguments)) return false;
  const std::string& planes = command[3];
  if (planes != kDepthStencil && planes != kColourOnly) return false;
  // The planes label is stored before the sizes are parsed, so a false return can still leave it
  // written.
  out->depth_stencil = planes == kDepthStencil;
  return read_size(command[1], &out->width) && read_size(command[2], &out->height);
}

KOR::KS_HOST_WINDOW* bare_window_create(const char* title, const BARE_WINDOW& window) {
  return KOR::host_window_create(title, window.width, window.height, window.depth_stencil);
}

}  // namespace e2e
