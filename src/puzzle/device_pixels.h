#pragma once

#include "foundation/KS_VECTOR2.h"

namespace game {

// Device pixels per screen unit; one without a render system.
KOR::KS_VECTOR2 device_pixel_scale();

// The point nearest (x, y) on whole device pixels: a board placed there is
// drawn without seams, and its cells' centres are where it is drawn.
KOR::KS_VECTOR2 on_device_pixels(float x, float y);

}  // namespace game
