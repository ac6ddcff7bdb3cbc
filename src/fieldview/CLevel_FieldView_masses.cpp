/*
 * Draws the type-3 obstacle masses that draw_obstacle skips, out of small wall pieces picked by
 * which wall_neighbours flags hold around each cell. draw_by_halves calls draw_obstacle_cell with
 * side -1 and side 1. Side -1 draws the left set, and on non-wall cells the left corner pieces.
 * Side 1 draws the right set, or the centre set where a mass crosses the middle column. Each piece
 * goes to draw_wall_piece with an offset from the cell centre, and the order of the calls fixes
 * which piece lies on top.
 */
#include "fieldview/CLevel_FieldView.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"

namespace game {

void CLevel_FieldView::draw_obstacle_masses() {
  draw_by_halves(&CLevel_FieldView::draw_obstacle_cell);
}

void CLevel_FieldView::draw_obstacle_cell(int x, int y, int side) {
  // Any side other than -1 or 1 draws nothing.
  if (level_header == nullptr || (side != -1 && side != 1)) return;
  const KOR::KS_VECTOR2 c = cell_center(x, y);
  const float left = float(visible_left);
  // Cells outside the visible window are skipped, with the same 100-pixel left margin as the
  // obstacle pass.
  if (!inside(c, left - 100.0f, left + kCullRight, kCullTop)) return;
  const CLevel_Cell* at = cell(x, y);
  if (at == nullptr) return;
  const WallNeighbours n = wall_neighbours(x, y);
  // Integer half of the width: e.g. a width of 11 makes column 5 the middle.
  const bool middle = x == level_header->fieldWidth / 2;
  // A cell with no wall gets only the corner pieces where two flags both hold, e.g. n.l with n.u
  // places pieces 9 and 8 at offset (-25,-25).
  if (at->contentType != CONTENT_OBSTACLE) {
    if (side < 0) {
      if (n.l && n.u) draw_wall_piece("obstacles_left_empty_obstacle3_9", 9, c, -25, -25);
      if (n.r && n.u) draw_wall_piece("obstacles_left_empty_obstacle3_5", 5, c, 25, -25);
      if (n.l && n.d) draw_wall_piece("obstacles_left_empty_obstacle3_7", 7, c, -25, 25);
      if (n.r && n.d) draw_wall_piece("obstacles_left_empty_obstacle3_6", 6, c, 25, 25);
      // Drawn after piece 9, which shares its condition and offset, so piece 8 lies on top.
      if (n.l && n.u) draw_wall_piece("obstacles_left_empty_obstacle3_8", 8, c, -25, -25);
    } else {
      if (n.r && n.u) draw_wall_piece("obstacles_right_empty_obstacle3_10", 10, c, 25, -25);
      if (n.r && n.u) draw_wall_piece("obstacles_right_empty_obstacle3_5", 5, c, 25, -25);
      if (n.r && n.d) draw_wall_piece("obstacles_right_empty_obstacle3_6", 6, c, 25, 25);
      if (n.l && n.d) draw_wall_piece("obstacles_right_empty_obstacle3_7", 7, c, -25, 25);
      if (n.l && n.u) draw_wall_piece("obstacles_right_empty_obstacle3_8", 8, c, -25, -25);
    }
    return;
  }
  // On the left pass a wall cell draws the whole left set.
  if (side < 0) {
    draw_obstacle_piece(x, y);
    return;
  }
  const CLevel_Cell* beside = cell(x - 1, y);
  // The centre set is used only in the middle column, with a wall cell at x-1.
  if (middle && beside != nullptr && beside->contentType == CONTENT_OBSTACLE) {
    // Where a mass crosses the middle the centre set joins the two halves.
    draw_wall_piece("obstacles_center_obstacle3_4", 4, c, 0, 5);
    if (n.r || n.u || n.ur) draw_wall_piece("obstacles_center_obstacle3_5", 5, c, 25, -25);
    if (n.r || n.d || n.dr) draw_wall_piece("obstacles_center_obstacle3_6", 6, c, 25, 25);
    draw_wall_piece("obstacles_center_obstacle3_7", 7, c, -25, 25);
    draw_wall_piece("obstacles_center_obstacle3_8", 8, c, -25, -25);
    if (n.r && !n.d && !n.dr) {
      draw_wall_piece("obstacles_center_obstacle3_13_right", 13, c, 25, 25);
    }
    if (!n.d && !n.dl) draw_wall_piece("obstacles_center_obstacle3_13_left", 13, c, -25, 25);
    return;
  }
  // Elsewhere the right set is used: piece 3 always, each corner piece when any of its three flags
  // holds, and pieces 12 and 13 only where one flag holds without its two neighbours.
  draw_wall_piece("obstacles_right_obstacle3_3", 3, c, -5, 5);
  if (n.r || n.u || n.ur) draw_wall_piece("obstacles_right_obstacle3_5", 5, c, 25, -25);
  if (n.r || n.d || n.dr) draw_wall_piece("obstacles_right_obstacle3_6", 6, c, 25, 25);
  if (n.l || n.d || n.dl) draw_wall_piece("obstacles_right_obstacle3_7", 7, c, -25, 25);
  if (n.l || n.u || n.ul) draw_wall_piece("obstacles_right_obstacle3_8", 8, c, -25, -25);
  if (n.u && !n.l && !n.ul) draw_wall_piece("obstacles_right_obstacle3_12", 12, c, -25, -25);
  if (n.r && !n.d && !n.dr) draw_wall_piece("obstacles_right_obstacle3_13", 13, c, 25, 25);
  // The mass below-left reaches into the middle column: it goes back on top.
  if (middle && is_wall_at(x - 1, y + 1)) draw_obstacle_piece(x - 1, y + 1);
}

void CLevel_FieldView::draw_obstacle_piece(int x, int y) {
  const KOR::KS_VECTOR2 c = cell_center(x, y);
  const WallNeighbours n = wall_neighbours(x, y);
  // Piece 2 is always drawn; each corner piece needs any one of its three flags, and pieces 11 and
  // 13 need a lone flag.
  draw_wall_piece("obstacles_left_obstacle3_2", 2, c, 5, 5);
  if (n.r || n.u || n.ur) draw_wall_piece("obstacles_left_obstacle3_5", 5, c, 25, -25);
  if (n.r || n.d || n.dr) draw_wall_piece("obstacles_left_obstacle3_6", 6, c, 25, 25);
  if (n.l || n.d || n.dl) draw_wall_piece("obstacles_left_obstacle3_7", 7, c, -25, 25);
  if (n.l || n.u || n.ul) draw_wall_piece("obstacles_left_obstacle3_8", 8, c, -25, -25);
  if (n.u && !n.r && !n.ur) draw_wall_piece("obstacles_left_obstacle3_11", 11, c, 25, -25);
  if (n.l && !n.d && !n.dl) draw_wall_piece("obstacles_left_obstacle3_13", 13, c, -25, 25);
}

}  // namespace game
