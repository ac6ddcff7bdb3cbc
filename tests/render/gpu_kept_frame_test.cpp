// The kept frame on the recording device: which rectangles a frame reshades
// after which change, and that a reshade draws what touches them.
#include "render/gpu_kept_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KS_TRANSFORM3.h"
#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"
#include "render/gpu_null.h"
#include "support/images.h"

namespace KOR {
namespace {

using S = KS_RENDER_STATE;

struct POINT {
  int x, y;
};

class KeptFrameTest : public ::testing::Test {
 protected:
  KeptFrameTest()
      : gpu(new GPU_NULL), kept(new GPU_KEPT_FRAME(gpu)), render(std::unique_ptr<GPU>(kept)) {}

  void SetUp() override {
    ASSERT_EQ(render.init(nullptr, 0.1f, 0.0f), 1);
    a = render.create_texture(8, 8);
    b = render.create_texture(8, 8);
  }

  // A textured square in logical screen pixels (which land within a pixel
  // of the same drawable pixels on this 1024 x 768 screen).
  void square(KC_TEXTURE* texture, float x, float y, float side = 50) {
    KS_VERTEX v[4];
    v[0].set_position(0, 0, 0);
    v[1].set_position(side, 0, 0);
    v[2].set_position(side, side, 0);
    v[3].set_position(0, side, 0);
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    KS_RENDER_STATE s;
    s.set_flag(S::kAlphaBlend, true);
    s.set_flag(S::kTextured, true);
    s.set_flag(S::kScreenMode, true);
    s.set_primitive(S::kTriangles);
    KS_TRANSFORM3 t;
    t.set_position(x, y, 0);
    render.set_world_transform(t);
    render.submit(v, texture, &s, 4, indices, 6);
  }

  // An untextured rectangle drawn unblended, in logical screen pixels.
  void opaque_rect(float left, float top, float right, float bottom, uint32_t colour = 0xFFFFFFFF) {
    flat_rect(left, top, right, bottom, colour, S::kOpaque);
  }

  // The whole screen dimmed by a colour blended over it, as behind a window.
  void dim(uint32_t colour) { flat_rect(0, 0, 1024, 768, colour, S::kAlphaBlend); }

  void flat_rect(float left, float top, float right, float bottom, uint32_t colour, S::Flag flag) {
    KS_VERTEX v[4];
    v[0].set_position(left, top, 0);
    v[1].set_position(right, top, 0);
    v[2].set_position(right, bottom, 0);
    v[3].set_position(left, bottom, 0);
    for (KS_VERTEX& corner : v) corner.set_color(colour);
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    KS_RENDER_STATE s;
    s.set_flag(flag, true);
    s.set_flag(S::kScreenMode, true);
    s.set_primitive(S::kTriangles);
    render.world.set_identity();
    render.submit(v, nullptr, &s, 4, indices, 6);
  }

  // The scene of every case: two squares of their own textures, and a
  // third drawn in one batch with the first.
  void frame(float a_x = 100) {
    ASSERT_EQ(render.begin_frame(), 1);
    square(a, a_x, 100);
    square(a, 600, 500);
    square(b, 400, 300);
    ASSERT_EQ(render.end_frame(), 0);
  }

  static bool covered(const std::vector<GPU_RECT>& rects, POINT p) {
    for (const GPU_RECT& r : rects) {
      if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return true;
    }
    return false;
  }

  // Frame targets of any size the device was asked for since its calls
  // were last cleared.
  long targets_made() const {
    return std::count_if(gpu->calls.begin(), gpu->calls.end(), [](const std::string& call) {
      return call.rfind("create_frame_target", 0) == 0;
    });
  }

  static long long area(const std::vector<GPU_RECT>& rects) {
    long long sum = 0;
    for (const GPU_RECT& r : rects) sum += static_cast<long long>(r.width) * r.height;
    return sum;
  }

  GPU_NULL* gpu;
  GPU_KEPT_FRAME* kept;
  KC_RENDER render;
  KC_TEXTURE* a = nullptr;
  KC_TEXTURE* b = nullptr;
};

TEST_F(KeptFrameTest, EachChangeReshadesWhatItTouchedBeforeAndAfter) {
  const uint8_t white[8 * 8 * 4] = {255};
  struct CASE {
    std::string name;
    std::function<void()> change;  // between two frames
    float a_x;                     // the first square's x then
    std::vector<POINT> dirty;
    std::vector<POINT> clean;
    bool whole;
  };
  const std::vector<CASE> cases = {
      {"unchanged", [] {}, 100, {}, {{125, 125}, {425, 325}, {625, 525}}, false},
      {"moved square",
       [] {},
       300,
       {{125, 125}, {325, 125}},
       {{425, 325}, {625, 525}, {225, 125}},
       false},
      {"re-uploaded texture",
       [&] { render.upload_pixels(b, white); },
       100,
       {{425, 325}},
       {{125, 125}, {625, 525}},
       false},
      {"locked and unlocked texture",
       [this] {
         render.lock_texture(a);
         render.unlock_texture(a);
       },
       100,
       {{125, 125}, {625, 525}},
       {{425, 325}},
       false},
      {"clear colour", [this] { render.clear_color = KS_COLOR(0xFF102030); }, 100, {}, {}, true},
      {"resized window",
       [this] {
         gpu->drawable_width = 1280;
         gpu->drawable_height = 800;
       },
       100,
       {},
       {},
       true},
      {"reset device", [this] { render.reset_device(); }, 100, {}, {}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    gpu->drawable_width = 1024;
    gpu->drawable_height = 768;
    render.clear_color = KS_COLOR(0xFF000000);
    frame();
    frame();
    c.change();
    gpu->draws.clear();
    gpu->draw_scissors.clear();
    gpu->calls.clear();
    frame(c.a_x);
    const std::vector<GPU_RECT>& shaded = kept->last_reshaded;
    EXPECT_EQ(render.frame_unchanged(), !c.whole && c.dirty.empty());
    if (c.whole) {
      ASSERT_EQ(shaded.size(), 1u);
      EXPECT_EQ(shaded[0], (GPU_RECT{0, 0, gpu->drawable_width, gpu->drawable_height}));
      EXPECT_EQ(gpu->draws.size(), 2u);
      continue;
    }
    for (POINT p : c.dirty) EXPECT_TRUE(covered(shaded, p)) << p.x << "," << p.y;
    for (POINT p : c.clean) EXPECT_FALSE(covered(shaded, p)) << p.x << "," << p.y;
    // Only squares' worth of pixels, on tiles.
    EXPECT_LE(area(shaded), 4 * 96 * 96);
    // Every draw reshades under a scissor within the changed rectangles.
    for (const GPU_RECT& scissor : gpu->draw_scissors) {
      EXPECT_NE(std::find(shaded.begin(), shaded.end(), scissor), shaded.end());
    }
    // A frame that changed nothing leaves the window showing the last.
    EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "present_target"),
              c.dirty.empty() ? 0 : 1);
    if (c.dirty.empty()) {
      EXPECT_TRUE(gpu->draws.empty());
    }
  }
}

TEST_F(KeptFrameTest, AFrameIsKeptInAPictureOfTheDrawableSizeAndShownByCopy) {
  frame();
  EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "create_frame_target 1024x768"), 1);
  EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "present"), 0);
  EXPECT_EQ(gpu->bound_target, gpu->back_buffer());
  gpu->drawable_width = 800;
  frame();
  EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "create_frame_target 800x768"), 1);
  EXPECT_EQ(gpu->live_targets, 1);
}

