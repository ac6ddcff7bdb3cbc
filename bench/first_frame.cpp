// The first frame after exec: the built game, started from its run-time
// folder for a returning player who plays in a window or on the whole
// screen, on a desktop without a window manager and under openbox, and the
// bare program (bench/bare: a window of the same size cleared and swapped once),
// each started afresh on an X server of the benchmark's own, one after the
// other in every repetition. Each is timed from the start of its process to
// its first picture on the screen, in wall time and in the CPU time its
// process had spent by then; the ratios game / bare are the figures, with
// the load average beside them.
//
// The first picture is the first that is not black where the window stands:
// the root is black (openbox sets no wallpaper, and the frame it draws lies
// off the row looked at), the game's window shows nothing until its first frame
// (the empty frame it may present to size its back buffer is black too) and
// that frame is the loader's coloured background and first card. The screen
// is looked at every millisecond, a row of pixels at a time, and the times
// read just before the look that saw the picture are kept: they are late by
// at most one look, for both programs alike.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/bare_window.h"
#include "harness/desktop_picture.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"
#include "support/repetitions.h"

namespace {

namespace fs = std::filesystem;
using bench::least;
using bench::load_average;
using bench::most;

// Not wide: a windowed game is 1024 x 768 on it, centred.
constexpr int kDesktopWidth = 1280, kDesktopHeight = 1024;
// The row looked at, across the middle of the desktop, where any window
// centred on it stands.
constexpr int kRowWidth = 512;
constexpr auto kLookPeriod = std::chrono::milliseconds(1);

double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A desktop without a window manager or one under openbox, each made the
// first time it is asked for.
e2e::DESKTOP& desktop(bool managed) {
  if (managed) {
    static e2e::DESKTOP instance(kDesktopWidth, kDesktopHeight, e2e::MANAGER::openbox);
    return instance;
  }
  static e2e::DESKTOP instance(kDesktopWidth, kDesktopHeight, e2e::MANAGER::none);
  return instance;
}

// Whether anything but black shows on the row looked at.
bool picture_shown(Display* display) {
  XImage* row = XGetImage(display, DefaultRootWindow(display), (kDesktopWidth - kRowWidth) / 2,
                          kDesktopHeight / 2, kRowWidth, 1, AllPlanes, ZPixmap);
  if (row == nullptr) return false;
  bool shown = false;
  for (int x = 0; x < kRowWidth && !shown; ++x) shown = (XGetPixel(row, x, 0) & 0xF8F8F8) != 0;
  XDestroyImage(row);
  return shown;
}

struct FIRST_PICTURE {
  bool shown = false;
  double wall_ms = 0, cpu_ms = 0;
  int width = 0, height = 0;
};

// The process started at `start` (its pid given) until its first picture
// shows, ended by `end` then; the screen is black again before this
// returns.
template <typename END>
FIRST_PICTURE first_picture(const e2e::DESKTOP& on, double start, pid_t pid, END end) {
  Display* display = on.display();
  FIRST_PICTURE result;
  clockid_t cpu_clock{};
  if (pid == 0 || clock_getcpuclockid(pid, &cpu_clock) != 0) {
    end();
    return result;
  }
  const double give_up = start + std::chrono::duration<double, std::milli>(e2e::kPatience).count();
  while (!result.shown && now_ms() < give_up && waitpid(pid, nullptr, WNOHANG) == 0) {
    timespec cpu{};
    clock_gettime(cpu_clock, &cpu);
    const double wall = now_ms();
    if (picture_shown(display)) {
      result.shown = true;
      result.wall_ms = wall - start;
      result.cpu_ms = double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
      const e2e::AREA area =
          e2e::client_area(display, e2e::window_of(display, DefaultRootWindow(display), pid));
      result.width = area.width;
      result.height = area.height;
    } else {
      std::this_thread::sleep_for(kLookPeriod);
    }
  }
  end();
  for (int i = 0; i < 1000 && picture_shown(display); ++i) std::this_thread::sleep_for(kLookPeriod);
  return result;
}

// A throw-away per-user folder (XDG_DATA_HOME) holding one returning player
// who plays in a window or on the whole screen, written afresh before each
// start, and the cache
// folder (XDG_CACHE_HOME) a returning player's earlier runs have filled.
class PROFILE {
 public:
  PROFILE()
      : root_(fs::temp_directory_path() / ("aquavex-first-frame-" + std::to_string(getpid()))) {}
  ~PROFILE() { fs::remove_all(root_); }
  PROFILE(const PROFILE&) = delete;
  PROFILE& operator=(const PROFILE&) = delete;

