#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/own_desktop.h"
#include "harness/test_globals.h"
#include "support/temp_folder.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// A click on a menu whose loop rests, through the X server as a quick hand
// makes it: the button's down and up together. The game's frame log
// (AQUAVEX_FRAME_LOG) tells what came after the click: the picture answers
// by the second frame, and no rest of the loop runs its length while the
// click waits.

namespace {

namespace fs = std::filesystem;
using e2e::DESKTOP_GAME;

constexpr auto kPatience = std::chrono::minutes(1);
// The title's Options button and the options window's close button, on a
// full-screen 1024 x 768 picture.
constexpr int kOptions[] = {412, 429}, kOptionsClose[] = {612, 598};
constexpr int kClicks = 4;

struct LOGGED {
  double at_ms;
  std::string what;  // new, same (frames); woken, waited (rests)
};

std::vector<LOGGED> read_log(const fs::path& file) {
  std::vector<LOGGED> lines;
  std::ifstream in(file);
  LOGGED line{};
  double took = 0;
  while (in >> line.at_ms >> took >> line.what) lines.push_back(line);
  return lines;
}

bool is_frame(const LOGGED& line) { return line.what == "new" || line.what == "same"; }

// The loop rests: more than 30 frames have shown the same picture since it
// last changed or an input woke it, and it has rested since.
bool at_rest(const std::vector<LOGGED>& log) {
  int same = 0;
  bool rested = false;
  for (auto line = log.rbegin(); line != log.rend(); ++line) {
    if (line->what == "new" || line->what == "woken") break;
    same += line->what == "same" ? 1 : 0;
    rested = rested || line->what == "waited";
  }
  return rested && same > 30;
}

double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The lines logged after the moment, up to the first frame that changed
// the picture; empty while none has.
std::vector<LOGGED> answer_after(const fs::path& log, double from_ms) {
  std::vector<LOGGED> after;
  for (const LOGGED& line : read_log(log)) {
    if (line.at_ms <= from_ms) continue;
    after.push_back(line);
    if (line.what == "new") return after;
  }
  return {};
}

std::string said(const std::vector<LOGGED>& lines) {
  std::ostringstream out;
  for (const LOGGED& line : lines) out << " " << line.what;
  return out.str();
}

}  // namespace

TEST(rest_click_input_e2e, AClickOnAMenuAtRestIsAnsweredByTheSecondFrame) {
  XSetErrorHandler(&e2e::ignore_x_error);
  test_support::TempFolder logs("aquavex-rest-click");
  const fs::path log = logs.path() / "frames.txt";
  test_support::TEST_GLOBALS globals;
  globals.env("AQUAVEX_FRAME_LOG", log.c_str());
  DESKTOP_GAME game(1024, 768, e2e::MANAGER::none, "aquavex-rest-click-user",
                    [](const fs::path& folder) { e2e::write_ada(folder, true, 1); });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  const e2e::AREA client = e2e::client_area(display, game.window());
  ASSERT_TRUE(e2e::open_options(display, game.window(), kPatience)) << game.said();
  ASSERT_TRUE(e2e::click_until(
      display, kOptionsClose[0], kOptionsClose[1], kOptions[0], kOptions[1],
      [&](const e2e::RGB&) { return e2e::options_gone(e2e::SCREEN_SHOT(display), client); }))
      << game.said();

  for (int click = 1; click <= kClicks; ++click) {
    SCOPED_TRACE("click " + std::to_string(click));
    e2e::hand_move(display, kOptions[0], kOptions[1]);
    ASSERT_TRUE(e2e::wait_until([&] { return at_rest(read_log(log)); }, kPatience))
        << "the title never came to rest";
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Counted from when the server has passed both on: a rest that ran out
    // just before they reached the game did not keep them waiting.
    XSync(display, False);
    const double clicked_ms = now_ms();
    std::vector<LOGGED> answer;
    ASSERT_TRUE(e2e::wait_until([&] { return !(answer = answer_after(log, clicked_ms)).empty(); },
                                kPatience))
        << "the picture never changed after the click";
    int frames = 0;
    bool waited = false;
    for (const LOGGED& line : answer) {
      frames += is_frame(line) ? 1 : 0;
      waited = waited || line.what == "waited";
    }
    EXPECT_LE(frames, 2) << "after the click:" << said(answer);
    EXPECT_FALSE(waited) << "a rest ran its length while the click waited:" << said(answer);
    ASSERT_TRUE(e2e::wait_until(
        [&] { return e2e::options_shown(e2e::SCREEN_SHOT(display), client); }, kPatience))
        << "the click did not open the options";
    ASSERT_TRUE(e2e::click_until(
        display, kOptionsClose[0], kOptionsClose[1], kOptions[0], kOptions[1],
        [&](const e2e::RGB&) { return e2e::options_gone(e2e::SCREEN_SHOT(display), client); }))
        << game.said();
  }

  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}
