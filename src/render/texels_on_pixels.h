#pragma once

#include <array>
#include <cstdint>

#include "foundation/KS_VERTEX.h"

namespace KOR {

// The world, view and projection matrices of a draw, for row vectors.
using DRAW_MATRICES = std::array<std::array<float, 16>, 3>;

// Whether every triangle of a draw lays its picture one texel on one pixel:
// moved by whole texels, turned over or not, neither scaled nor turned, and
// its corners at one depth, so that each pixel centre it covers falls on a
// texel centre. A filtered draw
// then shows the texels as they are, and sampling the nearest gives the
// same picture (to within the rounding of a filter's weights) for about
// half the work of a software rasteriser. `indices` may be null; the
// viewport is the target's size in pixels.
bool texels_on_pixels(const KS_VERTEX* vertices, int vertex_count, const uint16_t* indices,
                      int index_count, int triangle_count, const DRAW_MATRICES& matrices,
                      int texture_width, int texture_height, int viewport_width,
                      int viewport_height);

}  // namespace KOR
