#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// What a stop of the board hides: how many of the followed end and the
// cells it leads into, then how many of the other cells a piece can be
// laid on; the shorter move wins a tie.
using HIDDEN = std::tuple<int, int, float>;

}  // namespace

std::vector<KOR::KS_IVECTOR2> CLevel_Field::followed_cells(int x, int y) const {
  std::vector<KOR::KS_IVECTOR2> cells{{x, y}};
  const int key = find_open_connection(x, y);
  if (key == 0) return cells;
  const CLevel_OpenConnection& end = *open_connections.at(key);
  for (int side = 0; side < 4; ++side) {
    if (!end.opens_from[side]) continue;
    KOR::KS_IVECTOR2 on{};
    side_neighbour(x, y, opposite_side(side), on.x, on.y);
    cells.push_back(on);
  }
  return cells;
}

std::vector<KOR::KS_IVECTOR2> CLevel_Field::other_laying_cells(int x, int y) const {
  std::vector<KOR::KS_IVECTOR2> cells;
  for (const auto& [key, end] : open_connections) {
    if (end->x != x || end->y != y) cells.push_back(KOR::KS_IVECTOR2{end->x, end->y});
  }
  for (const auto& port : equipment_ports_) cells.push_back(KOR::KS_IVECTOR2{port->x, port->y});
  return cells;
}

// A cell on the board with its top left corner at `at` is hidden under the
// water dial, the pause button, the bottom panel or the screen's edge.
bool CLevel_Field::hidden_at(KOR::KS_IVECTOR2 cell, KOR::KS_VECTOR2 at) const {
  const float left = at.x + float(kCellSize * cell.x);
  const float top = at.y + float(kCellSize * cell.y);
  const float right = left + float(kCellSize);
  const float bottom = top + float(kCellSize);
  const float dial_left = float(screen_width) - hud_corner.x;
  const bool under_dial = right > dial_left && top < hud_corner.y;
  const bool under_pause = left < hud_left_corner.x && top < hud_left_corner.y;
  return under_dial || under_pause || left < 0.0f || top < 0.0f || right > float(screen_width) ||
         bottom > kBoardScreenBottom;
}

// The moves of the board along its scroll that bring the cell, with the
// board's top left corner at `at`, out from under a corner of the HUD. A
// cell wholly off the screen asks for none: the view follows the end
// furthest behind, not the others.
std::vector<float> CLevel_Field::moves_off_corners(KOR::KS_IVECTOR2 cell,
                                                   KOR::KS_VECTOR2 at) const {
  const float left = at.x + float(kCellSize * cell.x);
  const float top = at.y + float(kCellSize * cell.y);
  const float right = left + float(kCellSize);
  const float bottom = top + float(kCellSize);
  std::vector<float> moves;
  if (right <= 0.0f || left >= float(screen_width) || bottom <= 0.0f) return moves;
  const float dial_left = float(screen_width) - hud_corner.x;
  const bool under_dial = right > dial_left && top < hud_corner.y;
  const bool under_pause = left < hud_left_corner.x && top < hud_left_corner.y;
  const int type = level_header->scrollingType;
  if (type == SCROLL_UP || type == SCROLL_DOWN) {
    if (under_dial) moves.push_back(hud_corner.y - top);
    if (under_pause) moves.push_back(hud_left_corner.y - top);
  } else {
    if (under_dial) moves.push_back(dial_left - right);
    if (under_pause) moves.push_back(hud_left_corner.x - left);
  }
  return moves;
}

// The followed end and the cells a piece laid there leads on into stand
// clear of the HUD's corners first: the view is there for them. Every other
// cell a piece can be laid on now (another open end, a port of a box the
// start's pipes reach) comes out from under them too where that hides none
// of the first; players found the pause button over the cell a branch led
// into while the view stayed with an end further behind. The scroll goes
// no further than the board's ends, and a vertical board only down, at
// most until its top row comes out from under the corners.
void CLevel_Field::keep_ends_clear(int x, int y) {
  const std::vector<KOR::KS_IVECTOR2> first = followed_cells(x, y);
  const std::vector<KOR::KS_IVECTOR2> others = other_laying_cells(x, y);
  const int type = level_header->scrollingType;
  const bool vertical = type == SCROLL_UP || type == SCROLL_DOWN;
  const KOR::KS_VECTOR2 target{vertical ? origin_x : target_x, vertical ? target_y : origin_y};
  const float from = vertical ? target.y : target.x;
  const float lowest = std::max({play_y, intro_y, corner_top});
  const float lo = vertical ? from : std::min({from, play_x, intro_x});
  const float hi = vertical ? std::max(from, lowest) : std::max({from, play_x, intro_x});
  const auto at = [&](float stop) {
    return vertical ? KOR::KS_VECTOR2{target.x, stop} : KOR::KS_VECTOR2{stop, target.y};
  };
  const auto hidden = [&](const std::vector<KOR::KS_IVECTOR2>& cells, float stop) {
    return int(std::count_if(cells.begin(), cells.end(), [&](KOR::KS_IVECTOR2 cell) {
      return is_inside(cell.x, cell.y) && hidden_at(cell, at(stop));
    }));
  };
  const auto cost = [&](float stop) {
    return HIDDEN{hidden(first, stop), hidden(others, stop), std::fabs(stop - from)};
  };
  float best = from;
  HIDDEN best_cost = cost(from);
  // A move may bring a cell from off the screen under a corner: the moves
  // are asked again from each better stop.
  for (bool better = true; better;) {
    better = false;
    const float stop_now = best;
    for (const auto* cells : {&first, &others}) {
      for (const KOR::KS_IVECTOR2 cell : *cells) {
        if (!is_inside(cell.x, cell.y)) continue;
        for (const float move : moves_off_corners(cell, at(stop_now))) {
          const float stop = std::clamp(stop_now + move, lo, hi);
          const HIDDEN c = cost(stop);
          if (c < best_cost) {
            best = stop;
            best_cost = c;
            better = true;
          }
        }
      }
    }
  }
  (vertical ? target_y : target_x) = best;
}

}  // namespace game
