#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop_game.h"
#include "e2e_game.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// Through the real X server, as a player's hand does it: the options' box
// switches to full screen and back with real clicks. After each switch the
// game's drawn pointer stands where the real one does before the mouse
// moves again, and the window back from full screen gets the place it got
// at start.

namespace {

namespace fs = std::filesystem;
using e2e::AREA;
using e2e::DESKTOP_GAME;
using e2e::MANAGER;
using e2e::PICTURE;
using e2e::RGB;
using e2e::SCREEN_SHOT;

using namespace std::chrono_literals;

constexpr auto kPatience = 3min;
constexpr auto kClickAnswered = 5s;

// The options' full-screen box, in logical pixels from the picture's centre
// column and its top.
constexpr float kBoxLeftOfCentre = 220, kBoxY = 364;

// Enough of the drawn arrow to tell it from a stray pixel.
constexpr int kArrowSeen = 15;

// The drawn arrow's light fill.
bool arrow_light(const RGB& c) { return c.r > 150 && c.g > 215 && c.b > 225; }

struct PLACE {
  AREA client;
  PICTURE picture;
};

PLACE place_of(Display* display, Window window) {
  const AREA client = e2e::client_area(display, window);
  return PLACE{client, e2e::picture_in(client)};
}

int screen_x(const PLACE& p, float logical_from_centre) {
  return p.client.x + p.picture.x(float(p.picture.layout_width) / 2 + logical_from_centre);
}
int screen_y(const PLACE& p, float logical) { return p.client.y + p.picture.y(logical); }

bool options_shown(Display* display, const PLACE& p) {
  return e2e::options_shown(SCREEN_SHOT(display), p.client);
}

// The window's place once it has held still for a second.
PLACE settled_place(Display* display, Window window) {
  PLACE last = place_of(display, window);
  auto still_since = std::chrono::steady_clock::now();
  e2e::wait_until(
      [&] {
        const PLACE now = place_of(display, window);
        const auto same = [](const AREA& a, const AREA& b) {
          return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
        };
        if (!same(now.client, last.client)) {
          last = now;
          still_since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - still_since >= 1s;
      },
      kPatience);
  return last;
}

// How many of the arrow's light pixels the game draws just below and right
// of where the real pointer stands, the mouse untouched: those that go once
// the pointer has moved on, which the game then draws elsewhere.
int arrow_pixels_at_pointer(Display* display, const AREA& picture_on_screen) {
  Window root = 0, child = 0;
  int x = 0, y = 0, in_x = 0, in_y = 0;
  unsigned buttons = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &in_x, &in_y, &buttons);
  const AREA spot{x, y, 24, 24};
  auto still = e2e::settled(display, picture_on_screen, kPatience, 40);
  if (still == nullptr) return -1;
  // The arrow's pixels in `before` that `after` (if any) no longer shows.
  const auto gone_between = [&](const SCREEN_SHOT& before, const SCREEN_SHOT* after) {
    int count = 0;
    for (int py = spot.y; py < spot.y + spot.height; ++py) {
      for (int px = spot.x; px < spot.x + spot.width; ++px) {
        if (arrow_light(before.at(px, py)) && (after == nullptr || !arrow_light(after->at(px, py))))
          ++count;
      }
    }
    return count;
  };
  const auto count_gone = [&](const SCREEN_SHOT* after) { return gone_between(*still, after); };
  // The settled look may still fall between two of the rectangles a frame
  // is shown in (9 pixels of 15 in a CI run): the arrow is given a few
  // seconds more to come whole.
  if (count_gone(nullptr) < kArrowSeen) {
    auto whole = e2e::look_until(
        display, [&](const SCREEN_SHOT& look) { return gone_between(look, nullptr) >= kArrowSeen; },
        kClickAnswered);
    if (whole != nullptr) still = std::move(whole);
  }
  // No arrow there: nothing can go once the pointer moves on.
  if (count_gone(nullptr) < kArrowSeen) return count_gone(nullptr);
  XTestFakeMotionEvent(display, -1, x - 150, y + 120, CurrentTime);
  XFlush(display);
  // The game may take its time to draw again on a loaded machine, and a
  // look may fall while it shows the frame's changes one rectangle after
  // another: the spot is read once the picture stands again.
  const auto moved = e2e::look_until(
      display, [&](const SCREEN_SHOT& s) { return e2e::pixels_changed(*still, s, spot) > 0; },
      kPatience);
  if (moved == nullptr) return 0;
  const auto after = e2e::settled(display, picture_on_screen, kPatience, 40);
  if (after == nullptr) return -1;
  const int count = count_gone(after.get());
  // Back where it stood, for the next click to come from there.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XFlush(display);
  return count;
}

class mode_switch_e2e : public ::testing::TestWithParam<MANAGER> {};

TEST_P(mode_switch_e2e, TheDrawnPointerFollowsASwitchAndTheWindowComesBackToItsPlace) {
  constexpr int kWidth = 1366, kHeight = 768;
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(kWidth, kHeight, GetParam(), "aquavex-switch", [](const fs::path& folder) {
    e2e::write_players(folder, "Ada", {{"Ada", false, true}});
  });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  const Window window = game.window();

  ASSERT_TRUE(e2e::open_options(display, window, kPatience))
      << "the options never opened; the game said:\n"
      << game.said();
  PLACE at_start = settled_place(display, window);
  // The options slide in: the box is where it stays once they rest.
  ASSERT_NE(e2e::settled(display, at_start.client, kPatience, 40), nullptr);

  // To full screen: the window grows under the still pointer.
  e2e::hand_click(display, screen_x(at_start, -kBoxLeftOfCentre), screen_y(at_start, kBoxY));
  ASSERT_TRUE(e2e::wait_until(
      [&] {
        const AREA c = e2e::client_area(display, window);
        return c.width == kWidth && c.height == kHeight;
      },
      kPatience))
      << "full screen never came; the game said:\n"
      << game.said();
  const PLACE full = settled_place(display, window);
  ASSERT_TRUE(e2e::wait_until([&] { return options_shown(display, full); }, kClickAnswered));
  EXPECT_GE(arrow_pixels_at_pointer(display, full.client), kArrowSeen)
      << "after the switch to full screen the drawn pointer is not at the real one";

  // Back to the window: it shrinks away from under the pointer.
  e2e::hand_click(display, screen_x(full, -kBoxLeftOfCentre), screen_y(full, kBoxY));
  ASSERT_TRUE(
      e2e::wait_until([&] { return e2e::client_area(display, window).width != kWidth; }, kPatience))
      << "the window never came back; the game said:\n"
      << game.said();
  const PLACE back = settled_place(display, window);
  EXPECT_EQ(back.client.x, at_start.client.x);
  EXPECT_EQ(back.client.y, at_start.client.y);
  EXPECT_EQ(back.client.width, at_start.client.width)
      << "the window back from full screen is not fitted as at start";
  EXPECT_EQ(back.client.height, at_start.client.height);
  ASSERT_TRUE(e2e::wait_until([&] { return options_shown(display, back); }, kClickAnswered));
  EXPECT_GE(arrow_pixels_at_pointer(display, back.client), kArrowSeen)
      << "after the switch to the window the drawn pointer is not at the real one";
}

INSTANTIATE_TEST_SUITE_P(Managers, mode_switch_e2e,
                         ::testing::Values(MANAGER::none, MANAGER::openbox, MANAGER::i3),
                         [](const ::testing::TestParamInfo<MANAGER>& info) {
                           return std::string(info.param == MANAGER::none      ? "NoManager"
                                              : info.param == MANAGER::openbox ? "Openbox"
                                                                               : "I3");
                         });

}  // namespace
