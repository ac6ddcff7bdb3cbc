#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "desktop_game.h"
#include "e2e_game.h"
#include "foundation/screen_layout.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using e2e::AREA;
using e2e::DESKTOP;
using e2e::DESKTOP_GAME;
using e2e::hand_click;
using e2e::MANAGER;
using e2e::PICTURE;
using e2e::RGB;
using e2e::SCREEN_SHOT;

constexpr auto kPatience = std::chrono::minutes(3);
// How long a click may take to show its answer on a loaded machine.
constexpr auto kClickAnswered = std::chrono::seconds(5);

// The window with the frame a window manager put it in: its ancestor that is
// a child of the root, or itself without a manager.
AREA framed_area(Display* display, Window window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) break;
    window = parent;
  }
  return e2e::client_area(display, window);
}

// What a player may cover: the area the manager publishes or, where it
// publishes none, the desktop less the bars along its top and bottom.
AREA usable_area(const DESKTOP& desktop) {
  Display* display = desktop.display();
  if (const auto area = desktop.longs(DefaultRootWindow(display), "_NET_WORKAREA", 4)) {
    return AREA{int(area.get()[0]), int(area.get()[1]), int(area.get()[2]), int(area.get()[3])};
  }
  AREA usable = e2e::client_area(display, DefaultRootWindow(display));
  for (const Window dock : desktop.docks()) {
    const AREA bar = e2e::client_area(display, dock);
    if (bar.y + bar.height >= usable.y + usable.height) {
      usable.height = bar.y - usable.y;
    } else if (bar.y <= usable.y) {
      usable.height -= bar.y + bar.height - usable.y;
      usable.y = bar.y + bar.height;
    }
  }
  return usable;
}

// What is wrong with the title's edges on the screen: the background
// reaches every edge of the picture, its first and last pixel rows and
// columns included, and bars beside it are black and even. Empty when
// nothing is.
std::vector<std::string> edge_faults(const SCREEN_SHOT& shot, const AREA& client,
                                     const PICTURE& picture) {
  std::vector<std::string> faults;
  const float centre = float(picture.layout_width) / 2;
  const int mid_x = client.x + picture.x(centre + 300);
  const int mid_y = client.y + picture.y(300);
  const int left = client.x + picture.first_x(), right = client.x + picture.last_x();
  const int top = client.y + picture.first_y(), bottom = client.y + picture.last_y();
  for (const auto& [x, y, what] : {std::tuple{left, mid_y, "left"},
                                   {right, mid_y, "right"},
                                   {mid_x, top, "top"},
                                   {mid_x, bottom, "bottom"},
                                   {right, bottom, "bottom right"}}) {
    const RGB seen = shot.at(x, y);
    if (!background_blue(seen)) {
      faults.push_back(std::string("the picture's ") + what + " edge at " + std::to_string(x) +
                       "," + std::to_string(y) + " shows " + std::to_string(seen.r) + " " +
                       std::to_string(seen.g) + " " + std::to_string(seen.b));
    }
  }
  if (picture.left >= 3) {
    if (!black(shot.at(left - 2, mid_y))) faults.push_back("no black bar left of the picture");
    if (!black(shot.at(right + 2, mid_y))) faults.push_back("no black bar right of the picture");
  }
  if (picture.top >= 3) {
    if (!black(shot.at(mid_x, top - 2))) faults.push_back("no black bar above the picture");
    if (!black(shot.at(mid_x, bottom + 2))) faults.push_back("no black bar below the picture");
  }
  return faults;
}

struct FIT_CASE {
  int width, height;
  MANAGER manager;
  bool full_screen;
};

const char* manager_name(MANAGER manager) {
  switch (manager) {
    case MANAGER::openbox:
      return "Openbox";
    case MANAGER::i3:
      return "I3";
    case MANAGER::fluxbox:
      return "Fluxbox";
    case MANAGER::icewm:
      return "Icewm";
    case MANAGER::none:
      break;
  }
  return "NoManager";
}

void PrintTo(const FIT_CASE& c, std::ostream* out) {
  *out << c.width << "x" << c.height << " " << manager_name(c.manager)
       << (c.full_screen ? " full screen" : " windowed");
}

class screen_fit_e2e : public testing::TestWithParam<FIT_CASE> {};

