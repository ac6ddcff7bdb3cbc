#include "render/clip_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOR {
namespace {

// Each pixel of a small screen lies in as many pieces as the rectangles
// hold it: once, or not at all; and rectangles that line up come out as
// few pieces.
TEST(ClipPiecesTest, EachPixelOfTheRectanglesLiesInOnePiece) {
  struct CASE {
    std::string name;
    std::vector<GPU_RECT> rects;
    size_t pieces;
  };
  const std::vector<CASE> cases = {
      {"none", {}, 0},
      {"one", {{2, 3, 5, 4}}, 1},
      {"empty ones add nothing", {{2, 3, 0, 4}, {1, 1, 3, -2}}, 0},
      {"overlapping", {{2, 2, 10, 6}, {8, 5, 10, 10}}, 3},
      {"one inside another", {{0, 0, 20, 20}, {5, 5, 3, 3}}, 1},
      {"side by side, touching", {{0, 0, 5, 5}, {5, 0, 5, 5}}, 1},
      {"stacked, the same span", {{4, 0, 6, 3}, {4, 3, 6, 3}, {4, 6, 6, 3}}, 1},
      {"apart", {{0, 0, 3, 3}, {10, 10, 3, 3}}, 2},
      {"a cross", {{8, 0, 4, 20}, {0, 8, 20, 4}}, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<GPU_RECT> pieces = clip_pieces(c.rects);
    EXPECT_EQ(pieces.size(), c.pieces);
    const auto in = [](const GPU_RECT& r, int x, int y) {
      return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    };
    for (int y = -2; y < 24; ++y) {
      for (int x = -2; x < 24; ++x) {
        bool inside = false;
        for (const GPU_RECT& r : c.rects) inside |= in(r, x, y);
        int held = 0;
        for (const GPU_RECT& p : pieces) held += in(p, x, y);
        ASSERT_EQ(held, inside ? 1 : 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace KOR
