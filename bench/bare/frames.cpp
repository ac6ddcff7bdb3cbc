// The floor of a second of frames: the game's window, of the size and
// planes the benchmark names, cleared and swapped sixty times a second for
// the seconds given after them. It then writes its CPU per second of those
// frames, in milliseconds, to descriptor 3. The frame benchmarks start it
// beside the game, with the GL driver's own settings.
#include <SDL2/SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "bare_window.h"

namespace {

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void clear_and_swap(KOR::KS_HOST_WINDOW* window) {
  bare_clear(0.0f);
  KOR::host_gl_swap(window);
}

}  // namespace

int main(int argc, char** argv) {
  e2e::BARE_WINDOW asked;
  if (argc != e2e::kBareWindowArguments + 2 || !e2e::bare_window_read({argv, argv + argc}, &asked))
    return 1;
  KOR::KS_HOST_WINDOW* window = e2e::bare_window_create("Bare frames", asked);
  if (window == nullptr) return 1;
  KOR::host_gl_set_swap_interval(0);
  // The first frames start the driver; they are not the floor.
  for (int i = 0; i < 10; ++i) clear_and_swap(window);
  using CLOCK = std::chrono::steady_clock;
  constexpr std::chrono::nanoseconds kPeriod{1'000'000'000 / 60};
  const int frames = int(std::atof(argv[e2e::kBareWindowArguments + 1]) * 60);
  const double cpu = cpu_ms();
  const CLOCK::time_point start = CLOCK::now();
  CLOCK::time_point next = start;
  for (int i = 0; i < frames; ++i) {
    next += kPeriod;
    std::this_thread::sleep_until(next);
    clear_and_swap(window);
  }
  const double wall = std::chrono::duration<double, std::milli>(CLOCK::now() - start).count();
  const std::string figure = std::to_string((cpu_ms() - cpu) / wall * 1e3) + "\n";
  const bool written = write(3, figure.data(), figure.size()) == ssize_t(figure.size());
  SDL_Quit();
  return written ? 0 : 1;
}