// On a desktop of every common size, with full screen on or off and with a
// stacking window manager, a tiling one or none, the game's window lies
// inside the desktop's usable area with its frame, its picture is whole and
// centred with its background on every edge pixel, and a click just inside
// a button's drawn top edge presses that button.
TEST_P(screen_fit_e2e, TheWindowFitsThePictureIsWholeAndClicksLandOnWhatIsDrawn) {
  const FIT_CASE& c = GetParam();
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(c.width, c.height, c.manager, "aquavex-fit", [&c](const fs::path& folder) {
    e2e::write_players(folder, "Ada", {{"Ada", c.full_screen, false}});
  });
  ASSERT_TRUE(game.started()) << manager_name(c.manager);
  const DESKTOP& desktop = game.desktop();
  Display* display = game.display();
  // i3 hides its bar behind a window that opened full screen.
  if (c.manager == MANAGER::i3 && !c.full_screen) {
    ASSERT_FALSE(desktop.docks().empty()) << "i3's bar";
  }
  const Window window = game.window();
  // Without a manager to grant it later, a full-screen player's window
  // opens over the desktop: its picture needs no empty frame to take the
  // desktop's size first.
  if (c.full_screen && c.manager == MANAGER::none) {
    const AREA opened = e2e::client_area(display, window);
    EXPECT_EQ(opened.width, c.width) << "the window opened at another size";
    EXPECT_EQ(opened.height, c.height);
  }

  ASSERT_TRUE(e2e::open_options(display, window, kPatience))
      << "a click inside Options' top edge never opened the options; the game said:\n"
      << game.said();
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  AREA client = e2e::client_area(display, window);
  PICTURE picture;
  // A window manager grants full screen in its own time; what counts is what
  // the window has once it did. A desktop no wider than the window asked
  // holds the windowed one at the same width, framed: the whole desktop
  // tells the grant.
  const auto covers_desktop = [&] {
    return client.x == 0 && client.y == 0 && client.width == c.width && client.height == c.height;
  };
  if (c.full_screen) {
    e2e::wait_until(
        [&] {
          client = e2e::client_area(display, window);
          return covers_desktop();
        },
        give_up - std::chrono::steady_clock::now());
  }
  picture = e2e::picture_in(client);

  // Inside the usable area, frame and all (full screen covers panels too).
  const AREA framed = framed_area(display, window);
  const AREA usable = c.full_screen ? AREA{0, 0, c.width, c.height} : usable_area(desktop);
  EXPECT_GE(framed.x, usable.x);
  EXPECT_GE(framed.y, usable.y) << "the title bar is on the desktop";
  EXPECT_LE(framed.x + framed.width, usable.x + usable.width);
  EXPECT_LE(framed.y + framed.height, usable.y + usable.height) << "the bar is not covered";
  if (c.full_screen) {
    EXPECT_EQ(client.width, c.width) << "full screen covers the desktop";
    EXPECT_EQ(client.height, c.height);
  }
  const bool wide = c.full_screen && KOR::screen_is_wide(c.width, c.height);
  EXPECT_EQ(picture.layout_width, wide ? KOR::kWideScreenWidth : KOR::kNarrowScreenWidth);

  // Close the options again, then look at the title's edges once the
  // options are gone from it.
  const float centre = float(picture.layout_width) / 2;
  hand_click(display, client.x + picture.x(centre + 100), client.y + picture.y(598));
  std::vector<std::string> faults;
  e2e::wait_until(
      [&] {
        // A manager may still have moved the window since it was found.
        client = e2e::client_area(display, window);
        picture = e2e::picture_in(client);
        const SCREEN_SHOT shot(display);
        faults = edge_faults(shot, client, picture);
        return faults.empty() && e2e::options_gone(shot, client);
      },
      kClickAnswered);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_NEAR(picture.left,
              float(client.width) - picture.left - picture.scale * picture.layout_width, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, screen_fit_e2e,
    testing::Values(
        FIT_CASE{1024, 768, MANAGER::openbox, true}, FIT_CASE{1024, 768, MANAGER::none, false},
        FIT_CASE{1024, 768, MANAGER::i3, false}, FIT_CASE{1366, 768, MANAGER::openbox, true},
        FIT_CASE{1366, 768, MANAGER::openbox, false}, FIT_CASE{1366, 768, MANAGER::none, true},
        FIT_CASE{1366, 768, MANAGER::none, false}, FIT_CASE{1366, 768, MANAGER::i3, true},
        FIT_CASE{1280, 1024, MANAGER::openbox, true}, FIT_CASE{1280, 1024, MANAGER::none, true},
        FIT_CASE{1920, 1080, MANAGER::openbox, true}, FIT_CASE{1920, 1080, MANAGER::none, false},
        FIT_CASE{1920, 1080, MANAGER::i3, false}, FIT_CASE{800, 600, MANAGER::openbox, false},
        FIT_CASE{800, 600, MANAGER::none, false}),
    [](const testing::TestParamInfo<FIT_CASE>& info) {
      const FIT_CASE& c = info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) + manager_name(c.manager) +
             (c.full_screen ? "FullScreen" : "Windowed");
    });

}  // namespace
