/*
 * Turns a pointer position into the cells a dragged piece would cover, judges whether it may be
 * laid there, lays or removes pieces and obstacles, and keeps the records of empty cells that
 * pipes open into. A drop is judged in stages: covered_cells and piece_cells find free cells,
 * sides_outcome checks each side against its neighbours, and closing_outcome_if_laid writes the
 * piece for a moment to ask the network's closing rule, then restores the cells. lay and
 * clear_cell change the grid through level_header, count the change in cells_changes and then call
 * rebuild_open_connections, whose records is_pipeline_complete, has_fillable_gap and the display
 * read until the next rebuild.
 */
#include <cmath>

#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/CLevel_FieldDisplay.h"
#include "puzzle/CLevel_FieldOwner.h"
#include "puzzle/CLevel_Piece.h"
#include "puzzle/CPipe_Network.h"
#include "puzzle/CShop_Item.h"
#include "puzzle/explosion_kind.h"

namespace game {

namespace {

// A cell from a float pair; false for NaN or a value no board reaches.
bool to_cell(const KOR::KS_VECTOR2& v, int& x, int& y) {
  // Comparisons with NaN are false, so a NaN fails the test; a value that passes is truncated
  // toward zero, so 2.7 gives cell 2.
  if (!(std::fabs(v.x) < 1.0e6f) || !(std::fabs(v.y) < 1.0e6f)) return false;
  x = int(v.x);
  y = int(v.y);
  return true;
}

// A screen point truncated to whole pixels; false for one no screen has.
bool to_pixels(float screen_x, float screen_y, int& x, int& y) {
  return to_cell(KOR::KS_VECTOR2{screen_x, screen_y}, x, y);
}

}  // namespace

KOR::KS_VECTOR2 CLevel_Field::anchor_cell(int type, int angle, int x, int y, float offset_x,
                                          float offset_y) const {
  // Pieces whose span code is not 2 are anchored on the pointed cell itself.
  KOR::KS_VECTOR2 part0{float(x), float(y)};
  if (pipe_span_code(type) != 2) return part0;
  // For a two-span piece the half of the cell under the pointer may move part 0 one cell along the
  // piece's axis: at angle 0 a pointer in the left half of cell (5, 3) anchors part 0 at (4, 3);
  // angles other than the four right angles leave it on the pointed cell.
  switch (angle) {
    case 0:
      if (offset_x < kHalfCell) part0.x -= 1.0f;
      break;
    case 90:
      if (offset_y < kHalfCell) part0.y -= 1.0f;
      break;
    case 180:
      if (offset_x > kHalfCell) part0.x += 1.0f;
      break;
    case 270:
      if (offset_y > kHalfCell) part0.y += 1.0f;
      break;
    default:
      break;
  }
  return part0;
}

bool CLevel_Field::covered_cells(int type, int angle, float screen_x, float screen_y, int& count,
                                 KOR::KS_IVECTOR2 cells[2]) const {
  int px = 0;
  int py = 0;
  if (!level_header || !to_pixels(screen_x, screen_y, px, py)) return false;
  int cx = 0;
  int cy = 0;
  if (!to_cell(cell_at_point(px, py), cx, cy) || !is_inside(cx, cy)) return false;
  // count is written before it is checked, so a caller sees the pipe's cell count even when a
  // count other than 1 or 2 makes this return false.
  count = pipe_cell_count(type);
  // A one-cell piece fills only cells[0]; cells[1] keeps whatever the caller put there.
  if (count == 1) {
    cells[0] = KOR::KS_IVECTOR2{cx, cy};
    return true;
  }
  if (count != 2) return false;
  // The pointer's half of the cell decides which neighbour the piece takes.
  const KOR::KS_VECTOR2 offset = offset_in_cell(float(px), float(py));
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  // Part 1 is found from part 0 after the anchor has moved it, and both parts must lie inside the
  // board.
  if (!to_cell(anchor_cell(type, angle, cx, cy, offset.x, offset.y), x0, y0) ||
      !to_cell(pipe_part_cell(type, angle, 0, x0, y0, 1), x1, y1) || !is_inside(x0, y0) ||
      !is_inside(x1, y1)) {
    return false;
  }
  cells[0] = KOR::KS_IVECTOR2{x0, y0};
  cells[1] = KOR::KS_IVECTOR2{x1, y1};
  return true;
}

bool CLevel_Field::piece_cells(int type, int angle, float screen_x, float screen_y, int& count,
                               KOR::KS_IVECTOR2 cells[2]) const {
  int px = 0;
  int py = 0;
  int cx = 0;
  int cy = 0;
  // The cell under the pointer is checked as well as the covered cells, since the anchor of a
  // two-span piece may move part 0 off it.
  if (!to_pixels(screen_x, screen_y, px, py) || !to_cell(cell_at_point(px, py), cx, cy) ||
      content_type_at(cx, cy) != CONTENT_EMPTY) {
    return false;
  }
  if (!covered_cells(type, angle, screen_x, screen_y, count, cells)) return false;
  for (int i = 0; i < count; ++i) {
    if (content_type_at(cells[i].x, cells[i].y) != CONTENT_EMPTY) return false;
  }
  return true;
}

int CLevel_Field::side_outcome(int type, int part, int angle, int x, int y, int side,
                               bool& connection) const {
  // Judges one side of one part of a piece not yet on the board; a side facing the piece's own
  // other part meets an empty cell and so counts as laid.
  const bool open = pipe_cell_count(type) == 1 ? pipe_open_side_one_cell(type, angle, side)
                                               : pipe_open_side_two_cell(type, part, angle, side);
  int nx = 0;
  int ny = 0;
  side_neighbour(x, y, side, nx, ny);
  const int content = content_type_at(nx, ny);
  if (content == CONTENT_PIPE) {
    const CLevel_Cell& n = *level_header->cell_at(nx, ny);
    const bool opens_toward = cell_pipe_opens(n, opposite_side(side));
    // A closed side only matters when the neighbour pipe opens toward it, since laying the piece
    // would shut that pipe's end.
    if (!open) return opens_toward ? DROP_SHUTS_PIPE : DROP_LAID;
    // An open side may meet bonus equipment that does not open back; any other closed neighbour
    // refuses the drop.
    if (!opens_toward && !pipe_is_bonus_equipment(n.pipeType)) return DROP_INTO_CLOSED;
    // connection is only ever set here, never cleared, so it gathers across every side the caller
    // asks about.
    connection = true;
    return DROP_LAID;
  }
  // Against anything but a pipe, an open side is fine on an empty cell; otherwise it runs into
  // rock inside the board, or off the board outside it.
  if (!open || content == CONTENT_EMPTY) return DROP_LAID;
  return is_inside(nx, ny) ? DROP_INTO_ROCK : DROP_LEAVES_BOARD;
}

// A piece that joins nothing is told so, whatever else it meets; one that
// joins a pipe names the first refusal of its sides in the outcomes' order.
int CLevel_Field::sides_outcome(int type, int angle, int count,
                                const KOR::KS_IVECTOR2 cells[2]) const {
  bool connection = false;
  int outcome = DROP_LAID;
  // Up to eight sides are asked, four per part, and the lowest refusal code among them is kept;
  // DROP_LAID is skipped so it cannot win the comparison.
  for (int part = 0; part < count; ++part) {
    for (int side = 0; side < 4; ++side) {
      const int refusal =
          side_outcome(type, part, angle, cells[part].x, cells[part].y, side, connection);
      if (refusal != DROP_LAID && (outcome == DROP_LAID || refusal < outcome)) outcome = refusal;
    }
  }
  return connection ? outcome : DROP_JOINS_NOTHING;
}

bool CLevel_Field::can_place_piece(const CLevel_Piece* piece, float screen_x,
                                   float screen_y) const {
  int count = 0;
  KOR::KS_IVECTOR2 cells[2];
  if (!piece ||
      !piece_cells(piece->type(), piece->angle_degrees(), screen_x, screen_y, count, cells)) {
    return false;
  }
  // Only cells and sides are judged here; the closing rule that outcome_at also applies is not
  // asked, so this may accept a spot that drop_outcome refuses.
  return sides_outcome(piece->type(), piece->angle_degrees(), count, cells) == DROP_LAID;
}

int CLevel_Field::outcome_at(CLevel_Drop& drop, float screen_x, float screen_y) {
  int count = 0;
  KOR::KS_IVECTOR2 cells[2];
  // Checks run from cheapest to dearest: free cells, then sides, then the trial write.
  if (!piece_cells(drop.type, drop.angle, screen_x, screen_y, count, cells)) return DROP_BLOCKED;
  const int sides = sides_outcome(drop.type, drop.angle, count, cells);
  if (sides != DROP_LAID) return sides;
  // seals comes back false for any refusal by the closing rule, and true only for a lay that
  // leaves no open end where seals_short agrees.
  const int outcome = closing_outcome_if_laid(drop.type, drop.angle, count, cells, &drop.seals);
  if (outcome != DROP_LAID) return outcome;
  // count and cells reach the drop only for a piece that can be laid; a refused drop keeps the
  // ones it came with.
  drop.count = count;
  drop.cells[0] = cells[0];
  drop.cells[1] = cells[1];
  return outcome;
}

CLevel_Drop CLevel_Field::drop_outcome(const CLevel_Piece* piece, float screen_x, float screen_y,
                                       int turns) {
  CLevel_Drop drop;
  // Without a piece or a level the default drop comes back with no cell or cover judged.
  if (!piece || !level_header) return drop;
  const int own = piece->angle_degrees();
  drop.angle = own;
  drop.type = piece->type();
  // The nearest outcome to a laid piece names the refusal; a piece that is
  // refused keeps its own angle.
  for (int turn = 0; turn < turns && drop.outcome != DROP_LAID; ++turn) {
    CLevel_Drop tried = drop;
    // Turns run from the piece's own angle in quarter steps: with own 270 and turns 4 the angles
    // tried are 270, 0, 90 and 180, stopping at the first that can be laid; with turns of 0 or
    // less nothing is tried.
    tried.angle = (own + 90 * turn) % 360;
    const int outcome = outcome_at(tried, screen_x, screen_y);
    // tried starts as a copy of drop, so the lowest refusal so far travels with each turn and can
    // only be lowered.
    if (outcome < drop.outcome) drop.outcome = outcome;
    if (outcome == DROP_LAID) {
      tried.outcome = outcome;
      drop = tried;
    }
  }
  int px = 0;
  int py = 0;
  int cx = 0;
  int cy = 0;
  // The pointed cell is set whatever the outcome, and left unchanged for a point that fails the
  // bounds test.
  if (to_pixels(screen_x, screen_y, px, py) && to_cell(cell_at_point(px, py), cx, cy)) {
    drop.cell = KOR::KS_IVECTOR2{cx, cy};
  }
  judge_cover(screen_x, screen_y, drop);
  return drop;
}

// Whatever the outcome, and whichever turn named it: a two-cell piece may
// stand on a free cell with its other half on the final pipe.
void CLevel_Field::judge_cover(float screen_x, float screen_y, CLevel_Drop& drop) const {
  const auto taken = [this](KOR::KS_IVECTOR2 c) {
    return is_inside(c.x, c.y) && content_type_at(c.x, c.y) != CONTENT_EMPTY;
  };
  // covers_taken starts from the pointed cell, so the flag can be set even when the piece's
  // covered cells are free.
  drop.covers_taken = taken(drop.cell);
  int count = 0;
  KOR::KS_IVECTOR2 cells[2];
  drop.on_board = covered_cells(drop.type, drop.angle, screen_x, screen_y, count, cells);
  // Off the board, middle keeps its previous value.
  if (!drop.on_board) return;
  // middle is the mean of the covered cells' centres: centres (40, 100) and (120, 100) give (80,
  // 100).
  drop.middle = KOR::KS_VECTOR2{};
  for (int part = 0; part < count; ++part) {
    const KOR::KS_VECTOR2 centre = cell_center(cells[part].x, cells[part].y);
    drop.middle.x += centre.x / float(count);
    drop.middle.y += centre.y / float(count);
    drop.covers_taken = drop.covers_taken || taken(cells[part]);
  }
}

void CLevel_Field::write_piece(int type, int angle, int count, const KOR::KS_IVECTOR2 cells[2]) {
  for (int part = 0; part < count; ++part) {
    CLevel_Cell& c = *level_header->cell_at(cells[part].x, cells[part].y);
    c.contentType = CONTENT_PIPE;
    c.pipeType = type;
    c.pipeAngle = angle;
    // A one-cell piece leaves pipePartNumber as it was; coins and the special mark are not
    // touched, and one write counts as a single change however many cells it covers.
    if (count == 2) c.pipePartNumber = part;
  }
  ++level_header->cells_changes;
}

// A piece taken back leaves its cells exactly as they were, coins and the
// expected pipe of a special cell included.
int CLevel_Field::closing_outcome_if_laid(int type, int angle, int count,
                                          const KOR::KS_IVECTOR2 cells[2], bool* seals) {
  // The cells are copied by value before the write so the restore below can put back every field.
  CLevel_Cell before[2];
  for (int part = 0; part < count; ++part) {
    before[part] = *level_header->cell_at(cells[part].x, cells[part].y);
  }
  write_piece(type, angle, count, cells);
  const bool others_open = open_end_remains();
  // Only part 0 is handed to the closing rule, and open_end_remains reads the grid with the piece
  // on it.
  const int outcome = closing_outcome(cells[0].x, cells[0].y, others_open);
  if (seals) *seals = outcome == DROP_LAID && !others_open && seals_short();
  // write_piece's count of the trial write remains in cells_changes after the restore.
  for (int part = 0; part < count; ++part) {
    *level_header->cell_at(cells[part].x, cells[part].y) = before[part];
  }
  return outcome;
}

CLevel_Laid CLevel_Field::lay(const CLevel_Drop& drop) {
  CLevel_Laid laid;
  // Nothing is touched unless the drop was judged laid, a level is loaded and the drop covers one
  // or two cells.
  if (drop.outcome != DROP_LAID || !level_header || drop.count < 1 || drop.count > 2) return laid;
  for (int part = 0; part < drop.count; ++part) {
    // The cells are checked again because the grid may have changed since the drop was judged.
    if (content_type_at(drop.cells[part].x, drop.cells[part].y) != CONTENT_EMPTY) return laid;
  }
  // centre is the pointed cell's centre, not the drop's middle.
  laid.centre = cell_center(drop.cell.x, drop.cell.y);
  // Captured before the write, so note_own_pipes receives the start cells as they were before this
  // piece.
  const std::vector<uint8_t> start_before = start_pipe_cells();
  write_piece(drop.type, drop.angle, drop.count, drop.cells);
  last_drop_part0 = KOR::KS_VECTOR2{float(drop.cells[0].x), float(drop.cells[0].y)};
  if (drop.count == 2) {
    // A one-cell drop leaves last_drop_part1 at its previous value.
    last_drop_part1 = KOR::KS_VECTOR2{float(drop.cells[1].x), float(drop.cells[1].y)};
  }
  // The records must be rebuilt before is_pipeline_complete below, which answers false while any
  // record remains.
  rebuild_open_connections();
  for (int part = 0; part < drop.count; ++part) pay_coins(drop.cells[part].x, drop.cells[part].y);
  update_scroll_target();
  note_own_pipes(start_before, drop);
  // With water already flowing the flow is started again, so the network is rebuilt from the start
  // with the new piece in place.
  if (water_started) start_water();
  laid.laid = true;
  laid.complete = is_pipeline_complete();
  return laid;
}

bool CLevel_Field::drop_piece(const CLevel_Piece* piece, float screen_x, float screen_y) {
  CLevel_Drop drop;
  if (!piece) return false;
  drop.type = piece->type();
  drop.angle = piece->angle_degrees();
  if (!piece_cells(drop.type, drop.angle, screen_x, screen_y, drop.count, drop.cells)) {
    return false;
  }
  drop.cell = drop.cells[0];
  // Only the closing rule judges this drop: sides that would refuse it in outcome_at are not
  // checked, so such a piece is still laid.
  drop.outcome = closing_outcome_if_laid(drop.type, drop.angle, drop.count, drop.cells);
  return lay(drop).laid;
}

void CLevel_Field::pay_coins(int x, int y) {
  CLevel_Cell& c = *level_header->cell_at(x, y);
  // Only a special cell pays; clearing isSpecial makes it pay once, while givesMoney itself stays
  // in the cell.
  if (!c.isSpecial) return;
  // The amount goes through coins_paid with the shop, so it can differ from givesMoney.
  if (owner) owner->money_taken(x, y, coins_paid(c.givesMoney, shop));
  c.isSpecial = 0;
  ++level_header->cells_changes;
  add_explosion(KIND_COIN_BURST, x, y);
}

int CLevel_Field::take_coins(const CLevel_Piece* piece, float screen_x, float screen_y) {
  int count = 0;
  KOR::KS_IVECTOR2 cells[2];
  if (!piece ||
      !covered_cells(piece->type(), piece->angle_degrees(), screen_x, screen_y, count, cells)) {
    return 0;
  }
  // Every covered cell pays what it holds, each once.
  int coins = 0;
  // Unlike pay_coins this ignores isSpecial, counts no change and does not need the cells empty;
  // cells holding 5 and 10 give 15, and a second call on them gives 0.
  for (int part = 0; part < count; ++part) {
    CLevel_Cell& c = *level_header->cell_at(cells[part].x, cells[part].y);
    coins += c.givesMoney;
    c.givesMoney = 0;
  }
  return coins;
}

bool CLevel_Field::piece_matches_expected(const CLevel_Piece* piece, float screen_x,
                                          float screen_y) const {
  int count = 0;
  KOR::KS_IVECTOR2 cells[2];
  if (!piece ||
      !covered_cells(piece->type(), piece->angle_degrees(), screen_x, screen_y, count, cells)) {
    return false;
  }
  // The piece only locates the cells; what is compared is the pipe already in each cell against
  // the pipe that cell expects.
  if (count == 1) {
    // A one-cell pipe matches when it looks the same: a straight turned by
    // 180 degrees, or a cross at any angle, is the pipe the cell shows.
    const CLevel_Cell& c = *level_header->cell_at(cells[0].x, cells[0].y);
    return c.expectedPipeType == c.pipeType &&
           pipe_open_mask(c.pipeType, 0, c.pipeAngle) ==
               pipe_open_mask(c.expectedPipeType, 0, c.expectedPipeAngle);
  }
  // Two-cell pipes are compared field by field, part number included, with no allowance for a
  // turned look-alike.
  for (int part = 0; part < count; ++part) {
    const CLevel_Cell& c = *level_header->cell_at(cells[part].x, cells[part].y);
    if (c.expectedPipeType != c.pipeType || c.expectedPipeAngle != c.pipeAngle ||
        c.expectedPipePartNumber != c.pipePartNumber) {
      return false;
    }
  }
  return true;
}

// The one-cell pipe that opens exactly toward the neighbours opening into
// the cell; false when none opens into it.
bool CLevel_Field::completion_fit(int x, int y, int32_t& type, float& angle) const {
  uint8_t opens[4];
  // Side i of opens feeds argument i of pipe_fit_one_cell.
  for (int side = 0; side < 4; ++side) opens[side] = neighbour_opens_back(x, y, side) ? 1 : 0;
  return pipe_fit_one_cell(opens[0], opens[1], opens[2], opens[3], type, angle);
}

void CLevel_Field::fit_piece_preview(int x, int y, CLevel_Piece* piece) {
  if (!piece) return;
  // Hidden first, so an occupied cell or a cell with no fit leaves the preview hidden.
  piece->hide();
  if (content_type_at(x, y) != CONTENT_EMPTY) return;
  int32_t type = 0;
  float angle = 0.0f;
  if (!completion_fit(x, y, type, angle)) return;
  const KOR::KS_VECTOR2 centre = cell_center(x, y);
  piece->show_preview(type, angle, centre.x, centre.y);
}

void CLevel_Field::clear_pipe_cell(int x, int y) {
  CLevel_Cell& c = *level_header->cell_at(x, y);
  const bool special = c.isSpecial;
  // After the reset only the special mark comes back, set to 1 if it was set before.
  c.reset();
  if (special) c.isSpecial = 1;
}

int CLevel_Field::remove_content(int x, int y, bool with_effect) {
  const int content = content_type_at(x, y);
  // Anything but an obstacle or a pipe is left alone and returned as it is, with a negative
  // content returned as 0.
  if (content != CONTENT_OBSTACLE && content != CONTENT_PIPE) return content < 0 ? 0 : content;
  // A copy, since the resets below change the cell.
  const CLevel_Cell c = *level_header->cell_at(x, y);
  // One change is counted for the whole removal, even when several cells go.
  ++level_header->cells_changes;
  if (with_effect) add_explosion(KIND_FRAME_EXPLOSION, x, y);
  if (content == CONTENT_OBSTACLE) {
    // A class-4 obstacle spans four cells: each other part is found from this one's part number
    // and cleared through reset, so it keeps no special mark.
    if (obstacle_class(c.obstacleType) == 4) {
      for (int part = 0; part < 4; ++part) {
        if (part == c.obstaclePartNumber) continue;
        int px = 0;
        int py = 0;
        const bool found = to_cell(
            obstacle_part_cell(c.obstacleType, c.obstacleAngle, c.obstaclePartNumber, x, y, part),
            px, py);
        // Only a cell of the same block goes with it.
        if (found && content_type_at(px, py) == CONTENT_OBSTACLE &&
            level_header->cell_at(px, py)->obstacleType == c.obstacleType) {
          level_header->cell_at(px, py)->reset();
        }
      }
    }
    level_header->cell_at(x, y)->reset();
    return CONTENT_OBSTACLE;
  }
  // Equipment stays on the board, though the change was counted and the effect shown above.
  if (pipe_is_equipment(c.pipeType)) return CONTENT_PIPE;
  // The other half of a two-span pipe goes with it only if it holds the same pipe type; both
  // halves keep their special mark.
  if (pipe_span_code(c.pipeType) == 2) {
    int px = 0;
    int py = 0;
    const bool found = to_cell(
        pipe_part_cell(c.pipeType, c.pipeAngle, c.pipePartNumber, x, y, 1 - c.pipePartNumber), px,
        py);
    if (found && content_type_at(px, py) == CONTENT_PIPE &&
        level_header->cell_at(px, py)->pipeType == c.pipeType) {
      clear_pipe_cell(px, py);
    }
  }
  clear_pipe_cell(x, y);
  return CONTENT_PIPE;
}

int CLevel_Field::clear_cell(int x, int y, bool with_effect) {
  const int content = remove_content(x, y, with_effect);
  // An empty cell needs no rebuild; removing an obstacle does rebuild, since the freed cell may
  // now be an open end.
  if (content == CONTENT_EMPTY) return content;
  rebuild_open_connections();
  if (content == CONTENT_PIPE) network->check_equipment_connection();
  return content;
}

void CLevel_Field::clear_all_cells() {
  // One rebuild after everything is gone, not one per cell.
  bool pipes = false;
  for (int x = 0; x < level_header->fieldWidth; ++x) {
    for (int y = 0; y < level_header->fieldHeight; ++y) {
      // remove_content sits left of ||, so it runs for every cell even after a pipe has been
      // found.
      pipes = remove_content(x, y, true) == CONTENT_PIPE || pipes;
    }
  }
  rebuild_open_connections();
  if (pipes) network->check_equipment_connection();
  last_drop_part0 = last_drop_part1 = KOR::KS_VECTOR2{0.0f, 0.0f};
}

int CLevel_Field::mark_fading(int x, int y) {
  const int content = content_type_at(x, y);
  if (content != CONTENT_OBSTACLE && content != CONTENT_PIPE) return content;
  const CLevel_Cell c = *level_header->cell_at(x, y);
  // A class-4 obstacle fades its four parts and a two-span pipe both halves; anything else fades
  // only its own cell, which is why a single part asks for its own part number.
  const int parts = content == CONTENT_OBSTACLE ? (obstacle_class(c.obstacleType) == 4 ? 4 : 1)
                                                : (pipe_span_code(c.pipeType) == 2 ? 2 : 1);
  for (int part = 0; part < parts; ++part) {
    const KOR::KS_VECTOR2 v =
        content == CONTENT_OBSTACLE
            ? obstacle_part_cell(c.obstacleType, c.obstacleAngle, c.obstaclePartNumber, x, y,
                                 parts == 1 ? c.obstaclePartNumber : part)
            : pipe_part_cell(c.pipeType, c.pipeAngle, c.pipePartNumber, x, y,
                             parts == 1 ? c.pipePartNumber : part);
    int px = 0;
    int py = 0;
    // A part cell is marked only if it holds the same kind of content; the type is not compared,
    // the cells stay on the board and no change is counted.
    if (!to_cell(v, px, py) || content_type_at(px, py) != content) continue;
    CLevel_Cell& p = *level_header->cell_at(px, py);
    p.fading = 1;
    p.fadeAlpha = 255.0f;
  }
  // The effect is shown once, at the pointed cell, whatever the number of parts.
  add_explosion(KIND_FRAME_EXPLOSION, x, y);
  return content;
}

void CLevel_Field::add_explosion(unsigned kind, int x, int y) {
  if (!owner) return;
  const KOR::KS_VECTOR2 at = cell_center(x, y);
  owner->effect_at_cell(kind, at.x, at.y);
}

void CLevel_Field::release_open_connections() {
  open_connections.clear();
  equipment_ports_.clear();
}

void CLevel_Field::rebuild_open_connections() {
  // Each rebuild starts from empty containers, so keys restart at 1.
  release_open_connections();
  // Keys run 1, 2, 3 in scan order, x outer and y inner, one per empty cell with at least one open
  // end beside it; find_open_connection relies on 0 never being a key.
  int key = 1;
  for (int x = 0; x < level_header->fieldWidth; ++x) {
    for (int y = 0; y < level_header->fieldHeight; ++y) {
      // Within the field's size a cell is inside when the grid holds it.
      const CLevel_Cell* c = level_header->cell_at(x, y);
      if (c == nullptr || c->contentType != CONTENT_EMPTY) continue;
      std::unique_ptr<CLevel_OpenConnection> record;
      for (int side = 0; side < 4; ++side) {
        // Pipes opening into empty cell (2, 3) from sides 0 and 2 give one record with
        // opens_from[0] and opens_from[2] set.
        if (!side_leaves_open_end(x, y, side)) continue;
        if (!record) {
          record = std::make_unique<CLevel_OpenConnection>();
          record->x = x;
          record->y = y;
        }
        record->opens_from[side] = 1;
      }
      if (record) open_connections[key++] = std::move(record);
    }
  }
  // The filling piece opens only toward pipes, so it leaves the others
  // open: it is taken back exactly where a drop of it would be.
  const bool others_open = open_connections.size() > 1;
  for (const auto& [k, record] : open_connections) {
    record->flag = fill_taken_back(record->x, record->y, others_open) ? 1 : 0;
  }
  find_equipment_ports();
  sealed_ = seals_short();
  if (!display) return;
  std::map<int, CLevel_OpenConnection*> shown;
  for (const auto& [k, record] : open_connections) shown[k] = record.get();
  // A whole pipeline has nowhere left to go: a box's free sides are no
  // longer marked once the water is on its way home.
  int next = int(shown.size());
  // Ports are keyed on after the records: three records keep keys 1 to 3 and two ports take 4 and
  // 5; is_pipeline_complete is asked only when ports exist.
  if (!equipment_ports_.empty() && !is_pipeline_complete()) {
    for (const auto& port : equipment_ports_) shown[++next] = port.get();
  }
  // The map holds raw pointers into the field's containers, which reflect the records only until
  // the next rebuild.
  display->open_connections_changed(shown);
}

bool CLevel_Field::side_leaves_open_end(int x, int y, int side) const {
  // An empty cell is an open end on a side only if the neighbour there opens back into it and is
  // not bonus equipment.
  if (!neighbour_opens_back(x, y, side)) return false;
  int nx = 0;
  int ny = 0;
  side_neighbour(x, y, side, nx, ny);
  return !is_bonus_equipment_at(nx, ny);
}

bool CLevel_Field::open_end_remains() const {
  // Reads the grid, not the records, so it answers for the current cells during a trial write when
  // the records are stale.
  for (int x = 0; x < level_header->fieldWidth; ++x) {
    for (int y = 0; y < level_header->fieldHeight; ++y) {
      const CLevel_Cell* c = level_header->cell_at(x, y);
      if (c == nullptr || c->contentType != CONTENT_EMPTY) continue;
      for (int side = 0; side < 4; ++side) {
        if (side_leaves_open_end(x, y, side)) return true;
      }
    }
  }
  return false;
}

// While open ends remain anywhere, a piece may not close a pipe system
// that ends nowhere (no bonus equipment on it), nor the start's.
int CLevel_Field::closing_outcome(int x, int y, bool others_open) {
  // When no other open end remains, the piece fills the last one and is allowed whatever it
  // closes.
  if (!others_open) return DROP_LAID;
  // The start's check comes first, so a piece closing the start's system reports DROP_CLOSES_START
  // even if that system is also closed alone.
  if (network->closes_with_start(x, y)) return DROP_CLOSES_START;
  const bool closed_alone = network->is_closed_system(x, y) && !network->touches_bonus_equipment();
  return closed_alone ? DROP_CLOSES_DEAD_END : DROP_LAID;
}

// The one-cell pipe the completion bonus would lay on the empty cell, laid
// for a moment to ask the drop's rule, then taken up again.
bool CLevel_Field::fill_taken_back(int x, int y, bool others_open) {
  int32_t type = 0;
  float angle = 0.0f;
  if (!completion_fit(x, y, type, angle)) return false;
  // The cell is written directly, counting no change, and put back whole before returning;
  // pipePartNumber is left as it was and the angle is truncated to an int.
  CLevel_Cell& c = *level_header->cell_at(x, y);
  const CLevel_Cell before = c;
  c.contentType = CONTENT_PIPE;
  c.pipeType = type;
  c.pipeAngle = int(angle);
  const bool refused = closing_outcome(x, y, others_open) != DROP_LAID;
  c = before;
  return refused;
}

int CLevel_Field::find_open_connection(int x, int y) const {
  // A linear scan over the records; 0 means none, since keys start at 1.
  for (const auto& [key, c] : open_connections) {
    if (c->x == x && c->y == y) return key;
  }
  return 0;
}

KOR::KS_IVECTOR2 CLevel_Field::open_connection_cell(int key) const {
  const auto found = open_connections.find(key);
  if (found == open_connections.end()) return KOR::KS_IVECTOR2{-1, -1};
  return KOR::KS_IVECTOR2{found->second->x, found->second->y};
}

bool CLevel_Field::open_connection_flag(int key) const {
  const auto found = open_connections.find(key);
  return found != open_connections.end() && found->second->flag;
}

bool CLevel_Field::has_fillable_gap() const {
  // True when some record's fill would be allowed; false with no records at all.
  for (const auto& [key, c] : open_connections) {
    if (!c->flag) return true;
  }
  return false;
}

bool CLevel_Field::is_pipeline_complete() {
  // Relies on open_connections being current, so it must follow rebuild_open_connections; each
  // call also rebuilds the network's start tree.
  if (!open_connections.empty()) return false;
  network->build_start_tree();
  return network->is_connected();
}

}  // namespace game
