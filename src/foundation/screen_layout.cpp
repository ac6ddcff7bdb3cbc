/*
 * Keeps one file-scope layout. Set changes its size and fixes the base once; restore replaces
 * everything, base included.
 */
#include "foundation/screen_layout.h"

namespace KOR {

namespace {

SCREEN_LAYOUT current;

}  // namespace

const SCREEN_LAYOUT& screen_layout() { return current; }

void screen_layout_set(int width, int height) {
  current.width = width;
  current.height = height;
  // The base is fixed by the first set of the run. A set of width 0 leaves it unfixed for the next
  // one.
  if (current.base_width == 0) {
    current.base_width = width;
    current.base_height = height;
  }
}

void screen_layout_restore(const SCREEN_LAYOUT& layout) { current = layout; }

LAYOUT_CHANGE layout_change_from(int old_width) { return {old_width, current}; }

}  // namespace KOR
