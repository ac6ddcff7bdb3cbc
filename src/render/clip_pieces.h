#pragma once

#include <vector>

#include "render/gpu.h"

namespace KOR {

// The pixels of the rectangles, each pixel once: pieces that do not
// overlap, cut where the rectangles' edges cross and joined where a piece
// goes on below another of the same span. Empty rectangles add nothing.
std::vector<GPU_RECT> clip_pieces(const std::vector<GPU_RECT>& rects);

}  // namespace KOR
