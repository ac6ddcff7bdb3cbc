/*
 * Snaps screen-unit points to whole device pixels, using the render system's scale.
 */
#include "puzzle/device_pixels.h"

#include <cmath>

#include "render/KC_RENDER.h"

namespace game {

KOR::KS_VECTOR2 device_pixel_scale() {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  return render != nullptr ? render->screen_pixel_scale() : KOR::KS_VECTOR2{1.0f, 1.0f};
}

KOR::KS_VECTOR2 on_device_pixels(float x, float y) {
  const KOR::KS_VECTOR2 scale = device_pixel_scale();
  // With scale 2, x = 10.3 gives round(20.6) = 21, so 10.5.
  return KOR::KS_VECTOR2{std::round(x * scale.x) / scale.x, std::round(y * scale.y) / scale.y};
}

}  // namespace game