TEST_F(KeptFrameTest, ReadingOrChangingATextureMidFrameDrawsTheFrameSoFarAtOnce) {
  frame();
  frame();
  const uint8_t white[8 * 8 * 4] = {255};
  // A texture no draw of the frame used yet changes nothing.
  ASSERT_EQ(render.begin_frame(), 1);
  square(a, 100, 100);
  render.flush();
  gpu->draws.clear();
  render.upload_pixels(b, white);
  EXPECT_TRUE(gpu->draws.empty());
  // One that was drawn with: the draw sees its old content now.
  render.upload_pixels(a, white);
  EXPECT_EQ(gpu->draws.size(), 1u);
  square(b, 400, 300);
  render.flush();
  EXPECT_EQ(gpu->draws.size(), 2u);
  uint32_t pixel = 0;
  render.get_device()->read_pixels(0, 0, 1, 1, &pixel);
  ASSERT_EQ(render.end_frame(), 0);
  EXPECT_EQ(gpu->draws.size(), 2u);
  EXPECT_EQ(gpu->bound_target, gpu->back_buffer());
}

// What a decoded picture tells of its transparent and opaque texels holds
// only until its texels change: a blended draw of it would otherwise leave
// stale pixels where the new texels show.
TEST_F(KeptFrameTest, APictureWhoseTexelsChangeNoLongerTellsWhereTheyAreOpaque) {
  std::vector<uint32_t> half(16 * 16, 0xFF336699);
  std::fill(half.begin(), half.begin() + 16 * 8, 0x00000000);
  const std::vector<unsigned char> see_through = test_support::encode_png(16, 16, half);
  const std::vector<unsigned char> opaque =
      test_support::encode_png(16, 16, std::vector<uint32_t>(16 * 16, 0xFF336699));
  const uint8_t pixels[16 * 16 * 4] = {255};
  struct CASE {
    const char* name;
    std::function<void(KC_TEXTURE*)> change;
  };
  const std::vector<CASE> cases = {
      {"uploaded", [&](KC_TEXTURE* t) { render.upload_pixels(t, pixels); }},
      {"locked and unlocked",
       [&](KC_TEXTURE* t) {
         ASSERT_NE(kept->lock(t->texture), nullptr);
         kept->unlock(t->texture);
       }},
      {"drawn into",
       [&](KC_TEXTURE* t) {
         GPU_TARGET* target = kept->create_target(t->texture, false);
         ASSERT_NE(target, nullptr);
         kept->set_target(target);
         kept->set_target(kept->back_buffer());
         kept->release_target(target);
       }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    KC_TEXTURE* partly = render.load_texture_memory(see_through.data(), see_through.size());
    KC_TEXTURE* wholly = render.load_texture_memory(opaque.data(), opaque.size());
    ASSERT_NE(partly->texture->alpha, nullptr);
    ASSERT_TRUE(wholly->texture->opaque);
    EXPECT_EQ(wholly->texture->alpha, nullptr) << "an opaque picture needs no map";
    c.change(partly);
    c.change(wholly);
    EXPECT_EQ(partly->texture->alpha, nullptr);
    EXPECT_FALSE(wholly->texture->opaque);
  }
}

// A picture composed within the frame, as the board's still layers are:
// composed again, the screen it is laid on is reshaded; kept, nothing is.
TEST_F(KeptFrameTest, APictureComposedAgainInTheFrameIsReshadedWhereItIsLaid) {
  KS_RENDER_TARGET* picture = render.create_screen_target();
  ASSERT_NE(picture, nullptr);
  auto composed_frame = [&](bool compose, float x) {
    ASSERT_EQ(render.begin_frame(), 1);
    if (compose) {
      ASSERT_EQ(render.begin_screen_target(picture), 1);
      square(a, x, 100);
      ASSERT_EQ(render.end_screen_target(), 0);
    }
    render.draw_screen_target(picture);
    square(b, 400, 300);
    ASSERT_EQ(render.end_frame(), 0);
  };
  composed_frame(true, 100);
  composed_frame(false, 100);
  EXPECT_TRUE(kept->last_reshaded.empty());
  composed_frame(true, 300);
  EXPECT_TRUE(covered(kept->last_reshaded, {125, 125}));
  EXPECT_TRUE(covered(kept->last_reshaded, {325, 125}));
  composed_frame(false, 300);
  EXPECT_TRUE(kept->last_reshaded.empty());
  render.release_render_target(picture);
}

// A window that lost its picture shows the kept one again though nothing
// changed, once.
TEST_F(KeptFrameTest, AnExposedWindowIsShownTheKeptFrameAgain) {
  frame();
  frame();
  gpu->calls.clear();
  gpu->draws.clear();
  gpu->exposed = true;
  frame();
  frame();
  EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "present_target"), 1);
  EXPECT_TRUE(gpu->draws.empty()) << "shown, not shaded again";
}

// Where the window can be shown parts of the back buffer, the back buffer
// is the kept picture: no picture of its own and no copies, only what
// changed is shown; after an exposure or a swap, the whole.
TEST_F(KeptFrameTest, WhereTheWindowIsShownPartsTheBackBufferIsTheKeptFrame) {
  gpu->shows_rects = true;
  const std::vector<GPU_RECT> whole = {GPU_RECT{0, 0, 1024, 768}};
  frame();
  ASSERT_EQ(gpu->shown_rects.size(), 1u);
  EXPECT_EQ(gpu->shown_rects.back(), whole);
  frame();
  EXPECT_EQ(gpu->shown_rects.size(), 1u) << "nothing changed, nothing shown";
  frame(300);
  ASSERT_EQ(gpu->shown_rects.size(), 2u);
  EXPECT_EQ(gpu->shown_rects.back(), kept->last_reshaded);
  EXPECT_TRUE(covered(kept->last_reshaded, {325, 125}));
  EXPECT_FALSE(covered(kept->last_reshaded, {425, 325}));
  gpu->exposed = true;
  frame(300);
  ASSERT_EQ(gpu->shown_rects.size(), 3u);
  EXPECT_EQ(gpu->shown_rects.back(), whole);
  // A swap may leave the back buffer holding anything.
  kept->present();
  frame(300);
  ASSERT_EQ(gpu->shown_rects.size(), 4u);
  EXPECT_EQ(kept->last_reshaded, whole);
  EXPECT_EQ(gpu->shown_rects.back(), whole);
  for (const std::string& call : gpu->calls) {
    EXPECT_EQ(call.rfind("create_frame_target", 0), std::string::npos) << call;
    EXPECT_NE(call, "present_target");
  }
  EXPECT_EQ(gpu->bound_target, gpu->back_buffer());
}

