#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "foundation/screen_layout.h"
#include "harness/desktop_grab.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

struct AREA {
  int x = 0, y = 0, width = 0, height = 0;
};

// The client area of the window on the desktop.
inline AREA client_area(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  AREA area;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y,
                        &child);
  area.width = attributes.width;
  area.height = attributes.height;
  return area;
}

struct RGB {
  int r = 0, g = 0, b = 0;
};

// A full-screen game on a desktop larger than its layout stretches its
// picture over it (1366 x 768 over 1920 x 1080). The walks name the
// layout's pixels; a desktop told its stretch is read and clicked where
// they stand on it. Unstretched by default.
struct STRETCH {
  double x = 1.0, y = 1.0;
};

// Never destroyed: a desktop held by a static may be told at exit.
inline std::map<Display*, STRETCH>& stretches() {
  static auto* all = new std::map<Display*, STRETCH>;
  return *all;
}

// Told again with the default when the desktop goes.
inline void set_stretch(Display* display, STRETCH stretch) {
  if (stretch.x == 1.0 && stretch.y == 1.0) {
    stretches().erase(display);
  } else {
    stretches()[display] = stretch;
  }
}

inline STRETCH stretch_of(Display* display) {
  const auto found = stretches().find(display);
  return found == stretches().end() ? STRETCH{} : found->second;
}

// The desktop pixel whose centre the layout pixel's centre falls in.
inline int stretched(double by, int at) { return int(std::floor((at + 0.5) * by)); }

// What shows on the desktop, read in the layout's pixels.
class SCREEN_SHOT {
 public:
  explicit SCREEN_SHOT(Display* display)
      : stretch_(stretch_of(display)), image_(grab_desktop(display)) {}
  ~SCREEN_SHOT() {
    if (image_ != nullptr) XDestroyImage(image_);
  }
  SCREEN_SHOT(const SCREEN_SHOT&) = delete;
  SCREEN_SHOT& operator=(const SCREEN_SHOT&) = delete;

  RGB at(int x, int y) const {
    x = stretched(stretch_.x, x);
    y = stretched(stretch_.y, y);
    if (image_ == nullptr || x < 0 || y < 0 || x >= image_->width || y >= image_->height) return {};
    const unsigned long p = XGetPixel(image_, x, y);
    return RGB{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  }

 private:
  STRETCH stretch_;
  XImage* image_ = nullptr;
};

// How many pixels of the box differ clearly between two shots.
inline int pixels_changed(const SCREEN_SHOT& before, const SCREEN_SHOT& after, const AREA& box) {
  int count = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      const RGB a = before.at(x, y);
      const RGB b = after.at(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++count;
    }
  }
  return count;
}

// A look at the desktop every 50 ms until `shows` holds for it: that look,
// or null when none did within the patience.
inline std::unique_ptr<SCREEN_SHOT> look_until(
    Display* display, const std::function<bool(const SCREEN_SHOT&)>& shows,
    std::chrono::steady_clock::duration patience = std::chrono::minutes(1)) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  for (;;) {
    auto look = std::make_unique<SCREEN_SHOT>(display);
    if (shows(*look)) return look;
    if (std::chrono::steady_clock::now() > give_up) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The desktop once the box has held still for half a second, looked at
// every 100 ms: what a step left there, its animation over. `tolerance`
// pixels may change, for a glow that never rests. With a clock, an area the
// game changes every few frames (a level's water dial), the box must also
// have held still while the clock moved on between kClockTicks looks: a
// game that stalls for longer than the half second draws nothing, and is
// not taken for one that settled. Null when the box still moves after the
// patience.
constexpr int kClockTicks = 3;
inline std::unique_ptr<SCREEN_SHOT> settled_by(Display* display, const AREA& box, const AREA* clock,
                                               std::chrono::steady_clock::duration patience,
                                               int tolerance) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  auto still = std::make_unique<SCREEN_SHOT>(display);
  auto still_since = std::chrono::steady_clock::now();
  std::unique_ptr<SCREEN_SHOT> last;  // the last look, when it is not `still`
  int ticks = 0;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto look = std::make_unique<SCREEN_SHOT>(display);
    const auto now = std::chrono::steady_clock::now();
    if (pixels_changed(*still, *look, box) > tolerance) {
      still = std::move(look);
      still_since = now;
      last.reset();
      ticks = 0;
    } else {
      const SCREEN_SHOT& previous = last != nullptr ? *last : *still;
      if (clock != nullptr && pixels_changed(previous, *look, *clock) > 0) ++ticks;
      if (now - still_since >= std::chrono::milliseconds(500) &&
          (clock == nullptr || ticks >= kClockTicks))
        return look;
      last = std::move(look);
    }
    if (now > give_up) return nullptr;
  }
}

