#pragma once

// The way a player's hand goes through the menus of a game on a desktop of
// its own, for tests and benchmarks alike.
#include <chrono>
#include <functional>

#include "harness/desktop_picture.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"

namespace e2e {

// Clicks (x, y) until what shows at the probe says the next screen is there:
// the first clicks may fall on a loader's splash or a screen still fading.
inline bool click_until(Display* display, int x, int y, int probe_x, int probe_y,
                        const std::function<bool(const RGB&)>& shown,
                        std::chrono::steady_clock::duration patience = std::chrono::minutes(3)) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < give_up) {
    hand_click(display, x, y);
    if (look_until(
            display, [&](const SCREEN_SHOT& s) { return shown(s.at(probe_x, probe_y)); },
            std::chrono::seconds(2)) != nullptr) {
      return true;
    }
  }
  return false;
}

// The button down where the pointer rests, and up once the button shows
// its pressed look: a button reads the mouse once a frame, so a down and up
// drawn in one frame of a loaded machine would be no click at all. False
// when the pressed look never shows.
inline bool press_seen(Display* display, const AREA& button,
                       std::chrono::steady_clock::duration patience) {
  const SCREEN_SHOT before(display);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XFlush(display);
  const auto pressed = look_until(
      display, [&](const SCREEN_SHOT& s) { return pixels_changed(before, s, button) > 20; },
      patience);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  return pressed != nullptr;
}

// A click on a button as a hand makes it: the pointer comes over it and
// the press waits till its hover look shows. False when a look never does.
inline bool button_click(Display* display, int x, int y, const AREA& button,
                         std::chrono::steady_clock::duration patience = std::chrono::seconds(30)) {
  const SCREEN_SHOT away(display);
  const STRETCH by = stretch_of(display);
  XTestFakeMotionEvent(display, -1, stretched(by.x, x), stretched(by.y, y), CurrentTime);
  XFlush(display);
  return look_until(
             display, [&](const SCREEN_SHOT& s) { return pixels_changed(away, s, button) > 20; },
             patience) != nullptr &&
         press_seen(display, button, patience);
}

// The title's Options button, 3 pixels inside its drawn top edge, and the
// options window's paper left and right of its controls, in logical pixels
// from the picture's centre column and its top. The main panel's first
// world card is paper where the left spot is, not where the right one is.
constexpr float kOptionsLeftOfCentre = 100, kOptionsTop = 426;
constexpr float kOptionsPaper[2][2] = {{-200, 480}, {200, 470}};

// How many of those spots show paper.
inline int options_paper_seen(const SCREEN_SHOT& shot, const AREA& client) {
  const PICTURE p = picture_in(client);
  const float centre = float(p.layout_width) / 2;
  int seen = 0;
  for (const auto& spot : kOptionsPaper) {
    seen += paper(shot.at(client.x + p.x(centre + spot[0]), client.y + p.y(spot[1]))) ? 1 : 0;
  }
  return seen;
}
inline bool options_shown(const SCREEN_SHOT& shot, const AREA& client) {
  return options_paper_seen(shot, client) == 2;
}
inline bool options_gone(const SCREEN_SHOT& shot, const AREA& client) {
  return options_paper_seen(shot, client) == 0;
}

// Clicks the title's Options until the options show, each time once the
// button's spot has held still: the title's buttons slide in, and Play
// passes the spot on its way (the first looks may fall on the loader's
// splashes instead).
inline bool open_options(Display* display, Window window,
                         std::chrono::steady_clock::duration patience) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < give_up) {
    const AREA client = client_area(display, window);
    const PICTURE p = picture_in(client);
    const int x = client.x + p.x(float(p.layout_width) / 2 - kOptionsLeftOfCentre);
    const int y = client.y + p.y(kOptionsTop + 3);
    if (settled(display, AREA{x - 40, y - 20, 80, 40}, std::chrono::seconds(5)) == nullptr) {
      continue;
    }
    hand_click(display, x, y);
    if (wait_until([&] { return options_shown(SCREEN_SHOT(display), client); },
                   std::chrono::seconds(5))) {
      return true;
    }
  }
  return false;
}

inline bool white(const RGB& c) { return c.r > 240 && c.g > 240 && c.b > 240; }

// The steps from the title to world 1's level `level` (1..5, the first
// row), for a full-screen game whose picture is the desktop's pixels,
// `layout_width` wide (1024 or 1366); each true once the next screen shows.
inline int layout_shift(int layout_width) { return (layout_width - 1024) / 2; }

// Play on the title, to the main panel.
inline bool open_main_panel(Display* display, int layout_width) {
  const int shift = layout_shift(layout_width);
  return click_until(display, shift + 509, 367, shift + 274, 303, sun_yellow);
}

// The first world on the main panel, to its level choice: level 1's tile
// shows below its number.
inline bool open_level_choice(Display* display, int layout_width) {
  const int shift = layout_shift(layout_width);
  return click_until(display, shift + 209, 380, shift + 207, 322, button_blue);
}

// The left edge of a level's tape: 6 pixels right of the middle in the
// narrow layout.
inline int tape_left(int layout_width) {
  return layout_width == 1024 ? 138 : layout_width / 2 - 380;
}

// A level on the level choice; the level shows the arrow of its tape's call
// button then, while its intro scroll still runs.
inline bool open_level(Display* display, int layout_width, int level) {
  const int level_x = layout_shift(layout_width) + 207 + (level - 1) * 301 / 2;
  return click_until(display, level_x, 310, tape_left(layout_width) + 767, 708, white);
}

// A piece shows somewhere on the level's tape.
inline bool piece_on_tape(const SCREEN_SHOT& shot, int layout_width) {
  const int first = tape_left(layout_width) + kBeltFirstSlotX - tape_left(1024);
  const int last = first + (kBeltSlots - 1) * kBeltSlotSpacing;
  for (int x = first; x <= last; x += kBeltSlotSpacing / 3) {
    if (piece_on_belt(shot, x)) return true;
  }
  return false;
}

inline bool enter_level(Display* display, int layout_width, int level) {
  return open_main_panel(display, layout_width) && open_level_choice(display, layout_width) &&
         open_level(display, layout_width, level);
}

}  // namespace e2e