// Beneath a quad that paints its pixels over, what was drawn before it is
// not shaded again: a change over such a backdrop reshades the backdrop and
// the change; a change reaching past the backdrop's edge is cut there, and
// the part beyond is drawn from the frame's start.
TEST_F(KeptFrameTest, WhatAnOpaqueQuadPaintsOverIsNotShadedAgainBeneathIt) {
  auto backdrop_frame = [&](float moved_x) {
    ASSERT_EQ(render.begin_frame(), 1);
    square(a, 590, 300);  // half beneath the backdrop
    opaque_rect(0, 0, 600, 600);
    square(b, moved_x, 310);
    ASSERT_EQ(render.end_frame(), 0);
  };
  struct CASE {
    const char* name;
    float from, to;
    bool beyond;  // the change reaches past the backdrop
  };
  for (const CASE& c :
       {CASE{"over the backdrop", 300, 320, false}, CASE{"over its edge", 580, 570, true}}) {
    SCOPED_TRACE(c.name);
    backdrop_frame(c.from);
    backdrop_frame(c.from);
    gpu->draws.clear();
    gpu->draw_scissors.clear();
    gpu->calls.clear();
    backdrop_frame(c.to);
    // Nothing tests the stencil or depth: the frame's clear is needed only
    // where the backdrop does not paint.
    const auto clears =
        std::count_if(gpu->calls.begin(), gpu->calls.end(),
                      [](const std::string& call) { return call.rfind("clear", 0) == 0; });
    EXPECT_EQ(clears, c.beyond ? 1 : 0);
    ASSERT_EQ(gpu->draws.size(), gpu->draw_scissors.size());
    int beneath = 0, moved = 0;
    for (size_t i = 0; i < gpu->draws.size(); ++i) {
      const GPU_RECT& scissor = gpu->draw_scissors[i];
      if (gpu->draws[i].texture == a->texture) {
        ++beneath;
        // The backdrop's edge lies within a pixel of 600.
        EXPECT_GE(scissor.x, 599) << "drawn where the backdrop paints over it";
      }
      if (gpu->draws[i].texture == b->texture) ++moved;
    }
    EXPECT_EQ(beneath, c.beyond ? 1 : 0) << "drawn where it shows";
    EXPECT_EQ(moved, c.beyond ? 2 : 1) << "drawn once in each part";
  }
}

// A board drawn as layers that move as one, under a square that stands: a
// move by whole pixels moves the kept picture, and what it uncovered, what
// stands over the board and what changed beyond the move are reshaded.
TEST_F(KeptFrameTest, LayersMovedByWholePixelsMoveTheKeptPicture) {
  auto board_frame = [&](KS_IVECTOR2 origin, KS_VECTOR2 units, float second_x) {
    ASSERT_EQ(render.begin_frame(), 1);
    render.begin_moving_layers(origin, units);
    square(a, units.x + 300, units.y + 300);
    square(b, units.x + second_x, units.y + 300);
    render.end_moving_layers();
    square(b, 100, 100);
    ASSERT_EQ(render.end_frame(), 0);
  };
  struct CASE {
    std::string name;
    KS_IVECTOR2 origin;  // pixels, from (0, 0) the frame before
    KS_VECTOR2 units;    // the same in screen units
    float second_x;      // the second board square's x, 500 as before
    std::string move;    // the move asked of the device, or none
    std::vector<POINT> dirty;
    std::vector<POINT> clean;
  };
  const std::vector<CASE> cases = {
      {"down",
       {0, 6},
       {0, 6},
       500,
       "move_colour 0 6 in 0 0 1024 768",
       {{300, 2}, {125, 125}, {125, 153}},
       {{325, 330}, {525, 330}, {800, 600}}},
      {"up",
       {0, -6},
       {0, -6},
       500,
       "move_colour 0 -6 in 0 0 1024 768",
       {{300, 765}, {125, 125}},
       {{325, 320}, {800, 600}}},
      {"left",
       {-8, 0},
       {-8, 0},
       500,
       "move_colour -8 0 in 0 0 1024 768",
       {{1020, 400}, {125, 125}, {95, 125}},
       {{315, 325}, {800, 600}}},
      {"right and down",
       {8, 3},
       {8, 3},
       500,
       "move_colour 8 3 in 0 0 1024 768",
       {{4, 400}, {400, 1}, {125, 125}},
       {{335, 330}, {800, 600}}},
      {"a board square changed as it moved",
       {0, 6},
       {0, 6},
       560,
       "move_colour 0 6 in 0 0 1024 768",
       {{525, 330}, {600, 330}},
       {{325, 330}, {800, 600}}},
      // Vertices that land between pixels are not the last ones moved.
      {"units that miss the pixel move",
       {0, 6},
       {0, 6.5f},
       500,
       "move_colour 0 6 in 0 0 1024 768",
       {{325, 330}, {525, 330}},
       {{800, 600}}},
      {"a move of the whole screen", {0, 768}, {0, 768}, 500, "", {{325, 330}}, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    board_frame({0, 0}, {0, 0}, 500);
    board_frame({0, 0}, {0, 0}, 500);
    EXPECT_TRUE(kept->last_reshaded.empty());
    gpu->calls.clear();
    board_frame(c.origin, c.units, c.second_x);
    const auto moves = std::count_if(gpu->calls.begin(), gpu->calls.end(), [](const auto& call) {
      return call.rfind("move_colour", 0) == 0;
    });
    EXPECT_EQ(moves, c.move.empty() ? 0 : 1);
    if (!c.move.empty()) {
      EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), c.move), 1);
    }
    for (const POINT& p : c.dirty)
      EXPECT_TRUE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
    for (const POINT& p : c.clean)
      EXPECT_FALSE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
  }
  // A device that cannot move the picture has it shaded whole.
  gpu->moves_colour = false;
  board_frame({0, 6}, {0, 6}, 500);
  EXPECT_EQ(kept->last_reshaded, (std::vector<GPU_RECT>{{0, 0, 1024, 768}}));
}

