#include "level/CLevel_Hand.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "scene_fixture.h"

namespace {

using level_test::SceneFixture;

class HandOverTakenCells : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    use_game_pieces();
    start(3);
  }

  // How much of what lies under the point still shows once the hand has
  // drawn its piece, shadow and arrows: the share no quad of the hand's
  // draws over the point takes away.
  float shows_through(KOR::KS_VECTOR2 at) {
    render.begin_frame();
    gpu->draws.clear();
    scene->hand().draw_piece();
    render.flush();
    float through = 1.0f;
    for (const auto& draw : gpu->draws) {
      for (size_t q = 0; q + 4 <= draw.positions.size() && q < draw.colors.size(); q += 4) {
        if (covers(&draw.positions[q], at)) through *= 1.0f - float(draw.colors[q] >> 24) / 255.0f;
      }
    }
    return through;
  }

  // Whether the quad with these corners, in order round it, covers the
  // point.
  static bool covers(const std::array<float, 3>* corner, KOR::KS_VECTOR2 at) {
    int positive = 0;
    int negative = 0;
    for (size_t k = 0; k < 4; ++k) {
      const std::array<float, 3>& a = corner[k];
      const std::array<float, 3>& b = corner[(k + 1) % 4];
      const float cross = (b[0] - a[0]) * (at.y - a[1]) - (b[1] - a[1]) * (at.x - a[0]);
      if (cross > 0.0f) ++positive;
      if (cross < 0.0f) ++negative;
    }
    return positive == 0 || negative == 0;
  }

  void lay(int x, int y, int type, int angle) {
    game::CLevel_Cell& c = *scene->level->header()->cell_at(x, y);
    c.contentType = game::CONTENT_PIPE;
    c.pipeType = type;
    c.pipeAngle = angle;
    scene->field->rebuild_open_connections();
  }
};

// A player took an end cap under the red piece for grass; others lost the
// final pipe and a laid bend under a two-cell piece whose free cell refused
// it for another cause, and the start pipe under a piece the tutorial held
// back. Wherever the piece in the hand stands on a cell something lies on,
// whatever the refusal, what lies there shows through more than half, and
// the piece still shows red over it; over grass it stays nearly opaque.
TEST_F(HandOverTakenCells, WhatLiesOnACellShowsThroughThePieceInTheHand) {
  lay(2, 4, 4, 0);
  struct CASE {
    const char* where;
    int type, angle;
    int x, y;     // the cell pointed at
    float dx;     // from its middle, picking the neighbour a two-cell piece takes
    int taken_x;  // a cell the piece covers that something lies on; -1 for none
    int taken_y;
    bool tutorial;  // the tutorial allows no cell
  };
  const CASE cases[] = {
      {"a straight on the obstacle", 5, 90, 3, 3, 0.0f, 3, 3, false},
      {"an end piece on the final pipe", 1, 0, 2, 0, 0.0f, 2, 0, false},
      {"a two-cell piece on a free cell and the final pipe", 6, 0, 1, 0, 0.0f, 2, 0, false},
      {"a two-cell piece on a free cell and a laid bend", 6, 0, 3, 4, -10.0f, 2, 4, false},
      {"a straight joining nothing on grass", 5, 0, 0, 2, 0.0f, -1, -1, false},
      {"a straight the tutorial holds back on the start pipe", 5, 0, 2, 5, 0.0f, 2, 5, true},
  };
  for (const CASE& c : cases) {
    if (c.tutorial) {
      game_globals.tutorial(true);
      scene->tutorial = std::make_unique<game::CLevel_Tutorial>(*scene);
      scene->tutorial->step = 8;
    }
    hold(c.type, c.angle);
    const KOR::KS_VECTOR2 cell = scene->field->cell_center(c.x, c.y);
    point_at(cell.x + c.dx, cell.y);
    scene->mouse_move();
    ASSERT_TRUE(scene->hand().aims_at_cells()) << c.where;
    EXPECT_TRUE(scene->held_piece->shows_refused()) << c.where;
    EXPECT_GE(scene->held_piece->color() >> 24, 0x40u) << c.where << ": the piece still reads";
    if (c.taken_x < 0) {
      EXPECT_LT(shows_through(scene->held_piece->position()), 0.2f) << c.where;
      continue;
    }
    EXPECT_GT(shows_through(scene->field->cell_center(c.taken_x, c.taken_y)), 0.5f) << c.where;
  }
}

}  // namespace
