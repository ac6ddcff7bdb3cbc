#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "desktop_game.h"
#include "desktop_picture.h"
#include "own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The belt gives the piece drawn under the pointer, through the X server
// as a hand does it: on a desktop of 1024 x 768 with openbox, the game full
// screen, where the logical picture and the desktop are the same pixels.

namespace {

namespace fs = std::filesystem;
using e2e::AREA;
using e2e::DESKTOP_GAME;
using e2e::hand_click;
using e2e::RGB;
using e2e::SCREEN_SHOT;
using namespace std::chrono_literals;

// At 1024 pieces park from x 173 on, 60 pixels apart, at y 711; the belt
// shows 12 of them.
constexpr int kFirstSlotX = 173, kSlotSpacing = 60, kSlots = 12, kBeltY = 711;
// A cell of plain grass on level 3's board, where the hand shows its piece.
constexpr int kGrass[] = {437, 310};

// The belt's own light grey and its seams.
bool bare_belt(const RGB& c) { return c.r >= 170 && c.b >= 195 && c.b >= c.r + 8; }

// Some piece covers most of the 40 pixels around x on the belt.
bool piece_at(const SCREEN_SHOT& shot, int x) {
  int covered = 0;
  for (int y = kBeltY - 20; y < kBeltY + 20; ++y) {
    for (int dx = -20; dx < 20; ++dx) covered += bare_belt(shot.at(x + dx, y)) ? 0 : 1;
  }
  return covered > 40 * 40 / 3;
}

bool bare_from(const SCREEN_SHOT& shot, int left, int right) {
  for (int x = left; x < right; x += 4) {
    if (!bare_belt(shot.at(x, kBeltY))) return false;
  }
  return true;
}

// How many pieces stand parked side by side from the belt's left end, when
// at least two do and no piece comes within 160 pixels of the last one's
// right edge (the belt ends 30 pixels right of its last slot); 0 otherwise.
int parked_row(const SCREEN_SHOT& shot) {
  int parked = 0;
  while (parked < kSlots && piece_at(shot, kFirstSlotX + kSlotSpacing * parked)) ++parked;
  if (parked < 2 || parked == kSlots) return 0;
  const int edge = kFirstSlotX + kSlotSpacing * (parked - 1) + 30;
  const int belt_end = kFirstSlotX + kSlotSpacing * (kSlots - 1) + 30;
  return bare_from(shot, edge, std::min(edge + 160, belt_end)) ? parked : 0;
}

// The hand's piece as it shows over the grass.
AREA hand_box() { return AREA{kGrass[0] - 30, kGrass[1] - 30, 60, 60}; }

// Level 3: the last parked piece is taken and turned a quarter, so it
// looks like no piece the belt deals. It is put back by a click on the
// right half of the piece before it, and the click after it, at once and
// in the same place, falls where its copy flies back over that piece: the
// hand gets the piece drawn on top, the one just put back.
TEST(belt_input_e2e, AClickTakesThePieceDrawnOnTopRightAfterAPutBack) {
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(1024, 768, e2e::MANAGER::openbox, "aquavex-belt",
                    [](const fs::path& folder) { e2e::write_ada(folder, true, 2); });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::enter_level(display, 1024, 3)) << "level 3 did not start";

  // The belt fills within half a minute; till then gaps come and go. A
  // take missed on a loaded machine is tried again at the next gap.
  int last = 0;
  std::unique_ptr<SCREEN_SHOT> held;
  for (int attempt = 0; attempt < 3 && held == nullptr; ++attempt) {
    int parked = 0;
    ASSERT_TRUE(
        e2e::wait_until([&] { return (parked = parked_row(SCREEN_SHOT(display))) > 0; }, 1min))
        << "the belt never showed a parked row with room behind it";
    last = kFirstSlotX + kSlotSpacing * (parked - 1);
    const SCREEN_SHOT grass(display);
    hand_click(display, last, kBeltY);
    XTestFakeMotionEvent(display, -1, kGrass[0], kGrass[1], CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(200ms);
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(500ms);
    held = std::make_unique<SCREEN_SHOT>(display);
    if (e2e::pixels_changed(grass, *held, hand_box()) < 600) held.reset();
  }
  ASSERT_NE(held, nullptr) << "no piece came into the hand";

  // Onto the right half of the piece before it: the gap behind takes it.
  const int before = last - kSlotSpacing;
  XTestFakeMotionEvent(display, -1, before + 20, kBeltY, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(150ms);
  for (int click = 0; click < 2; ++click) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  }
  XFlush(display);
  std::this_thread::sleep_for(300ms);
  XTestFakeMotionEvent(display, -1, kGrass[0], kGrass[1], CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(500ms);
  const SCREEN_SHOT again(display);
  EXPECT_LT(e2e::pixels_changed(*held, again, hand_box()), 60)
      << "the hand holds another piece than the one drawn on top where it clicked";
}

}  // namespace
