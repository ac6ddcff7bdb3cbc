/*
 * Finds a screen place for a box of a given size that covers as little of the board's play as
 * possible. Board queries turn sets of cells (open ends, their neighbours, fixed cells, equipment
 * exits, cells toward the final pipe) into on-screen cell squares. keeping_play_in_view gathers
 * these into a query, and cover_cost counts how many rectangles of each list a box overlaps.
 * clear_place then scans a 10-pixel grid of centres, or clear_place_among scans a given list, for
 * the lowest cost.
 */
#include "level/clear_place.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "foundation/screen_layout.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// Finer than a cell, coarse enough to stay cheap for a search each scroll.
constexpr float kStep = 10.0f;
// How many cells on from an open end the player is likely to aim next.
constexpr int kWayAhead = 3;

using CELL = std::pair<int, int>;

// This counts rather than tests: a box over two listed rects costs 2.
int overlaps(const KOR::KS_SCREEN_RECT& box, const std::vector<KOR::KS_SCREEN_RECT>& rects) {
  return int(std::count_if(rects.begin(), rects.end(), [&](const KOR::KS_SCREEN_RECT& r) {
    return KOR::rects_overlap(box, r);
  }));
}

// The centres along one axis that keep half a box on the screen, ending
// exactly at both edges.
std::vector<float> centres(float half, float length) {
  // With half 50 and length 130 the centres are 50, 60, 70 and last 80. A box wider than the
  // screen gets one centre at half and sticks out on the far side.
  std::vector<float> at;
  const float last = std::max(half, length - half);
  for (float c = half; c < last; c += kStep) at.push_back(c);
  at.push_back(last);
  return at;
}

KOR::KS_SCREEN_RECT square_of(const CLevel_Field& field, int x, int y) {
  return box_at(field.cell_center(x, y), KOR::KS_VECTOR2{float(kCellSize), float(kCellSize)});
}

// True when the square reaches onto the screen at all, even partly.
bool on_screen(const KOR::KS_SCREEN_RECT& r) {
  const KOR::SCREEN_LAYOUT& screen = KOR::screen_layout();
  return r.right > 0.0f && r.bottom > 0.0f && r.left < float(screen.width) &&
         r.top < float(screen.height);
}

// The cells' squares that reach onto the screen: no place off it asks.
std::vector<KOR::KS_SCREEN_RECT> squares_of(const CLevel_Field& field, const std::set<CELL>& at) {
  std::vector<KOR::KS_SCREEN_RECT> squares;
  for (const auto& [x, y] : at) {
    const KOR::KS_SCREEN_RECT square = square_of(field, x, y);
    if (on_screen(square)) squares.push_back(square);
  }
  return squares;
}

template <typename VISIT>
void for_each_cell(const CLevel_Field& field, VISIT visit) {
  // Without a level header no cell is visited.
  const CLevel_Header* header = field.level_header;
  if (header == nullptr) return;
  for (int x = 0; x < header->fieldWidth; ++x) {
    for (int y = 0; y < header->fieldHeight; ++y) visit(x, y, *header->cell_at(x, y));
  }
}

std::vector<KOR::KS_IVECTOR2> open_ends(const CLevel_Field& field) {
  std::vector<KOR::KS_IVECTOR2> ends;
  // Keys count up from 1 until the field returns an end with x = -1.
  for (int key = 1;; ++key) {
    const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
    if (open.x == -1) break;
    ends.push_back(open);
  }
  return ends;
}

std::set<CELL> open_end_cells(const CLevel_Field& field) {
  std::set<CELL> cells;
  for (const KOR::KS_IVECTOR2 open : open_ends(field)) {
    // Ends outside the field are dropped.
    if (field.is_inside(open.x, open.y)) cells.insert({open.x, open.y});
  }
  return cells;
}

// The empty cells a box's free sides open into: the water leaves it there
// once it is joined.
std::set<CELL> box_exits(const CLevel_Field& field) {
  std::set<CELL> cells;
  for_each_cell(field, [&](int x, int y, const CLevel_Cell& c) {
    // Only equipment pipes are looked at.
    if (c.contentType != CONTENT_PIPE || !pipe_is_equipment(c.pipeType)) return;
    for (int side = 0; side < 4; ++side) {
      if (!field.opens_into_empty(x, y, side)) continue;
      int nx = 0;
      int ny = 0;
      side_neighbour(x, y, side, nx, ny);
      cells.insert({nx, ny});
    }
  });
  return cells;
}

}  // namespace

KOR::KS_SCREEN_RECT box_at(KOR::KS_VECTOR2 centre, KOR::KS_VECTOR2 size) {
  return KOR::KS_SCREEN_RECT{centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
                             centre.y + size.y / 2};
}

