#include <cmath>

#include "PRIMITIVES/KC_QUAD.h"
#include "level/CLevel_Tutorial.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// The frame stands just outside the cell, so a piece laid in it shows
// whole inside; warm yellow reads on grass, water and stone alike.
constexpr float kFrameOutside = 4.0f;
constexpr float kFrameThickness = 5.0f;
constexpr uint32_t kFrameColor = 0x00FFD23Fu;
// It pulses between these opacities twice a second, so the eye finds it.
constexpr float kLeastAlpha = 150.0f;
constexpr float kMostAlpha = 255.0f;
constexpr float kPulsesPerSecond = 2.0f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

std::vector<KOR::KS_IVECTOR2> CLevel_Tutorial::marked_cells() const {
  std::vector<KOR::KS_IVECTOR2> cells;
  if (step == kNoStep || field_ == nullptr) return cells;
  for (const TUTORIAL_ARROW& a : current_layout().arrow) {
    if (a.at_cell) cells.push_back(KOR::KS_IVECTOR2{a.cell_x, a.cell_y});
  }
  return cells;
}

void CLevel_Tutorial::draw_cell_marks() {
  if (mark_bar_ == nullptr) return;
  const float wave = 0.5f + 0.5f * std::sin(mark_clock_ * kPulsesPerSecond * kTwoPi);
  const auto alpha = uint32_t(kLeastAlpha + (kMostAlpha - kLeastAlpha) * wave);
  mark_bar_->set_color(alpha << 24 | kFrameColor);
  const float outer = float(kCellSize) + 2.0f * kFrameOutside;
  for (const KOR::KS_IVECTOR2& cell : marked_cells()) {
    const KOR::KS_VECTOR2 centre = field_->cell_center(cell.x, cell.y);
    const float left = centre.x - outer / 2.0f;
    const float top = centre.y - outer / 2.0f;
    const float far = outer - kFrameThickness;
    const struct {
      float x, y, w, h;
    } bars[] = {{left, top, outer, kFrameThickness},
                {left, top + far, outer, kFrameThickness},
                {left, top + kFrameThickness, kFrameThickness, far - kFrameThickness},
                {left + far, top + kFrameThickness, kFrameThickness, far - kFrameThickness}};
    for (const auto& bar : bars) {
      mark_bar_->set_size(bar.w, bar.h);
      mark_bar_->set_position(bar.x, bar.y, 0.0f);
      mark_bar_->draw();
    }
  }
}

}  // namespace game
