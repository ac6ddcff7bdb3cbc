// The game as a player plays it: the built program, started from its
// run-time folder on the whole screen of an X server of the benchmark's own
// (no window manager), with its sound thread and music on (OpenAL's default
// device: its null device where there is no sound card), and walked by real
// X input from the title to the main panel, the first world's level choice
// and its third level, the first without a tutorial (levels 1 and 2 teach,
// and their tutorial stops the belt while it holds a piece): there the belt
// brings a piece every few seconds and carries it along while it fills,
// as a player who has not yet taken one sees it. A first start with the
// player's volumes at 0 measures the title heard by nobody.
//
// Each scene, once it has come to rest, is measured in windows of a few
// seconds: the CPU the game's whole process spent, per second, beside two
// bare programs (bench/bare/frames: a window of the same size cleared and
// swapped sixty times a second) running in the same seconds on X servers of
// their own, one with the GL driver's default thread count and one with
// LP_NUM_THREADS=0. The ratio is to the cheaper of the two; the load average
// and, in the level, the game's anonymous resident memory go beside it.
// Three repetitions give the least, the median and the most.
//
// In the level each window also reads the game's anonymous resident memory
// at its end.
//
// The board scrolling (BM_Scroll) is the level's opening scroll, as the
// pause window's Restart plays it again: a player who restarts sees the
// board run from its far end to where play starts in three seconds. Each of
// three restarts is measured once the board is seen moving, for a window
// shorter than the scroll, beside the bare programs in the same seconds;
// the frames the game logged in the window give its frame rate. The frames
// from the Restart click until the board is seen moving give the restart's
// longest frame, as the heavy moments below do.
//
// The water (BM_Water) runs through level 3's pipeline as a player who
// laid it sees it: on a game started afresh, the stored solution is laid
// by real clicks, reading only the screen (bench/support/pipe_hand.h). The
// last piece joins the pipeline, and the water runs from the start to the
// end before the finish window comes: once it is seen running, a window
// shorter than that run is measured beside the bare programs. The game's
// frame log gives the longest frame from the last piece's press till then,
// and, once the finish window's "next" is taken, until the next level's
// belt brings pieces.
//
// The heavy moments (BM_Moments) are timed by the game's own frame log
// (AQUAVEX_FRAME_LOG): each repetition starts the game afresh, as a player
// who has not yet seen the first comic, and walks from the title through
// the comic to world 1's level choice, into level 1 and through its pause
// window. For each moment, from the input that starts it until its screen
// has come to rest, it reports the longest frame and the count of frames
// over 33 ms (two frames missed at 60 a second). The start goes first:
// from the first picture the game shows till its title's Play button is
// seen, the longest frame and those over 33 ms, and how long after the
// program was started the title showed.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/bare_window.h"
#include "harness/desktop_way.h"
#include "harness/game_process.h"
#include "harness/level_solution.h"
#include "harness/own_desktop.h"
#include "support/pipe_hand.h"
#include "support/repetitions.h"

namespace {

namespace fs = std::filesystem;
using bench::least;
using bench::load_average;
using bench::most;

constexpr double kWindowSeconds = 5.0;
// Well within the opening scroll's three seconds, once it is seen moving.
constexpr double kScrollWindowSeconds = 1.5;
// For a screen to come to rest, or a level's tape to bring its pieces, on a
// loaded machine.
constexpr auto kPatience = std::chrono::minutes(1);
// The level played, and the one whose heavy moments are timed: the first
// without a tutorial, and the first a player opens.
constexpr int kPlayedLevel = 3;
constexpr int kFirstLevel = 1;

// The desktop of a width measured: a layout's own size, or a large screen
// the wide layout is stretched over.
int desktop_height(int width) { return width > KOR::kWideScreenWidth ? 1080 : KOR::kScreenHeight; }

enum class SCENE { title_silent, title, main_panel, level_choice, level };

// Who starts the game: a player at the title with the volumes at 0 or 50,
// the same whose frames are logged, or one who has yet to see the first
// comic, whose frames are logged too.
enum class VISIT { silent, heard, timed, first };

double cpu_ms(pid_t pid) {
  clockid_t clock{};
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The "RssAnon" line of the process's status, in megabytes.
double anonymous_mb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  double kilobytes = 0;
  while (status >> key) {
    if (key == "RssAnon:") {
      status >> kilobytes;
      break;
    }
  }
  return kilobytes / 1024.0;
}

// The game's main thread's time on a processor and waiting in the run
// queue for one, in milliseconds, as the kernel's scheduler counts them.
struct THREAD_TIMES {
  double ran_ms = 0, waited_ms = 0;
};

THREAD_TIMES main_thread_times(pid_t pid) {
  const std::string id = std::to_string(pid);
  std::ifstream stat("/proc/" + id + "/task/" + id + "/schedstat");
  double ran_ns = 0, waited_ns = 0;
  stat >> ran_ns >> waited_ns;
  return THREAD_TIMES{ran_ns / 1e6, waited_ns / 1e6};
}

double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Whether the kernel knows a sound card.
bool sound_card() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// A bare program started for the seconds given; its figure is read once
// it has written it.
class BARE {
 public:
  BARE(const e2e::DESKTOP& desktop, int width, int height, const std::string& threads,
       double seconds = kWindowSeconds) {
    int fds[2];
    if (pipe(fds) != 0) return;
    read_fd_ = fds[0];
    std::vector<std::string> env = {"DISPLAY=" + desktop.name()};
    // An empty count is the driver's default.
    env.push_back("LP_NUM_THREADS=" + threads);
    std::vector<std::string> command = e2e::bare_command(AQUAVEX_BARE_FRAMES, width, height);
    command.push_back(std::to_string(seconds));
    pid_ = e2e::spawn(command, env, fds[1]);
    close(fds[1]);
  }
  ~BARE() {
    if (read_fd_ >= 0) close(read_fd_);
    if (pid_ != 0) waitpid(pid_, nullptr, 0);
  }
  BARE(const BARE&) = delete;
  BARE& operator=(const BARE&) = delete;

