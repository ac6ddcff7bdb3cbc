#pragma once

#include <cstdint>
#include <vector>

#include "fieldview/CLevel_Outline.h"
#include "foundation/KS_IVECTOR2.h"

namespace game {

class CLevel_Field;

// Pulsing frames drawn just outside board cells, so a cell stands out on
// grass, water and stone alike: the cell a tutorial step asks for, the
// piece chosen as the destruction bonus's target.
class CLevel_CellFrames {
 public:
  // The frames' colour, 0xRRGGBB.
  explicit CLevel_CellFrames(uint32_t color) : color_(color) {}

  // The bar's picture; without it a plain quad stands in.
  void load();
  // The pulse goes on by the frame's time.
  void advance();
  void draw(const CLevel_Field& field, const std::vector<KOR::KS_IVECTOR2>& cells);

 private:
  uint32_t color_;
  CLevel_Outline outline_;
  // Seconds the frames have pulsed.
  float clock_ = 0.0f;
};

}  // namespace game