// Where the back buffer is the kept picture, layers that start moving take
// the picture into one of its own, and back once they have rested a while:
// the picture shown is copied over each time instead of being shaded whole,
// unless the device cannot copy it or the back buffer no longer holds it.
// In its own picture, the frame is shown by copying into the back buffer
// without a swap, whole at first, then only what changed.
TEST_F(KeptFrameTest, TheKeptPictureIsCopiedBetweenTheBackBufferAndOneOfItsOwn) {
  gpu->shows_rects = true;
  const std::vector<GPU_RECT> whole = {GPU_RECT{0, 0, 1024, 768}};
  auto board_frame = [&](int y, float still_x = 100) {
    ASSERT_EQ(render.begin_frame(), 1);
    render.begin_moving_layers({0, y}, {0, float(y)});
    square(a, 300, y + 300.0f);
    render.end_moving_layers();
    square(b, still_x, 100);
    ASSERT_EQ(render.end_frame(), 0);
  };
  const auto count = [&](const std::string& call) {
    return std::count(gpu->calls.begin(), gpu->calls.end(), call);
  };
  struct CASE {
    std::string name;
    bool copies;
    bool swapped;  // a frame swapped without the kept frame before the move
  };
  for (const CASE& c : {CASE{"copied", true, false}, CASE{"no copy", false, false},
                        CASE{"swapped before", true, true}}) {
    SCOPED_TRACE(c.name);
    gpu->copies_colour = c.copies;
    // At rest longer than the moves take to end.
    for (int i = 0; i < 100; ++i) board_frame(0);
    if (c.swapped) kept->present();
    // The picture of its own the last case's moves left serves this move.
    const bool left = gpu->live_targets == 1;
    gpu->calls.clear();
    board_frame(6);
    EXPECT_EQ(count("create_frame_target 1024x768"), left ? 0 : 1);
    EXPECT_EQ(gpu->live_targets, 1);
    EXPECT_EQ(count("present_target"), c.copies ? 0 : 1);
    EXPECT_EQ(count("copy_colour_rects 0 0 1024 768"), 1);
    const bool carried = c.copies && !c.swapped;
    EXPECT_EQ(count("copy_colour"), c.swapped ? 0 : 1);
    EXPECT_EQ(kept->last_reshaded == whole, !carried);
    if (carried) {
      EXPECT_TRUE(covered(kept->last_reshaded, {300, 2})) << "uncovered by the move";
      EXPECT_FALSE(covered(kept->last_reshaded, {325, 330})) << "moved";
    }
    // Resting, it stays in its own picture for a while, each frame showing
    // what changed, then goes back: the frame it goes back in, copied over,
    // shows only what changed too.
    for (int i = 0; i < 100; ++i) {
      gpu->calls.clear();
      gpu->shown_rects.clear();
      board_frame(6, i % 2 ? 100 : 200);
      if (count("copy_colour") == 1) break;
      SCOPED_TRACE(i);
      ASSERT_EQ(gpu->shown_rects.size(), c.copies ? 1u : 0u);
      if (c.copies) {
        EXPECT_NE(gpu->shown_rects.back(), whole);
        EXPECT_TRUE(covered(gpu->shown_rects.back(), {225, 125}));
      }
    }
    ASSERT_EQ(gpu->shown_rects.size(), 1u);
    EXPECT_EQ(gpu->shown_rects.back() == whole, !c.copies);
    EXPECT_TRUE(covered(gpu->shown_rects.back(), {225, 125}));
  }
}

