/*
 * Draws solid rectangles with a single sprite, moved and resized for each bar. A colour set once
 * holds for every bar drawn after it. load must come first; until it does, every call does
 * nothing.
 */
#include "fieldview/CLevel_Outline.h"

#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/KS_TRANSFORM3.h"

namespace game {

void CLevel_Outline::load() {
  // Its hot spot is the upper left, so a bar's position is its top left corner.
  bar_.reset(texture_sprite("graphics/gui white_pixel.png", KOR::HS_UL));
  if (bar_ == nullptr) {
    bar_.reset(new KOR::KC_QUAD());
    bar_->copy_transform(KOR::KS_TRANSFORM3());
  }
}

void CLevel_Outline::set_color(uint32_t argb) {
  if (bar_) bar_->set_color(argb);
}

void CLevel_Outline::draw_bar(float left, float top, float width, float height) const {
  if (bar_ == nullptr) return;
  bar_->set_size(width, height);
  bar_->set_position(left, top, 0.0f);
  bar_->draw();
}

// Top and bottom bars span the full width, and the sides fill between them. For example, 100 x 50
// with thickness 2 gives bars of 100 x 2 at y 0 and 48, and bars of 2 x 46 at x 0 and 98 from y 2.
void CLevel_Outline::draw_box(float left, float top, float width, float height,
                              float thickness) const {
  const float far_x = left + width - thickness;
  const float far_y = top + height - thickness;
  const float side = height - 2.0f * thickness;
  draw_bar(left, top, width, thickness);
  draw_bar(left, far_y, width, thickness);
  draw_bar(left, top + thickness, thickness, side);
  draw_bar(far_x, top + thickness, thickness, side);
}

}  // namespace game
