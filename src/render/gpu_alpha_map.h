#pragma once

#include <cstdint>
#include <vector>

#include "render/gpu.h"

namespace KOR {

// Where a picture lets what lies below show, in blocks of kBlock × kBlock
// texels: which of them hold a texel that is not wholly transparent, and
// which hold only opaque ones. Enough for a frame to tell what part of the
// screen a blended draw of the picture can change, and what part it
// paints over.
class GPU_ALPHA_MAP {
 public:
  static constexpr int kBlock = 8;

  // Whether a picture of that size has few enough blocks to be mapped.
  static bool fits(int width, int height);
  // Of width × height pixels of four bytes, alpha last, a size that fits.
  GPU_ALPHA_MAP(const uint8_t* rgba, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // The texels of `texels` within the picture that may be seen, bounded by
  // whole blocks; empty when every one is transparent.
  GPU_RECT visible(const GPU_RECT& texels) const;
  // Texels of `texels` within the picture that are all opaque, as large a
  // rectangle as taking rows and columns off its sides finds; empty when
  // there are none.
  GPU_RECT opaque(const GPU_RECT& texels) const;

 private:
  // Blocks [x0, x1) × [y0, y1) that a table counts.
  struct BLOCKS {
    int x0, y0, x1, y1;
    int64_t area() const { return int64_t{x1 - x0} * (y1 - y0); }
  };
  // The blocks that hold some of the texels, none when they lie outside.
  BLOCKS blocks_of(const GPU_RECT& texels) const;
  GPU_RECT texels_of(const BLOCKS& b, const GPU_RECT& within) const;
  int64_t count(const std::vector<uint16_t>& table, const BLOCKS& b) const;

  int width_, height_, columns_, rows_;
  // Summed over the blocks above and left of each corner: those with a
  // texel that shows, and those all opaque.
  std::vector<uint16_t> seen_, solid_;
};

}  // namespace KOR
