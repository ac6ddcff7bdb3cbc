// Which draws lay their picture a texel on a pixel, where the nearest texel
// is the filtered one: a draw taken as such when it is not loses its
// filtering and shows the player a blocky or shifted picture.
#include "render/texels_on_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOR {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Screen pixels as positions, top row 0, the renderer's row-vector
// matrices.
DRAW_MATRICES pixels() {
  DRAW_MATRICES m{};
  for (auto& matrix : m) matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  m[2] = {2.0f / kWidth, 0, 0, 0, 0, -2.0f / kHeight, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  return m;
}

struct QUAD {
  float x, y, width, height;
  float u0, v0, u1, v1;  // at the top left and bottom right corners
};

// Two triangles over the quad's corners, by index.
std::vector<KS_VERTEX> corners(const QUAD& q) {
  std::vector<KS_VERTEX> v(4);
  v[0].set_position(q.x, q.y, 0);
  v[1].set_position(q.x + q.width, q.y, 0);
  v[2].set_position(q.x + q.width, q.y + q.height, 0);
  v[3].set_position(q.x, q.y + q.height, 0);
  v[0].set_uv(q.u0, q.v0);
  v[1].set_uv(q.u1, q.v0);
  v[2].set_uv(q.u1, q.v1);
  v[3].set_uv(q.u0, q.v1);
  return v;
}

constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};

TEST(texels_on_pixels, QuadsAtTheirOwnSizeOnWholeTexels) {
  // A picture 792 texels wide and 64 high.
  const float step = 1.0f / 792.0f, row = 1.0f / 64.0f;
  struct CASE {
    const char* what;
    QUAD quad;
    bool on_pixels;
  };
  const CASE cases[] = {
      {"a belt moved by seven texels", {138, 679, 748, 64, 7 * step, 0, 755 * step, 1}, true},
      {"the whole picture", {0, 0, 792, 64, 0, 0, 1, 1}, true},
      {"turned over, top to bottom", {10, 10, 792, 64, 0, 1, 1, 0}, true},
      {"turned over, left to right", {10, 10, 792, 64, 1, 0, 0, 1}, true},
      {"a part, three rows down", {5, 7, 100, 20, 40 * step, 3 * row, 140 * step, 23 * row}, true},
      {"half a pixel along", {138.5f, 679, 748, 64, 7 * step, 0, 755 * step, 1}, false},
      {"half a texel along", {138, 679, 748, 64, 7.5f * step, 0, 755.5f * step, 1}, false},
      {"a third of a pixel down", {138, 679.33f, 748, 64, 0, 0, 748 * step, 1}, false},
      {"at half its size", {0, 0, 396, 32, 0, 0, 1, 1}, false},
      {"stretched along", {0, 0, 800, 64, 0, 0, 1, 1}, false},
  };
  for (const CASE& c : cases) {
    const std::vector<KS_VERTEX> v = corners(c.quad);
    EXPECT_EQ(texels_on_pixels(v.data(), 4, kQuad, 6, 2, pixels(), 792, 64, kWidth, kHeight),
              c.on_pixels)
        << c.what;
  }
}

TEST(texels_on_pixels, TurnedSeenInPerspectiveOrMalformedDrawsAreFiltered) {
  // A square picture a quarter turned: its texels still meet pixels one on
  // one, but along the other axis.
  std::vector<KS_VERTEX> turned = corners({0, 0, 64, 64, 0, 0, 1, 1});
  turned[0].set_uv(0, 1);
  turned[1].set_uv(0, 0);
  turned[2].set_uv(1, 0);
  turned[3].set_uv(1, 1);
  EXPECT_FALSE(texels_on_pixels(turned.data(), 4, kQuad, 6, 2, pixels(), 64, 64, kWidth, kHeight));

  const std::vector<KS_VERTEX> square = corners({0, 0, 64, 64, 0, 0, 1, 1});
  EXPECT_TRUE(texels_on_pixels(square.data(), 4, kQuad, 6, 2, pixels(), 64, 64, kWidth, kHeight));
  // Seen in perspective (w from z) at the depth where a unit is a pixel,
  // as the screen's plane is; tilted, its far side shrinks.
  DRAW_MATRICES deep = pixels();
  for (const int k : {0, 5, 12, 13}) deep[2][k] *= 2.0f;
  deep[2][11] = 1.0f;
  deep[2][15] = 0.0f;
  std::vector<KS_VERTEX> raised = square;
  for (KS_VERTEX& vertex : raised) vertex.position.z = 2.0f;
  EXPECT_TRUE(texels_on_pixels(raised.data(), 4, kQuad, 6, 2, deep, 64, 64, kWidth, kHeight));
  raised[2].position.z = raised[3].position.z = 2.5f;
  EXPECT_FALSE(texels_on_pixels(raised.data(), 4, kQuad, 6, 2, deep, 64, 64, kWidth, kHeight));

  // Without indices the vertices are the triangles' corners in order.
  const KS_VERTEX listed[6] = {square[0], square[1], square[2], square[2], square[3], square[0]};
  EXPECT_TRUE(texels_on_pixels(listed, 6, nullptr, 0, 2, pixels(), 64, 64, kWidth, kHeight));
  const uint16_t beyond[6] = {0, 1, 2, 2, 3, 4};
  EXPECT_FALSE(texels_on_pixels(square.data(), 4, beyond, 6, 2, pixels(), 64, 64, kWidth, kHeight));
  EXPECT_FALSE(texels_on_pixels(square.data(), 4, kQuad, 3, 2, pixels(), 64, 64, kWidth, kHeight));
  EXPECT_FALSE(texels_on_pixels(square.data(), 4, kQuad, 6, 2, pixels(), 0, 64, kWidth, kHeight));
}

}  // namespace
}  // namespace KOR