std::vector<KOR::KS_SCREEN_RECT> cells_aimed_at(const CLevel_Field& field) {
  std::set<CELL> cells = open_end_cells(field);
  // merge keeps one copy of a cell that is both an open end and a box exit.
  cells.merge(box_exits(field));
  return squares_of(field, cells);
}

std::vector<KOR::KS_SCREEN_RECT> box_exit_cells(const CLevel_Field& field) {
  return squares_of(field, box_exits(field));
}

std::vector<KOR::KS_SCREEN_RECT> fixed_cells(const CLevel_Field& field) {
  std::set<CELL> cells;
  // Start and final cells count as fixed when they are inside the field, along with every
  // equipment cell.
  for (const KOR::KS_IVECTOR2 c : {field.start_cell(), field.final_cell()}) {
    if (field.is_inside(c.x, c.y)) cells.insert({c.x, c.y});
  }
  for_each_cell(field, [&](int x, int y, const CLevel_Cell& c) {
    if (c.contentType == CONTENT_PIPE && pipe_is_equipment(c.pipeType)) cells.insert({x, y});
  });
  return squares_of(field, cells);
}

std::vector<KOR::KS_SCREEN_RECT> cells_in_play(const CLevel_Field& field) {
  std::set<CELL> cells = open_end_cells(field);
  // Each open end's four neighbours inside the field are added, whatever they hold.
  for (const KOR::KS_IVECTOR2 open : open_ends(field)) {
    for (int side = 0; side < 4; ++side) {
      int nx = 0;
      int ny = 0;
      side_neighbour(open.x, open.y, side, nx, ny);
      if (field.is_inside(nx, ny)) cells.insert({nx, ny});
    }
  }
  std::vector<KOR::KS_SCREEN_RECT> squares = squares_of(field, cells);
  // Fixed squares are appended without merging, so a fixed cell beside an open end is listed
  // twice.
  for (const KOR::KS_SCREEN_RECT& fixed : fixed_cells(field)) squares.push_back(fixed);
  return squares;
}

