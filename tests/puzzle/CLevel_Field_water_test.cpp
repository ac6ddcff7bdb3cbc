/*
 * Checks how water runs through a loaded board once `start_water` has seeded it. `start_water`
 * lists the water nodes and sets the start's inflow side, and each `advance_water` pass raises the
 * fill of the cells that are fed. Placing a piece after the water began rebuilds the list, and a
 * level counts as finished only once the owner reports a win. Each test loads a level into the
 * play fixture and then drives the field directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/puzzle_fixture.h"

namespace {

using namespace game;
using puzzle_test::equipment;
using puzzle_test::fixture_text;
using puzzle_test::level_xml;
using puzzle_test::pipe;

class WaterTest : public puzzle_test::PlayFixture {};

// A lone end piece fed from the left rises by 50, then stops at its cap of 52. The third pass
// leaves the level unfinished because `owner.won` is still false, and it finishes on the first
// pass after the win.
TEST_F(WaterTest, LoneStartFillsAndEndsOnlyInTheSuccessState) {
  ASSERT_TRUE(load(level_xml(5, 5, 0,
                             equipment(0, 4, 13) + pipe(2, 4, 1, 0, 0, "isStarting=\"1\"") +
                                 pipe(4, 0, 1, 0, 0, "isFinal=\"1\""))))
      << data.error();
  field.start_water();
  EXPECT_TRUE(field.water_started);
  EXPECT_TRUE(display.water);
  ASSERT_EQ(field.water_node_count(), 1);
  EXPECT_EQ(cell(2, 4).waterInflowSide, SIDE_LEFT);
  field.advance_water();
  EXPECT_EQ(cell(2, 4).waterFill, 50.0f);
  field.advance_water();
  EXPECT_EQ(cell(2, 4).waterFill, 52.0f);  // an end piece holds 52
  field.advance_water();
  EXPECT_FALSE(field.finished);  // still in play: the level goes on
  owner.won = true;
  field.advance_water();
  EXPECT_TRUE(field.finished);
  EXPECT_EQ(field.scroll_state, 1);  // no end scroll on an ordinary level
}

// Two nodes, the start at (2, 5) and a straight at (2, 4) above it. The straight shows no inflow
// side (-1) and no fill (-1) until the start below it is full.
TEST_F(WaterTest, FullCellPassesWaterOnInTheSamePass) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  ASSERT_TRUE(place(5, 90, 2, 4));
  field.start_water();
  ASSERT_EQ(field.water_node_count(), 2);
  field.advance_water();
  EXPECT_EQ(cell(2, 5).waterFill, 50.0f);
  EXPECT_EQ(cell(2, 4).waterInflowSide, -1);
  EXPECT_EQ(cell(2, 4).waterFill, -1.0f);
  // This pass fills the start to 100 and, within the same pass, feeds the straight from below,
  // which reaches 50.
  field.advance_water();
  EXPECT_EQ(cell(2, 5).waterFill, 100.0f);
  EXPECT_EQ(cell(2, 4).waterInflowSide, SIDE_DOWN);
  EXPECT_EQ(cell(2, 4).waterFill, 50.0f);
}

// The start at (2, 4) stands between equipment on its left and equipment on its right, and its
// inflow side comes out as `SIDE_LEFT`.
TEST_F(WaterTest, LaterEquipmentSideFeedsTheStart) {
  ASSERT_TRUE(load(level_xml(6, 5, 0,
                             equipment(0, 4, 13) + equipment(3, 4, 14) +
                                 pipe(2, 4, 4, 0, 0, "isStarting=\"1\"") +
                                 pipe(4, 0, 1, 0, 0, "isFinal=\"1\""))))
      << data.error();
  field.start_water();
  EXPECT_EQ(cell(2, 4).waterInflowSide, SIDE_LEFT);
}

// The start's first part is at (2, 4), its second at (3, 4), and equipment stands at (4, 4). The
// water enters the second part from the right, and the first part takes its inflow from the right
// only once the second part is full.
TEST_F(WaterTest, TwoCellStartIsFedThroughItsOtherPart) {
  ASSERT_TRUE(load(level_xml(6, 5, 0,
                             pipe(2, 4, 6, 0, 0, "isStarting=\"1\"") + pipe(3, 4, 6, 0, 1) +
                                 equipment(4, 4, 14) + pipe(2, 0, 1, 270, 0, "isFinal=\"1\""))))
      << data.error();
  field.start_water();
  ASSERT_EQ(field.water_node_count(), 2);
  EXPECT_EQ(cell(2, 4).waterInflowSide, -1);
  EXPECT_EQ(cell(3, 4).waterInflowSide, SIDE_RIGHT);
  field.advance_water();
  field.advance_water();
  EXPECT_EQ(cell(3, 4).waterFill, 100.0f);
  EXPECT_EQ(cell(2, 4).waterInflowSide, SIDE_RIGHT);
}

// With the boundary row at 36, the start and both straights lie beyond it and all reach 100 in a
// single pass.
TEST_F(WaterTest, CellsBeyondTheScreenEdgeFillAtOnce) {
  const std::string xml = level_xml(
      15, 40, 0,
      equipment(0, 39, 13) + pipe(2, 39, 4, 0, 0, "isStarting=\"1\"") + pipe(2, 38, 5, 90) +
          pipe(2, 37, 5, 90) + pipe(2, 0, 1, 270, 0, "isFinal=\"1\""));
  ASSERT_TRUE(load(xml)) << data.error();
  field.origin_y = -990.0f;  // rows below 36 lie under the screen
  field.start_water();
  EXPECT_EQ(field.water_boundary.y, 36);
  field.advance_water();
  EXPECT_EQ(cell(2, 39).waterFill, 100.0f);
  EXPECT_EQ(cell(2, 38).waterFill, 100.0f);
  EXPECT_EQ(cell(2, 37).waterFill, 100.0f);
}

// The water was already running over the start alone. The placed straight makes the list two nodes
// long, the start keeps its fill of 100, and the next pass brings the new cell to 50.
TEST_F(WaterTest, KeptDropRestartsTheWaterOverTheLargerNetwork) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  field.start_water();  // the countdown ran out
  field.advance_water();
  field.advance_water();
  ASSERT_EQ(cell(2, 5).waterFill, 100.0f);
  ASSERT_TRUE(place(5, 90, 2, 4));
  EXPECT_EQ(field.water_node_count(), 2);
  EXPECT_EQ(cell(2, 5).waterFill, 100.0f);  // fills survive the restart
  field.advance_water();
  EXPECT_EQ(cell(2, 4).waterFill, 50.0f);
}

// With `level_number` 10 and a won run, finishing starts a downward scroll to y 80 + 768, even
// though the last follow scroll went up.
TEST_F(WaterTest, FifthLevelScrollsDownToThePackPicture) {
  level_number = 10;
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  // Straights placed from row 4 up to row 1, all in column 2.
  for (const auto& [x, y] : {std::pair{2, 4}, {2, 3}, {2, 2}, {2, 1}}) {
    ASSERT_TRUE(place(5, 90, x, y));
  }
  field.scroll_direction = 0;  // the last follow scroll went up
  owner.won = true;
  field.start_water();
  run_water(100);
  ASSERT_TRUE(field.finished);
  EXPECT_EQ(field.target_y, 80.0f + 768.0f);
  EXPECT_EQ(field.scroll_state, 2);
  EXPECT_EQ(field.scroll_direction, SIDE_DOWN);
}

}  // namespace
