#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The sign of the open end that holds the view, through the X server as a
// hand plays level 1's tutorial: on a desktop of 1024 x 768, the game full
// screen. The tutorial deals its pieces in a fixed order to the belt's
// right end and marks the cell each goes on, so every take and lay is
// known.

namespace {

namespace fs = std::filesystem;
using e2e::AREA;
using e2e::DESKTOP_GAME;
using e2e::hand_click;
using e2e::RGB;
using e2e::SCREEN_SHOT;
using namespace std::chrono_literals;

constexpr int kBeltEnd[] = {826, e2e::kBeltY};
// Its lower half: the tutorial's arrow bobs over the upper one.
constexpr AREA kBeltEndBox = {806, e2e::kBeltY + 4, 40, 16};
constexpr AREA kWaterClock = e2e::water_dial(1024);
// The marked cells: above the start; the T's, once the board has followed
// the straight up; above the water wheel.
constexpr int kAboveStart[] = {512, 385};
constexpr int kTeeCell[] = {512, 550};
constexpr int kAboveWheel[] = {859, 400};
// Bushes at the board's left edge: they move only with the board.
constexpr AREA kLeftEdge = {0, 100, 140, 480};
// The cell right of the T, where its arm's open end stays.
constexpr AREA kTeeArm = {529, 515, 70, 70};

// The sign's frame is water blue, which neither grass nor pipes are.
bool sign_blue(const RGB& c) { return c.b > c.r + 80 && c.g > 170; }

int sign_pixels(const SCREEN_SHOT& shot) {
  int found = 0;
  for (int y = kTeeArm.y; y < kTeeArm.y + kTeeArm.height; ++y) {
    for (int x = kTeeArm.x; x < kTeeArm.x + kTeeArm.width; ++x) found += sign_blue(shot.at(x, y));
  }
  return found;
}

// The tutorial's next piece, once it has come to rest at the belt's end,
// into the hand.
testing::AssertionResult take(Display* display) {
  return e2e::take_from_belt(display, kBeltEnd[0], kBeltEndBox, kWaterClock);
}

// The held piece onto the cell, turned by `turns` right clicks first.
void lay(Display* display, const int (&cell)[2], int turns = 0) {
  XTestFakeMotionEvent(display, -1, cell[0], cell[1], CurrentTime);
  XFlush(display);
  for (int turn = 0; turn < turns; ++turn) {
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
  }
  hand_click(display, cell[0], cell[1]);
}

// The T's arm is open, yet the T's own lay opened it: no sign. The straight
// laid onto the water wheel then extends another end, and the view stays
// on the T's arm below: that end is framed, so the player sees what holds
// the view.
TEST(view_sign_e2e, TheOpenEndThatHoldsTheViewIsMarkedOnceAnotherIsExtended) {
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(1024, 768, e2e::MANAGER::none, "aquavex-view-sign",
                    [](const fs::path& folder) { e2e::write_ada(folder, true, 0); });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::enter_level(display, 1024, 1)) << "level 1 did not start";
  constexpr int kCardPaper[] = {420, 590};
  ASSERT_TRUE(e2e::wait_until(
      [&] { return e2e::paper(SCREEN_SHOT(display).at(kCardPaper[0], kCardPaper[1])); }, 2min))
      << "no tutorial card";

  ASSERT_TRUE(take(display));
  const SCREEN_SHOT before_straight(display);
  lay(display, kAboveStart);
  // The board follows the straight up; the T's cell is marked where it
  // comes to rest, and a piece held over the board would stop it short.
  ASSERT_NE(e2e::look_until(display,
                            [&](const SCREEN_SHOT& s) {
                              return e2e::pixels_changed(before_straight, s, kLeftEdge) > 2000;
                            }),
            nullptr)
      << "the straight above the start was not laid";
  ASSERT_NE(e2e::settled(display, kLeftEdge, kWaterClock), nullptr)
      << "the board never came to rest";
  ASSERT_TRUE(take(display));
  lay(display, kTeeCell, 1);
  ASSERT_TRUE(take(display)) << "the T was not laid";
  // The sign pulses: a while of frames shows it at its brightest.
  ASSERT_TRUE(e2e::frames_drawn(display, kWaterClock, 3)) << "the water clock stood still";
  int most = 0;
  for (const auto until = std::chrono::steady_clock::now() + 2s;
       std::chrono::steady_clock::now() < until;) {
    most = std::max(most, sign_pixels(SCREEN_SHOT(display)));
  }
  EXPECT_LT(most, 30) << "the T's arm is marked though the T opened it";

  lay(display, kAboveWheel);
  EXPECT_NE(e2e::look_until(
                display, [](const SCREEN_SHOT& s) { return sign_pixels(s) > 150; }, 30s),
            nullptr)
      << "the T's open arm holds the view after the straight on the wheel, and no sign shows";

  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}

}  // namespace