// A window fading in over a scene at rest, as the pause window does over the
// level: every frame of the fade changes the whole screen. From the fade's
// second frame (its first may change more than the fade) the scene is kept
// as a picture of its own, and each frame after copies it and draws only
// the dim and the window; the scene changed under the fade, or a device
// that cannot copy, draws the scene again. The loop's rest after frames
// that changed nothing, or a frame that changes nothing after the window
// came, makes the picture ahead, of the scene up to its backdrop. The scene is drawn into that
// picture, never copied out of the window's buffer, which shades as much as drawing it. Once the
// fades are over and the scene moves on, the picture goes. A draw out of sight that changes every
// frame (an animation scrolled off the screen) leaves the scene standing.
TEST_F(KeptFrameTest, AFadeOverASceneAtRestCopiesTheSceneInsteadOfDrawingItAgain) {
  // The kept picture is the window's buffer.
  gpu->shows_rects = true;
  bool out_of_sight = false;
  float out_of_sight_x = 0;
  const auto fade_frame = [&](uint32_t alpha, float scene_x) {
    ASSERT_EQ(render.begin_frame(), 1);
    opaque_rect(0, 0, 1024, 768, 0xFF406080);
    if (out_of_sight) square(b, out_of_sight_x++, -1000);
    square(a, scene_x, 100);
    if (alpha > 0) {
      dim(alpha << 24 | 0x1B2A4A);
      square(b, 400, 300);
    }
    ASSERT_EQ(render.end_frame(), 0);
    // As if the loop rested after every frame that stood.
    render.prepare_ahead();
    render.prepare_at_rest();
  };
  const auto count = [&](const std::string& call) {
    return std::count(gpu->calls.begin(), gpu->calls.end(), call);
  };
  // The scene's draws in the last frame: the backdrop and its square.
  const auto scene_draws = [&] {
    return std::count_if(gpu->draws.begin(), gpu->draws.end(), [&](const GPU_NULL::DRAW& d) {
      return d.texture == nullptr ? d.colors.at(0) == 0xFF406080 : d.texture == a->texture;
    });
  };
  const std::vector<GPU_RECT> whole = {GPU_RECT{0, 0, 1024, 768}};
  struct STEP {
    uint32_t alpha;  // of the dim
    float scene_x;   // where the scene's square stands
    size_t scene_draws;
    int copies;  // of the scene's picture into the kept one
  };
  struct CASE {
    std::string name;
    bool copies;
    std::vector<STEP> steps;  // after a frame of the scene alone
    bool out_of_sight = false;
  };
  const std::vector<CASE> cases = {
      {"a fade's first frames",
       true,
       {{0, 100, 0, 0}, {20, 100, 2, 0}, {40, 100, 2, 1}, {60, 100, 0, 1}, {80, 100, 0, 1}}},
      {"a draw out of sight changing under it",
       true,
       {{0, 100, 0, 0}, {20, 100, 2, 0}, {40, 100, 2, 1}, {60, 100, 0, 1}, {80, 100, 0, 1}},
       true},
      // The picture reshaded where the square moved, and copied in.
      {"the scene changed under it",
       true,
       {{0, 100, 0, 0},
        {20, 100, 2, 0},
        {40, 100, 2, 1},
        {60, 100, 0, 1},
        {80, 160, 2, 1},
        {90, 160, 0, 1},
        {100, 160, 0, 1}}},
      // As the comic starts: the title's menu leaves with the fade's second
      // frame. The picture, made once, holds the backdrop alone.
      {"a square leaving with the fade",
       true,
       {{0, 100, 0, 0}, {20, 100, 2, 0}, {40, 130, 2, 1}, {60, 160, 1, 1}, {80, 190, 1, 1}}},
      // Made while the scene rests; the square that leaves with the fade's
      // second frame is taken in only once it stands again.
      {"made at rest",
       true,
       {{0, 100, 0, 0},
        {0, 100, 1, 0},
        {20, 100, 1, 1},
        {40, 130, 1, 1},
        {60, 130, 1, 1},
        {80, 130, 0, 1}}},
      // As the pause window: its fade starts a frame after it came.
      {"made after the window came",
       true,
       {{0, 100, 0, 0}, {20, 100, 2, 0}, {20, 100, 1, 0}, {40, 100, 1, 1}, {60, 100, 1, 1}}},
      // The scene drawn for a picture the device then cannot copy is drawn
      // again, and no picture is tried after it.
      {"no copy",
       false,
       {{0, 100, 0, 0}, {20, 100, 2, 0}, {40, 100, 4, 1}, {60, 100, 2, 0}, {80, 100, 2, 0}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    gpu->copies_colour = c.copies;
    out_of_sight = c.out_of_sight;
    fade_frame(0, 100);
    STEP last{0, 100, 0, 0};
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const STEP& step = c.steps[i];
      gpu->calls.clear();
      gpu->draws.clear();
      gpu->copies.clear();
      fade_frame(step.alpha, step.scene_x);
      const bool changed = step.alpha != last.alpha || step.scene_x != last.scene_x;
      last = step;
      EXPECT_EQ(kept->last_reshaded, changed ? whole : std::vector<GPU_RECT>{});
      EXPECT_EQ(size_t(scene_draws()), step.scene_draws);
      EXPECT_EQ(count("copy_colour"), step.copies);
      for (const auto& [from, to] : gpu->copies) {
        EXPECT_NE(from, gpu->back_buffer()) << "copied out of the window's buffer";
        EXPECT_EQ(to, gpu->back_buffer());
      }
      // And the dim and the window, on each frame that changed.
      EXPECT_EQ(gpu->draws.size(), step.scene_draws + (changed && step.alpha > 0 ? 2 : 0));
    }
    EXPECT_LE(gpu->live_targets, 1);
    // The fade over, the scene moves on; the picture goes a while after.
    for (int i = 0; i < 40; ++i) fade_frame(0, float(100 + i));
    EXPECT_EQ(gpu->live_targets, 0);
  }
}

// A part of the scene that changes while a window fades over it (a panel
// sliding away as the pause window comes) is reshaded in the picture under
// the fade alone, where it changed: the rest of the scene is not drawn
// again, frame after frame.
TEST_F(KeptFrameTest, APartChangingUnderAFadeIsReshadedInThePictureAlone) {
  gpu->shows_rects = true;
  const auto fade_frame = [&](uint32_t alpha, float part_y) {
    ASSERT_EQ(render.begin_frame(), 1);
    opaque_rect(0, 0, 1024, 768, 0xFF406080);
    square(b, 400, 300, 200);
    square(a, 100, part_y);
    dim(alpha << 24 | 0x1B2A4A);
    ASSERT_EQ(render.end_frame(), 0);
    render.prepare_ahead();
  };
  fade_frame(0, 600);
  fade_frame(20, 600);
  fade_frame(40, 600);
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    gpu->calls.clear();
    gpu->draws.clear();
    gpu->draw_scissors.clear();
    fade_frame(40 + 20 * uint32_t(i), 600.0f + 10.0f * float(i));
    EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "copy_colour"), 1);
    ASSERT_EQ(gpu->draws.size(), gpu->draw_scissors.size());
    for (size_t d = 0; d + 1 < gpu->draws.size(); ++d) {
      EXPECT_LE(area({gpu->draw_scissors[d]}), 100 * 100) << "a scene draw beyond the part";
      EXPECT_NE(gpu->draws[d].texture, b->texture) << "the square that stood, drawn again";
    }
    EXPECT_EQ(area({gpu->draw_scissors.back()}), 1024 * 768) << "the dim, over the copy";
  }
}

// A window fading in over a scene at rest: a panel whose picture is opaque
// but for a thin edge, and buttons over it. The dim is drawn around the
// panel alone, in a few pieces, and the panel is drawn unblended where its
// texels paint over what lies below (blended, they give their own colour
// there). Cutting around each button first spent every cut on small pieces
// and left the dim drawn beneath the panel, blended.
TEST_F(KeptFrameTest, AWindowOverAFadeIsCutOutOfTheDimAndDrawnUnblended) {
  gpu->shows_rects = true;
  // Opaque but for a transparent edge a texel wide.
  constexpr int kSide = 64;
  std::vector<uint32_t> edged(kSide * kSide, 0xFF336699);
  for (int i = 0; i < kSide; ++i) {
    for (int at : {i, (kSide - 1) * kSide + i, i * kSide, i * kSide + kSide - 1}) {
      edged[size_t(at)] = 0x00000000;
    }
  }
  const std::vector<unsigned char> edged_png = test_support::encode_png(kSide, kSide, edged);
  const std::vector<unsigned char> opaque_png =
      test_support::encode_png(16, 16, std::vector<uint32_t>(16 * 16, 0xFF996633));
  KC_TEXTURE* panel = render.load_texture_memory(edged_png.data(), edged_png.size());
  KC_TEXTURE* button = render.load_texture_memory(opaque_png.data(), opaque_png.size());
  ASSERT_NE(panel->texture->alpha, nullptr);
  ASSERT_TRUE(button->texture->opaque);
  // The whole picture over a square, blended, in logical screen pixels.
  const auto picture = [&](KC_TEXTURE* texture, float x, float y, float side) {
    KS_VERTEX v[4];
    v[0].set_position(x, y, 0);
    v[1].set_position(x + side, y, 0);
    v[2].set_position(x + side, y + side, 0);
    v[3].set_position(x, y + side, 0);
    v[0].set_uv(0, 0);
    v[1].set_uv(1, 0);
    v[2].set_uv(1, 1);
    v[3].set_uv(0, 1);
    for (KS_VERTEX& corner : v) corner.set_color(0xFFFFFFFF);
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    KS_RENDER_STATE s;
    s.set_flag(S::kAlphaBlend, true);
    s.set_flag(S::kTextured, true);
    s.set_flag(S::kScreenMode, true);
    s.set_primitive(S::kTriangles);
    render.world.set_identity();
    render.submit(v, texture, &s, 4, indices, 6);
  };
  const auto fade_frame = [&](uint32_t alpha) {
    ASSERT_EQ(render.begin_frame(), 1);
    opaque_rect(0, 0, 1024, 768, 0xFF406080);
    if (alpha > 0) {
      dim(alpha << 24 | 0x1B2A4A);
      picture(panel, 320, 160, 384);
      for (int k = 0; k < 5; ++k) picture(button, 480, 200 + 64 * float(k), 40);
    }
    ASSERT_EQ(render.end_frame(), 0);
    render.prepare_ahead();
  };
  fade_frame(0);
  fade_frame(0);
  fade_frame(20);
  fade_frame(40);
  gpu->draws.clear();
  gpu->draw_scissors.clear();
  fade_frame(60);
  // Well within the panel's edge, six pixels a texel.
  const GPU_RECT inside{380, 220, 260, 260};
  ASSERT_EQ(gpu->draws.size(), gpu->draw_scissors.size());
  int panel_pieces = 0;
  for (size_t d = 0; d < gpu->draws.size(); ++d) {
    const GPU_NULL::DRAW& draw = gpu->draws[d];
    const GPU_RECT& scissor = gpu->draw_scissors[d];
    if (draw.texture == nullptr) {
      EXPECT_FALSE(rects_overlap(scissor, inside)) << "the dim drawn beneath the panel";
    }
    const bool whole_panel = draw.texture == panel->texture && scissor.x >= 320 &&
                             scissor.x + scissor.width <= 704 && scissor.width > 250 &&
                             scissor.height > 250;
    if (whole_panel) {
      ++panel_pieces;
      EXPECT_FALSE(draw.blended) << "the panel blended where it paints over";
    }
  }
  EXPECT_EQ(panel_pieces, 1);
}