  // Its CPU per second in milliseconds; 0 when it could not say.
  double ms_per_second() {
    std::string figure;
    char c = 0;
    while (read_fd_ >= 0 && read(read_fd_, &c, 1) == 1 && c != '\n') figure += c;
    return figure.empty() ? 0 : std::atof(figure.c_str());
  }

 private:
  pid_t pid_ = 0;
  int read_fd_ = -1;
};

// The game of one screen size, walked forward from scene to scene as the
// benchmarks ask; a new size or a silent player starts it afresh.
class PLAYED_GAME {
 public:
  PLAYED_GAME(int width, int height, VISIT visit)
      : width_(width),
        height_(height),
        layout_(KOR::screen_layout_width_for(width, height)),
        root_(fs::temp_directory_path() / ("aquavex-played-" + std::to_string(getpid()))),
        desktop_(width, height, e2e::MANAGER::none) {
    // The walks name the layout's pixels.
    e2e::set_stretch(desktop_.display(),
                     e2e::STRETCH{double(width) / layout_, double(height) / KOR::kScreenHeight});
    write_profile(visit);
    std::vector<std::string> env = {"DISPLAY=" + desktop_.name(),
                                    "XDG_CACHE_HOME=" + (root_ / "cache").string()};
    if (visit == VISIT::first || visit == VISIT::timed) {
      env.push_back("AQUAVEX_FRAME_LOG=" + frame_log().string());
    }
    // OpenAL Soft gives up on its first backend's missing card instead of
    // going on to the null device: it is named where there is no card.
    if (!sound_card()) env.push_back("ALSOFT_DRIVERS=null");
    started_ms_ = now_ms();
    game_ = std::make_unique<e2e::GAME_PROCESS>(
        root_, root_ / "stderr.txt", std::vector<std::string>{"WAYLAND_DISPLAY", "XDG_CACHE_HOME"},
        env, AQUAVEX_RUNTIME_DIR);
    Display* display = desktop_.display();
    // The title once its green Play button shows, past the loader and the
    // studio's cards.
    const auto play_shown = [&] {
      const e2e::RGB c = e2e::SCREEN_SHOT(display).at(e2e::layout_shift(layout_) + 420, 385);
      return c.g > 140 && c.r < 120 && c.b < 90;
    };
    const auto title_seen = [&] {
      if (!play_shown()) return false;
      title_ms_ = now_ms();
      return true;
    };
    if (display != nullptr && game_->started() && e2e::wait_for_window(display, *game_) != 0 &&
        e2e::wait_until(title_seen) && at_rest(display)) {
      at_ = visit == VISIT::silent ? SCENE::title_silent : SCENE::title;
      shown_ = true;
    }
  }
  ~PLAYED_GAME() {
    game_.reset();
    fs::remove_all(root_);
    e2e::set_stretch(desktop_.display(), e2e::STRETCH{});
  }
  PLAYED_GAME(const PLAYED_GAME&) = delete;
  PLAYED_GAME& operator=(const PLAYED_GAME&) = delete;

