#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/own_desktop.h"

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
constexpr int kFirstSlot[] = {e2e::kBeltFirstSlotX, e2e::kBeltY};
constexpr int kCompletionButton[] = {978, 722};
constexpr e2e::AREA kCompletionButtonBox = {948, 692, 64, 64};
// Above the start: the cell the first straight goes on.
constexpr int kAboveStart[] = {512, 385};
// The bonus count on the completion button.
constexpr e2e::AREA kCount = {988, 733, 26, 27};
constexpr e2e::AREA kWaterClock = e2e::water_dial(1024);
// Bushes at the board's left edge: they move only with the board.
constexpr e2e::AREA kLeftEdge = {0, 100, 140, 480};

e2e::AREA cell_at(const int (&centre)[2]) {
  return e2e::AREA{centre[0] - 25, centre[1] - 25, 50, 50};
}

int saved_completion_bonuses(const fs::path& file) {
  pugi::xml_document players;
  if (!players.load_file(file.c_str())) return -1;
  return players.child("Players")
      .find_child_by_attribute("name", "Ada")
      .attribute("completionBonuses")
      .as_int(-1);
}

// The cell centred on the point shows a grey piece in completion mode that
// it did not show before: most of its pixels change. The glow of an open
// end alone changes a few.
bool marked(const SCREEN_SHOT& before, const SCREEN_SHOT& after, const int (&centre)[2]) {
  return e2e::pixels_changed(before, after, cell_at(centre)) > 1000;
}

bool count_changed(const SCREEN_SHOT& before, const SCREEN_SHOT& after) {
  return e2e::pixels_changed(before, after, kCount) > 20;
}

// The board once it has scrolled after `before` and come to rest.
std::unique_ptr<SCREEN_SHOT> scrolled(Display* display, const SCREEN_SHOT& before) {
  const auto moved = e2e::look_until(display, [&](const SCREEN_SHOT& s) {
    return e2e::pixels_changed(before, s, kLeftEdge) > 2000;
  });
  return moved == nullptr ? nullptr : e2e::settled(display, kLeftEdge, kWaterClock);
}

// Level 1 without its tutorial: the first straight laid above the start
// scrolls the board, the completion bonus bridges the gap between it and
// the loose pipes beside, and the board scrolls on. Every gap the bonus
// then marks takes its piece, and the count falls once for each fill, on
// screen and in the players file. The bridged pipes reach the fan box,
// whose free sides go on, so the last open end may be closed: the button
// marks it, and a click there fills it (a fault once marked a gap whose
// piece the game then took back).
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
  // The tutorial's straight travels to the belt's left end and stops.
  ASSERT_NE(e2e::look_until(
                display, [](const SCREEN_SHOT& s) { return e2e::piece_on_belt(s, kFirstSlot[0]); }),
            nullptr)
      << "no piece came to the belt's left end";
  ASSERT_NE(
      e2e::settled(display, e2e::AREA{kFirstSlot[0] - 20, kFirstSlot[1] - 20, 40, 40}, kWaterClock),
      nullptr)
      << "the piece at the belt's left end never stopped";
  const SCREEN_SHOT empty_handed(display);
  hand_click(display, kFirstSlot[0], kFirstSlot[1]);
  XTestFakeMotionEvent(display, -1, kAboveStart[0], kAboveStart[1], CurrentTime);
  XFlush(display);
  ASSERT_NE(e2e::look_until(display,
                            [&](const SCREEN_SHOT& s) {
                              return e2e::pixels_changed(empty_handed, s, cell_at(kAboveStart)) >
                                     500;
                            }),
            nullptr)
      << "the hand shows no piece taken from the belt above the start";
  const SCREEN_SHOT before_lay(display);
  hand_click(display, kAboveStart[0], kAboveStart[1]);
  const auto laid = scrolled(display, before_lay);
  ASSERT_NE(laid, nullptr) << "the board did not follow the straight laid above the start";

  // The board stood 215 pixels lower: the gap between the straight and the
  // loose elbow on its left is marked. A click fills it, the count falls
  // and the board follows the open end up.
  const int gap[] = {512, 550};
  ASSERT_TRUE(
      e2e::button_click(display, kCompletionButton[0], kCompletionButton[1], kCompletionButtonBox))
      << "the completion button never showed the pointer over it or its press";
  const auto offered = e2e::look_until(
      display, [&](const SCREEN_SHOT& s) { return marked(*laid, s, gap); }, 30s);
  ASSERT_NE(offered, nullptr)
      << "no gap marked between the straight and the loose pipes; the straight was not laid "
         "above the start or the board did not scroll";
  hand_click(display, gap[0], gap[1]);
  EXPECT_NE(e2e::look_until(
                display, [&](const SCREEN_SHOT& s) { return count_changed(*laid, s); }, 30s),
            nullptr)
      << "the count did not fall";
  const auto bridged = scrolled(display, *offered);
  ASSERT_NE(bridged, nullptr) << "the board did not follow the bridged pipes' open end";

  // The open end left is marked too, and its fill is kept: the count falls
  // again. The water clock's hand moving on shows the frames after the
  // press.
  const int end[] = {462, 550};
  ASSERT_TRUE(
      e2e::button_click(display, kCompletionButton[0], kCompletionButton[1], kCompletionButtonBox))
      << "the completion button never showed the pointer over it or its press";
  ASSERT_TRUE(e2e::frames_drawn(display, kWaterClock, 3)) << "the water clock stood still";
  const auto end_offered = e2e::look_until(
      display, [&](const SCREEN_SHOT& s) { return marked(*bridged, s, end); }, 30s);
  ASSERT_NE(end_offered, nullptr) << "the open end left beside the fan box's pipes is not marked";
  hand_click(display, end[0], end[1]);
  EXPECT_NE(e2e::look_until(
                display, [&](const SCREEN_SHOT& s) { return count_changed(*end_offered, s); }, 30s),
            nullptr)
      << "the marked end was clicked and the count did not fall: its piece was taken back";

  // The game closed by its close box saves the players as it ends.
  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << "the game said:\n" << game.said();
  EXPECT_EQ(saved_completion_bonuses(game.folder() / "players.xml"), 1);
}

}  // namespace
