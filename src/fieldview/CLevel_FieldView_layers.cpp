/*
 * Draws the field's layers, each as a pass over the board: floor tiles cut to the board, decor,
 * open connections, and per-cell passes for coins, pipes, running equipment, obstacles and pipe
 * rims. The per-cell passes share draw_visible_cells. It culls to the visible window and, while
 * the board picture composes an area, to the cells near that area, then calls a member function
 * for each cell. Every sprite goes through put, which skips null sprites and those outside the
 * area being composed. Pieces spanning two or four cells are drawn once, from their part-0 cell,
 * at a centre computed from their span.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/KS_VERTEX.h"
#include "foundation/screen_layout.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// Degrees to radians, applied in put.
constexpr float kDegree = 0.0174532924f;
constexpr uint32_t kOpaque = 0xFFFFFFFFu;
// The colour a hovered pipe gets in color_pipe; every other pipe is set back to kOpaque, so no
// tint lingers on a sprite shared by many cells.
constexpr uint32_t kTranslucent = 0x96FFFFFFu;

// Null both for an absent key and for a slot holding no sprite, so the result can go straight to
// put.
KOR::KC_QUAD* find(const std::map<int, OWNED_SPRITE>& sprites, int key) {
  const auto found = sprites.find(key);
  return found == sprites.end() ? nullptr : found->second.get();
}

// The running-equipment image of a type and frame; 0 for none.
int active_key(int type, int frame) {
  // Type and frame are packed as type*10+frame: e.g. type 16 at frame 2 gives 162 and key 4, the
  // order load_graphics fills active_equipment_sprites in.
  switch (type * 10 + frame) {
    case 141:
      return 1;
    case 151:
      return 2;
    case 161:
      return 3;
    case 162:
      return 4;
    case 171:
      return 5;
    case 172:
      return 6;
    case 173:
      return 7;
    default:
      return 0;
  }
}

}  // namespace

// A sprite that could not be made, or a key the level names but the view has
// none for, draws nothing.
void CLevel_FieldView::put(KOR::KC_QUAD* sprite, float x, float y, float degrees) const {
  // drawn_in_pass lets everything through when no area is being composed, and otherwise drops
  // sprites whose reach misses the area.
  if (sprite == nullptr || !drawn_in_pass(sprite, x, y)) return;
  sprite->set_position(x, y, 0.0f);
  sprite->set_rotation(degrees * kDegree);
  sprite->draw();
}

void CLevel_FieldView::color_pipe(KOR::KC_QUAD* sprite, int x, int y) const {
  if (sprite == nullptr) return;
  // hovered_cell holds cell indices as floats; the (-1,-1) it starts with matches no cell.
  const bool hovered = hovered_cell.x == float(x) && hovered_cell.y == float(y);
  sprite->set_color(hovered ? kTranslucent : kOpaque);
}

// The part of a centred sprite at (x, y) that lies within `within`, cut
// from its picture; the sprite is given back whole. Its pictures lie
// unturned in their atlas.
void CLevel_FieldView::put_cut(KOR::KC_QUAD* sprite, float x, float y,
                               const KOR::KS_SCREEN_RECT& within) const {
  if (sprite == nullptr) return;
  const float w = sprite->width();
  const float h = sprite->height();
  // Also rejects NaN sizes, since the comparison fails for them.
  if (!(w > 0.0f && h > 0.0f)) return;
  const float left = x - w / 2.0f;
  const float top = y - h / 2.0f;
  const KOR::KS_SCREEN_RECT cut{std::max(left, within.left), std::max(top, within.top),
                                std::min(left + w, within.right), std::min(top + h, within.bottom)};
  // Nothing is drawn when the sprite misses the area entirely.
  if (!(cut.right > cut.left && cut.bottom > cut.top)) return;
  const KOR::KS_VERTEX& first = sprite->vertices[0];
  const KOR::KS_VERTEX& last = sprite->vertices[2];
  const float u0 = first.u, v0 = first.v, u1 = last.u, v1 = last.v;
  // Maps screen position linearly into texture space: e.g. a 100-pixel sprite with its left edge
  // at 0, cut at 20, starts a fifth of the way from u0 to u1.
  const auto u = [&](float sx) { return u0 + (u1 - u0) * (sx - left) / w; };
  const auto v = [&](float sy) { return v0 + (v1 - v0) * (sy - top) / h; };
  sprite->set_size(cut.right - cut.left, cut.bottom - cut.top);
  sprite->set_uv_corners(u(cut.left), v(cut.top), u(cut.right), v(cut.bottom));
  sprite->set_hot_spot(KOR::HS_MID);
  put(sprite, (cut.left + cut.right) / 2.0f, (cut.top + cut.bottom) / 2.0f, 0.0f);
  // Restored because the same sprite serves every tile; otherwise the next tile would start from
  // this cut rectangle.
  sprite->set_size(w, h);
  sprite->set_uv_corners(u0, v0, u1, v1);
  sprite->set_hot_spot(KOR::HS_MID);
}

// The floor lies on the board's cells alone: each tile of the layout (the
// board and four cells beyond each side) is cut to the board, so that past
// the last column or row no floor invites a piece that would leave it.
void CLevel_FieldView::draw_tiles() {
  const int cw = tile_cells(tile_width);
  const int ch = tile_cells(tile_height);
  const KOR::KS_SCREEN_RECT board = board_area();
  for (const auto& [j, column] : tile_layout) {
    for (const auto& [i, variant] : column) {
      // Shifted 200 pixels up and left of the board origin so layout index 0 lies before the
      // board; put_cut then trims each tile to the board area.
      put_cut(find(tile_sprites, variant), origin_x + float(j * cw * kCellSize) - 200.0f,
              origin_y + float(i * ch * kCellSize) - 200.0f, board);
    }
  }
}

void CLevel_FieldView::draw_decor() {
  const std::map<int32_t, CLevel_Decor>& decor = level_header->decor;
  // Visits keys 1..size only: a missing key is skipped, and a key above the count is never drawn.
  for (int k = 1; k <= int(decor.size()); ++k) {
    const auto item = decor.find(k);
    if (item == decor.end()) continue;
    const CLevel_Decor& d = item->second;
    const KOR::KS_VECTOR2 c = cell_center(d.x, d.y);
    // The angle is truncated to whole degrees.
    put(find(decor_sprites, d.type), c.x + d.offsetX, c.y + d.offsetY, float(int(d.angle)));
  }
}

void CLevel_FieldView::leading_open_connection(int& column, int& row) const {
  // Both stay -1 when there is no record. Each scroll direction sets only one of them: up takes
  // the greatest y, right the smallest x, down the smallest y, left the greatest x.
  column = row = -1;
  for (const auto& [key, record] : open_connections) {
    if (record == nullptr) continue;
    switch (level_header->scrollingType) {
      case SCROLL_UP:
        if (row == -1 || record->y > row) row = record->y;
        break;
      case SCROLL_RIGHT:
        if (column == -1 || record->x < column) column = record->x;
        break;
      case SCROLL_DOWN:
        if (row == -1 || record->y < row) row = record->y;
        break;
      case SCROLL_LEFT:
        if (column == -1 || record->x > column) column = record->x;
        break;
      default:
        break;
    }
  }
}

bool CLevel_FieldView::mark_glows(const CLevel_OpenConnection& record, int lead_column,
                                  int lead_row) {
  // Box sides never glow. Only one lead is set, and the other stays -1, so e.g. with SCROLL_UP
  // only records on the greatest row glow.
  return !record.box_side && (record.x == lead_column || record.y == lead_row);
}

void CLevel_FieldView::draw_open_connections() {
  int lead_column = 0;
  int lead_row = 0;
  leading_open_connection(lead_column, lead_row);
  for (int k = 1; k <= int(open_connections.size()); ++k) {
    const auto entry = open_connections.find(k);
    if (entry == open_connections.end() || entry->second == nullptr) continue;
    const CLevel_OpenConnection& record = *entry->second;
    // A box side outranks a glow, and a glow outranks the plain mark; the glow picture follows
    // glow_frame.
    KOR::KC_QUAD* sprite = record.box_side ? box_side_sprite.get()
                           : mark_glows(record, lead_column, lead_row)
                               ? find(glow_sprites, glow_frame)
                               : open_connection_sprite.get();
    const KOR::KS_VECTOR2 c = cell_center(record.x, record.y);
    for (int side = 0; side < 4; ++side) {
      // One draw per open side, turned 90 degrees per side index.
      if (record.opens_from[side]) put(sprite, c.x, c.y, float(side * 90));
    }
  }
}

void CLevel_FieldView::draw_visible_cells(float left_margin, float bottom, CellLayer layer) {
  // The horizontal window runs from left_margin before visible_left to kCullRight after it, and
  // the vertical window from kCullTop down to bottom.
  const float left = float(visible_left) - left_margin;
  const float right = float(visible_left) + kCullRight;
  // Covers all cells when no area is being composed; otherwise only the cells near it, clamped
  // here to the board.
  const CellSpan near = cells_near_area();
  const int last_x = std::min(level_header->fieldWidth - 1, near.right);
  const int last_y = std::min(level_header->fieldHeight - 1, near.bottom);
  // Column by column, with y rising within each column, so later cells overlap earlier ones.
  for (int x = std::max(0, near.left); x <= last_x; ++x) {
    for (int y = std::max(0, near.top); y <= last_y; ++y) {
      const KOR::KS_VECTOR2 c = cell_center(x, y);
      CLevel_Cell* at = cell(x, y);
      if (at != nullptr && c.x >= left && c.x <= right && c.y >= kCullTop && c.y <= bottom) {
        (this->*layer)(x, y, *at, c);
      }
    }
  }
}

void CLevel_FieldView::draw_special_cells() {
  draw_visible_cells(100.0f, 850.0f, &CLevel_FieldView::draw_special_cell);
}

void CLevel_FieldView::draw_special_cell(int x, int y, CLevel_Cell& at, const KOR::KS_VECTOR2& c) {
  // An empty special cell shows a coin at the shared coin_frame.
  if (at.contentType == CONTENT_EMPTY && at.isSpecial) {
    put(find(coin_sprites, coin_frame), c.x, c.y, 0.0f);
    return;
  }
  const int t = at.pipeType;
  if (at.contentType != CONTENT_PIPE || t < 1 || t > 17) return;
  const float a = float(at.pipeAngle);
  // Multi-cell pieces are drawn once, from their part-0 cell; their other parts draw nothing.
  const int cells = pipe_cell_count(t);
  if (cells == 1) {
    KOR::KC_QUAD* body = pipe_picture(at, false);
    color_pipe(body, x, y);
    put(body, c.x, c.y, a);
  } else if (cells == 2 && at.pipePartNumber == 0) {
    const KOR::KS_VECTOR2 p = two_cell_center(x, y, pipe_span_code(t), at.pipeAngle);
    KOR::KC_QUAD* body = pipe_picture(at, false);
    color_pipe(body, x, y);
    put(body, p.x, p.y, a);
  } else if (cells == 4 && at.pipePartNumber == 0) {
    const KOR::KS_VECTOR2 p = equipment_center(x, y, at.pipeAngle);
    // Only types 14..17 have running pictures; a frame active_key does not know gives 0. Equipment
    // is never tinted for hover.
    const int key = t > 13 ? active_key(t, at.equipment_frame()) : 0;
    // A frame without an image of its own shows the equipment at rest.
    put(key ? find(active_equipment_sprites, key) : pipe_sprites[t - 1].get(), p.x, p.y, a);
  }
}

void CLevel_FieldView::advance_running_equipment() {
  // equipment_steps_ feeds frames_key, so each step makes the board picture describe its cells
  // again.
  if (!equipment_tick) return;
  // Reuses the cell walk, so only cells inside the cull window advance a frame.
  draw_visible_cells(100.0f, 850.0f, &CLevel_FieldView::advance_equipment);
  ++equipment_steps_;
}

void CLevel_FieldView::advance_equipment(int, int, CLevel_Cell& at, const KOR::KS_VECTOR2&) {
  // moves also holds for empty special cells, but the pipe check leaves those to the shared coin
  // frame.
  if (moves(at) && at.contentType == CONTENT_PIPE && at.pipePartNumber == 0) {
    at.advance_equipment_frame();
  }
}

bool CLevel_FieldView::moves(const CLevel_Cell& at) {
  // Empty cells move only as coins; pipes move only as equipment types 14..17 that are animating.
  if (at.contentType == CONTENT_EMPTY) return at.isSpecial;
  return at.contentType == CONTENT_PIPE && at.pipeType > 13 && at.pipeType <= 17 &&
         at.equipmentAnimating;
}

void CLevel_FieldView::draw_obstacles() {
  draw_visible_cells(100.0f, 850.0f, &CLevel_FieldView::draw_obstacle);
}

void CLevel_FieldView::draw_obstacle(int x, int y, CLevel_Cell& at, const KOR::KS_VECTOR2& c) {
  const int t = at.obstacleType;
  // Type 3 is left to draw_obstacle_masses; only obstacle cells of types 1..8 are drawn here.
  if (t < 1 || t > 8 || t == 3 || at.contentType != CONTENT_OBSTACLE) return;
  const float a = float(at.obstacleAngle);
  // Class 4 obstacles are drawn once, from part 0, at block_center; every class uses picture 1 of
  // its type.
  if (obstacle_class(t) == 1) {
    put(obstacle_sprites[t - 1][0].get(), c.x, c.y, a);
  } else if (obstacle_class(t) == 4 && at.obstaclePartNumber == 0) {
    const KOR::KS_VECTOR2 p = block_center(x, y, at.obstacleAngle);
    put(obstacle_sprites[t - 1][0].get(), p.x, p.y, a);
  }
}

void CLevel_FieldView::draw_pipes() {
  // Uses a narrower left margin than the other cell passes.
  draw_visible_cells(50.0f, 850.0f, &CLevel_FieldView::draw_rim);
}

void CLevel_FieldView::draw_rim(int x, int y, CLevel_Cell& at, const KOR::KS_VECTOR2& c) {
  const int t = at.pipeType;
  if (at.contentType != CONTENT_PIPE || t < 1 || t > 17) return;
  KOR::KS_VECTOR2 p = c;
  // One-cell rims go at the cell centre, and two-cell rims go once at their shared centre; other
  // spans get no rim.
  if (pipe_cell_count(t) == 2 && at.pipePartNumber == 0) {
    p = two_cell_center(x, y, pipe_span_code(t), at.pipeAngle);
  } else if (pipe_cell_count(t) != 1) {
    return;
  }
  KOR::KC_QUAD* rim = pipe_picture(at, true);
  color_pipe(rim, x, y);
  put(rim, p.x, p.y, float(at.pipeAngle));
}

// The final pipe is the one-cell end piece; a level whose final is another
// piece shows that piece as it is.
KOR::KC_QUAD* CLevel_FieldView::pipe_picture(const CLevel_Cell& at, bool rim) const {
  const OWNED_SPRITE& final_picture = rim ? final_frame_sprite : final_sprite;
  // Falls back to the plain pipe when the final picture failed to load.
  if (at.isFinal && at.pipeType == 1 && final_picture) return final_picture.get();
  return (rim ? pipe_frame_sprites : pipe_sprites)[at.pipeType - 1].get();
}

}  // namespace game