  // The desktop's size, and the width of the layout the game shows on it.
  int width() const { return width_; }
  int height() const { return height_; }
  int layout() const { return layout_; }
  pid_t pid() const { return game_->pid(); }
  bool shown() const { return shown_; }
  Display* display() const { return desktop_.display(); }
  fs::path frame_log() const { return root_ / "frames.txt"; }
  // On the steady clock: when the program was started, and when its title's
  // Play button was first seen.
  double started_ms() const { return started_ms_; }
  double title_ms() const { return title_ms_; }

  // Walks on to the scene; false when it cannot be reached from here.
  bool reach(SCENE scene) {
    if (!shown_) return false;
    Display* display = desktop_.display();
    while (at_ < scene) {
      bool shown = false;
      switch (at_) {
        case SCENE::title_silent:
        case SCENE::title:
          shown = e2e::open_main_panel(display, layout_);
          at_ = SCENE::main_panel;
          break;
        case SCENE::main_panel:
          shown = e2e::open_level_choice(display, layout_);
          at_ = SCENE::level_choice;
          break;
        case SCENE::level_choice:
          shown = e2e::open_level(display, layout_, kPlayedLevel);
          at_ = SCENE::level;
          break;
        case SCENE::level:
          break;
      }
      if (!shown || !(at_ == SCENE::level ? tape_moving(display) : at_rest(display))) {
        return shown_ = false;
      }
    }
    return at_ == scene;
  }

  // Walked away from the level by the player's own clicks to a menu: the
  // walks go on from there once it rests. False where it never came to rest.
  bool left_for(SCENE scene) {
    at_ = scene;
    return shown_ = at_rest(desktop_.display());
  }

  // The whole screen has come to rest: the window's opening over.
  bool at_rest(Display* display) const {
    return e2e::settled(display, e2e::AREA{0, 0, layout_, KOR::kScreenHeight}, kPatience) !=
           nullptr;
  }

  // The level's opening scroll is over, told by the bushes along its left
  // edge at rest, and its tape brings pieces.
  bool tape_moving(Display* display) const {
    const e2e::AREA left_edge{e2e::layout_shift(layout_) + 10, 100, 110, 450};
    return e2e::settled(display, left_edge, kPatience) != nullptr &&
           e2e::look_until(
               display,
               [&](const e2e::SCREEN_SHOT& shot) { return e2e::piece_on_tape(shot, layout_); },
               kPatience) != nullptr;
  }

  const e2e::DESKTOP& bare_desktop(int which) {
    if (bare_desktops_[which] == nullptr) {
      bare_desktops_[which] = std::make_unique<e2e::DESKTOP>(width_, height_, e2e::MANAGER::none);
    }
    return *bare_desktops_[which];
  }

 private:
  void write_profile(VISIT visit) const {
    const fs::path folder = root_ / "Korvane" / "Aquavex";
    fs::create_directories(folder);
    const char* volume = visit == VISIT::silent ? "0" : "50";
    std::ofstream out(folder / "players.xml");
    out << "<Players current=\"Bench\">\n\t<player name=\"Bench\" sound_volume=\"" << volume
        << "\" music_volume=\"" << volume
        << "\" game_cursor=\"false\" full_screen=\"true\" lastComicsShowed=\""
        << (visit == VISIT::first ? "0" : "1")
        << "\" "
           "tutorialCompleted=\"true\">\n"
           "\t\t<levels>\n";
    for (int level = 1; level <= kPlayedLevel; ++level) {
      out << "\t\t\t<level id=\"" << level << "\" lock=\"false\" score=\"0\" stars=\"0\"/>\n";
    }
    out << "\t\t</levels>\n\t</player>\n</Players>\n";
  }