// The picture a fade would start from is made once the loop rests on a
// screen that stands, not in a frame nor after one that stood a moment: it
// shades the whole scene, which would hold the next frame back each time
// a level's play pauses a moment. The fade's first frame then copies it in.
TEST_F(KeptFrameTest, ThePictureAFadeStartsFromIsMadeWhenTheLoopRests) {
  gpu->shows_rects = true;
  const auto scene = [&](uint32_t alpha) {
    ASSERT_EQ(render.begin_frame(), 1);
    opaque_rect(0, 0, 1024, 768, 0xFF406080);
    square(a, 100, 100);
    if (alpha > 0) dim(alpha << 24 | 0x1B2A4A);
    ASSERT_EQ(render.end_frame(), 0);
  };
  const auto count = [&](const std::string& call) {
    return std::count_if(gpu->calls.begin(), gpu->calls.end(),
                         [&](const std::string& c) { return c.rfind(call, 0) == 0; });
  };
  for (int i = 0; i < 3; ++i) {
    scene(0);
    render.prepare_ahead();
    EXPECT_EQ(count("create_frame_target"), 0) << "made in a frame, or after one that stood";
  }
  gpu->calls.clear();
  gpu->draws.clear();
  render.prepare_at_rest();
  EXPECT_EQ(count("create_frame_target"), 1);
  EXPECT_EQ(gpu->draws.size(), 1u) << "the backdrop, drawn into the picture";
  EXPECT_EQ(count("present"), 0) << "nothing shown again";
  render.prepare_at_rest();
  EXPECT_EQ(count("create_frame_target"), 1) << "made once";

  gpu->calls.clear();
  scene(40);
  EXPECT_EQ(count("copy_colour"), 1) << "the fade's first frame copies it in";
  EXPECT_EQ(gpu->live_targets, 1);
}

// A frame that stands after the whole scene changed (a board scrolling over
// the screen, which its frames do not tell as a move) makes no picture
// under a fade: nothing stood under the change, no window came to fade, and
// the picture would cost that frame a screen's fresh pages and the scene
// shaded whole. A window that came over a scene that stood still has it.
TEST_F(KeptFrameTest, AFrameStandingAfterTheWholeSceneChangedMakesNoPictureUnderAFade) {
  gpu->shows_rects = true;
  const auto frame_at = [&](float scene_y, bool window) {
    ASSERT_EQ(render.begin_frame(), 1);
    opaque_rect(0, scene_y - 100, 1024, scene_y + 868, 0xFF406080);
    square(a, 300, scene_y + 300);
    if (window) {
      dim(0x401B2A4A);
      square(b, 400, 300);
    }
    ASSERT_EQ(render.end_frame(), 0);
    render.prepare_ahead();
  };
  struct CASE {
    std::string name;
    std::vector<float> scene_y;  // the frames before the one that stands
    bool window;                 // shown from the last of them on
    int made;
  };
  const std::vector<CASE> cases = {
      {"the scene scrolled and stopped", {0, 4, 8, 12}, false, 0},
      {"a window came over the scene", {12, 12, 12, 12}, true, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 40; ++i) frame_at(c.scene_y.front(), false);
    for (size_t i = 0; i < c.scene_y.size(); ++i) {
      frame_at(c.scene_y[i], c.window && i + 1 == c.scene_y.size());
    }
    gpu->calls.clear();
    frame_at(c.scene_y.back(), c.window);
    EXPECT_EQ(targets_made(), c.made);
    // The scene moves on until any picture goes.
    for (int i = 0; i < 40; ++i) frame_at(float(i), false);
    ASSERT_EQ(gpu->live_targets, 0);
  }
}

// A restart from the pause window: the scene under its fade stands no more
// once the board moves, and the picture made of it becomes the kept one
// instead of a new picture being made.
TEST_F(KeptFrameTest, ThePictureUnderAFadeBecomesTheKeptOneWhenLayersMove) {
  gpu->shows_rects = true;
  const auto board_frame = [&](int y, uint32_t alpha) {
    ASSERT_EQ(render.begin_frame(), 1);
    render.begin_moving_layers({0, y}, {0, float(y)});
    opaque_rect(0, float(y) - 100, 1024, float(y) + 868, 0xFF406080);
    square(a, 300, float(y) + 300);
    render.end_moving_layers();
    if (alpha > 0) {
      dim(alpha << 24 | 0x1B2A4A);
      square(b, 400, 300);
    }
    ASSERT_EQ(render.end_frame(), 0);
    render.prepare_ahead();
  };
  for (int i = 0; i < 40; ++i) board_frame(0, 0);
  for (uint32_t alpha : {20u, 40u, 60u, 60u}) board_frame(0, alpha);
  board_frame(0, 0);
  ASSERT_EQ(gpu->live_targets, 1) << "the picture under the fade";
  gpu->calls.clear();
  board_frame(6, 0);
  EXPECT_EQ(targets_made(), 0);
  EXPECT_EQ(gpu->live_targets, 1);
  EXPECT_FALSE(covered(kept->last_reshaded, {325, 400})) << "moved, not shaded whole";
}

