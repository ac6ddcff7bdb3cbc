#pragma once

namespace KOR {

// The two layouts every screen is drawn for, both as high; going wide moves
// whatever is centred by half the difference.
constexpr int kNarrowScreenWidth = 1024;
constexpr int kWideScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr int kWideScreenShift = (kWideScreenWidth - kNarrowScreenWidth) / 2;

// Wider than 3:2; nothing of no height is wide.
constexpr bool screen_is_wide(int width, int height) {
  return height > 0 && 2 * width > 3 * height;
}

// The layout an area of that size shows best.
constexpr int screen_layout_width_for(int width, int height) {
  return screen_is_wide(width, height) ? kWideScreenWidth : kNarrowScreenWidth;
}

// The logical screen the windows are laid out for: fractions of
// KS_AUTO_POSITION refer to it. The base is the size the first
// screen_layout_set of the run gave, 0 before it.
struct SCREEN_LAYOUT {
  int width = kNarrowScreenWidth;
  int height = kScreenHeight;
  int base_width = 0;
  int base_height = 0;
};

// The one place the current layout is read from.
const SCREEN_LAYOUT& screen_layout();
// The application's: the first call of the run also sets the base.
void screen_layout_set(int width, int height);
// The whole layout as it was, base included: the test state guard's.
void screen_layout_restore(const SCREEN_LAYOUT& layout);

// A switch of layouts, handed to whatever places itself anew: the width it
// was laid out for and the layout it stands in now.
struct LAYOUT_CHANGE {
  int old_width = kNarrowScreenWidth;
  SCREEN_LAYOUT now;
};

// The switch from a width to the current layout.
LAYOUT_CHANGE layout_change_from(int old_width);

}  // namespace KOR
