/*
 * Builds two summed-area tables over kBlock × kBlock blocks from a picture's alpha bytes: one
 * counts blocks holding a texel with non-zero alpha, the other counts blocks whose alpha is all
 * 0xFF. With these tables, count totals any block rectangle in four lookups. visible trims empty
 * outer rows and columns with it, and opaque peels sides until every remaining block is solid.
 * blocks_of and texels_of convert between texel rectangles and block ranges, clipping to the
 * picture.
 */
#include "render/gpu_alpha_map.h"

#include <algorithm>
#include <cstddef>

namespace KOR {

// Partial blocks count, so 1000 × 600 texels give 125 × 75 = 9375 blocks. Keeping the total within
// UINT16_MAX keeps every table sum within a uint16_t.
bool GPU_ALPHA_MAP::fits(int width, int height) {
  const int64_t blocks = int64_t{(width + kBlock - 1) / kBlock} * ((height + kBlock - 1) / kBlock);
  return width > 0 && height > 0 && blocks <= UINT16_MAX;
}

GPU_ALPHA_MAP::GPU_ALPHA_MAP(const uint8_t* rgba, int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      columns_((width_ + kBlock - 1) / kBlock),
      rows_((height_ + kBlock - 1) / kBlock) {
  // The first pass marks each block. solid starts at 1 so that a single texel below 0xFF clears it
  // through the AND.
  std::vector<uint8_t> seen(size_t(columns_) * rows_, 0), solid(size_t(columns_) * rows_, 1);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* alpha = rgba + (size_t(y) * width_) * 4 + 3;
    const size_t row = size_t(y / kBlock) * columns_;
    for (int x = 0; x < width_; ++x, alpha += 4) {
      const size_t block = row + x / kBlock;
      seen[block] |= *alpha != 0;
      solid[block] &= *alpha == 0xFF;
    }
  }
  // An extra leading zero row and column let the recurrence and count read the entries before each
  // corner without a bounds check.
  const size_t stride = size_t(columns_) + 1;
  seen_.assign(stride * (rows_ + 1), 0);
  solid_.assign(stride * (rows_ + 1), 0);
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const size_t at = (r + 1) * stride + c + 1, block = size_t(r) * columns_ + c;
      seen_[at] =
          uint16_t(seen[block] + seen_[at - 1] + seen_[at - stride] - seen_[at - stride - 1]);
      solid_[at] =
          uint16_t(solid[block] + solid_[at - 1] + solid_[at - stride] - solid_[at - stride - 1]);
    }
  }
}

GPU_ALPHA_MAP::BLOCKS GPU_ALPHA_MAP::blocks_of(const GPU_RECT& texels) const {
  const int left = std::max(texels.x, 0), top = std::max(texels.y, 0);
  const int right = std::min(texels.x + texels.width, width_);
  const int bottom = std::min(texels.y + texels.height, height_);
  if (right <= left || bottom <= top) return BLOCKS{0, 0, 0, 0};
  // Left and top round down and right and bottom round up, so partly covered blocks are included:
  // x 5, width 15 gives blocks [0, 3).
  return BLOCKS{left / kBlock, top / kBlock, (right + kBlock - 1) / kBlock,
                (bottom + kBlock - 1) / kBlock};
}

GPU_RECT GPU_ALPHA_MAP::texels_of(const BLOCKS& b, const GPU_RECT& within) const {
  const int left = std::max({b.x0 * kBlock, within.x, 0});
  const int top = std::max({b.y0 * kBlock, within.y, 0});
  const int right = std::min({b.x1 * kBlock, within.x + within.width, width_});
  const int bottom = std::min({b.y1 * kBlock, within.y + within.height, height_});
  if (right <= left || bottom <= top) return GPU_RECT{};
  return GPU_RECT{left, top, right - left, bottom - top};
}

int64_t GPU_ALPHA_MAP::count(const std::vector<uint16_t>& table, const BLOCKS& b) const {
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return 0;
  const size_t stride = size_t(columns_) + 1;
  // This is inclusion–exclusion over corner sums: the bottom-right total, minus the totals above
  // and to the left, plus the top-left part that was subtracted twice.
  return int64_t{table[b.y1 * stride + b.x1]} - table[b.y0 * stride + b.x1] -
         table[b.y1 * stride + b.x0] + table[b.y0 * stride + b.x0];
}

GPU_RECT GPU_ALPHA_MAP::visible(const GPU_RECT& texels) const {
  BLOCKS b = blocks_of(texels);
  // With no block seen, the trim loops below would never stop. Once one is seen, each loop halts
  // at the column or row holding it.
  if (count(seen_, b) == 0) return GPU_RECT{};
  while (count(seen_, BLOCKS{b.x0, b.y0, b.x0 + 1, b.y1}) == 0) ++b.x0;
  while (count(seen_, BLOCKS{b.x1 - 1, b.y0, b.x1, b.y1}) == 0) --b.x1;
  while (count(seen_, BLOCKS{b.x0, b.y0, b.x1, b.y0 + 1}) == 0) ++b.y0;
  while (count(seen_, BLOCKS{b.x0, b.y1 - 1, b.x1, b.y1}) == 0) --b.y1;
  return texels_of(b, texels);
}

GPU_RECT GPU_ALPHA_MAP::opaque(const GPU_RECT& texels) const {
  BLOCKS b = blocks_of(texels);
  // The side with the largest share of blocks that are not all opaque goes
  // first; of sides alike, the shorter.
  while (b.area() > 0 && count(solid_, b) != b.area()) {
    // Shares of missing blocks are compared by cross-multiplying: 2 missing of 4 beats 1 missing
    // of 3, since 2×3 − 1×4 > 0.
    const int64_t high = b.y1 - b.y0, wide = b.x1 - b.x0;
    struct SIDE {
      BLOCKS line;
      int64_t length;
      int* edge;
      int step;
    };
    const SIDE sides[4] = {{BLOCKS{b.x0, b.y0, b.x0 + 1, b.y1}, high, &b.x0, 1},
                           {BLOCKS{b.x1 - 1, b.y0, b.x1, b.y1}, high, &b.x1, -1},
                           {BLOCKS{b.x0, b.y0, b.x1, b.y0 + 1}, wide, &b.y0, 1},
                           {BLOCKS{b.x0, b.y1 - 1, b.x1, b.y1}, wide, &b.y1, -1}};
    const SIDE* worst = nullptr;
    int64_t worst_missing = 0;
    for (const SIDE& side : sides) {
      const int64_t missing = side.length - count(solid_, side.line);
      const int64_t more =
          worst == nullptr ? 1 : missing * worst->length - worst_missing * side.length;
      // The first side is always taken, because more is 1 for it. A later side with an equal share
      // wins only if it is shorter.
      if (more > 0 || (more == 0 && side.length < worst->length)) {
        worst = &side;
        worst_missing = missing;
      }
    }
    *worst->edge += worst->step;
  }
  return b.area() > 0 ? texels_of(b, texels) : GPU_RECT{};
}

}  // namespace KOR
