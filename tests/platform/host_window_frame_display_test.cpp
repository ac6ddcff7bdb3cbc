#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "harness/test_globals.h"
#include "platform/host.h"

// Last: its Xlib macros (None, Success, Status) would clash with names above.
#include "harness/own_desktop.h"

namespace {

// The window is placed, as soon as it is made, from the frame its manager
// gives it. A manager that publishes the frame has done so by the time the
// window shows, but SDL knows it only from the events it has read: unknown,
// the window would be placed where the manager does not put it, and SDL would
// wait a tenth of a second for a move that never comes, at every start.
TEST(host_window_frame_display, AWindowJustMadeKnowsTheFrameItsManagerGaveIt) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    GTEST_SKIP() << "the video started on another desktop earlier in this process";
  }
  e2e::DESKTOP desktop(1024, 768, e2e::MANAGER::openbox);
  ASSERT_NE(desktop.display(), nullptr) << "no X server of our own (Xvfb)";
  test_support::TEST_GLOBALS globals;
  globals.env("DISPLAY", desktop.name().c_str());
  KOR::KS_HOST_WINDOW* window =
      KOR::host_window_create("Frame", 320, 240, false, KOR::HOST_MODE::windowed);
  ASSERT_NE(window, nullptr) << KOR::host_error();
  int left = 0, top = 0, right = 0, bottom = 0;
  KOR::host_window_frame(window, &left, &top, &right, &bottom);
  EXPECT_GT(top, left) << "the title bar above, thicker than the side";
  EXPECT_GT(left + right + bottom, 0) << "a border around the rest";
  KOR::host_window_destroy(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
