#pragma once

// The game started as its main starts it, on its real window, from the
// assembled run-time folder with a fresh throw-away per-user folder
// holding one player who has seen the story's start, straight past the
// splashes to the title and with no frame limit; shared by the benchmarks
// of whole game frames. Each runs its frames at sixty a second and reports
// the CPU time of the whole process per second (a software rasteriser's
// threads count too) beside a bare program's clear and swap of a window of
// the same size at the same rate, and beside the same in the game's own
// window, both measured in the same run, and per frame the screens of
// pixels shaded, counted by the device, and the requests sent to the X
// server.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "bare/bare_window.h"
#include "foundation/KC_CALLBACK.h"
#include "framework/G_PLAYERS.h"
#include "platform/engine_hooks.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "shell/G_LOADER_SCREEN.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_main.h"
#include "support/bare_floor.h"

namespace bench {

inline void frame(KOR::KC_GAME_SERVICE* game) {
  game->update_step();
  game->render_step();
  game->spare_time_step();
}

inline KOR::KC_GAME_SERVICE* started_game() {
  static KOR::KC_GAME_SERVICE* service = []() -> KOR::KC_GAME_SERVICE* {
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / "aquavex-bench-user";
    std::filesystem::remove_all(user);
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    if (chdir(AQUAVEX_RUNTIME_DIR) != 0) return nullptr;
    // AQUAVEX_BENCH_KEEP_FRAMES=0 measures the renderer that shades every
    // frame whole, for comparison with the game's, which keeps the last.
    const char* keep = getenv("AQUAVEX_BENCH_KEEP_FRAMES");
    KOR::KC_RENDER::keep_frames = keep == nullptr || keep[0] != '0';
    KOR::KC_GAME_SERVICE* game = KOR::KC_GAME::fGetGame();
    KOR::engine_game = game;
    // The game's hooks, kept as long as the game runs: for the whole program.
    static const auto init = KOR::callback_create(&game::game_on_init, nullptr, nullptr);
    static const auto update = KOR::callback_create(&game::game_on_update, nullptr, nullptr);
    static const auto draw = KOR::callback_create(&game::game_on_draw, nullptr, nullptr);
    KOR::hook_init = init.get();
    KOR::hook_update = update.get();
    KOR::hook_draw = draw.get();
    if (game->start("Aquavex") != 1) return nullptr;
    game->running = 1;
    KOR::KC_RENDER::instance->get_device()->count_shaded(true);
    // A returning player, so that the title asks no name and Play leads to
    // the main panel.
    auto* player = dynamic_cast<game::gPlayer_Flumo*>(KOR_GF::players_create(L"Bench"));
    if (player == nullptr) return nullptr;
    player->lastComicsShowed = 1;
    KOR_GF::players_instance().current = player;
    game->update_cap = 0;
    game->render_cap = 0;
    // Straight past the splashes once the first is on screen: the loading
    // step runs behind it, and the cards the first hid come in after it was
    // drawn, then the title shows.
    game::G_LOADER_SCREEN* loader = game::current_loader_screen();
    if (loader == nullptr) return nullptr;
    frame(game);
    for (int i = 0; i < 100 && game::loading_screen_active; ++i) {
      loader->current = int32_t(loader->splashes.size());
      frame(game);
    }
    return game::loading_screen_active ? nullptr : game;
  }();
  return service;
}

// Null, with the benchmark marked skipped, when the game cannot start.
inline KOR::KC_GAME_SERVICE* game_or_skip(benchmark::State& state) {
  KOR::KC_GAME_SERVICE* game = started_game();
  if (game == nullptr)
    state.SkipWithError("the game cannot start here (no display or no run-time folder)");
  return game;
}

// Frames for that long on the game's clock, which is the wall clock: to let
// windows finish moving before their still frames are measured.
inline void run_for(KOR::KC_GAME_SERVICE* game, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) frame(game);
}