  int width_, height_, layout_;
  fs::path root_;
  e2e::DESKTOP desktop_;
  std::unique_ptr<e2e::GAME_PROCESS> game_;
  std::unique_ptr<e2e::DESKTOP> bare_desktops_[2];
  SCENE at_ = SCENE::title;
  bool shown_ = false;
  double started_ms_ = 0, title_ms_ = 0;
};

std::unique_ptr<PLAYED_GAME>& played_game() {
  static std::unique_ptr<PLAYED_GAME> game;
  return game;
}

// The game at the scene for a player of the width given, started afresh
// where the one running cannot get there or was started by another kind of
// player.
PLAYED_GAME* game_at(SCENE scene, int width, VISIT visit) {
  std::unique_ptr<PLAYED_GAME>& game = played_game();
  static VISIT visit_now = VISIT::heard;
  if (game == nullptr || game->width() != width || visit != visit_now || !game->reach(scene)) {
    game.reset();
    game = std::make_unique<PLAYED_GAME>(width, desktop_height(width), visit);
    visit_now = visit;
    if (!game->reach(scene)) return nullptr;
  }
  return game.get();
}

PLAYED_GAME* game_at(SCENE scene, int width) {
  return game_at(scene, width, scene == SCENE::title_silent ? VISIT::silent : VISIT::heard);
}

// A window of that length: the game's CPU per second beside both bare
// programs' in the same seconds, the ratio to the cheaper and the load, as
// the state's counters. Its length as measured, in seconds.
double measure_window(benchmark::State& state, PLAYED_GAME& game, double length) {
  const double load = load_average();
  BARE threads(game.bare_desktop(0), game.width(), game.height(), "", length);
  BARE one_thread(game.bare_desktop(1), game.width(), game.height(), "0", length);
  const double cpu_before = cpu_ms(game.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(length));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double game_ms = (cpu_ms(game.pid()) - cpu_before) / seconds;
  const double bare_threads = threads.ms_per_second();
  const double bare_one_thread = one_thread.ms_per_second();
  const double floor = std::min(bare_threads, bare_one_thread);
  state.SetIterationTime(seconds);
  state.counters["game_ms_per_s"] = game_ms;
  state.counters["bare_threads_ms_per_s"] = bare_threads;
  state.counters["bare_one_thread_ms_per_s"] = bare_one_thread;
  state.counters["ratio"] = floor > 0 ? game_ms / floor : 0;
  state.counters["load"] = load;
  return seconds;
}

void BM_Played(benchmark::State& state, SCENE scene) {
  const int width = static_cast<int>(state.range(0));
  PLAYED_GAME* game = game_at(scene, width);
  if (game == nullptr) {
    state.SkipWithError("the game did not reach the scene (is Xvfb there?)");
    return;
  }
  for (auto _ : state) {
    measure_window(state, *game, kWindowSeconds);
    if (scene == SCENE::level) state.counters["rss_anon_mb"] = anonymous_mb(game->pid());
  }
}

// The game's anonymous resident memory through the level's first minute and
// a half, from its first piece on the belt: while the belt fills (a piece
// every two to four seconds, twelve places) and after, till just before the
// water starts. A game of its own, so that the figures start with the level.
void BM_LevelMemory(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  played_game().reset();
  PLAYED_GAME* game = game_at(SCENE::level, width);
  if (game == nullptr) {
    state.SkipWithError("the game did not reach the level (is Xvfb there?)");
    return;
  }
  const int marks_s[] = {0, 15, 30, 45, 60, 90};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const int mark : marks_s) {
      std::this_thread::sleep_until(start + std::chrono::seconds(mark));
      state.counters["rss_anon_mb_at_" + std::to_string(mark) + "s"] = anonymous_mb(game->pid());
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["load"] = load_average();
  }
  played_game().reset();
}

// Whether a line of the frame log is a frame drawn, not a rest of the loop.
bool drawn(const std::string& what) { return what == "new" || what == "same"; }

// The frames the game logged between two moments of the steady clock: the
// longest and how many took over 33 ms.
struct FRAMES {
  double longest_ms = 0;
  int over_33_ms = 0;
  int count = 0;
};

FRAMES frames_between(const fs::path& log, double from_ms, double to_ms) {
  FRAMES frames;
  std::ifstream lines(log);
  double at = 0, took = 0;
  std::string what;
  while (lines >> at >> took >> what) {
    if (at < from_ms || at > to_ms || !drawn(what)) continue;
    ++frames.count;
    frames.longest_ms = std::max(frames.longest_ms, took);
    if (took > 33.0) ++frames.over_33_ms;
  }
  return frames;
}

// When the game logged its first frame: its first picture shown.
double first_frame_ms(const fs::path& log) {
  std::ifstream lines(log);
  double at = 0, took = 0;
  std::string what;
  while (lines >> at >> took >> what) {
    if (drawn(what)) return at;
  }
  return 0;
}

// Clicks until the condition holds for a look at the screen.
bool click_until_seen(Display* display, int x, int y,
                      const std::function<bool(const e2e::SCREEN_SHOT&)>& shows) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < give_up) {
    e2e::hand_click(display, x, y);
    if (e2e::look_until(display, shows, std::chrono::seconds(2)) != nullptr) return true;
  }
  return false;
}

// The heavy moments of a first visit, walked in a player's order; each
// returns its frames, or nothing when its screen never came.
class MOMENTS {
 public:
  explicit MOMENTS(PLAYED_GAME& game)
      : game_(game), display_(game.display()), shift_(e2e::layout_shift(game.layout())) {}