inline std::unique_ptr<SCREEN_SHOT> settled(
    Display* display, const AREA& box,
    std::chrono::steady_clock::duration patience = std::chrono::minutes(1), int tolerance = 0) {
  return settled_by(display, box, nullptr, patience, tolerance);
}

inline std::unique_ptr<SCREEN_SHOT> settled(
    Display* display, const AREA& box, const AREA& clock,
    std::chrono::steady_clock::duration patience = std::chrono::minutes(1)) {
  return settled_by(display, box, &clock, patience, 0);
}

// Whether the game has drawn `frames` frames since the call, told by an
// area that changes every few frames (a clock's hand): the input sent
// before the call has been taken by then. False when the area stands still
// for the patience.
inline bool frames_drawn(Display* display, const AREA& clock, int frames,
                         std::chrono::steady_clock::duration patience = std::chrono::minutes(1)) {
  auto last = std::make_unique<SCREEN_SHOT>(display);
  for (int seen = 0; seen < frames; ++seen) {
    last = look_until(
        display, [&](const SCREEN_SHOT& look) { return pixels_changed(*last, look, clock) > 0; },
        patience);
    if (last == nullptr) return false;
  }
  return true;
}

inline bool black(const RGB& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
// The title's water and sky, all round the picture's edges.
inline bool background_blue(const RGB& c) { return c.b > 60 && c.b > c.r + 20; }
// The options window's paper.
inline bool paper(const RGB& c) { return c.r > 220 && c.g > 200 && c.b > 160 && c.r > c.b + 15; }
// The pause window's paper over a level laid out `shift` pixels along.
inline bool pause_shown(const SCREEN_SHOT& s, int shift = 0) {
  return paper(s.at(shift + 340, 590)) && paper(s.at(shift + 680, 590));
}
// World 1's sun on its card.
inline bool sun_yellow(const RGB& c) { return c.r > 200 && c.g > 170 && c.b < 110; }
// A level button that can be played.
inline bool button_blue(const RGB& c) { return c.b > 180 && c.r < 140 && c.b > c.r + 60; }

// A level's water dial at the right of the top, in a layout that wide:
// its hand moves on every few frames while the level plays.
constexpr AREA water_dial(int layout_width) { return AREA{layout_width - 164, 20, 150, 110}; }

// The belt at 1024: pieces park from x 173 on, 60 pixels apart, at y 711;
// it shows 12 of them.
constexpr int kBeltFirstSlotX = 173, kBeltSlotSpacing = 60, kBeltSlots = 12, kBeltY = 711;
// The belt's own light grey and its seams.
inline bool bare_belt(const RGB& c) { return c.r >= 170 && c.b >= 195 && c.b >= c.r + 8; }

// Some piece covers most of the 40 pixels around x on the belt.
inline bool piece_on_belt(const SCREEN_SHOT& shot, int x) {
  int covered = 0;
  for (int y = kBeltY - 20; y < kBeltY + 20; ++y) {
    for (int dx = -20; dx < 20; ++dx) covered += bare_belt(shot.at(x + dx, y)) ? 0 : 1;
  }
  return covered > 40 * 40 / 3;
}

// Where the logical picture lies in the client area, by the layout the
// area's shape holds.
struct PICTURE {
  int layout_width = 0;
  float scale = 1, left = 0, top = 0;
  int x(float logical) const { return int(left + logical * scale); }
  int y(float logical) const { return int(top + logical * scale); }
  // The first and last pixels whose centres the picture covers.
  int first_x() const { return int(std::floor(left + 0.5f)); }
  int first_y() const { return int(std::floor(top + 0.5f)); }
  int last_x() const { return int(std::ceil(left + float(layout_width) * scale - 0.5f)) - 1; }
  int last_y() const { return int(std::ceil(top + float(KOR::kScreenHeight) * scale - 0.5f)) - 1; }
};

inline PICTURE picture_in(const AREA& client) {
  PICTURE p;
  p.layout_width = KOR::screen_layout_width_for(client.width, client.height);
  p.scale = std::min(float(client.width) / float(p.layout_width),
                     float(client.height) / float(KOR::kScreenHeight));
  p.left = (float(client.width) - p.scale * float(p.layout_width)) / 2;
  p.top = (float(client.height) - p.scale * float(KOR::kScreenHeight)) / 2;
  return p;
}

}  // namespace e2e
