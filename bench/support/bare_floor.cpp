#include "support/bare_floor.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "harness/bare_window.h"
#include "harness/own_desktop.h"

namespace bench {

namespace {

// Read before any benchmark starts the game, whose platform layer may set
// the driver's thread count for its own process.
const char* const kDriverThreads = getenv("LP_NUM_THREADS");
const std::string kDriverThreadsSetting =
    std::string("LP_NUM_THREADS=") + (kDriverThreads != nullptr ? kDriverThreads : "");

}  // namespace

double bare_program_cpu_ms_per_second(int width, int height, double seconds) {
  static e2e::DESKTOP desktop(width, height, e2e::MANAGER::none);
  if (desktop.display() == nullptr) return 0;
  int fds[2];
  if (pipe(fds) != 0) return 0;
  // An empty count is the driver's default.
  std::vector<std::string> command = e2e::bare_command(AQUAVEX_BARE_FRAMES, width, height);
  command.push_back(std::to_string(seconds));
  const pid_t bare =
      e2e::spawn(command, {"DISPLAY=" + desktop.name(), kDriverThreadsSetting}, fds[1]);
  close(fds[1]);
  std::string figure;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') figure += c;
  close(fds[0]);
  if (bare != 0) waitpid(bare, nullptr, 0);
  return figure.empty() ? 0 : std::atof(figure.c_str());
}

}  // namespace bench