  // Play on the title opens the first comic, whose panels show one after
  // another until its Close button shows, and the comic comes to rest.
  std::optional<FRAMES> comic() {
    const double start = now_ms();
    const auto before = std::make_unique<e2e::SCREEN_SHOT>(display_);
    const e2e::AREA close = close_button();
    e2e::hand_click(display_, shift_ + 509, 367);
    // The comic's page covers the title, and a panel shows.
    const bool opened = e2e::look_until(display_, [&](const e2e::SCREEN_SHOT& s) {
                          return e2e::pixels_changed(*before, s, close) > 200;
                        }) != nullptr;
    const auto first_panel = opened ? e2e::settled(display_, whole()) : nullptr;
    const bool close_shown =
        first_panel != nullptr && e2e::look_until(display_, [&](const e2e::SCREEN_SHOT& s) {
                                    return e2e::pixels_changed(*first_panel, s, close) > 200;
                                  }) != nullptr;
    return ended(start, close_shown && at_rest());
  }

  // The comic's Close button, to the main panel's worlds.
  std::optional<FRAMES> comic_closed() {
    const double start = now_ms();
    const e2e::AREA close = close_button();
    const bool shown =
        e2e::button_click(display_, close.x + close.width / 2, close.y + close.height / 2, close) &&
        e2e::look_until(display_, [&](const e2e::SCREEN_SHOT& s) {
          return e2e::sun_yellow(s.at(shift_ + 274, 303));
        }) != nullptr;
    return ended(start, shown && at_rest());
  }

  // World 1's card, to its level choice: a window changes.
  std::optional<FRAMES> window_change() {
    const double start = now_ms();
    return ended(start, e2e::open_level_choice(display_, game_.layout()) && at_rest());
  }

  // Level 1 chosen, till its opening scroll is over and its tape brings
  // pieces.
  std::optional<FRAMES> level_opening() {
    const double start = now_ms();
    return ended(start, e2e::open_level(display_, game_.layout(), kFirstLevel) &&
                            game_.tape_moving(display_));
  }

  // The pause button, till the pause window rests over the level.
  std::optional<FRAMES> pause() {
    const double start = now_ms();
    const bool shown =
        click_until_seen(display_, 42, 40, [&](const e2e::SCREEN_SHOT& s) { return paused(s); });
    return ended(start, shown && at_rest());
  }

  // Its Resume, till the level's left edge rests again in play.
  std::optional<FRAMES> resumed() {
    const double start = now_ms();
    const bool shown = click_until_seen(display_, shift_ + 510, 260,
                                        [&](const e2e::SCREEN_SHOT& s) { return !paused(s); });
    return ended(start, shown && e2e::settled(display_, left_edge(), kPatience) != nullptr);
  }

 private:
  e2e::AREA whole() const { return e2e::AREA{0, 0, game_.layout(), KOR::kScreenHeight}; }
  e2e::AREA left_edge() const { return e2e::AREA{shift_ + 10, 100, 110, 450}; }
  // Where the comic's Close button comes: its window is centred.
  e2e::AREA close_button() const {
    return e2e::AREA{game_.layout() / 2 + 305 - 80, 666 - 22, 160, 44};
  }
  bool paused(const e2e::SCREEN_SHOT& s) const { return e2e::pause_shown(s, shift_); }
  bool at_rest() const { return e2e::settled(display_, whole(), kPatience) != nullptr; }
  std::optional<FRAMES> ended(double start, bool reached) const {
    if (!reached) return std::nullopt;
    return frames_between(game_.frame_log(), start, now_ms());
  }

  PLAYED_GAME& game_;
  Display* display_;
  int shift_;
};

void BM_Moments(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  // One game at a time: they share a folder.
  played_game().reset();
  for (auto _ : state) {
    const double load = load_average();
    const auto start = std::chrono::steady_clock::now();
    PLAYED_GAME game(width, desktop_height(width), VISIT::first);
    if (!game.shown()) {
      state.SkipWithError("the game's title never showed (is Xvfb there?)");
      return;
    }
    // From the first picture, which is not itself counted, to the title.
    const FRAMES to_title =
        frames_between(game.frame_log(), first_frame_ms(game.frame_log()) + 0.1, game.title_ms());
    state.counters["start_longest_ms"] = to_title.longest_ms;
    state.counters["start_over_33ms"] = to_title.over_33_ms;
    state.counters["title_ready_ms"] = game.title_ms() - game.started_ms();
    MOMENTS moments(game);
    const std::pair<const char*, std::optional<FRAMES> (MOMENTS::*)()> walk[] = {
        {"comic", &MOMENTS::comic},
        {"comic_closed", &MOMENTS::comic_closed},
        {"window_change", &MOMENTS::window_change},
        {"level_opening", &MOMENTS::level_opening},
        {"pause", &MOMENTS::pause},
        {"resumed", &MOMENTS::resumed},
    };
    for (const auto& [name, moment] : walk) {
      const std::optional<FRAMES> frames = (moments.*moment)();
      if (!frames) {
        state.SkipWithError((std::string(name) + ": its screen never came").c_str());
        return;
      }
      state.counters[std::string(name) + "_longest_ms"] = frames->longest_ms;
      state.counters[std::string(name) + "_over_33ms"] = frames->over_33_ms;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["load"] = load;
  }
}

// The area seen moving: it changed between looks three times. The board's
// left edge so tells a restarted scroll (the pause window's going and a
// restart's jump to the far end may change it once each), the pipeline the
// water running in it (past the frame that won the level).
bool seen_moving(Display* display, const e2e::AREA& area) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  auto last = std::make_unique<e2e::SCREEN_SHOT>(display);
  for (int changes = 0; changes < 3;) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto look = std::make_unique<e2e::SCREEN_SHOT>(display);
    if (e2e::pixels_changed(*last, *look, area) > 0) ++changes;
    last = std::move(look);
  }
  return true;
}

