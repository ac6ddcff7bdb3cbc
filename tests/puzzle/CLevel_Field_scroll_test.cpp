#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/puzzle_fixture.h"

namespace {

using namespace game;
using puzzle_test::equipment;
using puzzle_test::level_xml;
using puzzle_test::pipe;

// A board of the given size whose start at (2, h - 1) opens up.
std::string sized(int w, int h, int scrolling, const std::string& extra = "") {
  return level_xml(w, h, scrolling,
                   equipment(0, h - 1, 13) + pipe(2, h - 1, 4, 0, 0, "isStarting=\"1\"") +
                       pipe(2, 0, 1, 270, 0, "isFinal=\"1\"") + extra);
}

struct LayoutCase {
  int w, h, scrolling, screen;
  float play_x, play_y, intro_x, intro_y;
};

class ScrollTest : public puzzle_test::PlayFixture {
 protected:
  // The case's board laid out on its screen, with the water dial's corner
  // (168 pixels wide and 128 high in both layouts) kept clear or not: its
  // ends, where it stands and what the display was told.
  void expect_layout(const LayoutCase& c, bool dial_corner) {
    globals.screen(c.screen);
    CLevel_Data level;
    const std::string xml = sized(c.w, c.h, c.scrolling);
    ASSERT_TRUE(level.load_bytes(1, xml.data(), xml.size())) << level.error();
    CLevel_Field board(nullptr, nullptr, &display);
    board.init(level.header(), 1);
    if (dial_corner) board.keep_corner_clear(168.0f, 128.0f);
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + " type " +
                             std::to_string(c.scrolling) + " at " + std::to_string(c.screen);
    EXPECT_EQ(board.play_x, c.play_x) << name;
    EXPECT_EQ(board.play_y, c.play_y) << name;
    EXPECT_EQ(board.intro_x, c.intro_x) << name;
    EXPECT_EQ(board.intro_y, c.intro_y) << name;
    EXPECT_EQ(board.origin_x, c.intro_x) << name;
    EXPECT_EQ(board.origin_y, c.intro_y) << name;
    EXPECT_EQ(board.target_y, c.play_y) << name;
    EXPECT_EQ(display.placed.y, c.intro_y) << name;
    EXPECT_EQ(display.placed.x, c.intro_x) << name;
    EXPECT_EQ(display.columns, c.w) << name;
    EXPECT_EQ(board.scroll_state, 1) << name;
  }
};

TEST_F(ScrollTest, LayoutPerScrollingType) {
  const LayoutCase cases[] = {
      {15, 12, 0, 1024, 137, 10, 137, 10},   {15, 40, 0, 1024, 137, -1390, 137, 0},
      {15, 40, 2, 1024, 137, 0, 137, -1390}, {15, 12, 2, 1024, 137, 0, 137, 0},
      {30, 13, 1, 1024, 0, 0, -476, 0},      {15, 13, 1, 1024, 0, 0, 0, 0},
      {30, 13, 3, 1024, -476, 0, 0, 0},      {15, 13, 3, 1024, 274, 0, 274, 0},
      {15, 40, 0, 1366, 308, -1390, 308, 0}, {30, 13, 1, 1366, 0, 0, -134, 0},
  };
  for (const LayoutCase& c : cases) expect_layout(c, false);
}

// At either end a vertical board stands against the screen's top, unless
// its start, final pipe or a box would lie under the water dial's corner
// there: then only as far below as clears them. A sideways one's right end
// stops at its left edge. Boards clear of it keep their places.
TEST_F(ScrollTest, TheBoardsEndsKeepTheDialsCornerClear) {
  const LayoutCase cases[] = {
      {15, 40, 0, 1024, 137, -1390, 137, 0}, {15, 40, 2, 1024, 137, 0, 137, -1390},
      {10, 40, 0, 1024, 262, -1390, 262, 0}, {15, 40, 0, 1366, 308, -1390, 308, 0},
      {30, 13, 1, 1024, 0, 0, -644, 0},      {30, 13, 3, 1024, -644, 0, 0, 0},
      {15, 13, 3, 1024, 106, 0, 106, 0},     {30, 13, 1, 1366, 0, 0, -302, 0},
  };
  for (const LayoutCase& c : cases) expect_layout(c, true);
  // The last column reaches under the dial: the end where the final pipe
  // (growing up) or the start (growing down) stands in it.
  struct MARKED {
    int scrolling, row;
    float top;
  };
  const MARKED marked[] = {
      {0, 0, 128.0f}, {0, 1, 78.0f}, {0, 3, 0.0f}, {2, 0, 128.0f}, {2, 2, 28.0f}};
  globals.screen(1024);
  for (const MARKED& m : marked) {
    const bool up = m.scrolling == 0;
    const KOR::KS_IVECTOR2 start{up ? 2 : 14, up ? 39 : m.row};
    ASSERT_TRUE(load(level_xml(15, 40, m.scrolling,
                               equipment(start.x - 2, start.y + (up ? 0 : 1), 13) +
                                   pipe(start.x, start.y, 4, 0, 0, "isStarting=\"1\"") +
                                   pipe(up ? 14 : 2, up ? m.row : 39, 1, 270, 0, "isFinal=\"1\""))))
        << data.error();
    field.keep_corner_clear(168.0f, 128.0f);
    EXPECT_EQ(up ? field.intro_y : field.play_y, m.top)
        << "type " << m.scrolling << ", row " << m.row;
  }
  // The follow stops at the far end kept clear, and a switch to the wide
  // layout, where the columns stand clear of the corner, lets it go.
  ASSERT_TRUE(load(level_xml(15, 40, 0,
                             equipment(0, 39, 13) + pipe(2, 39, 4, 0, 0, "isStarting=\"1\"") +
                                 pipe(14, 0, 1, 270, 0, "isFinal=\"1\""))));
  field.keep_corner_clear(168.0f, 128.0f);
  field.scroll_to_cell(2, 1);
  EXPECT_EQ(field.target_y, 128.0f);
  globals.screen(1366);
  field.shift_for_screen_width(KOR::layout_change_from(1024));
  EXPECT_EQ(field.intro_y, 0.0f);
}

TEST_F(ScrollTest, IntroScrollsToThePlayPositionAndSnaps) {
  ASSERT_TRUE(load(sized(15, 40, 0))) << data.error();
  field.set_intro_scroll_speed();
  EXPECT_EQ(field.intro_speed, 695.0f);
  int steps = 0;
  while (field.intro_scroll_step() != 0 && steps < 100) ++steps;
  EXPECT_EQ(steps + 1, 20);
  EXPECT_EQ(field.origin_y, field.play_y);
  EXPECT_EQ(display.placed.y, field.play_y);
}

TEST_F(ScrollTest, ShortBoardEndsItsIntroAtOnce) {
  ASSERT_TRUE(load(sized(15, 12, 0)));
  field.set_intro_scroll_speed();
  EXPECT_EQ(field.intro_scroll_step(), 0);
  EXPECT_EQ(field.origin_y, 10.0f);
}

TEST_F(ScrollTest, MissingIntroTimeDoesNotHang) {
  ASSERT_TRUE(load(sized(15, 40, 0)));
  CGame_Config::instance().set_document(nullptr);
  field.set_intro_scroll_speed();
  EXPECT_EQ(field.intro_scroll_step(), 0);
  EXPECT_EQ(field.origin_y, field.play_y);
}

TEST_F(ScrollTest, ScrollPassesTheTargetAndShiftsEffectsExactly) {
  ASSERT_TRUE(load(sized(15, 40, 0)));
  field.origin_y = -500.0f;
  field.target_y = -400.0f;
  int steps = 0;
  while (field.origin_y <= field.target_y && steps < 100) {
    field.scroll_step(SCROLL_DOWN, 175.0f);
    ++steps;
  }
  EXPECT_EQ(steps, 6);
  // What is drawn over the board moves to the target exactly, no further.
  EXPECT_EQ(owner.scrolled_y, 100.0f);
  EXPECT_EQ(owner.scrolled_x, 0.0f);
  EXPECT_EQ(owner.tutorial_ends, 0);  // no tutorial runs
  EXPECT_EQ(display.placed.y, field.origin_y);
}

TEST_F(ScrollTest, TheTutorialFollowsEveryStepAndHearsWhereAVerticalScrollEnds) {
  ASSERT_TRUE(load(sized(15, 40, 0)));
  owner.tutorial = true;
  field.origin_y = -500.0f;
  field.target_y = -400.0f;
  field.scroll_direction = SCROLL_DOWN;
  field.scroll_state = 2;
  for (int i = 0; i < 10 && field.scroll_state == 2; ++i) field.update(0);
  EXPECT_EQ(owner.tutorial_moved, 100.0f);
  EXPECT_EQ(owner.tutorial_ends, 1);
  // A sideways scroll ends without a word to the tutorial.
  field.target_x = field.origin_x - 30.0f;
  field.scroll_direction = SCROLL_LEFT;
  field.scroll_state = 2;
  for (int i = 0; i < 10 && field.scroll_state == 2; ++i) field.update(0);
  EXPECT_EQ(field.origin_x, field.target_x);
  EXPECT_EQ(owner.tutorial_ends, 1);
}

TEST_F(ScrollTest, FollowTargetsPerScrollingType) {
  // Type 0, long board at its play position: the start's open end at
  // (2, 38) has its centre at -1390 + 1925 = 535, so the board moves down 15.
  ASSERT_TRUE(load(sized(15, 40, 0)));
  field.origin_y = field.play_y;
  field.place_board();
  field.update_scroll_target();
  EXPECT_EQ(field.target_y, -1375.0f);
  EXPECT_EQ(field.scroll_direction, 2);
  EXPECT_EQ(field.scroll_state, 2);
}

TEST_F(ScrollTest, FollowTargetStopsAtTheFarEnd) {
  // The open end of a short board would bring the board down to y 25, past
  // its intro start at 10.
  ASSERT_TRUE(load(sized(15, 12, 0)));
  field.update_scroll_target();
  EXPECT_EQ(field.scroll_direction, 2);
  EXPECT_EQ(field.target_y, 10.0f);
}

// A board growing down stands with its top row at the screen's top when
// play begins: an end high on the screen, which the follow would bring
// down to y 150, leaves it there rather than open an empty band above it
// (seen at 1024 on level 33). An end lower down still moves it.
TEST_F(ScrollTest, AFollowOpensNoBandAboveABoardGrowingDown) {
  struct CASE {
    int row;
    float target;
  };
  for (const CASE c : {CASE{2, 0.0f}, CASE{0, 0.0f}, CASE{5, -125.0f}}) {
    ASSERT_TRUE(load(sized(15, 40, 2)));
    ASSERT_EQ(field.play_y, 0.0f);
    field.origin_y = field.play_y;
    field.place_board();
    field.scroll_to_cell(4, c.row);
    EXPECT_EQ(field.target_y, c.target) << "an end in row " << c.row;
  }
}

// Every follow ends its scroll: a target the far end clamps onto the
// board's place is passed on the first step, and a board beyond its far end
// (a horizontal board after a switch to the wide screen) scrolls back
// toward it instead of away.
TEST_F(ScrollTest, AFollowWhoseTargetIsClampedEnds) {
  struct CASE {
    const char* what;
    int w, h, scrolling, screen;
    float shift_x;  // the board moved this far from its intro start first
    int direction;
    bool stays;  // the target is where the board stands
  };
  const CASE cases[] = {
      {"short board growing up", 15, 12, 0, 1024, 0.0f, 2, true},
      {"short board growing down, open end high: past its play position", 15, 12, 2, 1024, 0.0f, 2,
       false},
      {"narrow board growing left", 15, 13, 3, 1024, 0.0f, 1, true},
      {"wide board growing left, at its far end", 30, 13, 3, 1024, 0.0f, 1, true},
      {"wide board growing left, beyond its far end", 30, 13, 3, 1024, 40.0f, 3, false},
      {"long board growing up, open end low", 15, 40, 0, 1024, 0.0f, 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    globals.screen(c.screen);
    ASSERT_TRUE(load(sized(c.w, c.h, c.scrolling))) << data.error();
    field.origin_x += c.shift_x;
    field.scroll_state = 0;
    const float x = field.origin_x;
    const float y = field.origin_y;
    field.update_scroll_target();
    EXPECT_EQ(field.scroll_state, 2);
    EXPECT_EQ(field.scroll_direction, c.direction);
    globals.step_time(0.1f);
    for (int frame = 0; frame < 200 && field.scroll_state == 2; ++frame) field.update(0);
    EXPECT_EQ(field.scroll_state, 0);
    if (c.stays) {
      EXPECT_EQ(field.origin_x, x);
      EXPECT_EQ(field.origin_y, y);
    } else if (c.scrolling == SCROLL_UP || c.scrolling == SCROLL_DOWN) {
      EXPECT_EQ(field.origin_y, field.target_y);
    } else {
      EXPECT_EQ(field.origin_x, field.target_x);
    }
  }
}

TEST_F(ScrollTest, FollowTargetForAHorizontalBoard) {
  // Type 1, 30 x 13 at its intro start: both open ends lie in column 2; the
  // lower key, (2, 1), is taken. It lies left of 20 % of the width, so the
  // board moves right.
  ASSERT_TRUE(load(sized(30, 13, 1)));
  field.update_scroll_target();
  EXPECT_EQ(field.scroll_direction, 1);
  EXPECT_EQ(field.target_x, field.origin_x - (field.cell_center(2, 1).x - 0.2f * 1024.0f));
}

TEST_F(ScrollTest, EndScrollHeadsForThePlayPosition) {
  ASSERT_TRUE(load(sized(15, 40, 2)));
  field.start_end_scroll();
  EXPECT_EQ(field.target_y, field.play_y);
  EXPECT_EQ(field.scroll_direction, 2);
  EXPECT_EQ(field.scroll_state, 2);
}

TEST_F(ScrollTest, EmptyOpenConnectionListLeavesTheScrollAlone) {
  const std::string closed =
      level_xml(5, 5, 0,
                equipment(0, 4, 13) + pipe(2, 4, 1, 0, 0, "isStarting=\"1\"") +
                    pipe(4, 0, 1, 0, 0, "isFinal=\"1\""));
  ASSERT_TRUE(load(closed)) << data.error();
  ASSERT_EQ(field.open_connection_count(), 1);  // the final's end opens left into (3, 0)
  field.clear_cell(4, 0, false);
  ASSERT_EQ(field.open_connection_count(), 0);
  field.scroll_state = 0;
  field.update_scroll_target();
  EXPECT_EQ(field.scroll_state, 0);
}

// A pipe into a water wheel leaves the start's pipes no open end but the
// wheel's free sides, which are no open connections: the board stays by the
// wheel, where the player builds on, instead of running to the final
// pipe's end at the top. The piece beyond the wheel is followed again.
TEST_F(ScrollTest, TheBoardStaysByAWheelThePipesEndIn) {
  ASSERT_TRUE(load(sized(15, 40, 0, equipment(2, 37, 15)))) << data.error();
  field.origin_y = field.play_y;
  field.place_board();
  field.scroll_state = 0;
  ASSERT_TRUE(place(5, 90, 2, 38));
  ASSERT_EQ(field.open_connection_count(), 1);  // the final pipe's
  EXPECT_EQ(field.scroll_state, 0);
  EXPECT_EQ(field.origin_y, field.play_y);
  ASSERT_TRUE(place(5, 90, 2, 35));
  EXPECT_EQ(field.scroll_state, 2);
  EXPECT_EQ(field.target_y, field.play_y + 700.0f - field.cell_center(2, 34).y - 150.0f);
}

TEST_F(ScrollTest, ScreenWidthSwitch) {
  globals.screen(1366);
  ASSERT_TRUE(load(sized(15, 40, 0)));
  field.target_x = field.origin_x;
  const float x = field.origin_x;
  globals.screen(1024);
  field.shift_for_screen_width(KOR::layout_change_from(1366));
  EXPECT_EQ(field.origin_x, x - 171.0f);
  EXPECT_EQ(field.play_x, x - 171.0f);
  EXPECT_EQ(field.intro_x, x - 171.0f);
  EXPECT_EQ(field.target_x, x - 171.0f);
  EXPECT_EQ(display.placed.x, x - 171.0f);
  EXPECT_EQ(field.screen_width, 1024);
}

TEST_F(ScrollTest, HorizontalBoardKeepsItsPlaceOnAWidthSwitch) {
  globals.screen(1366);
  ASSERT_TRUE(load(sized(30, 13, 1)));
  const float x = field.origin_x;
  globals.screen(1024);
  field.shift_for_screen_width(KOR::layout_change_from(1366));
  EXPECT_EQ(field.origin_x, x);
  EXPECT_EQ(field.intro_x, 1024.0f - 1500.0f);
  EXPECT_EQ(field.play_x, 0.0f);
}

TEST_F(ScrollTest, PointsToCells) {
  ASSERT_TRUE(load(sized(15, 12, 0)));
  const int left = int(field.origin_x);
  const int top = int(field.origin_y);
  EXPECT_EQ(field.cell_at_point(left - 49, top + 10).x, 0.0f);
  EXPECT_EQ(field.cell_at_point(left - 50, top + 10).x, -1.0f);
  EXPECT_EQ(field.cell_at_point(left + 120, top + 260).x, 2.0f);
  EXPECT_EQ(field.cell_at_point(left + 120, top + 260).y, 5.0f);
  EXPECT_EQ(field.offset_in_cell(float(left + 120), float(top - 10)).y, -10.0f);
  EXPECT_EQ(field.cell_center(2, 3).x, field.origin_x + 125.0f);
  EXPECT_FALSE(field.final_below_top());  // its centre is at y 35
}

TEST_F(ScrollTest, WaterBoundaryCells) {
  ASSERT_TRUE(load(sized(15, 40, 0)));
  field.origin_y = -990.0f;
  EXPECT_EQ(field.water_boundary_cell().y, 36);  // (818 + 990) / 50
  EXPECT_EQ(field.water_boundary_cell().x, -1);
}

}  // namespace