namespace {

// The empty cells from the open end toward the final pipe, `along` cells
// at most the one way (sideways or not), then `across` cells the other;
// the walk stops short of anything lying on a cell.
void walk_to_final(const CLevel_Field& field, KOR::KS_IVECTOR2 open, bool sideways, int along,
                   int across, std::set<CELL>& cells) {
  const KOR::KS_IVECTOR2 final = field.final_cell();
  // Directions are unit steps toward the final cell on each axis: open (2, 5) and final (7, 3)
  // give h = (1, 0) and v = (0, -1).
  const auto sign = [](int d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
  const KOR::KS_IVECTOR2 h{sign(final.x - open.x), 0};
  const KOR::KS_IVECTOR2 v{0, sign(final.y - open.y)};
  KOR::KS_IVECTOR2 at = open;
  for (const auto& [step, count] :
       {std::pair{sideways ? h : v, along}, std::pair{sideways ? v : h, across}}) {
    for (int k = 0; k < count; ++k) {
      at = KOR::KS_IVECTOR2{at.x + step.x, at.y + step.y};
      if (field.content_type_at(at.x, at.y) != CONTENT_EMPTY) return;
      cells.insert({at.x, at.y});
    }
  }
}

// The empty cells the player is likely to aim at after the next piece:
// from each open end a few cells straight on along the longer way to the
// final pipe.
std::vector<KOR::KS_SCREEN_RECT> cells_on_the_way(const CLevel_Field& field) {
  std::set<CELL> cells;
  const KOR::KS_IVECTOR2 final = field.final_cell();
  for (const KOR::KS_IVECTOR2 open : open_ends(field)) {
    // The longer distance sets the direction, horizontal on a tie; the example above walks (3, 5),
    // (4, 5), (5, 5) when they are empty.
    const bool sideways = std::abs(final.x - open.x) >= std::abs(final.y - open.y);
    walk_to_final(field, open, sideways, kWayAhead, 0, cells);
  }
  return squares_of(field, cells);
}

}  // namespace

std::vector<KOR::KS_SCREEN_RECT> cells_to_final(const CLevel_Field& field) {
  std::set<CELL> span;
  std::set<CELL> edges;
  const KOR::KS_IVECTOR2 final = field.final_cell();
  for (const KOR::KS_IVECTOR2 open : open_ends(field)) {
    // Takes every empty cell of the rectangle between the open end and the final cell.
    for (int x = std::min(open.x, final.x); x <= std::max(open.x, final.x); ++x) {
      for (int y = std::min(open.y, final.y); y <= std::max(open.y, final.y); ++y) {
        if (field.content_type_at(x, y) == CONTENT_EMPTY) span.insert({x, y});
      }
    }
    const int dx = std::abs(final.x - open.x);
    const int dy = std::abs(final.y - open.y);
    // Both L-shaped routes are walked, horizontal-first and vertical-first, until blocked. Their
    // cells lie within the rectangle too, so they appear in both lists and weigh twice in a count
    // of overlaps.
    walk_to_final(field, open, true, dx, dy, edges);
    walk_to_final(field, open, false, dy, dx, edges);
  }
  std::vector<KOR::KS_SCREEN_RECT> squares = squares_of(field, span);
  const std::vector<KOR::KS_SCREEN_RECT> ways = squares_of(field, edges);
  squares.insert(squares.end(), ways.begin(), ways.end());
  return squares;
}

std::vector<KOR::KS_SCREEN_RECT> laid_pipes(const CLevel_Field& field) {
  std::vector<KOR::KS_SCREEN_RECT> pipes;
  for_each_cell(field, [&](int x, int y, const CLevel_Cell& c) {
    const KOR::KS_SCREEN_RECT square = square_of(field, x, y);
    if (c.contentType == CONTENT_PIPE && on_screen(square)) pipes.push_back(square);
  });
  return pipes;
}

std::vector<KOR::KS_SCREEN_RECT> pipes_near(const CLevel_Field& field, KOR::KS_VECTOR2 point,
                                            int reach) {
  std::vector<KOR::KS_SCREEN_RECT> pipes = laid_pipes(field);
  // A reach of 1 keeps pipes whose centre is less than 1.5 cells from the point on each axis.
  const float within = (float(reach) + 0.5f) * float(kCellSize);
  const auto far = [&](const KOR::KS_SCREEN_RECT& r) {
    return std::abs((r.left + r.right) / 2 - point.x) >= within ||
           std::abs((r.top + r.bottom) / 2 - point.y) >= within;
  };
  pipes.erase(std::remove_if(pipes.begin(), pipes.end(), far), pipes.end());
  return pipes;
}

CLEAR_PLACE_QUERY keeping_play_in_view(const CLevel_Field& field, KOR::KS_VECTOR2 size,
                                       KOR::KS_VECTOR2 near, WAY_ON way) {
  // Cells in play fill one list and the way ahead fills another, chosen by way; box exit cells are
  // then added to lesser.
  CLEAR_PLACE_QUERY query{
      size,
      near,
      {},
      cells_in_play(field),
      way == WAY_ON::TO_FINAL ? cells_to_final(field) : cells_on_the_way(field)};
  const std::vector<KOR::KS_SCREEN_RECT> exits = box_exit_cells(field);
  query.lesser.insert(query.lesser.end(), exits.begin(), exits.end());
  return query;
}

COVER_COST cover_cost(const KOR::KS_SCREEN_RECT& box, const CLEAR_PLACE_QUERY& query) {
  const KOR::SCREEN_LAYOUT& screen = KOR::screen_layout();
  // Any box reaching past a screen edge adds one to the window count.
  const bool off_screen = box.left < 0.0f || box.top < 0.0f || box.right > float(screen.width) ||
                          box.bottom > float(screen.height);
  return COVER_COST{overlaps(box, query.windows) + (off_screen ? 1 : 0), overlaps(box, query.cells),
                    overlaps(box, query.lesser), overlaps(box, query.least)};
}

KOR::KS_VECTOR2 clear_place(const CLEAR_PLACE_QUERY& query) {
  const KOR::SCREEN_LAYOUT& screen = KOR::screen_layout();
  KOR::KS_VECTOR2 best = query.near;
  bool found = false;
  // The tuple compares cover first and falls back on distance from near only when the covers are
  // equal.
  std::tuple<COVER_COST, float> best_cost;
  // Each axis yields at least one centre, so some grid point is always chosen and near itself is
  // never returned.
  for (const float x : centres(query.size.x / 2, float(screen.width))) {
    for (const float y : centres(query.size.y / 2, float(screen.height))) {
      const std::tuple<COVER_COST, float> cost{
          cover_cost(box_at(KOR::KS_VECTOR2{x, y}, query.size), query),
          std::hypot(x - query.near.x, y - query.near.y)};
      // The strict comparison keeps the first of equal candidates, scanning x in the outer loop
      // and y in the inner.
      if (!found || cost < best_cost) {
        found = true;
        best_cost = cost;
        best = KOR::KS_VECTOR2{x, y};
      }
    }
  }
  return best;
}

KOR::KS_VECTOR2 clear_place_among(const CLEAR_PLACE_QUERY& query,
                                  const std::vector<KOR::KS_VECTOR2>& centres) {
  // near is returned only when the list is empty; distance plays no part here, so ties go to the
  // earliest centre.
  KOR::KS_VECTOR2 best = query.near;
  bool found = false;
  COVER_COST best_cost;
  for (const KOR::KS_VECTOR2 at : centres) {
    const COVER_COST cost = cover_cost(box_at(at, query.size), query);
    if (!found || cost < best_cost) {
      found = true;
      best_cost = cost;
      best = at;
    }
  }
  return best;
}

}  // namespace game