void BM_Scroll(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  PLAYED_GAME* game = game_at(SCENE::level, width, VISIT::timed);
  if (game == nullptr) {
    state.SkipWithError("the game did not reach the level (is Xvfb there?)");
    return;
  }
  Display* display = game->display();
  const int shift = e2e::layout_shift(game->layout());
  const e2e::AREA left_edge{shift + 10, 100, 110, 450};
  for (auto _ : state) {
    const auto paused = [&](const e2e::SCREEN_SHOT& s) { return e2e::pause_shown(s, shift); };
    const auto playing = [&](const e2e::SCREEN_SHOT& s) { return !e2e::pause_shown(s, shift); };
    if (!click_until_seen(display, 42, 40, paused)) {
      state.SkipWithError("the pause window never showed");
      return;
    }
    const double restart_ms = now_ms();
    if (!click_until_seen(display, game->layout() / 2, 336, playing) ||
        !seen_moving(display, left_edge)) {
      state.SkipWithError("the restarted level's board was not seen scrolling");
      return;
    }
    const double start_ms = now_ms();
    // The restart's own frames: the pause window leaving and the board
    // composed at its far end.
    const FRAMES restart = frames_between(game->frame_log(), restart_ms, start_ms);
    state.counters["restart_longest_ms"] = restart.longest_ms;
    state.counters["restart_over_33ms"] = restart.over_33_ms;
    const double seconds = measure_window(state, *game, kScrollWindowSeconds);
    const double end_ms = start_ms + seconds * 1000.0;
    // Still moving as the window closed: it measured the scroll alone.
    const e2e::SCREEN_SHOT at_end(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const bool still_scrolling =
        e2e::pixels_changed(at_end, e2e::SCREEN_SHOT(display), left_edge) > 0;
    const FRAMES frames = frames_between(game->frame_log(), start_ms, end_ms);
    state.counters["frames_per_s"] = frames.count / seconds;
    state.counters["longest_frame_ms"] = frames.longest_ms;
    state.counters["scrolling_at_end"] = still_scrolling ? 1 : 0;
    // The scroll over and the belt bringing pieces again, for the next.
    if (!game->tape_moving(display)) {
      state.SkipWithError("the restarted level did not come to play");
      return;
    }
  }
}

// Level 3's board as play begins: 15 x 22 cells of 50 pixels, centred,
// its bottom row's foot at y 610; the centre of its cell (0, 0).
bench::BOARD_AT level3_board(int layout) {
  return bench::BOARD_AT{layout / 2 - 15 * 50 / 2 + 25, 610 - 22 * 50 + 25};
}

// The water shows its run for about two and a half seconds: it crosses
// the cells below the screen at once, then fills the thirteen on it, a
// fifth of a second each, before the finish window fades in over the
// whole screen (some 0.3 s of CPU), about 2.2 s after the water is seen
// running.
constexpr double kWaterWindowSeconds = 1.0;
// The press of the last piece, at most this long before the hand is done.
constexpr double kLastPressMs = 1000;

// The finish window slides in for 0.4 s and answers once it stands.
constexpr auto kFinishOpening = std::chrono::milliseconds(600);

// The finish window's paper over the board, left and right of its middle.
bool finish_shown(const e2e::SCREEN_SHOT& s, int shift) {
  return e2e::paper(s.at(shift + 400, 360)) && e2e::paper(s.at(shift + 620, 360));
}

// Level 4 in play after level 3: the corner above its start pipe (whose
// water stirs at 1024x768, on the left edge) at rest and unlike level 3's
// in `level3`, and its belt bringing pieces.
bool next_level_in_play(Display* display, int layout, const e2e::SCREEN_SHOT& level3) {
  const e2e::AREA corner{e2e::layout_shift(layout) + 10, 100, 110, 190};
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    const auto still = e2e::settled(display, corner, kPatience);
    if (still == nullptr || std::chrono::steady_clock::now() > give_up) return false;
    if (e2e::pixels_changed(level3, *still, corner) > 0) break;
  }
  return e2e::look_until(
             display, [&](const e2e::SCREEN_SHOT& s) { return e2e::piece_on_tape(s, layout); },
             kPatience) != nullptr;
}

