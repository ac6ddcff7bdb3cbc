#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/screen_layout.h"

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

// What shows on the desktop.
class SCREEN_SHOT {
 public:
  explicit SCREEN_SHOT(Display* display) {
    XWindowAttributes root{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    image_ = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(root.width),
                       unsigned(root.height), AllPlanes, ZPixmap);
  }
  ~SCREEN_SHOT() {
    if (image_ != nullptr) XDestroyImage(image_);
  }
  SCREEN_SHOT(const SCREEN_SHOT&) = delete;
  SCREEN_SHOT& operator=(const SCREEN_SHOT&) = delete;

  RGB at(int x, int y) const {
    if (image_ == nullptr || x < 0 || y < 0 || x >= image_->width || y >= image_->height) return {};
    const unsigned long p = XGetPixel(image_, x, y);
    return RGB{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  }

 private:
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

inline bool black(const RGB& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
// The title's water and sky, all round the picture's edges.
inline bool background_blue(const RGB& c) { return c.b > 60 && c.b > c.r + 20; }
// The options window's paper.
inline bool paper(const RGB& c) { return c.r > 220 && c.g > 200 && c.b > 160 && c.r > c.b + 15; }
// World 1's sun on its card.
inline bool sun_yellow(const RGB& c) { return c.r > 200 && c.g > 170 && c.b < 110; }
// A level button that can be played.
inline bool button_blue(const RGB& c) { return c.b > 180 && c.r < 140 && c.b > c.r + 60; }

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
