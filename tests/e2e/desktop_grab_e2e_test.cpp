#include <gtest/gtest.h>

#include <memory>

#include "harness/desktop_picture.h"
#include "harness/own_desktop.h"

namespace {

constexpr unsigned long kRed = 0xFF0000;
constexpr unsigned long kBlue = 0x0000FF;

// A window of one colour over the middle of the desktop.
Window paint(Display* display, unsigned long colour) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 200, 150, 0, 0, colour);
  XMapWindow(display, window);
  XSync(display, False);
  return window;
}

void repaint(Display* display, Window window, unsigned long colour) {
  XSetWindowBackground(display, window, colour);
  XClearWindow(display, window);
  XSync(display, False);
}

bool is(const e2e::RGB& c, unsigned long colour) {
  return c.r == int((colour >> 16) & 0xFF) && c.g == int((colour >> 8) & 0xFF) &&
         c.b == int(colour & 0xFF);
}

// Each look keeps what the desktop showed when it was taken, though the
// looks share one picture with the server; a desktop started after another
// closed (its display perhaps at the same address) is read as itself.
TEST(desktop_grab_e2e, EachLookKeepsWhatShowedAndEachDesktopIsReadAsItself) {
  for (const unsigned long first : {kRed, kBlue}) {
    e2e::DESKTOP desktop(640, 480, e2e::MANAGER::none);
    Display* display = desktop.display();
    ASSERT_NE(display, nullptr) << "no X server";
    const Window window = paint(display, first);
    const e2e::SCREEN_SHOT before(display);
    const unsigned long then = first == kRed ? kBlue : kRed;
    repaint(display, window, then);
    const e2e::SCREEN_SHOT after(display);

    EXPECT_TRUE(is(before.at(200, 170), first));
    EXPECT_TRUE(is(after.at(200, 170), then));
    EXPECT_TRUE(e2e::black(after.at(20, 20))) << "the desktop around the window";
    EXPECT_EQ(e2e::pixels_changed(before, after, e2e::AREA{0, 0, 640, 480}), 200 * 150);
  }
}

}  // namespace
