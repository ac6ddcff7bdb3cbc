#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "desktop_game.h"
#include "desktop_picture.h"
#include "own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The completion bonus after the board has scrolled, through the X server
// as a hand does it: on a desktop of 1024 x 768 with openbox, the game full
// screen, where the logical picture and the desktop are the same pixels.

namespace {

namespace fs = std::filesystem;
using e2e::DESKTOP_GAME;
using e2e::hand_click;
using e2e::RGB;
using e2e::SCREEN_SHOT;
using namespace std::chrono_literals;

// Where level 1 stands at 1024 once its intro has ended.
constexpr int kSkipTutorial[] = {697, 581};
constexpr int kFirstSlot[] = {173, 711};
constexpr int kCompletionButton[] = {978, 722};
// Above the start: the cell the first straight goes on.
constexpr int kAboveStart[] = {512, 385};
// The bonus count on the completion button.
constexpr e2e::AREA kCount = {988, 733, 26, 27};

int saved_completion_bonuses(const fs::path& file) {
  pugi::xml_document players;
  if (!players.load_file(file.c_str())) return -1;
  return players.child("Players")
      .find_child_by_attribute("name", "Ada")
      .attribute("completionBonuses")
      .as_int(-1);
}

// The cell of 50 pixels centred on (x, y) shows a grey piece in completion
// mode that it did not show before: most of its pixels change. The glow of
// an open end alone changes a few.
bool marked(const SCREEN_SHOT& before, const SCREEN_SHOT& after, int x, int y) {
  return e2e::pixels_changed(before, after, e2e::AREA{x - 25, y - 25, 50, 50}) > 1000;
}

bool count_changed(const SCREEN_SHOT& before, const SCREEN_SHOT& after) {
  return e2e::pixels_changed(before, after, kCount) > 20;
}

// Level 1 without its tutorial: the first straight laid above the start
// scrolls the board, the completion bonus bridges the gap between it and
// the loose pipes beside, and the board scrolls on. Every gap the bonus
// then marks takes its piece, and the count falls once for each fill, on
// screen and in the players file. The one open end left would close the
// start's pipes: the game takes such a piece back, so it marks no gap there.
TEST(completion_input_e2e, EveryGapMarkedAfterAScrollIsFilled) {
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(
      1024, 768, e2e::MANAGER::openbox, "aquavex-completion",
      [](const fs::path& folder) { e2e::write_ada(folder, true, 0, "completionBonuses=\"3\""); });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::enter_level(display, 1024, 1)) << "level 1 did not start";

  // The tutorial's card shows once the intro has scrolled in.
  constexpr int kCardPaper[] = {420, 590};
  const auto card = [&] {
    return e2e::paper(SCREEN_SHOT(display).at(kCardPaper[0], kCardPaper[1]));
  };
  ASSERT_TRUE(e2e::wait_until(card, 2min)) << "no tutorial card";
  ASSERT_TRUE(e2e::click_until(display, kSkipTutorial[0], kSkipTutorial[1], kCardPaper[0],
                               kCardPaper[1], [](const RGB& c) { return !e2e::paper(c); }))
      << "the tutorial was not skipped";
  // The tutorial's straight travels to the belt's left end.
  std::this_thread::sleep_for(12s);
  hand_click(display, kFirstSlot[0], kFirstSlot[1]);
  std::this_thread::sleep_for(500ms);
  hand_click(display, kAboveStart[0], kAboveStart[1]);
  std::this_thread::sleep_for(3s);  // the board follows the open end up

  // The board stood 215 pixels lower: the gap between the straight and the
  // loose elbow on its left is marked. A click fills it.
  const int gap[] = {512, 550};
  const SCREEN_SHOT before_bridge(display);
  hand_click(display, kCompletionButton[0], kCompletionButton[1]);
  std::this_thread::sleep_for(2s);
  const SCREEN_SHOT offered(display);
  ASSERT_TRUE(marked(before_bridge, offered, gap[0], gap[1]))
      << "no gap marked between the straight and the loose pipes; the straight was not laid "
         "above the start or the board did not scroll";
  hand_click(display, gap[0], gap[1]);
  std::this_thread::sleep_for(3s);  // the board follows the open end up
  const SCREEN_SHOT bridged(display);
  EXPECT_TRUE(count_changed(before_bridge, bridged)) << "the count did not fall";
  int fills = 1;

  // The last open end of the joined pipes: a gap, if marked, fills too.
  const int end[] = {462, 550};
  hand_click(display, kCompletionButton[0], kCompletionButton[1]);
  std::this_thread::sleep_for(2s);
  const SCREEN_SHOT offered_again(display);
  if (marked(bridged, offered_again, end[0], end[1])) {
    hand_click(display, end[0], end[1]);
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(count_changed(offered_again, SCREEN_SHOT(display)))
        << "a click on the gap marked at the open end laid nothing";
    ++fills;
  }
  // The right button leaves completion mode; the game closed by its close
  // box saves the players as it ends.
  XTestFakeButtonEvent(display, 3, True, CurrentTime);
  XTestFakeButtonEvent(display, 3, False, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(500ms);
  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << "the game said:\n" << game.said();
  EXPECT_EQ(saved_completion_bonuses(game.folder() / "players.xml"), 3 - fills);
}

}  // namespace
