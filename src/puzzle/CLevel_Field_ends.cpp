#include <algorithm>
#include <vector>

#include "puzzle/CLevel_Cell.h"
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

void CLevel_Field::find_equipment_ports() {
  equipment_ports_.clear();
  if (!network) return;
  network->build_start_tree();
  for (const auto& [number, block] : network->blocks()) {
    const bool reached = std::any_of(block.begin(), block.end(), [&](const auto& part) {
      return network->tree_contains(1, part.second.x, part.second.y);
    });
    if (!reached) continue;
    for (const auto& [part, at] : block) {
      for (int side = 0; side < 4; ++side) {
        int nx = 0;
        int ny = 0;
        side_neighbour(at.x, at.y, side, nx, ny);
        if (!opens_into_empty(at.x, at.y, side) || find_open_connection(nx, ny) != 0) continue;
        auto port = std::find_if(equipment_ports_.begin(), equipment_ports_.end(),
                                 [&](const auto& p) { return p->x == nx && p->y == ny; });
        if (port == equipment_ports_.end()) {
          equipment_ports_.push_back(std::make_unique<CLevel_OpenConnection>());
          port = std::prev(equipment_ports_.end());
          (*port)->x = nx;
          (*port)->y = ny;
        }
        (*port)->opens_from[opposite_side(side)] = 1;
      }
    }
  }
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
