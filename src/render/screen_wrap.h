#pragma once

#include <vector>

#include "foundation/KS_IVECTOR2.h"
#include "render/gpu.h"

namespace KOR {

// A picture of the screen's size kept wrapped around: screen pixel (x, y)
// lives at picture pixel ((x + wrap.x) mod width, (y + wrap.y) mod height).
// A screen rectangle then lies in the picture in up to four pieces, cut
// where it crosses the wrap lines.
struct KS_WRAPPED_PIECE {
  // Where the piece lies in the picture, top row 0.
  GPU_RECT area;
  // Picture pixel minus screen pixel, the same over the piece.
  KS_IVECTOR2 shift;
};

// `wrap` in [0, width) x [0, height); the rectangle within the screen.
std::vector<KS_WRAPPED_PIECE> wrapped_pieces(const GPU_RECT& screen, KS_IVECTOR2 wrap, int width,
                                             int height);

}  // namespace KOR