// A level's opening scroll over a screen kept in the back buffer: told that
// moves come, the kept frame makes the picture of its own they move in
// after a frame, and the first move takes it instead of making one. Moves
// that do not come leave it made for a while only; a screen already moving
// in its own picture makes none.
TEST_F(KeptFrameTest, MovesExpectedFindTheirPictureMadeAfterAFrame) {
  gpu->shows_rects = true;
  const auto board_frame = [&](int y) {
    ASSERT_EQ(render.begin_frame(), 1);
    render.begin_moving_layers({0, y}, {0, float(y)});
    square(a, 300, float(y) + 300);
    render.end_moving_layers();
    square(b, 100, 100);
    ASSERT_EQ(render.end_frame(), 0);
  };
  const auto made = [&] {
    return std::count(gpu->calls.begin(), gpu->calls.end(), "create_frame_target 1024x768");
  };
  for (int i = 0; i < 40; ++i) board_frame(0);
  ASSERT_EQ(gpu->live_targets, 0) << "kept in the back buffer";
  render.expect_moves();
  gpu->calls.clear();
  render.prepare_ahead();
  EXPECT_EQ(made(), 1);
  render.prepare_ahead();
  EXPECT_EQ(made(), 1) << "made once";

  gpu->calls.clear();
  board_frame(6);
  EXPECT_EQ(made(), 0);
  EXPECT_EQ(gpu->live_targets, 1);
  EXPECT_FALSE(covered(kept->last_reshaded, {325, 400})) << "moved, not shaded whole";
  render.expect_moves();
  render.prepare_ahead();
  board_frame(12);
  EXPECT_EQ(gpu->live_targets, 1) << "none made while it moves in its own";

  // Back in the back buffer, the picture of its own stays for the next moves.
  for (int i = 0; i < 40; ++i) board_frame(12);
  ASSERT_EQ(gpu->live_targets, 1);
  render.expect_moves();
  render.prepare_ahead();
  EXPECT_EQ(gpu->live_targets, 1) << "none made while one is kept";
  gpu->calls.clear();
  board_frame(18);
  EXPECT_EQ(made(), 0) << "the next move takes the one the last moves left";
  EXPECT_FALSE(covered(kept->last_reshaded, {325, 400})) << "moved, not shaded whole";

  for (int i = 0; i < 40; ++i) board_frame(18);
  for (int i = 0; i < 400 && gpu->live_targets > 0; ++i) board_frame(18);
  EXPECT_EQ(gpu->live_targets, 0) << "no move took it";
}

// The board moving under a console along the screen's bottom, an opaque
// quad drawn over it alike in both frames with a square on it: only the
// picture above the console moves, and on the console only what changed
// among the draws over the board is reshaded.
TEST_F(KeptFrameTest, AnOpaqueBandOverMovingLayersStandsWhileTheyMove) {
  auto console_frame = [&](int y, uint32_t console, float square_x) {
    ASSERT_EQ(render.begin_frame(), 1);
    render.begin_moving_layers({0, y}, {0, float(y)});
    square(a, 300, float(y) + 300);
    square(a, 300, float(y) + 640);  // half beneath the console
    render.end_moving_layers();
    opaque_rect(0, 668, 1024, 768, console);
    square(b, square_x, 700);
    ASSERT_EQ(render.end_frame(), 0);
  };
  struct CASE {
    std::string name;
    int y;             // the board's move, from 0 the frame before
    uint32_t console;  // its colour, 0xFF808080 before
    float square_x;    // the square on the console, 100 before
    std::string move;  // the move asked of the device
    std::vector<POINT> dirty;
    std::vector<POINT> clean;
  };
  const std::vector<CASE> cases = {
      {"down",
       6,
       0xFF808080,
       100,
       "move_colour 0 6 in 0 0 1024 668",
       {{300, 2}},
       {{325, 340}, {500, 720}, {125, 725}, {325, 690}}},
      {"up",
       -6,
       0xFF808080,
       100,
       "move_colour 0 -6 in 0 0 1024 668",
       {{300, 665}},
       {{325, 340}, {500, 720}, {300, 765}}},
      {"a square on the console moved",
       6,
       0xFF808080,
       160,
       "move_colour 0 6 in 0 0 1024 668",
       {{125, 725}, {200, 725}},
       {{500, 720}, {325, 340}}},
      {"the console changed",
       6,
       0xFF806080,
       100,
       "move_colour 0 6 in 0 0 1024 768",
       {{500, 720}, {300, 2}},
       {{325, 340}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    console_frame(0, 0xFF808080, 100);
    console_frame(0, 0xFF808080, 100);
    EXPECT_TRUE(kept->last_reshaded.empty());
    gpu->calls.clear();
    console_frame(c.y, c.console, c.square_x);
    EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), c.move), 1);
    for (const POINT& p : c.dirty)
      EXPECT_TRUE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
    for (const POINT& p : c.clean)
      EXPECT_FALSE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
  }
}

