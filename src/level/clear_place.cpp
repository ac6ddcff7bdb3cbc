#include "level/clear_place.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/screen_layout.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// Finer than a cell, coarse enough to stay cheap for a search each scroll.
constexpr float kStep = 10.0f;
constexpr int kSides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

int overlaps(const KOR::KS_SCREEN_RECT& box, const std::vector<KOR::KS_SCREEN_RECT>& rects) {
  return int(std::count_if(rects.begin(), rects.end(), [&](const KOR::KS_SCREEN_RECT& r) {
    return KOR::rects_overlap(box, r);
  }));
}

// The centres along one axis that keep half a box on the screen, ending
// exactly at both edges.
std::vector<float> centres(float half, float length) {
  std::vector<float> at;
  const float last = std::max(half, length - half);
  for (float c = half; c < last; c += kStep) at.push_back(c);
  at.push_back(last);
  return at;
}

}  // namespace

KOR::KS_SCREEN_RECT box_at(KOR::KS_VECTOR2 centre, KOR::KS_VECTOR2 size) {
  return KOR::KS_SCREEN_RECT{centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
                             centre.y + size.y / 2};
}

std::vector<KOR::KS_SCREEN_RECT> cells_in_play(const CLevel_Field& field) {
  std::vector<KOR::KS_SCREEN_RECT> cells;
  const KOR::KS_VECTOR2 square{float(kCellSize), float(kCellSize)};
  const auto add = [&](int x, int y) {
    if (field.is_inside(x, y)) cells.push_back(box_at(field.cell_center(x, y), square));
  };
  for (int key = 1;; ++key) {
    const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
    if (open.x == -1) break;
    add(open.x, open.y);
    for (const auto& side : kSides) add(open.x + side[0], open.y + side[1]);
  }
  add(field.start_cell().x, field.start_cell().y);
  add(field.final_cell().x, field.final_cell().y);
  if (const CLevel_Header* header = field.level_header) {
    for (int x = 0; x < header->fieldWidth; ++x) {
      for (int y = 0; y < header->fieldHeight; ++y) {
        const CLevel_Cell& c = *header->cell_at(x, y);
        if (c.contentType == CONTENT_PIPE && pipe_is_equipment(c.pipeType)) add(x, y);
      }
    }
  }
  return cells;
}

std::vector<KOR::KS_SCREEN_RECT> pipes_near(const CLevel_Field& field, KOR::KS_VECTOR2 point,
                                            int reach) {
  std::vector<KOR::KS_SCREEN_RECT> pipes;
  const CLevel_Header* header = field.level_header;
  if (header == nullptr) return pipes;
  const KOR::KS_VECTOR2 square{float(kCellSize), float(kCellSize)};
  const float within = (float(reach) + 0.5f) * float(kCellSize);
  for (int x = 0; x < header->fieldWidth; ++x) {
    for (int y = 0; y < header->fieldHeight; ++y) {
      if (header->cell_at(x, y)->contentType != CONTENT_PIPE) continue;
      const KOR::KS_VECTOR2 centre = field.cell_center(x, y);
      if (std::abs(centre.x - point.x) < within && std::abs(centre.y - point.y) < within) {
        pipes.push_back(box_at(centre, square));
      }
    }
  }
  return pipes;
}

KOR::KS_VECTOR2 clear_place(const CLEAR_PLACE_QUERY& query) {
  const KOR::SCREEN_LAYOUT& screen = KOR::screen_layout();
  KOR::KS_VECTOR2 best = query.near;
  std::tuple<int, int, int, float> best_cost{-1, 0, 0, 0.0f};
  for (const float x : centres(query.size.x / 2, float(screen.width))) {
    for (const float y : centres(query.size.y / 2, float(screen.height))) {
      const KOR::KS_SCREEN_RECT box = box_at(KOR::KS_VECTOR2{x, y}, query.size);
      const std::tuple<int, int, int, float> cost{
          overlaps(box, query.windows), overlaps(box, query.cells), overlaps(box, query.pipes),
          std::hypot(x - query.near.x, y - query.near.y)};
      if (std::get<0>(best_cost) < 0 || cost < best_cost) {
        best_cost = cost;
        best = KOR::KS_VECTOR2{x, y};
      }
    }
  }
  return best;
}

}  // namespace game
