#pragma once

namespace KOR {

// A rectangle in the screen's logical pixels.
struct KS_SCREEN_RECT {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// The two share some area; rectangles that only touch do not.
inline bool rects_overlap(const KS_SCREEN_RECT& a, const KS_SCREEN_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace KOR