void BM_Water(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  played_game().reset();
  for (auto _ : state) {
    PLAYED_GAME game(width, desktop_height(width), VISIT::timed);
    if (!game.reach(SCENE::level)) {
      state.SkipWithError("the game did not reach the level (is Xvfb there?)");
      return;
    }
    // Their X servers ready before the water starts, whose run is short.
    game.bare_desktop(0);
    game.bare_desktop(1);
    Display* display = game.display();
    const bench::BOARD_AT board = level3_board(game.layout());
    bench::PIPE_HAND hand(display, game.layout(), board);
    const double laying_ms = now_ms();
    const THREAD_TIMES laying_from = main_thread_times(game.pid());
    if (!hand.lay(test_support::stored_solution(kPlayedLevel))) {
      state.SkipWithError(("the pipeline was not laid: " + hand.failure()).c_str());
      return;
    }
    const double laid_ms = now_ms();
    // Through the whole laying: what the main thread did, and how long it
    // was ready to run but found no free processor.
    const THREAD_TIMES laying_to = main_thread_times(game.pid());
    const double laying_s = (laid_ms - laying_ms) / 1000.0;
    state.counters["laying_main_ran_ms_per_s"] = (laying_to.ran_ms - laying_from.ran_ms) / laying_s;
    state.counters["laying_main_queued_ms_per_s"] =
        (laying_to.waited_ms - laying_from.waited_ms) / laying_s;
    // Its columns 9 and 10, below the water dial and above the belt.
    const e2e::AREA pipeline{board.left + 9 * 50 - 25, 140, 100, 500};
    if (!seen_moving(display, pipeline)) {
      state.SkipWithError("no water was seen running after the last piece");
      return;
    }
    const double start_ms = now_ms();
    const e2e::SCREEN_SHOT at_start(display);
    const double seconds = measure_window(state, game, kWaterWindowSeconds);
    // The board's left edge unchanged: the water ran alone, no finish
    // window dimmed the screen yet.
    const int shift = e2e::layout_shift(game.layout());
    const e2e::AREA left_edge{shift + 10, 100, 110, 450};
    state.counters["water_at_end"] =
        e2e::pixels_changed(at_start, e2e::SCREEN_SHOT(display), left_edge) == 0 ? 1 : 0;
    state.counters["longest_frame_ms"] =
        frames_between(game.frame_log(), start_ms, start_ms + seconds * 1000.0).longest_ms;
    // Every piece but the last taken, turned and laid, the board following.
    const FRAMES laying = frames_between(game.frame_log(), laying_ms, laid_ms - kLastPressMs);
    state.counters["laying_longest_ms"] = laying.longest_ms;
    state.counters["laying_over_33ms"] = laying.over_33_ms;
    state.counters["winning_frame_ms"] =
        frames_between(game.frame_log(), laid_ms - kLastPressMs, start_ms).longest_ms;
    if (e2e::look_until(
            display, [&](const e2e::SCREEN_SHOT& s) { return finish_shown(s, shift); },
            kPatience) == nullptr) {
      state.SkipWithError("the water never reached the end: the last piece did not join");
      return;
    }
    // "Next" once the finish window stands, until level 4's belt is seen
    // bringing pieces: the window leaving and the next level coming (its
    // board, 22 cells wide, fits the wide screen and passes the narrow one
    // by 76 pixels: a short opening scroll at most).
    std::this_thread::sleep_for(kFinishOpening);
    const double next_ms = now_ms();
    // Not seen within the patience (`next_reached` 0), the water's figures
    // above still stand.
    const bool reached =
        click_until_seen(display, game.layout() / 2 + 115, 561,
                         [&](const e2e::SCREEN_SHOT& s) { return !finish_shown(s, shift); }) &&
        next_level_in_play(display, game.layout(), at_start);
    state.counters["next_reached"] = reached ? 1 : 0;
    if (!reached) continue;
    const FRAMES next = frames_between(game.frame_log(), next_ms, now_ms());
    state.counters["next_longest_ms"] = next.longest_ms;
    state.counters["next_over_33ms"] = next.over_33_ms;
  }
}

