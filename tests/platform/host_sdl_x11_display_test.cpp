#include <gtest/gtest.h>

#include <string>

#include "platform/host_sdl_x11.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

namespace {

// Focus asked for a window nobody has shown is refused with BadMatch, as
// when a window manager starting beside the game has not shown its window
// yet. Xlib's own handler would end the test here.
TEST(host_sdl_x11_display, ARefusedRequestIsToldAndTheProgramGoesOn) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "no X server";
  KOR::x11_survive_errors();
  const Window unshown =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
  testing::internal::CaptureStderr();
  XSetInputFocus(display, unshown, RevertToNone, CurrentTime);
  XSync(display, False);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("BadMatch"), std::string::npos) << told;
  EXPECT_NE(told.find("X_SetInputFocus"), std::string::npos) << told;
  EXPECT_NE(told.find("the game goes on"), std::string::npos) << told;
  // The connection still serves.
  XWindowAttributes attributes;
  EXPECT_NE(XGetWindowAttributes(display, unshown, &attributes), 0);
  XDestroyWindow(display, unshown);
  XCloseDisplay(display);
}

}  // namespace
