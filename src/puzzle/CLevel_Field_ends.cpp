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

// The slot of cell (x, y), on the board, in a list of the board's cells.
size_t cell_slot(const CLevel_Header& h, int x, int y) {
  return size_t(y) * size_t(h.fieldWidth) + size_t(x);
}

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
      (*port)->box_side = 1;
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

std::vector<uint8_t> CLevel_Field::start_pipe_cells() {
  const int width = level_header->fieldWidth;
  std::vector<uint8_t> cells(size_t(width) * size_t(level_header->fieldHeight), 0);
  network->build_start_tree();
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < level_header->fieldHeight; ++y) {
      cells[cell_slot(*level_header, x, y)] = network->tree_contains(1, x, y) ? 1 : 0;
    }
  }
  return cells;
}

void CLevel_Field::note_own_pipes(const std::vector<uint8_t>& start_before,
                                  const CLevel_Drop& drop) {
  own_pipes_ = start_pipe_cells();
  for (size_t i = 0; i < own_pipes_.size(); ++i) own_pipes_[i] &= uint8_t(!start_before[i]);
  for (int part = 0; part < drop.count; ++part) {
    own_pipes_[cell_slot(*level_header, drop.cells[part].x, drop.cells[part].y)] = 1;
  }
}

// The far end of pipes the drop joined to the start's is as much the
// player's doing as an end the piece opens itself; an end of loose pipes,
// or of the start's pipes as they were, is not.
bool CLevel_Field::opened_by_last_drop(int x, int y) const {
  for (int side = 0; side < 4; ++side) {
    int nx = 0;
    int ny = 0;
    side_neighbour(x, y, side, nx, ny);
    if (!neighbour_opens_back(x, y, side)) continue;
    const size_t at = cell_slot(*level_header, nx, ny);
    if (at < own_pipes_.size() && own_pipes_[at]) return true;
  }
  return false;
}

// The only open end left beside the final pipe's inlet is the pipeline's
// way on, not an end holding the view against the player's building: a
// player who had just capped the other end was told to close it.
KOR::KS_IVECTOR2 CLevel_Field::view_held_elsewhere() const {
  const KOR::KS_IVECTOR2 held = followed_cell;
  const bool another_end =
      std::any_of(open_connections.begin(), open_connections.end(), [&](const auto& entry) {
        const CLevel_OpenConnection& end = *entry.second;
        return (end.x != held.x || end.y != held.y) && !opens_into_final(end.x, end.y);
      });
  const bool elsewhere = another_end && find_open_connection(held.x, held.y) != 0 &&
                         scroll_state == 2 && !opened_by_last_drop(held.x, held.y);
  return elsewhere ? held : KOR::KS_IVECTOR2{-1, -1};
}

bool CLevel_Field::view_held_by_box(KOR::KS_IVECTOR2 laid) const {
  return network && network->start_ends_only_in_equipment() &&
         !network->tree_contains(1, laid.x, laid.y);
}

bool CLevel_Field::opens_into_final(int x, int y) const {
  const KOR::KS_IVECTOR2 goal = final_cell();
  for (int side = 0; side < 4; ++side) {
    int nx = 0;
    int ny = 0;
    side_neighbour(x, y, side, nx, ny);
    if (nx == goal.x && ny == goal.y && neighbour_opens_back(x, y, side)) return true;
  }
  return false;
}

std::vector<KOR::KS_IVECTOR2> CLevel_Field::start_open_ends() {
  std::vector<KOR::KS_IVECTOR2> ends;
  if (!network) return ends;
  network->build_start_tree();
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
  return ends;
}

// Every plain piece but the end is tried through the drop's own rule, on
// either half of the cell, so that a two-cell piece is tried with the cell
// as either of its parts. Only the start's open ends count: a piece laid
// onto the final pipe's end does not bring the water on.
bool CLevel_Field::way_on_remains() {
  if (!network) return false;
  std::vector<KOR::KS_IVECTOR2> ends = start_open_ends();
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

// Found once, as the water comes to rest: the view goes there and stays
// with it, whatever else the player builds, until the water flows on.
void CLevel_Field::note_water_rest(bool resting) {
  const bool came_to_rest = resting && !water_resting;
  water_resting = resting ? 1 : 0;
  if (!resting) {
    water_end_ = KOR::KS_IVECTOR2{-1, -1};
    return;
  }
  if (!came_to_rest) return;
  for (const KOR::KS_IVECTOR2 end : start_open_ends()) {
    if (water_end_.x < 0 || further_behind(end, water_end_)) water_end_ = end;
  }
  if (water_end_.x >= 0) update_scroll_target();
}

bool CLevel_Field::water_end_out_of_view() const {
  return is_inside(water_end_.x, water_end_.y) &&
         hidden_at(water_end_, KOR::KS_VECTOR2{origin_x, origin_y});
}

}  // namespace game
