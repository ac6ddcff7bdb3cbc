/*
 * Tests that KC_FRAME_ANIMATION plays its cells in the order its forward, loop and ping-pong flags
 * give, cuts cells out of a texture grid, and takes its values from a text form. Each test builds
 * an animation on a NullRender texture, with the fixture's time step at 0.5 s. Playing order is
 * read through `shown`, which only notes a cell when an update reports a change.
 */
#include "PRIMITIVES/KC_FRAME_ANIMATION.h"

#include <gtest/gtest.h>

#include <vector>

#include "SERVICE/engine_globals.h"
#include "foundation/KS_VERTEX.h"
#include "harness/null_render.h"
#include "harness/test_globals.h"

namespace KOR {
namespace {

using primitives_test::NullRender;

class FrameAnimation : public ::testing::Test {
 protected:
  // Every update in these tests sees the same 0.5 s step, so the number of cells passed depends
  // only on the number of updates.
  void SetUp() override { globals.step_time(0.5f); }

  // The cells shown by `updates` updates at 4 cells per second and 0.5 s
  // per frame: one cell each.
  static std::vector<int> shown(KC_FRAME_ANIMATION& a, int updates) {
    std::vector<int> cells;
    for (int i = 0; i < updates; ++i) {
      const int before = a.current;
      // The cell is read before the update, so the list holds the cells left behind, starting with
      // the first one; an update that returns anything but 1 adds nothing.
      if (a.update() == 1) cells.push_back(before);
    }
    return cells;
  }

  test_support::TEST_GLOBALS globals;
  NullRender r;
};

TEST_F(FrameAnimation, PlayingOrderFollowsTheFlags) {
  struct Row {
    int columns, count;
    bool forward, loop, ping_pong;
    std::vector<int> cells;
    bool playing_after;
  };
  // Ping-pong turns at each end without showing the end cell twice (0..3, then 2, 1, 0). The two
  // runs without looping stop with playing false after four and after seven cells.
  const Row rows[] = {
      {4, 8, true, true, false, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1}, true},
      {4, 4, true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}, true},
      {4, 4, false, true, false, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2}, true},
      {4, 4, true, false, false, {0, 1, 2, 3}, false},
      {4, 4, false, false, true, {3, 2, 1, 0, 1, 2, 3}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.forward << row.loop << row.ping_pong);
    KC_FRAME_ANIMATION a(r.texture(128, 64), nullptr, row.columns, 2, row.count, 4.0f, row.forward,
                         row.loop, row.ping_pong, false);
    EXPECT_EQ(a.update(), 0);  // not playing yet
    a.play();
    EXPECT_EQ(shown(a, 10), row.cells);
    EXPECT_EQ(a.playing, row.playing_after);
  }
}

TEST_F(FrameAnimation, CellsAndTheirSize) {
  KC_FRAME_ANIMATION a(r.texture(128, 64), nullptr, 4, 2, 8, 4.0f, true, true, false, false);
  // A 128 x 64 texture in a 4 x 2 grid gives 32 x 32 cells.
  EXPECT_EQ(a.width(), 32.0f);
  EXPECT_EQ(a.height(), 32.0f);
  // Cell 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so u runs from 0.25 to 0.5 and v from 0.5 to
  // 1.0.
  a.set_frame(5);
  EXPECT_EQ(a.vertices[0].u, 0.25f);
  EXPECT_EQ(a.vertices[1].u, 0.5f);
  EXPECT_EQ(a.vertices[0].v, 0.5f);
  EXPECT_EQ(a.vertices[2].v, 1.0f);
  // Mirroring swaps the u values of the left and right corners of the same cell.
  a.set_flags(a.flags | KC_FRAME_ANIMATION::kMirror);
  a.set_frame(5);
  EXPECT_EQ(a.vertices[0].u, 0.5f);
  EXPECT_EQ(a.vertices[1].u, 0.25f);
  // A second grid is cut from the region again, not from the cell.
  a.set_grid(2, 2);
  EXPECT_EQ(a.width(), 64.0f);
  // A zero column count is ignored, and the columns from the previous grid stay.
  a.set_grid(0, 2);
  EXPECT_EQ(a.columns, 2);
}

TEST_F(FrameAnimation, TextFormSetsTheValuesWithoutAReset) {
  KC_FRAME_ANIMATION a(r.texture(64, 64), nullptr, 1, 1, 1, 1.0f, true, false, false, false);
  a.current = 0;
  // The first four numbers become flags, here kPingPong, kLoop and kMirror, followed by columns,
  // rows, count and speed.
  a.parse("0 1 1 1 4 2 6 12.5");
  EXPECT_EQ(a.flags, unsigned(KC_FRAME_ANIMATION::kPingPong | KC_FRAME_ANIMATION::kLoop |
                              KC_FRAME_ANIMATION::kMirror));
  EXPECT_EQ(a.columns, 4);
  EXPECT_EQ(a.rows, 2);
  EXPECT_EQ(a.count, 6);
  EXPECT_EQ(a.speed, 12.5f);
  // Parsing leaves the current cell where it was.
  EXPECT_EQ(a.current, 0);
  // A shorter string changes only the values it holds, so count keeps the 6 from before.
  a.parse("1 0 0");
  EXPECT_EQ(a.count, 6);
}

}  // namespace
}  // namespace KOR
