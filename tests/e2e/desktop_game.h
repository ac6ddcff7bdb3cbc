#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "e2e_game.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"
#include "harness/paths.h"
#include "support/temp_folder.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

namespace e2e {

// The game started on a desktop of its own for a player whose profile the
// test writes into the per-user folder, with its error output kept; started
// as `scripts/play` does unless a folder and a program are given.
class DESKTOP_GAME {
 public:
  DESKTOP_GAME(int width, int height, MANAGER manager, const std::string& tag,
               const std::function<void(const fs::path& folder)>& write_profile,
               const fs::path& start = test_support::runtime_dir(),
               const std::string& program = AQUAVEX_GAME_PROGRAM,
               MANAGER_START manager_start = MANAGER_START::settled)
      : desktop_(width, height, manager, manager_start), manager_(manager), user_root_(tag) {
    write_profile(folder());
    game_ = std::make_unique<GAME_PROCESS>(
        user_root_.path(), error_file(), std::vector<std::string>{"WAYLAND_DISPLAY"},
        std::vector<std::string>{"DISPLAY=" + desktop_.name()}, start, program);
    if (display() != nullptr && game_->started()) window_ = wait_for_window(display(), *game_);
  }

  // The desktop runs the manager asked for and shows the game's window.
  testing::AssertionResult started() const {
    if (display() == nullptr) return testing::AssertionFailure() << "no X server of our own (Xvfb)";
    if (window_ == 0)
      return testing::AssertionFailure() << "no game window; the game said:\n" << said();
    if (desktop_.manager_runs() != (manager_ != MANAGER::none)) {
      return testing::AssertionFailure() << "the window manager does not run as asked";
    }
    return testing::AssertionSuccess();
  }
  const DESKTOP& desktop() const { return desktop_; }
  Display* display() const { return desktop_.display(); }
  Window window() const { return window_; }
  GAME_PROCESS& process() { return *game_; }
  // The per-user folder that holds players.xml.
  fs::path folder() const { return user_root_.path() / "Korvane" / "Aquavex"; }
  std::string said() const { return file_text(error_file()); }

 private:
  fs::path error_file() const { return user_root_.path() / "stderr.txt"; }

  DESKTOP desktop_;
  MANAGER manager_;
  test_support::TempFolder user_root_;
  std::unique_ptr<GAME_PROCESS> game_;
  Window window_ = 0;
};

// Ada, who has won the levels up to `won` with three stars and may play the
// next; no sound, no comic, no tutorial asked. `attributes` are added to
// her player element as they stand, `elements` inside it.
inline void write_ada(const fs::path& folder, bool full_screen, int won,
                      const std::string& attributes = "", const std::string& elements = "") {
  fs::create_directories(folder);
  std::ofstream out(folder / "players.xml");
  out << "<Players current=\"Ada\">\n"
         "\t<player name=\"Ada\" sound_volume=\"0\" music_volume=\"0\" game_cursor=\"false\" "
         "full_screen=\""
      << (full_screen ? "true" : "false") << "\" lastComicsShowed=\"1\" tutorialCompleted=\"true\" "
      << attributes << ">\n\t\t<levels>\n";
  for (int n = 1; n <= won + 1; ++n) {
    out << "\t\t\t<level id=\"" << n << "\" lock=\"false\" score=\"" << (n <= won ? 500 : 0)
        << "\" stars=\"" << (n <= won ? 3 : 0) << "\"/>\n";
  }
  out << "\t\t</levels>\n" << elements << "\t</player>\n</Players>\n";
}

// The piece at x on a level's belt, once one stands there and has come to
// rest in the box while the level's clock moved on, into the hand.
inline testing::AssertionResult take_from_belt(Display* display, int x, const AREA& box,
                                               const AREA& clock) {
  if (look_until(display, [x](const SCREEN_SHOT& s) { return piece_on_belt(s, x); }) == nullptr) {
    return testing::AssertionFailure() << "no piece came to the belt at x " << x;
  }
  if (settled(display, box, clock) == nullptr) {
    return testing::AssertionFailure() << "the piece on the belt at x " << x << " never stopped";
  }
  hand_click(display, x, kBeltY);
  return testing::AssertionSuccess();
}

inline bool box_shown(const DESKTOP_GAME& game) { return !game.desktop().message_boxes().empty(); }

// OK on every message box the game shows, as a hand gives it: the box's one
// button stands centred in its last row, its middle 40 pixels above the
// box's lower edge. True once no box is left.
inline bool answer_boxes(const DESKTOP_GAME& game, std::chrono::steady_clock::duration patience) {
  for (const Window box : game.desktop().message_boxes()) {
    const AREA area = client_area(game.display(), box);
    hand_click(game.display(), area.x + area.width / 2, area.y + area.height - 40);
  }
  return wait_until([&] { return !box_shown(game); }, patience);
}

}  // namespace e2e