// Ten plays of level 3 one after another in one run, each won by its stored
// solution laid by real input (as BM_Water lays it) and left by the finish
// window's "menu" for the main panel and the level choice: the game's
// anonymous resident memory once each is won, which the plays after the
// first must not raise.
constexpr int kPlaysInARow = 10;

void BM_LevelsInARow(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  played_game().reset();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PLAYED_GAME game(width, desktop_height(width), VISIT::heard);
    Display* display = game.display();
    const int shift = e2e::layout_shift(game.layout());
    double first_mb = 0, most_mb = 0;
    for (int play = 1; play <= kPlaysInARow; ++play) {
      const std::string which = "play " + std::to_string(play) + ": ";
      if (!game.reach(SCENE::level)) {
        state.SkipWithError((which + "the level never came to play").c_str());
        return;
      }
      bench::PIPE_HAND hand(display, game.layout(), level3_board(game.layout()));
      if (!hand.lay(test_support::stored_solution(kPlayedLevel))) {
        state.SkipWithError((which + "the pipeline was not laid: " + hand.failure()).c_str());
        return;
      }
      if (e2e::look_until(
              display, [&](const e2e::SCREEN_SHOT& s) { return finish_shown(s, shift); },
              kPatience) == nullptr) {
        state.SkipWithError((which + "the finish window never showed").c_str());
        return;
      }
      const double mb = anonymous_mb(game.pid());
      if (play == 1) first_mb = mb;
      most_mb = std::max(most_mb, mb);
      state.counters["rss_anon_mb_after_" + std::to_string(play)] = mb;
      std::this_thread::sleep_for(kFinishOpening);
      // Its "menu" leads to the worlds, or to the world's level choice.
      const auto worlds = [&](const e2e::SCREEN_SHOT& s) {
        return e2e::sun_yellow(s.at(shift + 274, 303));
      };
      const auto levels = [&](const e2e::SCREEN_SHOT& s) {
        return e2e::button_blue(s.at(shift + 207, 322));
      };
      if (!click_until_seen(display, game.layout() / 2 - 115, 561,
                            [&](const e2e::SCREEN_SHOT& s) { return worlds(s) || levels(s); }) ||
          !game.left_for(levels(e2e::SCREEN_SHOT(display)) ? SCENE::level_choice
                                                           : SCENE::main_panel)) {
        state.SkipWithError((which + "the finish window's menu never led to a menu").c_str());
        return;
      }
    }
    state.counters["rss_anon_mb_growth"] = most_mb - first_mb;
    state.counters["load"] = load_average();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// Three repetitions at one screen width, each timed by its own clock.
void three_at_width(benchmark::internal::Benchmark* bench, int width) {
  bench->ArgName("width")
      ->Arg(width)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("min", least)
      ->ComputeStatistics("max", most);
}

// In the order a player walks, one screen size after the other, so that each
// size's game is walked forward once.
const bool registered = [] {
  const std::pair<const char*, SCENE> scenes[] = {
      {"BM_Played/title_silent", SCENE::title_silent},
      {"BM_Played/title", SCENE::title},
      {"BM_Played/main_panel", SCENE::main_panel},
      {"BM_Played/level_choice", SCENE::level_choice},
      {"BM_Played/level3_belt", SCENE::level},
  };
  for (const int width : {1024, 1366}) {
    for (const auto& [name, scene] : scenes) {
      three_at_width(benchmark::RegisterBenchmark(name, BM_Played, scene), width);
    }
    three_at_width(benchmark::RegisterBenchmark("BM_Scroll/level3_restarted", BM_Scroll), width);
  }
  // The scroll on a large screen, the wide layout stretched over it.
  three_at_width(benchmark::RegisterBenchmark("BM_Scroll/level3_restarted", BM_Scroll), 1920);
  for (const int width : {1024, 1366}) {
    three_at_width(benchmark::RegisterBenchmark("BM_Water/level3_laid", BM_Water), width);
  }
  // The memory's, long runs of one game each.
  using MEMORY_BENCHMARK = std::pair<const char*, void (*)(benchmark::State&)>;
  for (const MEMORY_BENCHMARK& memory : {MEMORY_BENCHMARK{"BM_LevelMemory", BM_LevelMemory},
                                         MEMORY_BENCHMARK{"BM_LevelsInARow", BM_LevelsInARow}}) {
    for (const int width : {1024, 1366}) {
      benchmark::RegisterBenchmark(memory.first, memory.second)
          ->ArgName("width")
          ->Arg(width)
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const int width : {1024, 1366}) {
    three_at_width(benchmark::RegisterBenchmark("BM_Moments", BM_Moments), width);
  }
  return true;
}();

}  // namespace
