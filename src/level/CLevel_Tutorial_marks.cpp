/*
 * Lists the board cells that the current tutorial step's arrows point at, or none when no step or
 * field is set.
 */
#include "level/CLevel_Tutorial.h"

namespace game {

std::vector<KOR::KS_IVECTOR2> CLevel_Tutorial::marked_cells() const {
  std::vector<KOR::KS_IVECTOR2> cells;
  if (step == kNoStep || field_ == nullptr) return cells;
  for (const TUTORIAL_ARROW& a : current_layout().arrow) {
    if (a.at_cell) cells.push_back(KOR::KS_IVECTOR2{a.cell_x, a.cell_y});
  }
  return cells;
}

}  // namespace game
