// Where a picture lets what lies below show: the part of a picture that a
// blended draw can change must hold every texel that is not wholly
// transparent, and the part it paints over must hold only opaque ones.
#include "render/gpu_alpha_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace KOR {
namespace {

// 44 x 36 texels: transparent around, a half-transparent ring, opaque
// within it, and a lone faint texel far in the transparent corner.
constexpr int kWidth = 44, kHeight = 36;
const GPU_RECT kRing{10, 6, 33, 25};
const GPU_RECT kSolid{13, 9, 27, 20};
constexpr int kFaintX = 41, kFaintY = 33;

bool inside(const GPU_RECT& r, int x, int y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

std::vector<uint8_t> picture() {
  std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4, 0x40);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t alpha = 0;
      if (inside(kRing, x, y)) alpha = 0x80;
      if (inside(kSolid, x, y)) alpha = 0xFF;
      if (x == kFaintX && y == kFaintY) alpha = 1;
      rgba[(size_t(y) * kWidth + x) * 4 + 3] = alpha;
    }
  }
  return rgba;
}

std::string shown(const GPU_RECT& r) {
  return "{" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height) + "}";
}

bool holds(const GPU_RECT& outer, const GPU_RECT& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(AlphaMap, WhatMayShowHoldsEveryTexelThatIsNotTransparent) {
  const std::vector<uint8_t> rgba = picture();
  const GPU_ALPHA_MAP map(rgba.data(), kWidth, kHeight);
  struct CASE {
    std::string name;
    GPU_RECT asked;
    GPU_RECT least;  // must be held; empty: the answer is empty
  };
  const std::vector<CASE> cases = {
      {"the whole picture", {0, 0, kWidth, kHeight}, {10, 6, 33, kFaintY + 1 - 6}},
      {"the ring's left half", {0, 0, 22, kHeight}, {10, 6, 12, 25}},
      {"a transparent corner", {0, 0, 8, 6}, {}},
      {"the faint texel's corner", {36, 30, 8, 6}, {kFaintX, kFaintY, 1, 1}},
      {"reaching past the picture", {-20, -20, 40, 40}, {10, 6, 10, 14}},
      {"wholly outside", {kWidth, 0, 10, 10}, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const GPU_RECT seen = map.visible(c.asked);
    if (c.least.width == 0) {
      EXPECT_EQ(seen.width * seen.height, 0) << shown(seen);
      continue;
    }
    EXPECT_TRUE(holds(seen, c.least)) << shown(seen);
    // Within what was asked, and no further than a block from what shows.
    EXPECT_TRUE(holds(c.asked, seen)) << shown(seen);
    const GPU_RECT reach{c.least.x - GPU_ALPHA_MAP::kBlock, c.least.y - GPU_ALPHA_MAP::kBlock,
                         c.least.width + 2 * GPU_ALPHA_MAP::kBlock,
                         c.least.height + 2 * GPU_ALPHA_MAP::kBlock};
    EXPECT_TRUE(holds(reach, seen)) << shown(seen);
  }
}

TEST(AlphaMap, AnOpaquePartHoldsOnlyOpaqueTexels) {
  const std::vector<uint8_t> rgba = picture();
  const GPU_ALPHA_MAP map(rgba.data(), kWidth, kHeight);
  struct CASE {
    std::string name;
    GPU_RECT asked;
    int least_area;  // 0: none
  };
  // Opaque texels are known by whole blocks: the blocks wholly within the
  // opaque middle are [16, 40) x [16, 24).
  const std::vector<CASE> cases = {
      {"the whole picture", {0, 0, kWidth, kHeight}, 24 * 8},
      {"the opaque middle itself", kSolid, 24 * 8},
      {"a part of the middle", {20, 16, 12, 8}, 12 * 8},
      {"the ring alone", {10, 6, 3, 25}, 0},
      {"a transparent corner", {0, 0, 8, 8}, 0},
      {"reaching past the picture", {-8, -8, 40, 40}, 16 * 8},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const GPU_RECT solid = map.opaque(c.asked);
    EXPECT_GE(solid.width * solid.height, c.least_area) << shown(solid);
    if (c.least_area == 0) {
      EXPECT_EQ(solid.width * solid.height, 0) << shown(solid);
    }
    EXPECT_TRUE(solid.width == 0 || holds(c.asked, solid)) << shown(solid);
    for (int y = solid.y; y < solid.y + solid.height; ++y) {
      for (int x = solid.x; x < solid.x + solid.width; ++x) {
        ASSERT_EQ(rgba[(size_t(y) * kWidth + x) * 4 + 3], 0xFF) << x << "," << y << shown(solid);
      }
    }
  }
}

}  // namespace
}  // namespace KOR
