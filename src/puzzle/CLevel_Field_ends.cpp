#include <algorithm>
#include <vector>

#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/CLevel_Piece.h"
#include "puzzle/CPipe_Network.h"

namespace game {

namespace {

// A piece of one kind, held to ask the drop's rule.
class Probe final : public CLevel_Piece {
 public:
  explicit Probe(int type) : type_(type) {}
  int type() const override { return type_; }
  int angle_degrees() const override { return 0; }
  void hide() override {}
  void show_preview(int, float, float, float) override {}

 private:
  int type_;
};

}  // namespace

template <class VISIT>
void CLevel_Field::visit_reached_equipment_sides(VISIT visit) {
  network->build_start_tree();
  for (const auto& [number, block] : network->blocks()) {
    const bool reached = std::any_of(block.begin(), block.end(), [&](const auto& part) {
      return network->tree_contains(1, part.second.x, part.second.y);
    });
    if (!reached) continue;
    for (const auto& [part, at] : block) {
      for (int side = 0; side < 4; ++side) {
        if (opens_into_empty(at.x, at.y, side)) visit(at.x, at.y, side);
      }
    }
  }
}

void CLevel_Field::find_equipment_ports() {
  equipment_ports_.clear();
  if (!network) return;
  visit_reached_equipment_sides([&](int x, int y, int side) {
    int nx = 0;
    int ny = 0;
    side_neighbour(x, y, side, nx, ny);
    if (find_open_connection(nx, ny) != 0) return;
    auto port = std::find_if(equipment_ports_.begin(), equipment_ports_.end(),
                             [&](const auto& p) { return p->x == nx && p->y == ny; });
    if (port == equipment_ports_.end()) {
      equipment_ports_.push_back(std::make_unique<CLevel_OpenConnection>());
      port = std::prev(equipment_ports_.end());
      (*port)->x = nx;
      (*port)->y = ny;
    }
    (*port)->opens_from[opposite_side(side)] = 1;
  });
}

// The start's tree, built by the visit, tells whether the final pipe is
// reached: then the pipeline is whole, not sealed.
bool CLevel_Field::seals_short() {
  if (!network || !level_header || open_end_remains()) return false;
  bool goes_on = false;
  visit_reached_equipment_sides([&](int, int, int) { goes_on = true; });
  const KOR::KS_IVECTOR2 goal = network->final_cell();
  return !goes_on && !network->tree_contains(1, goal.x, goal.y);
}

// Part 1's cell stays from the last two-cell drop: it counts only when the
// last drop was one.
bool CLevel_Field::opened_by_last_drop(int x, int y) const {
  const int x0 = int(last_drop_part0.x);
  const int y0 = int(last_drop_part0.y);
  if (!is_inside(x0, y0)) return false;
  const int parts = pipe_cell_count(level_header->cell_at(x0, y0)->pipeType) == 2 ? 2 : 1;
  const KOR::KS_VECTOR2 drops[2] = {last_drop_part0, last_drop_part1};
  for (int part = 0; part < parts; ++part) {
    const int dx = int(drops[part].x);
    const int dy = int(drops[part].y);
    if (!is_inside(dx, dy)) continue;
    for (int side = 0; side < 4; ++side) {
      int nx = 0;
      int ny = 0;
      side_neighbour(dx, dy, side, nx, ny);
      if (nx == x && ny == y && cell_opens_toward(*level_header->cell_at(dx, dy), side)) {
        return true;
      }
    }
  }
  return false;
}

KOR::KS_IVECTOR2 CLevel_Field::view_held_elsewhere() const {
  const KOR::KS_IVECTOR2 held = followed_cell;
  const bool elsewhere =
      is_inside(held.x, held.y) && scroll_state == 2 && !opened_by_last_drop(held.x, held.y);
  return elsewhere ? held : KOR::KS_IVECTOR2{-1, -1};
}

// Every plain piece but the end is tried through the drop's own rule, on
// either half of the cell, so that a two-cell piece is tried with the cell
// as either of its parts. Only the start's open ends count: a piece laid
// onto the final pipe's end does not bring the water on.
bool CLevel_Field::way_on_remains() {
  if (!network) return false;
  network->build_start_tree();
  std::vector<KOR::KS_IVECTOR2> ends;
  for (const auto& [key, c] : open_connections) {
    for (int side = 0; side < 4; ++side) {
      int nx = 0;
      int ny = 0;
      side_neighbour(c->x, c->y, side, nx, ny);
      if (c->opens_from[side] && network->tree_contains(1, nx, ny)) {
        ends.push_back(KOR::KS_IVECTOR2{c->x, c->y});
        break;
      }
    }
  }
  for (const auto& port : equipment_ports_) ends.push_back(KOR::KS_IVECTOR2{port->x, port->y});
  return std::any_of(ends.begin(), ends.end(), [&](const KOR::KS_IVECTOR2& end) {
    const KOR::KS_VECTOR2 c = cell_center(end.x, end.y);
    for (int type = 2; type <= 12; ++type) {
      const Probe probe(type);
      for (const float half : {-kHalfCell / 2.0f, kHalfCell / 2.0f}) {
        if (drop_outcome(&probe, c.x + half, c.y + half).outcome == DROP_LAID) return true;
      }
    }
    return false;
  });
}

}  // namespace game
