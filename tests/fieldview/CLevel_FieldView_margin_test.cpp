// Where the board ends: the game's own levels whose board is narrower or
// shorter than the screen, drawn where the opening starts and where play
// begins. Players found floor past the last column and pieces refused there
// with "Would leave the board".

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VERTEX.h"
#include "harness/paths.h"
#include "puzzle/CLevel_Data.h"
#include "support/field_graphics_fixture.h"

namespace {

using namespace game;

std::string level_text(int n) {
  std::ifstream in(test_support::source_path("content/Levels/level_" + std::to_string(n) + ".xml"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One quad as drawn: its screen rectangle, whether its picture is the floor
// tile's, and its colour.
struct Quad {
  KOR::KS_SCREEN_RECT area;
  bool floor;
  uint32_t color;
};

class BoardEdge : public puzzle_test::FieldGraphicsFixture {
 protected:
  // The board's own quads, every layer drawn as in a frame of its own.
  void draw_board(std::vector<Quad>& quads) {
    CLevel_FieldView& view = *drawing.view;
    view.compose_still_layers = false;
    const KOR::KC_QUAD* tile = view.tile_sprites[1].get();
    const float u0 = tile->vertices[0].u, v0 = tile->vertices[0].v;
    const float u1 = tile->vertices[2].u, v1 = tile->vertices[2].v;
    // The floor's picture: what the tile layer alone draws with.
    render.drawn();
    view.draw_tiles();
    render.render.flush();
    ASSERT_FALSE(render.gpu->draws.empty());
    const KOR::GPU_TEXTURE* floor_texture = render.gpu->draws.front().texture;
    render.gpu->draws.clear();
    view.draw(-1, -1);
    render.render.flush();
    for (const KOR::GPU_NULL::DRAW& d : render.gpu->draws) {
      for (size_t i = 0; i + 3 < d.positions.size(); i += 4) {
        Quad q{{1e9f, 1e9f, -1e9f, -1e9f}, d.texture == floor_texture, d.colors[i]};
        for (size_t k = i; k < i + 4; ++k) {
          q.area.left = std::min(q.area.left, d.positions[k][0]);
          q.area.right = std::max(q.area.right, d.positions[k][0]);
          q.area.top = std::min(q.area.top, d.positions[k][1]);
          q.area.bottom = std::max(q.area.bottom, d.positions[k][1]);
          const float u = d.uvs[k][0], v = d.uvs[k][1];
          q.floor = q.floor && u >= u0 && u <= u1 && v >= v0 && v <= v1;
        }
        quads.push_back(q);
      }
    }
    render.gpu->draws.clear();
  }

  // Level n on a screen `width` wide, its board where the opening starts
  // or where play begins, drawn.
  void draw_level(int n, int width, bool intro, std::vector<Quad>& quads) {
    globals.screen(width);
    level_number = n;
    ASSERT_TRUE(load(level_text(n)));
    field.origin_x = intro ? field.intro_x : field.play_x;
    field.origin_y = intro ? field.intro_y : field.play_y;
    field.place_board();
    draw_board(quads);
  }

  // The last quad drawn over the point: what the player sees there.
  static const Quad* on_top(const std::vector<Quad>& quads, float x, float y) {
    for (auto q = quads.rbegin(); q != quads.rend(); ++q) {
      if (x > q->area.left && x < q->area.right && y > q->area.top && y < q->area.bottom) {
        return &*q;
      }
    }
    return nullptr;
  }
};

TEST_F(BoardEdge, NoFloorBeyondTheBoardAndTheMarginShowsWhereItEnds) {
  struct Case {
    int level;
    const char* what;
  };
  const Case cases[] = {{8, "narrow, grows up, wall bands"}, {22, "narrow, grows down"},
                        {27, "narrow, grows down"},          {33, "narrow, grows down"},
                        {44, "19 columns, grows down"},      {24, "17 columns, grows up"},
                        {16, "short, grows left"},           {7, "short, grows right"}};
  for (const int width : {1024, 1366}) {
    for (const Case& c : cases) {
      for (const bool intro : {true, false}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " (" + c.what + ") at " +
                     std::to_string(width) + (intro ? ", opening" : ", play"));
        std::vector<Quad> quads;
        draw_level(c.level, width, intro, quads);
        ASSERT_FALSE(HasFatalFailure());
        const KOR::KS_SCREEN_RECT board = drawing.view->board_area();

        // The floor covers every cell of the board and nothing beyond it.
        float floor_area = 0.0f;
        for (const Quad& q : quads) {
          if (!q.floor) continue;
          floor_area += (q.area.right - q.area.left) * (q.area.bottom - q.area.top);
          EXPECT_TRUE(q.area.left >= board.left - 0.01f && q.area.right <= board.right + 0.01f &&
                      q.area.top >= board.top - 0.01f && q.area.bottom <= board.bottom + 0.01f)
              << "a floor tile at (" << q.area.left << ", " << q.area.top << ")-(" << q.area.right
              << ", " << q.area.bottom << ")";
        }
        EXPECT_NEAR(floor_area, (board.right - board.left) * (board.bottom - board.top), 1.0f);

        // Beside the board, on the screen, the player sees no floor but the
        // margin or a wall standing on it.
        const float mid_x = (std::max(board.left, 0.0f) + std::min(board.right, float(width))) / 2;
        const float mid_y = (std::max(board.top, 0.0f) + std::min(board.bottom, 768.0f)) / 2;
        const KOR::KS_VECTOR2 beside[] = {{board.left - 10.0f, mid_y},
                                          {board.right + 10.0f, mid_y},
                                          {mid_x, board.top - 10.0f},
                                          {mid_x, board.bottom + 10.0f},
                                          {2.0f, mid_y},
                                          {float(width) - 2.0f, mid_y}};
        int seen = 0;
        for (const KOR::KS_VECTOR2& p : beside) {
          const bool on_board =
              p.x > board.left && p.x < board.right && p.y > board.top && p.y < board.bottom;
          if (on_board || p.x < 0 || p.x > float(width) || p.y < 0 || p.y > 768.0f) continue;
          ++seen;
          const Quad* top = on_top(quads, p.x, p.y);
          ASSERT_NE(top, nullptr) << "nothing drawn at (" << p.x << ", " << p.y << ")";
          EXPECT_FALSE(top->floor) << "floor at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_GT(seen, 0) << "the board fills the screen";
      }
    }
  }
}

}  // namespace

// Past each end of the board where no wall band stands, what the player
// sees is the margin or its edge line, never a piece of rock or its shadow:
// the rock masses' corner pieces at the last column or row reached half a
// cell onto the margin (level 27 at 1366), reading as board where none is.
// Every level, where the opening starts and where play begins.
TEST_F(BoardEdge, NothingOfTheWallsDrawsPastTheBoardsEnds) {
  constexpr uint32_t kMargin = 0xFF111A30u;
  constexpr uint32_t kEdgeLine = 0xFF7088AEu;
  for (const int width : {1024, 1366}) {
    for (int n = 1; n <= 45; ++n) {
      for (const bool intro : {true, false}) {
        SCOPED_TRACE("level " + std::to_string(n) + " at " + std::to_string(width) +
                     (intro ? ", opening" : ", play"));
        std::vector<Quad> quads;
        draw_level(n, width, intro, quads);
        ASSERT_FALSE(HasFatalFailure());
        const KOR::KS_SCREEN_RECT board = drawing.view->board_area();
        const bool banded = field.level_header->scrollingType == SCROLL_UP;
        std::vector<KOR::KS_VECTOR2> beyond;
        for (float out = 1.0f; out <= 30.0f; out += 4.0f) {
          for (float y = board.top + 2.0f; y < board.bottom && !banded; y += 5.0f) {
            beyond.push_back({board.left - out, y});
            beyond.push_back({board.right + out, y});
          }
          for (float x = board.left + 2.0f; x < board.right; x += 5.0f) {
            beyond.push_back({x, board.top - out});
            beyond.push_back({x, board.bottom + out});
          }
        }
        int wrong = 0;
        for (const KOR::KS_VECTOR2& p : beyond) {
          if (p.x < 0 || p.x > float(width) || p.y < 0 || p.y > 768.0f) continue;
          const Quad* top = on_top(quads, p.x, p.y);
          if (top != nullptr && (top->color == kMargin || top->color == kEdgeLine)) continue;
          if (++wrong <= 3) ADD_FAILURE() << "a wall's piece at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_EQ(wrong, 0);
      }
    }
  }
}
