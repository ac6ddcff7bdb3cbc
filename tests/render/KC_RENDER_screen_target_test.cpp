/*
 * Checks screen targets, which are off-screen pictures sized to the back buffer that a frame can
 * draw into and then lay back over the screen, and it checks clip pieces. The device is a GPU_NULL
 * that records bound targets, scissors, matrices and draws. A pass must open inside a frame on a
 * target that fits the back buffer, and ending it rebinds the back buffer and restores the screen
 * projection. draw_screen_target lays the picture over clip space, cut into up to four quads when
 * an offset wraps it. The pixel helper turns a screen point into a pixel of the 1024×768 back
 * buffer, so results are checked in pixels rather than matrix entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/KS_TRANSFORM3.h"
#include "render/KC_RENDER.h"
#include "render/gpu_null.h"
#include "render/render_matrices.h"

namespace KOR {
namespace {

class ScreenTargetTest : public ::testing::Test {
 protected:
  // gpu is set before render takes ownership of the same device, and it stays readable as long as
  // render lives.
  ScreenTargetTest() : gpu(new GPU_NULL), render(std::unique_ptr<GPU>(gpu)) {}
  // Each case starts from an initialised renderer.
  void SetUp() override { ASSERT_EQ(render.init(nullptr, 0.1f, 0.0f), 1); }

  // The device pixel a screen point at depth 0 lands on through the
  // screen's world and view and the projection `p`.
  std::array<float, 2> pixel(float x, float y, const float* p) const {
    KS_MATRIX4 projection;
    // matrix_then applies its first argument first, so world, then view, then the projection place
    // the point.
    std::copy(p, p + 16, projection.m);
    const KS_MATRIX4 m =
        matrix_then(matrix_then(render.screen_world, render.screen_view), projection);
    // Only x, y and w are needed: with z at 0 the third row drops out, and points multiply as row
    // vectors with translation in m[12] to m[15].
    const float cx = x * m.m[0] + y * m.m[4] + m.m[12];
    const float cy = x * m.m[1] + y * m.m[5] + m.m[13];
    const float cw = x * m.m[3] + y * m.m[7] + m.m[15];
    // Clip x from -1 to 1 spans 0 to 1024 pixels; y is flipped, so clip y 1 is pixel row 0 and
    // clip y -1 is row 768.
    return {(cx / cw + 1.0f) / 2.0f * 1024.0f, (1.0f - cy / cw) / 2.0f * 768.0f};
  }

  GPU_NULL* gpu;
  KC_RENDER render;
};

TEST_F(ScreenTargetTest, APassOpensOnlyWithinAFrameOnATargetTheBackBuffersSize) {
  // The target takes its size from the back buffer, here 1024×768.
  KS_RENDER_TARGET* target = render.create_screen_target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width, 1024);
  EXPECT_EQ(target->height, 768);
  EXPECT_FALSE(target->target_surface->depth_stencil) << "no planes the picture never tests";
  EXPECT_EQ(render.begin_screen_target(target), -1) << "no frame open";
  ASSERT_EQ(render.begin_frame(), 1);
  // 512×768 is not the back buffer's size, so it is unfit and its pass is refused even within a
  // frame.
  KS_RENDER_TARGET* small = render.create_render_target(512, 768);
  EXPECT_FALSE(render.fits_screen(small));
  EXPECT_EQ(render.begin_screen_target(small), -1);
  gpu->calls.clear();
  ASSERT_EQ(render.begin_screen_target(target), 1);
  EXPECT_EQ(gpu->bound_target, target->target_surface);
  EXPECT_EQ(gpu->calls.back(), "clear 1 FF444444 1 0") << "starts as a frame does, colour only";
  EXPECT_EQ(render.end_frame(), -1) << "the pass is still open";
  EXPECT_EQ(render.end_screen_target(), 0);
  EXPECT_EQ(gpu->bound_target, gpu->back_buffer());
  EXPECT_EQ(render.end_frame(), 0);

  // A back buffer of another size leaves the target unfit.
  gpu->drawable_width = 1366;
  EXPECT_FALSE(render.fits_screen(target));
  // A new screen target follows the back buffer's new width.
  EXPECT_EQ(render.create_screen_target()->width, 1366);
}

TEST_F(ScreenTargetTest, ADeviceResetIsCountedAndTheTargetKeepsASurface) {
  KS_RENDER_TARGET* target = render.create_screen_target();
  const int resets = render.device_resets;
  // reset_device counts one reset and remakes the target's surface at the same size, still without
  // depth-stencil planes, while a plain render target still gets them.
  render.reset_device();
  EXPECT_EQ(render.device_resets, resets + 1);
  EXPECT_TRUE(render.fits_screen(target));
  EXPECT_FALSE(target->target_surface->depth_stencil) << "made again as it was";
  EXPECT_TRUE(render.create_render_target(64, 64)->target_surface->depth_stencil);
}

TEST_F(ScreenTargetTest, TheTargetIsLaidOverTheWholeBackBufferAndTheScreenViewComesBack) {
  KS_RENDER_TARGET* target = render.create_screen_target();
  ASSERT_EQ(render.begin_frame(), 1);
  gpu->draws.clear();
  // The whole picture is drawn as one quad of two triangles, from (-1, 1) at its first corner to
  // (1, -1) at its third, with the target's texture and an identity world; the texture is unbound
  // afterwards.
  render.draw_screen_target(target);
  ASSERT_EQ(gpu->draws.size(), 1u);
  const GPU_NULL::DRAW& d = gpu->draws[0];
  EXPECT_EQ(d.texture, target->target_texture);
  EXPECT_EQ(d.primitive_count, 2);
  EXPECT_EQ(d.positions.front()[0], -1.0f);
  EXPECT_EQ(d.positions.front()[1], 1.0f);
  EXPECT_EQ(d.positions[2][0], 1.0f);
  EXPECT_EQ(d.positions[2][1], -1.0f);
  EXPECT_EQ(d.world[0], 1.0f) << "clip space: identity matrices";
  EXPECT_EQ(gpu->bound_texture, nullptr) << "the next batch binds its own texture";

  // The next screen quad is drawn with the screen's own matrices again.
  KS_VERTEX v[4];
  for (KS_VERTEX& corner : v) corner.set_color(0xFFFFFFFFu);
  static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  KS_RENDER_STATE s;
  s.set_flag(KS_RENDER_STATE::kAlphaBlend, true);
  s.set_flag(KS_RENDER_STATE::kScreenMode, true);
  s.set_primitive(KS_RENDER_STATE::kTriangles);
  // A screen-mode quad drawn after the picture gets screen_world back as its world matrix.
  render.submit(v, nullptr, &s, 4, kIndices, 6);
  render.flush();
  ASSERT_EQ(gpu->draws.size(), 2u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(gpu->draws[1].world[i], render.screen_world.m[i]);
  EXPECT_EQ(render.end_frame(), 0);
}

TEST_F(ScreenTargetTest, AWrappedLayShowsEachPixelFromItsPlaceInThePictureTexelForPixel) {
  KS_RENDER_TARGET* target = render.create_screen_target();
  // Each case gives an offset and the number of quads the lay needs: 1 with no wrap, 2 when one
  // axis is cut, 4 when both are.
  struct Case {
    int x, y;
    size_t quads;
  };
  // Beyond the picture or below zero, a wrap counts modulo its size.
  const Case cases[] = {{0, 0, 1},      {100, 0, 2},  {0, 300, 2}, {100, 300, 4},
                        {1023, 767, 4}, {-1, 768, 2}, {1, 1, 4},   {2053, -775, 4}};
  ASSERT_EQ(render.begin_frame(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    gpu->draws.clear();
    // For (2053, -775), 2053 mod 1024 is 5 and -775 wraps to 761, so both axes are cut and four
    // quads are drawn.
    render.draw_screen_target(target, KS_IVECTOR2(c.x, c.y));
    ASSERT_EQ(gpu->draws.size(), 1u) << "one draw";
    const GPU_NULL::DRAW& d = gpu->draws[0];
    ASSERT_EQ(d.positions.size(), 4 * c.quads);
    EXPECT_EQ(d.primitive_count, int(2 * c.quads));
    // C++ % keeps the sign of the dividend, so adding the size and taking % again brings negative
    // offsets into range: -775 % 768 is -7, plus 768 gives 761.
    const int wx = ((c.x % 1024) + 1024) % 1024, wy = ((c.y % 768) + 768) % 768;
    // Pixels on both sides of each cut and at the screen's edges.
    const int xs[] = {0, 1, 511, 1024 - wx - 1, 1024 - wx, 1023};
    const int ys[] = {0, 1, 383, 768 - wy - 1, 768 - wy, 767};
    for (const int x : xs) {
      for (const int y : ys) {
        // With no wrap, 1024 - wx and 768 - wy fall off the screen and are skipped.
        if (x < 0 || x > 1023 || y < 0 || y > 767) continue;
        // These are pixel centres in clip space, with y pointing up.
        const float cx = -1.0f + 2.0f * (float(x) + 0.5f) / 1024.0f;
        const float cy = 1.0f - 2.0f * (float(y) + 0.5f) / 768.0f;
        int covering = 0;
        for (size_t q = 0; q < c.quads; ++q) {
          // Corner 0 of each quad is its top-left and corner 2 its bottom-right, as in the
          // unwrapped lay.
          const auto& tl = d.positions[4 * q];
          const auto& br = d.positions[4 * q + 2];
          // A quad is skipped unless the pixel centre lies within it; its top has the larger clip
          // y.
          if (cx < tl[0] || cx > br[0] || cy > tl[1] || cy < br[1]) continue;
          ++covering;
          const auto& uv0 = d.uvs[4 * q];
          const auto& uv1 = d.uvs[4 * q + 2];
          // Texture coordinates are interpolated linearly from the two corners to the pixel
          // centre.
          const float u = uv0[0] + (cx - tl[0]) / (br[0] - tl[0]) * (uv1[0] - uv0[0]);
          const float v = uv0[1] + (cy - tl[1]) / (br[1] - tl[1]) * (uv1[1] - uv0[1]);
          // Screen pixel x must show picture column (x + wx) mod 1024, sampled at its centre.
          EXPECT_NEAR(u * 1024.0f, float((x + wx) % 1024) + 0.5f, 1e-3f) << x << ", " << y;
          EXPECT_NEAR(v * 768.0f, float((y + wy) % 768) + 0.5f, 1e-3f) << x << ", " << y;
        }
        // Exactly one quad covers each pixel, with no gap and no overlap at a cut.
        EXPECT_EQ(covering, 1) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(render.end_frame(), 0);
}

TEST_F(ScreenTargetTest, AnAreaPassClearsAndDrawsOnlyThereMovedByWholePixels) {
  KS_RENDER_TARGET* target = render.create_screen_target();
  ASSERT_EQ(render.begin_frame(), 1);
  // At the picture's own size a unit is a pixel.
  const KS_VECTOR2 scale = render.screen_pixel_scale();
  EXPECT_FLOAT_EQ(scale.x, 1.0f);
  EXPECT_FLOAT_EQ(scale.y, 1.0f);
  const std::array<float, 2> at = pixel(100.0f, 200.0f, render.screen_projection.m);
  // One pixel across is 1 / scale.x units, and -3 units in y moves the point three pixel rows up.
  const std::array<float, 2> next =
      pixel(100.0f + 1.0f / scale.x, 200.0f - 3.0f / scale.y, render.screen_projection.m);
  EXPECT_NEAR(next[0] - at[0], 1.0f, 1e-3f);
  EXPECT_NEAR(next[1] - at[1], -3.0f, 1e-3f);

  gpu->calls.clear();
  const GPU_RECT area{10, 20, 30, 40};
  // The pass gets the area {10, 20, 30, 40} and a whole-pixel offset of (7, -5).
  ASSERT_EQ(render.begin_screen_target(target, &area, KS_IVECTOR2(7, -5)), 1);
  EXPECT_EQ(gpu->bound_target, target->target_surface);
  // The scissor is set before the clear, so only the area is cleared.
  EXPECT_EQ(gpu->calls, (std::vector<std::string>{"scissor 10 20 30 40", "clear 1 FF444444 1 0"}))
      << "the area alone starts anew";
  // The projection the device now holds moves every screen point by exactly (7, -5) pixels against
  // the screen's own.
  const std::array<float, 2> moved =
      pixel(100.0f, 200.0f, gpu->matrices[int(GPU_MATRIX::PROJECTION)].data());
  EXPECT_NEAR(moved[0] - at[0], 7.0f, 1e-3f);
  EXPECT_NEAR(moved[1] - at[1], -5.0f, 1e-3f);
  KS_VERTEX v[4];
  for (KS_VERTEX& corner : v) corner.set_color(0xFFFFFFFFu);
  static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  KS_RENDER_STATE s;
  s.set_flag(KS_RENDER_STATE::kAlphaBlend, true);
  s.set_flag(KS_RENDER_STATE::kScreenMode, true);
  s.set_primitive(KS_RENDER_STATE::kTriangles);
  gpu->draws.clear();
  gpu->draw_scissors.clear();
  // The quad stays batched until end_screen_target, which draws it under the area's scissor, then
  // turns the scissor off, rebinds the back buffer and restores the projection entry for entry.
  render.submit(v, nullptr, &s, 4, kIndices, 6);
  EXPECT_EQ(render.end_screen_target(), 0);
  ASSERT_EQ(gpu->draw_scissors.size(), 1u) << "flushed within the pass";
  EXPECT_EQ(gpu->draw_scissors[0], area);
  EXPECT_FALSE(gpu->scissor_on);
  EXPECT_EQ(gpu->bound_target, gpu->back_buffer());
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(gpu->matrices[int(GPU_MATRIX::PROJECTION)][size_t(i)], render.screen_projection.m[i]);
  }
  const std::array<float, 2> back = pixel(100.0f, 200.0f, render.screen_projection.m);
  // Exact float equality holds: the restored projection places the point bit for bit as before.
  EXPECT_EQ(back, at) << "the screen's projection as it was";
  EXPECT_EQ(render.end_frame(), 0);
}

// Pieces of a clip hold each pixel whose centre lies in one of the
// rectangles, as the screen's matrices place them, once; each is drawn
// within its scissor.
TEST_F(ScreenTargetTest, AClipIsCutIntoPiecesOfThePixelsInsideItsRectangles) {
  // Rectangles are {left, top, right, bottom}; the first two overlap, and the third has zero
  // width, so it adds no pixel.
  const std::vector<KS_SCREEN_RECT> rects = {
      {10.2f, 20.7f, 30.6f, 40.1f}, {25.3f, 30.2f, 50.8f, 60.4f}, {40.0f, 5.0f, 40.0f, 50.0f}};
  const std::vector<KS_CLIP_PIECE> pieces = render.clip_pieces(rects);
  const float* projection = render.screen_projection.m;
  // The rectangles reach at most 60.8 units, and at one pixel per unit from the top-left corner a
  // 64-pixel square holds all their pixels.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      int inside = 0;
      for (const KS_SCREEN_RECT& r : rects) {
        const std::array<float, 2> near = pixel(r.left, r.top, projection);
        const std::array<float, 2> far = pixel(r.right, r.bottom, projection);
        const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        // The test is half-open: a centre on a left or top edge is inside and one on a right or
        // bottom edge is not, and |= counts a pixel in both overlapping rectangles once.
        inside |= cx >= near[0] && cx < far[0] && cy >= near[1] && cy < far[1];
      }
      int held = 0;
      for (const KS_CLIP_PIECE& piece : pieces) {
        const GPU_RECT& p = piece.pixels;
        // held counts pieces, so matching inside means each covered pixel belongs to exactly one
        // piece and no other pixel belongs to any.
        held += x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      }
      ASSERT_EQ(held, inside) << x << "," << y;
    }
  }
  // Each piece's area, mapped to pixels, contains its whole pixel rectangle.
  for (const KS_CLIP_PIECE& piece : pieces) {
    const std::array<float, 2> near = pixel(piece.area.left, piece.area.top, projection);
    const std::array<float, 2> far = pixel(piece.area.right, piece.area.bottom, projection);
    EXPECT_LE(near[0], float(piece.pixels.x));
    EXPECT_LE(near[1], float(piece.pixels.y));
    EXPECT_GE(far[0], float(piece.pixels.x + piece.pixels.width));
    EXPECT_GE(far[1], float(piece.pixels.y + piece.pixels.height));
  }

  ASSERT_EQ(render.begin_frame(), 1);
  ASSERT_FALSE(pieces.empty());
  gpu->draw_scissors.clear();
  KS_VERTEX v[4];
  static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  KS_RENDER_STATE s;
  s.set_flag(KS_RENDER_STATE::kAlphaBlend, true);
  s.set_flag(KS_RENDER_STATE::kScreenMode, true);
  s.set_primitive(KS_RENDER_STATE::kTriangles);
  // Both quads share one state, yet begin_clip and end_clip split them into two draws: the first
  // under the piece's scissor, the second under the full 1024×768 screen.
  render.begin_clip(pieces[0]);
  render.submit(v, nullptr, &s, 4, kIndices, 6);
  render.end_clip();
  render.submit(v, nullptr, &s, 4, kIndices, 6);
  render.flush();
  EXPECT_EQ(gpu->draw_scissors,
            (std::vector<GPU_RECT>{pieces[0].pixels, GPU_RECT{0, 0, 1024, 768}}));
  EXPECT_EQ(render.end_frame(), 0);
}

}  // namespace
}  // namespace KOR
