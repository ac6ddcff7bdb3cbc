#include "level/CLevel_Openings.h"

#include <cmath>

#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/KS_TRANSFORM3.h"
#include "level/CPipe_Sprite.h"
#include "puzzle/CLevel_Cell.h"

namespace game {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// Where a side lies from its cell's centre, by side code.
constexpr float kSideX[4] = {0.0f, 1.0f, 0.0f, -1.0f};
constexpr float kSideY[4] = {-1.0f, 0.0f, 1.0f, 0.0f};

// The openings of one cell of the picture unturned, its centre `dx` from
// the piece's middle, but for the side it shares with the piece's other
// cell (`joined`, -1 for none).
void add_cell_openings(int mask, float dx, int joined, float degrees, KOR::KS_VECTOR2 middle,
                       std::vector<CLevel_Opening>& out) {
  const float c = std::cos(degrees * kRadiansPerDegree);
  const float s = std::sin(degrees * kRadiansPerDegree);
  for (int side = SIDE_UP; side <= SIDE_LEFT; ++side) {
    if (side == joined || ((mask >> side) & 1) == 0) continue;
    const float x = dx + kSideX[side] * float(kHalfCell);
    const float y = kSideY[side] * float(kHalfCell);
    // Turned clockwise on a screen whose y grows downwards, as the
    // picture is.
    out.push_back(
        CLevel_Opening{KOR::KS_VECTOR2{middle.x + x * c - y * s, middle.y + x * s + y * c},
                       std::fmod(float(side * 90) + degrees + 360.0f, 360.0f)});
  }
}

}  // namespace

// Unturned, a two-cell picture holds part 0 on the left and part 1 on the
// right, as the board lays them.
std::vector<CLevel_Opening> piece_openings(int type, float degrees, KOR::KS_VECTOR2 middle) {
  std::vector<CLevel_Opening> out;
  if (type < 1 || type > 12) return out;
  if (pipe_cell_count(type) == 1) {
    add_cell_openings(pipe_open_mask(type, 0, 0), 0.0f, -1, degrees, middle, out);
  } else {
    add_cell_openings(pipe_open_mask(type, 0, 0), -float(kHalfCell), SIDE_RIGHT, degrees, middle,
                      out);
    add_cell_openings(pipe_open_mask(type, 1, 0), float(kHalfCell), SIDE_LEFT, degrees, middle,
                      out);
  }
  return out;
}

void CLevel_Openings::load() {
  arrow_.reset(texture_sprite(kPicture, KOR::HS_MID));
  if (arrow_ == nullptr) {
    arrow_.reset(new KOR::KC_QUAD());
    arrow_->copy_transform(KOR::KS_TRANSFORM3());
  }
}

// The arrow's middle stands on the piece's edge. Over a cell where
// something lies the piece is faint, and the arrows with it, so that what
// blocks the cell still shows.
void CLevel_Openings::draw(const CPipe_Sprite& piece) const {
  if (arrow_ == nullptr || piece.sprite() == nullptr) return;
  const uint32_t alpha = piece.color() >> 24;
  if (alpha == 0) return;
  KOR::KS_VECTOR2 middle = piece.position();
  middle.x += piece.refusal_offset();
  arrow_->set_color(alpha << 24 | 0x00FFFFFFu);
  for (const CLevel_Opening& opening :
       piece_openings(piece.type(), piece.drawn_degrees(), middle)) {
    arrow_->set_position(opening.at.x, opening.at.y, 0.0f);
    arrow_->set_rotation(opening.degrees * kRadiansPerDegree);
    arrow_->draw();
  }
}

}  // namespace game
