#pragma once

#include <memory>

#include "render/frame_diff.h"

namespace KOR {

class GPU_ALPHA_MAP;

// The alpha map of the picture a draw being recorded uses, where its
// transparent texels leave the screen as it was: blended triangles of a
// picture whose map is known, writing no depth or stencil, sampled at most
// a texel around. Null otherwise.
std::shared_ptr<const GPU_ALPHA_MAP> see_through_map(const FRAME_COMMAND& c);

// The part of a triangle whose texels may show, as the corners of a convex
// polygon in the units of the draw's positions.
struct FRAME_VISIBLE_PART {
  static constexpr int kMostCorners = 7;
  int count = 0;  // none: nothing of it shows
  float corners[kMostCorners][3];
};

// False when every part of the triangle may show (its picture repeats
// across it).
bool visible_part(const FRAME_COMMAND& c, const GPU_ALPHA_MAP& map, int primitive,
                  FRAME_VISIBLE_PART* out);

// Of the quad made by primitives `first` and `first + 1`, whose corners
// stand at (x[k], y[k]) on the screen, the pixels whose texels are all
// opaque: empty unless the picture lies along the screen's axes.
GPU_RECT opaque_pixels(const FRAME_COMMAND& c, const GPU_ALPHA_MAP& map, int first,
                       const float (&x)[6], const float (&y)[6]);

// The pixels whose centres lie inside the rectangle from (x0, y0) to
// (x1, y1); those whose centres lie on an edge are left out, as the rule
// that decides them is the rasteriser's.
GPU_RECT pixels_inside(float x0, float y0, float x1, float y1);

}  // namespace KOR
