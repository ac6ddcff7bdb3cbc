/*
 * Draws what surrounds the board and the rock walls on it: a dark margin beyond the board with a
 * thin steel line round it, the shadow and corner pieces of each rock cell, and, for a board that
 * scrolls up, wide bands of rock beside it. draw_margin and draw_board_ends both go through
 * draw_margin_strips. draw_shadows walks the board's two halves through draw_shadow_cell, which
 * picks the left or the right set of pieces. draw_side_walls draws each band's shadows, rock and
 * decorations. Each draw is clipped to area_ when set, and to the cells near it, so a pass
 * redrawing part of the screen touches only that part. Every rock piece goes through
 * draw_wall_piece, and drawn_in_pass can skip it.
 */
#include <algorithm>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/screen_layout.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"

namespace game {

namespace {

// Darker than any world's ground, so what lies beyond the board never reads
// as floor; the line round the board in the pipes' steel.
constexpr uint32_t kMarginColor = 0xFF111A30u;
// The line round the board uses this colour and is kEdge pixels thick.
constexpr uint32_t kEdgeColor = 0xFF7088AEu;
// The screen rectangle is also grown by this much on every side, so a line just off the screen's
// edge stays inside the clip.
constexpr float kEdge = 3.0f;

}  // namespace

// The board's rectangle starts at origin_x, origin_y and is fieldWidth by fieldHeight cells of
// kCellSize. Without a level header it has no size and sits at the origin.
KOR::KS_SCREEN_RECT CLevel_FieldView::board_area() const {
  const float width = level_header ? float(level_header->fieldWidth * kCellSize) : 0.0f;
  const float height = level_header ? float(level_header->fieldHeight * kCellSize) : 0.0f;
  return KOR::KS_SCREEN_RECT{origin_x, origin_y, origin_x + width, origin_y + height};
}

// The board's picture covers the screen: the margin reaches its edges, and
// a pass composing an area draws only the margin's part in it. The wall
// bands of a board that scrolls up stand on the margin.
void CLevel_FieldView::draw_margin() { draw_margin_strips(true); }

// The rock masses' corner and shadow pieces at the board's edge reach half
// a cell past it; drawn again over them, the margin cuts them at the edge,
// so the board reads as ending there. Beside a board that scrolls up the
// wall bands go on past its sides, and those pieces join them.
void CLevel_FieldView::draw_board_ends() {
  // Only boards that do not scroll up get side strips here; on a scrolling board the side wall
  // bands and their pieces must stay visible past the board's sides.
  draw_margin_strips(level_header == nullptr || level_header->scrollingType != SCROLL_UP);
}

// Draws the margin in up to four strips, then the edge line in up to four bars just outside the
// board, in that order so the line lies over the margin. With sides false only the strips and
// lines above and below the board are drawn.
void CLevel_FieldView::draw_margin_strips(bool sides) {
  const KOR::KS_SCREEN_RECT board = board_area();
  const KOR::SCREEN_LAYOUT& layout = KOR::screen_layout();
  // The screen is grown by kEdge on every side. For example, a board with left 0 gets its left
  // line from -3 to 0, and that bar survives the clip.
  KOR::KS_SCREEN_RECT screen{-kEdge, -kEdge, float(layout.width) + kEdge,
                             float(layout.height) + kEdge};
  // With an area set, only the overlap of screen and area is drawn. An area off the screen leaves
  // right <= left, and every bar is then skipped.
  if (area_ != nullptr) {
    screen = KOR::KS_SCREEN_RECT{
        std::max(screen.left, area_->left), std::max(screen.top, area_->top),
        std::min(screen.right, area_->right), std::min(screen.bottom, area_->bottom)};
  }
  // Clips a bar to the drawable rectangle and skips it when nothing is left. For example, a board
  // touching the screen's top gives a top strip from -3 to 0, still 3 tall.
  const auto draw = [&](float left, float top, float right, float bottom) {
    left = std::max(left, screen.left);
    top = std::max(top, screen.top);
    right = std::min(right, screen.right);
    bottom = std::min(bottom, screen.bottom);
    if (right > left && bottom > top) margin.draw_bar(left, top, right - left, bottom - top);
  };
  margin.set_color(kMarginColor);
  // The strips above and below span the full width and so fill the corners; the side strips only
  // span the board's height.
  draw(screen.left, screen.top, screen.right, board.top);
  draw(screen.left, board.bottom, screen.right, screen.bottom);
  if (sides) {
    draw(screen.left, board.top, board.left, board.bottom);
    draw(board.right, board.top, screen.right, board.bottom);
  }
  margin.set_color(kEdgeColor);
  // The lines above and below reach kEdge past both sides to close the corners where the side
  // lines meet them.
  draw(board.left - kEdge, board.top - kEdge, board.right + kEdge, board.top);
  draw(board.left - kEdge, board.bottom, board.right + kEdge, board.bottom + kEdge);
  if (sides) {
    draw(board.left - kEdge, board.top, board.left, board.bottom);
    draw(board.right, board.top, board.right + kEdge, board.bottom);
  }
}

// Bounds are inclusive. The lower bound is the fixed 850 for every caller, whatever the caller
// passes.
bool CLevel_FieldView::inside(const KOR::KS_VECTOR2& c, float left, float right, float top) {
  return c.x >= left && c.x <= right && c.y >= top && c.y <= 850.0f;
}

// The values are passed in aggregate order: y - 1, y + 1, x - 1, x + 1, then the four diagonals.
// This must match the member order of WallNeighbours.
CLevel_FieldView::WallNeighbours CLevel_FieldView::wall_neighbours(int x, int y) const {
  return WallNeighbours{is_wall_at(x, y - 1),     is_wall_at(x, y + 1),
                        is_wall_at(x - 1, y),     is_wall_at(x + 1, y),
                        is_wall_at(x - 1, y - 1), is_wall_at(x + 1, y - 1),
                        is_wall_at(x - 1, y + 1), is_wall_at(x + 1, y + 1)};
}

// The variant is 1-based into the third sprite set, so 14 uses slot 13. A null part adds no named
// offset. For example, c = (100, 200) with dx 11, dy -19 and a zero offset places the piece at
// (111, 181).
void CLevel_FieldView::draw_wall_piece(const char* part, int variant, const KOR::KS_VECTOR2& c,
                                       float dx, float dy) {
  KOR::KC_QUAD* sprite = obstacle_sprites[2][variant - 1].get();
  if (sprite == nullptr) return;
  const CLevel_PartOffset offset = part ? wall_part_offset(part) : CLevel_PartOffset{};
  const float x = c.x + dx + offset.offsetX;
  const float y = c.y + dy + offset.offsetY;
  if (!drawn_in_pass(sprite, x, y)) return;
  sprite->set_position(x, y, 0.0f);
  sprite->draw();
}

// Each half is drawn from the board's edge inward, the middle column last,
// so the pieces nearer the middle cover those further out.
void CLevel_FieldView::draw_by_halves(HalfCellLayer layer) {
  // Without a level header there is no board and nothing is drawn.
  if (level_header == nullptr) return;
  const int width = level_header->fieldWidth;
  const CellSpan near = cells_near_area();
  const int top = std::max(0, near.top);
  const int bottom = std::min(level_header->fieldHeight - 1, near.bottom);
  // The left half runs from column 0 up to width / 2 - 1 with side -1. The right half runs from
  // width - 1 down to width / 2 with side 1. For example, width 9 gives 0..3, then 8..4, so the
  // middle column 4 is drawn last. Both halves are cut to the columns and rows near the area.
  for (int x = std::max(0, near.left); x < std::min(width / 2, near.right + 1); ++x) {
    for (int y = top; y <= bottom; ++y) (this->*layer)(x, y, -1);
  }
  for (int x = std::min(width - 1, near.right); x >= std::max(width / 2, near.left); --x) {
    for (int y = top; y <= bottom; ++y) (this->*layer)(x, y, 1);
  }
}

void CLevel_FieldView::draw_shadows() { draw_by_halves(&CLevel_FieldView::draw_shadow_cell); }

// Only rock cells whose centre passes the cull window get pieces. Their open and walled neighbours
// then choose which pieces to draw.
void CLevel_FieldView::draw_shadow_cell(int x, int y, int side) {
  const KOR::KS_VECTOR2 c = cell_center(x, y);
  const float left = float(visible_left);
  // The window runs from 100 left of the visible left edge to kCullRight past it, from kCullTop
  // down.
  if (!inside(c, left - 100.0f, left + kCullRight, kCullTop)) return;
  const CLevel_Cell* at = cell(x, y);
  if (at == nullptr || at->contentType != CONTENT_OBSTACLE) return;
  const WallNeighbours n = wall_neighbours(x, y);
  if (side < 0) {
    draw_left_shadows(x, n, c);
  } else {
    draw_right_shadows(x, n, c);
  }
}

// Each piece is drawn where a particular set of neighbours is open or walled. For example, piece
// 14 is drawn only when u, ur and r are all open, and piece 20 when ul is walled but u and l are
// not both walled.
void CLevel_FieldView::draw_left_shadows(int x, const WallNeighbours& n, const KOR::KS_VECTOR2& c) {
  if (!n.u && !n.ur && !n.r) draw_wall_piece("shadows_left_obstacle3_14", 14, c, 11, -19);
  if (!n.r && !n.d && !n.dr) draw_wall_piece("shadows_left_obstacle3_15", 15, c, 11, 12);
  if (!n.l && !n.dl && !n.d) draw_wall_piece("shadows_left_obstacle3_16", 16, c, -20, 12);
  if (!n.ul && !n.u && !n.l) draw_wall_piece("shadows_left_obstacle3_17", 17, c, -20, -19);
  if (n.u && !n.ur && !n.r) draw_wall_piece("shadows_left_obstacle3_18", 18, c, 11, -13);
  if (n.l && !n.dl && !n.d) draw_wall_piece("shadows_left_obstacle3_19", 19, c, -14, 12);
  if (n.ul && !(n.u && n.l)) draw_wall_piece("shadows_left_obstacle3_20", 20, c, -14, -13);
  // The ur corner shadow needs a walled ur diagonal where u and r are not both walled.
  if (!n.ur || (n.u && n.r)) return;
  // Beside the middle column the corner shadow is shortened and capped.
  if (x == level_header->fieldWidth / 2 - 1) {
    // x == width / 2 - 1 is the left half's innermost column, next to the middle (column 3 of a
    // 9-wide board). The corner piece starts at 8 instead of 36, and piece 23 closes it.
    draw_wall_piece("shadows_left_obstacle3_22", 22, c, 8, -13);
    draw_wall_piece("shadows_left_obstacle3_23", 23, c, 35, 8);
  } else {
    draw_wall_piece("shadows_left_obstacle3_22", 22, c, 36, -13);
  }
}

void CLevel_FieldView::draw_right_shadows(int x, const WallNeighbours& n,
                                          const KOR::KS_VECTOR2& c) {
  // The right half's innermost column: column 4 of a 9-wide board, or the first right-hand column
  // of an even width.
  const bool middle = x == level_header->fieldWidth / 2;
  if (!n.u && !n.ur && !n.r) draw_wall_piece("shadows_right_obstacle3_14", 14, c, -11, -19);
  if (!n.r && !n.d && !n.dr) draw_wall_piece("shadows_right_obstacle3_15", 15, c, -11, 12);
  if (!n.l && !n.dl && !n.d) draw_wall_piece("shadows_right_obstacle3_16", 16, c, -42, 12);
  if (!n.ul && !n.u && !n.l) draw_wall_piece("shadows_right_obstacle3_17", 17, c, -42, -19);
  if (n.u && !n.ul && !n.l) draw_wall_piece("shadows_right_obstacle3_18", 18, c, -11, -13);
  if (n.r && !n.d && !n.dr) draw_wall_piece("shadows_right_obstacle3_19", 19, c, 14, 12);
  // On that column the ul piece is drawn at -8 instead of -36, mirroring the left half's shortened
  // corner.
  if (n.ul && !(n.u && n.l)) {
    draw_wall_piece("shadows_right_obstacle3_20", 20, c, middle ? -8 : -36, -13);
  }
  if (n.ur && !(n.u && n.r)) draw_wall_piece("shadows_right_obstacle3_22", 22, c, 14, -13);
  // Only the innermost right column adds piece 21 below a walled left neighbour, and piece 23
  // where ul is walled but l is open.
  if (!middle) return;
  if (n.l) draw_wall_piece("shadows_right_obstacle3_21", 21, c, -22, 39);
  // Null part: piece 23 gets no named offset, as the left half's piece 23 does.
  if (n.ul && !n.l) draw_wall_piece(nullptr, 23, c, -32, 8);
}

void CLevel_FieldView::draw_side_walls() {
  // Only boards that scroll up have side bands. The left band is drawn completely before the
  // right.
  if (level_header == nullptr || level_header->scrollingType != SCROLL_UP) return;
  draw_side_band(-1);
  draw_side_band(1);
}

// Works in three passes: shadows cast into the band column beside the board, then the band's rock
// pieces column by column, then decorations from side_layout. A band is 2 * side_band_half_width
// columns, at -band..-1 on the left and width..width + band - 1 on the right.
void CLevel_FieldView::draw_side_band(int side) {
  const int width = level_header->fieldWidth;
  const int height = level_header->fieldHeight;
  const int band = 2 * side_band_half_width;
  const bool left_side = side < 0;
  // The board column beside the band and the band column beside the board.
  const int edge = left_side ? 0 : width - 1;
  const int inner = left_side ? -1 : width;
  // The band's rows that may draw into the area.
  const CellSpan near = cells_near_area();
  const int top = std::max(0, near.top);
  const int rows = std::min(height, near.bottom + 1);
  // Rows start at 1 because the piece chosen depends on the edge cell above.
  for (int y = std::max(1, top); y < rows; ++y) {
    // A walled edge cell casts no shadow into the band.
    if (is_wall_at(edge, y)) continue;
    const KOR::KS_VECTOR2 c = cell_center(inner, y);
    if (left_side) {
      // Under a walled edge cell the corner piece 22 is used; otherwise the straight piece 18.
      if (is_wall_at(edge, y - 1)) {
        draw_wall_piece("shadows_left_obstacle3_22", 22, c, 36, -13);
      } else {
        draw_wall_piece("shadows_left_obstacle3_18", 18, c, 11, -13);
      }
    } else if (is_wall_at(edge, y - 1)) {
      draw_wall_piece("shadows_right_obstacle3_20", 20, c, -36, -13);
    } else {
      draw_wall_piece("shadows_right_obstacle3_18", 18, c, -11, -13);
    }
  }
  // The two bands' windows differ: the left reaches further left, the right
  // further right.
  const float view_left = float(visible_left);
  // Both windows are measured from the visible left edge. The left band's spans -200..+1416 and
  // the right band's -100..+1466.
  const float left = view_left - (left_side ? 200.0f : 100.0f);
  const float right = view_left + (left_side ? 1416.0f : 1466.0f);
  for (int y = top; y < rows; ++y) {
    for (int i = 0; i < band; ++i) {
      // Columns go from the outer edge inward. With band 4, the left band runs -4, -3, -2, -1; a
      // 9-wide board's right band runs 12, 11, 10, 9.
      const int c = left_side ? i - band : width + band - 1 - i;
      const KOR::KS_VECTOR2 p = cell_center(c, y);
      if (!inside(p, left, right, kCullTop)) continue;
      if (left_side) {
        draw_wall_piece("obstacles_left_obstacle3_2", 2, p, 5, 5);
        draw_wall_piece("obstacles_left_obstacle3_5", 5, p, 25, -25);
        draw_wall_piece("obstacles_left_obstacle3_6", 6, p, 25, 25);
        draw_wall_piece("obstacles_left_obstacle3_7", 7, p, -25, 25);
        draw_wall_piece("obstacles_left_obstacle3_8", 8, p, -25, -25);
      } else {
        draw_wall_piece("obstacles_right_obstacle3_3", 3, p, -5, 5);
        draw_wall_piece("obstacles_right_obstacle3_5", 5, p, 25, -25);
        draw_wall_piece("obstacles_right_obstacle3_6", 6, p, 25, 25);
        draw_wall_piece("obstacles_right_obstacle3_7", 7, p, -25, 25);
        draw_wall_piece("obstacles_right_obstacle3_8", 8, p, -25, -25);
      }
      // The extra piece goes only on the inner column, from row 1, where both the edge cell and
      // the one above it are open.
      if (c != inner || y < 1 || is_wall_at(edge, y) || is_wall_at(edge, y - 1)) continue;
      if (left_side) {
        draw_wall_piece("obstacles_left_obstacle3_11", 11, p, 25, -25);
      } else {
        draw_wall_piece("obstacles_right_obstacle3_12", 12, p, -25, -25);
      }
    }
  }
  for (int y = top; y < rows; ++y) {
    for (int i = 0; i < band; ++i) {
      // Slots number both bands' columns left to right: 0..band-1 on the left, band..2 * band - 1
      // on the right. For example, band 4 and width 9 map slot 4 to column 9 and slot 7 to column
      // 12. Each band is still drawn from outside inward.
      const int slot = left_side ? i : 2 * band - 1 - i;
      const int c = left_side ? slot - band : width + slot - band;
      if (inside(cell_center(c, y), left, right, kCullTop)) draw_band_decoration(slot, c, y);
    }
  }
}

// The slot and row choose a code in side_layout and an angle in side_rotation, with 0 when there
// is none. Code 1 draws from the eighth sprite set at the block centre; code 10 draws from the
// seventh at the cell centre; any other code draws nothing.
void CLevel_FieldView::draw_band_decoration(int slot, int column, int y) {
  // A layout made for another height or band width has no entry: no piece.
  const auto rows = side_layout.find(slot);
  if (rows == side_layout.end()) return;
  const auto code = rows->second.find(y);
  if (code == rows->second.end()) return;
  int angle = 0;
  const auto turns = side_rotation.find(slot);
  if (turns != side_rotation.end()) {
    const auto found = turns->second.find(y);
    if (found != turns->second.end()) angle = found->second;
  }
  if (code->second == 1) {
    const KOR::KS_VECTOR2 p = block_center(column, y, 0);
    put(obstacle_sprites[7][0].get(), p.x, p.y, float(angle));
  } else if (code->second == 10) {
    const KOR::KS_VECTOR2 p = cell_center(column, y);
    put(obstacle_sprites[6][0].get(), p.x, p.y, float(angle));
  }
}

}  // namespace game