// The bare frame of the game's window, under the renderer: the bare
// programs' clear of the back buffer whole, and the swap.
inline void bare_frame() {
  KOR::KS_HOST_WINDOW* window = KOR::KC_RENDER::instance->window_handle;
  host_gl_make_current(window);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  bare_clear(0.0f);
  host_gl_swap(window);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

inline double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double wall_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Sixty frames a second, as the game runs them: the game shows no frame
// where nothing changed, so only its cost per second of play compares with
// the bare program's. A late frame starts the count afresh, as the game's
// limiter does.
class PACE {
 public:
  void wait() {
    next_ += kPeriod;
    const auto now = std::chrono::steady_clock::now();
    if (next_ < now) {
      next_ = now;
      return;
    }
    std::this_thread::sleep_until(next_);
  }

 private:
  static constexpr std::chrono::nanoseconds kPeriod{1'000'000'000 / 60};
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// The bare program's CPU per second of frames at sixty a second, measured
// over two seconds.
inline double bare_cpu_ms_per_second() {
  PACE pace;
  const double cpu = process_cpu_ms(), wall = wall_ms();
  for (int i = 0; i < 120; ++i) {
    pace.wait();
    bare_frame();
  }
  return (process_cpu_ms() - cpu) / (wall_ms() - wall) * 1e3;
}

// The bare program alone, at sixty frames a second.
inline void BM_BareClearAndSwap(benchmark::State& state) {
  if (game_or_skip(state) == nullptr) return;
  PACE pace;
  const double cpu = process_cpu_ms(), wall = wall_ms();
  for (auto _ : state) {
    pace.wait();
    bare_frame();
  }
  state.counters["cpu_ms_per_s"] = (process_cpu_ms() - cpu) / (wall_ms() - wall) * 1e3;
}

// The figures of the frames run through `frame` while measuring, which
// `report` sets as counters: per second of play at sixty frames a second,
// the process's CPU (cpu_ms_per_s) beside a bare program's measured then
// on an X server of its own with the GL driver's own settings
// (bare_ms_per_s) and their ratio, and beside the bare frame of the game's
// window, which shares the settings the game gave the driver
// (bare_here_ms_per_s, ratio_here); per frame, the screens of pixels shaded
// (samples / the window's pixels) and the requests sent to the X server
// (x_requests, where showing what changed is the only one wanted); with the
// draw calls and state changes of the last frame.
class FRAME_FIGURES {
 public:
  FRAME_FIGURES() { resume(); }

  // One frame in its slot.
  void frame(KOR::KC_GAME_SERVICE* game) {
    pace_.wait();
    bench::frame(game);
    ++frames_;
  }

  // Frames run between pause and resume are not measured.
  void pause() {
    cpu_ms_ += process_cpu_ms() - cpu_start_;
    wall_ms_ += wall_ms() - wall_start_;
    samples_ += device()->shaded_samples() - samples_start_;
    requests_ += KOR::host_window_requests(window()) - requests_start_;
  }

  void resume() {
    cpu_start_ = process_cpu_ms();
    wall_start_ = wall_ms();
    samples_start_ = device()->shaded_samples();
    requests_start_ = KOR::host_window_requests(window());
    pace_ = PACE();
  }

  void report(benchmark::State& state) {
    pause();
    const double frames = double(std::max(frames_, int64_t{1}));
    int width = 0, height = 0;
    device()->drawable_size(&width, &height);
    state.counters["screens_shaded"] = double(samples_) / frames / (double(width) * height);
    state.counters["x_requests"] = double(requests_) / frames;
    const double cpu_per_s = cpu_ms_ / wall_ms_ * 1e3;
    const double bare_per_s = bare_program_cpu_ms_per_second(width, height, 2.0);
    const double bare_here_per_s = bare_cpu_ms_per_second();
    state.counters["cpu_ms_per_s"] = cpu_per_s;
    state.counters["bare_ms_per_s"] = bare_per_s;
    state.counters["ratio"] = cpu_per_s / bare_per_s;
    state.counters["bare_here_ms_per_s"] = bare_here_per_s;
    state.counters["ratio_here"] = cpu_per_s / bare_here_per_s;
    state.counters["draws"] = KOR::KC_RENDER::instance->draw_call_count;
    state.counters["state_changes"] = KOR::KC_RENDER::instance->state_change_count;
  }

 private:
  static KOR::GPU* device() { return KOR::KC_RENDER::instance->get_device(); }
  static KOR::KS_HOST_WINDOW* window() { return KOR::KC_RENDER::instance->window_handle; }

  PACE pace_;
  int64_t frames_ = 0;
  double cpu_ms_ = 0, wall_ms_ = 0, cpu_start_ = 0, wall_start_ = 0;
  uint64_t samples_ = 0, requests_ = 0, samples_start_ = 0, requests_start_ = 0;
};

// Whole game frames, measured.
inline void measure_frames(benchmark::State& state, KOR::KC_GAME_SERVICE* game) {
  FRAME_FIGURES figures;
  for (auto _ : state) figures.frame(game);
  figures.report(state);
}

}  // namespace bench

namespace bench {

inline double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
inline double most(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace bench

// Frame benchmarks time the wall clock and the whole process's CPU, over
// three windows of some seconds each, with the least and the most beside
// the median.
#define FRAME_BENCHMARK(name)                  \
  BENCHMARK(name)                              \
      ->MeasureProcessCPUTime()                \
      ->UseRealTime()                          \
      ->Unit(benchmark::kMillisecond)          \
      ->MinTime(4.0)                           \
      ->Repetitions(3)                         \
      ->ComputeStatistics("min", bench::least) \
      ->ComputeStatistics("max", bench::most)
