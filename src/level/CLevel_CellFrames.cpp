#include "level/CLevel_CellFrames.h"

#include <cmath>

#include "SERVICE/engine_globals.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// The frame stands just outside the cell, so a piece in it shows whole.
constexpr float kFrameOutside = 4.0f;
constexpr float kFrameThickness = 5.0f;
// It pulses between these opacities twice a second, so the eye finds it.
constexpr float kLeastAlpha = 150.0f;
constexpr float kMostAlpha = 255.0f;
constexpr float kPulsesPerSecond = 2.0f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void CLevel_CellFrames::load() { outline_.load(); }

void CLevel_CellFrames::advance() { clock_ += KOR::frame_dt.load(); }

void CLevel_CellFrames::draw(const CLevel_Field& field,
                             const std::vector<KOR::KS_IVECTOR2>& cells) {
  const float wave = 0.5f + 0.5f * std::sin(clock_ * kPulsesPerSecond * kTwoPi);
  const auto alpha = uint32_t(kLeastAlpha + (kMostAlpha - kLeastAlpha) * wave);
  outline_.set_color(alpha << 24 | color_);
  const float outer = float(kCellSize) + 2.0f * kFrameOutside;
  for (const KOR::KS_IVECTOR2& cell : cells) {
    const KOR::KS_VECTOR2 centre = field.cell_center(cell.x, cell.y);
    outline_.draw_box(centre.x - outer / 2.0f, centre.y - outer / 2.0f, outer, outer,
                      kFrameThickness);
  }
}

}  // namespace game