// A panel standing over the moving layers, opaque and alike in both frames
// (the level's water dial over the board): what it covers is kept aside
// through the move and put back, not shaded again; where it stood moves
// with the picture and is reshaded. A draw over it that changed, or a
// device that cannot copy, has it shaded as before.
TEST_F(KeptFrameTest, APanelStandingOverMovingLayersIsKeptThroughTheMove) {
  auto board_frame = [&](int y, float badge_x) {
    ASSERT_EQ(render.begin_frame(), 1);
    render.begin_moving_layers({0, y}, {0, float(y)});
    square(a, 300, float(y) + 300);
    square(a, 620, float(y) + 220);  // half beneath the panel
    render.end_moving_layers();
    opaque_rect(600, 200, 800, 320, 0xFF305070);
    square(b, badge_x, 250, 20);
    ASSERT_EQ(render.end_frame(), 0);
  };
  const auto count = [&](const std::string& prefix) {
    return std::count_if(gpu->calls.begin(), gpu->calls.end(),
                         [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
  };
  struct CASE {
    std::string name;
    int y;          // the board's move, from 0 the frame before
    float badge_x;  // the small square on the panel, 610 before
    bool copies;
    bool kept;  // the panel's inside kept through the move
    std::vector<POINT> dirty;
  };
  const std::vector<CASE> cases = {
      // Moved down, the panel's last place shows 6 rows below it.
      {"down", 6, 610, true, true, {{300, 2}, {700, 322}}},
      {"up", -6, 610, true, true, {{300, 765}, {700, 197}}},
      {"a square on it moved", 6, 700, true, false, {{700, 260}, {610, 260}}},
      {"no copy", 6, 610, false, false, {{700, 260}}},
  };
  int asides_made = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    gpu->copies_colour = c.copies;
    board_frame(0, 610);
    board_frame(0, 610);
    gpu->calls.clear();
    board_frame(c.y, c.badge_x);
    asides_made += static_cast<int>(count("create_frame_target 200x120"));
    EXPECT_EQ(count("move_colour"), 1);
    if (c.kept) {
      // Aside before the move, into a picture of the panel's size, and back
      // after it.
      std::vector<std::string> order;
      for (const std::string& call : gpu->calls) {
        if (call.rfind("move_colour", 0) == 0) order.push_back("move_colour");
        if (call.rfind("copy_colour_rects", 0) == 0) order.push_back(call);
      }
      EXPECT_EQ(order, (std::vector<std::string>{"copy_colour_rects 600 200 200 120 by -600 -200",
                                                 "move_colour",
                                                 "copy_colour_rects 0 0 200 120 by 600 200"}));
      EXPECT_FALSE(covered(kept->last_reshaded, {700, 300}));
      EXPECT_FALSE(covered(kept->last_reshaded, {605, 205}));
    } else {
      EXPECT_TRUE(covered(kept->last_reshaded, {700, 300}));
    }
    for (const POINT& p : c.dirty)
      EXPECT_TRUE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
    // Back at rest for the next case.
    gpu->copies_colour = true;
    board_frame(0, 610);
  }
  // Made once, and kept while it holds the panel.
  EXPECT_EQ(asides_made, 1);
}

// A big square drawn clipped to a few places, piece by piece, as the board
// draws what moves under its still layers: a change of it reshades only
// those places, a moved place where it was and where it is, and is drawn
// only within them; moved with its layers, clip and all, it is alike.
TEST_F(KeptFrameTest, ADrawClippedToPlacesChangesOnlyThere) {
  auto clipped_frame = [&](float square_x, float place_x, int layers_y) {
    ASSERT_EQ(render.begin_frame(), 1);
    const float y = float(layers_y);
    render.begin_moving_layers({0, layers_y}, {0, y});
    for (const KS_CLIP_PIECE& piece :
         render.clip_pieces({KS_SCREEN_RECT{place_x, 200 + y, place_x + 40, 240 + y},
                             KS_SCREEN_RECT{500, 500 + y, 540, 540 + y},
                             KS_SCREEN_RECT{520, 520 + y, 560, 560 + y}})) {
      render.begin_clip(piece);
      square(a, square_x, 100 + y, 600);
      render.end_clip();
    }
    render.end_moving_layers();
    ASSERT_EQ(render.end_frame(), 0);
  };
  struct CASE {
    std::string name;
    float square_x, place_x;  // 0 and 200 before
    int layers_y;             // 0 before
    std::vector<POINT> dirty;
    std::vector<POINT> clean;
  };
  const std::vector<CASE> cases = {
      {"the square moved",
       4,
       200,
       0,
       {{220, 220}, {520, 520}, {550, 550}},
       {{100, 400}, {400, 220}}},
      {"a place moved", 0, 300, 0, {{220, 220}, {320, 220}}, {{520, 520}, {100, 400}}},
      {"the layers moved", 0, 200, 6, {{300, 2}}, {{220, 226}, {520, 526}, {550, 556}}},
  };
  const auto in_places = [](const GPU_RECT& r, float place_x, int layers_y) {
    const auto within = [&](int left, int top, int side) {
      return r.x >= left && r.y >= top + layers_y && r.x + r.width <= left + side &&
             r.y + r.height <= top + layers_y + side;
    };
    return within(int(place_x), 200, 40) || within(500, 500, 60);
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    clipped_frame(0, 200, 0);
    clipped_frame(0, 200, 0);
    EXPECT_TRUE(kept->last_reshaded.empty());
    gpu->draw_scissors.clear();
    clipped_frame(c.square_x, c.place_x, c.layers_y);
    for (const POINT& p : c.dirty)
      EXPECT_TRUE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
    for (const POINT& p : c.clean)
      EXPECT_FALSE(covered(kept->last_reshaded, p)) << p.x << "," << p.y;
    EXPECT_LE(area(kept->last_reshaded), 4 * 64 * 64);
    for (const GPU_RECT& r : gpu->draw_scissors) {
      if (r.width == 0 || r.height == 0) continue;
      EXPECT_TRUE(in_places(r, c.place_x, c.layers_y))
          << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
  }
}

// The board's still layers as a picture kept wrapped around and laid moved:
// of the picture, only what was composed since the last lay is reshaded.
TEST_F(KeptFrameTest, AMovedPictureIsReshadedOnlyWhereItWasComposed) {
  KS_RENDER_TARGET* picture = render.create_screen_target();
  ASSERT_NE(picture, nullptr);
  auto laid_frame = [&](int y, const GPU_RECT* strip) {
    ASSERT_EQ(render.begin_frame(), 1);
    if (strip != nullptr) {
      ASSERT_EQ(render.begin_screen_target(picture, strip), 1);
      square(a, 0, 0, 20);
      ASSERT_EQ(render.end_screen_target(), 0);
    }
    render.begin_moving_layers({0, y}, {0, float(y)});
    render.draw_screen_target(picture, {0, -y});
    render.end_moving_layers();
    ASSERT_EQ(render.end_frame(), 0);
  };
  ASSERT_EQ(render.begin_frame(), 1);
  ASSERT_EQ(render.begin_screen_target(picture), 1);
  ASSERT_EQ(render.end_screen_target(), 0);
  ASSERT_EQ(render.end_frame(), 0);
  laid_frame(0, nullptr);
  laid_frame(0, nullptr);
  // Moved 10 rows down, the top 10 rows of the screen composed where the
  // wrap keeps them, the picture's last rows.
  const GPU_RECT strip{0, 758, 1024, 10};
  laid_frame(10, &strip);
  EXPECT_TRUE(covered(kept->last_reshaded, {500, 5}));
  EXPECT_FALSE(covered(kept->last_reshaded, {500, 100}));
  EXPECT_FALSE(covered(kept->last_reshaded, {500, 767}));
  // Composed whole again, it is reshaded whole.
  ASSERT_EQ(render.begin_frame(), 1);
  ASSERT_EQ(render.begin_screen_target(picture), 1);
  ASSERT_EQ(render.end_screen_target(), 0);
  render.begin_moving_layers({0, 20}, {0, 20});
  render.draw_screen_target(picture, {0, -20});
  render.end_moving_layers();
  ASSERT_EQ(render.end_frame(), 0);
  EXPECT_TRUE(covered(kept->last_reshaded, {500, 400}));
  render.release_render_target(picture);
}

TEST_F(KeptFrameTest, TheFullRedrawSwitchReshadesEveryFrameWhole) {
  kept->full_redraw = true;
  frame();
  frame();
  ASSERT_EQ(kept->last_reshaded.size(), 1u);
  EXPECT_EQ(kept->last_reshaded[0], (GPU_RECT{0, 0, 1024, 768}));
  EXPECT_FALSE(render.frame_unchanged());
  EXPECT_EQ(gpu->draws.size(), 4u);
  EXPECT_EQ(std::count(gpu->calls.begin(), gpu->calls.end(), "present_target"), 2);
}

}  // namespace
}  // namespace KOR