  const fs::path& root() const { return root_; }

  void write(bool full_screen) const {
    const fs::path folder = root_ / "Korvane" / "Aquavex";
    fs::create_directories(folder);
    std::ofstream(folder / "players.xml")
        << "<Players current=\"Bench\">\n"
           "\t<player name=\"Bench\" sound_volume=\"0\" music_volume=\"0\" game_cursor=\"false\" "
           "full_screen=\""
        << (full_screen ? "true" : "false")
        << "\" lastComicsShowed=\"1\" tutorialCompleted=\"true\">\n"
           "\t\t<levels>\n\t\t\t<level id=\"1\" lock=\"false\" score=\"0\" stars=\"0\"/>\n"
           "\t\t</levels>\n\t</player>\n</Players>\n";
  }

 private:
  fs::path root_;
};

FIRST_PICTURE game_first_picture(const e2e::DESKTOP& on, const PROFILE& profile, bool full_screen) {
  profile.write(full_screen);
  const double start = now_ms();
  auto game = std::make_unique<e2e::GAME_PROCESS>(
      profile.root(), profile.root() / "stderr.txt",
      std::vector<std::string>{"WAYLAND_DISPLAY", "XDG_CACHE_HOME"},
      std::vector<std::string>{"DISPLAY=" + on.name(),
                               "XDG_CACHE_HOME=" + (profile.root() / "cache").string()},
      AQUAVEX_RUNTIME_DIR);
  return first_picture(on, start, game->started() ? game->pid() : 0, [&game] { game.reset(); });
}

FIRST_PICTURE bare_first_picture(const e2e::DESKTOP& on, int width, int height) {
  const double start = now_ms();
  const pid_t bare =
      e2e::spawn(e2e::bare_command(AQUAVEX_BARE_PROGRAM, width, height), {"DISPLAY=" + on.name()});
  return first_picture(on, start, bare, [bare] { e2e::end(bare); });
}

// One start of each, the game first: its window's size is the bare one's.
// The arguments: whether the player plays on the whole screen, and whether
// openbox manages the desktop.
void BM_FirstFrame(benchmark::State& state) {
  const bool full_screen = state.range(0) != 0;
  const bool managed = state.range(1) != 0;
  const e2e::DESKTOP& on = desktop(managed);
  if (on.display() == nullptr) {
    state.SkipWithError("no X server of our own (Xvfb)");
    return;
  }
  static PROFILE profile;
  // Once a desktop, unmeasured, so that every measured start finds the
  // programs and their libraries in the page cache, the player's settings
  // written and the window manager settled.
  static bool warmed[2] = {false, false};
  if (!warmed[managed]) {
    const FIRST_PICTURE game = game_first_picture(on, profile, false);
    warmed[managed] = game.shown && bare_first_picture(on, game.width, game.height).shown;
  }
  if (!warmed[managed]) {
    state.SkipWithError("the game or the bare program shows no picture");
    return;
  }
  for (auto _ : state) {
    const double load = load_average();
    const FIRST_PICTURE game = game_first_picture(on, profile, full_screen);
    const FIRST_PICTURE bare = bare_first_picture(on, game.width, game.height);
    if (!game.shown || !bare.shown) {
      state.SkipWithError("the game or the bare program shows no picture");
      return;
    }
    state.SetIterationTime(game.wall_ms / 1e3);
    state.counters["game_wall_ms"] = game.wall_ms;
    state.counters["bare_wall_ms"] = bare.wall_ms;
    state.counters["wall_ratio"] = game.wall_ms / bare.wall_ms;
    state.counters["game_cpu_ms"] = game.cpu_ms;
    state.counters["bare_cpu_ms"] = bare.cpu_ms;
    state.counters["cpu_ratio"] = game.cpu_ms / bare.cpu_ms;
    state.counters["load"] = load;
    state.counters["width"] = game.width;
  }
}

BENCHMARK(BM_FirstFrame)
    ->ArgNames({"full_screen", "openbox"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", least)
    ->ComputeStatistics("max", most);

}  // namespace
