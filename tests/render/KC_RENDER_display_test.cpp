// Draws known quads into a real window and reads the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KS_TRANSFORM3.h"
#include "harness/test_globals.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"
#include "render/KS_LIGHT.h"
#include "render/gpu_kept_frame.h"
#include "support/images.h"
#include "support/temp_folder.h"

namespace KOR {
namespace {

using S = KS_RENDER_STATE;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class DisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window = host_window_create("render test", 1024, 768); }

  void SetUp() override {
    if (window == nullptr) GTEST_SKIP() << "no display: " << host_error();
    host_window_set_mode(window, HOST_MODE::windowed, 0, 0, 1024, 768);
    render = new KC_RENDER;
    ASSERT_EQ(render->init(window, 0.1f, 0.0f), 1);
    render->clear_color = KS_COLOR(0xFF000000);
  }

  void TearDown() override { delete render; }

  static KS_RENDER_STATE word(bool textured, bool additive = false, bool opaque = false) {
    KS_RENDER_STATE s;
    s.set_flag(opaque ? S::kOpaque : S::kAlphaBlend, true);
    s.set_flag(S::kAdditive, additive);
    s.set_flag(S::kTextured, textured);
    s.set_primitive(S::kTriangles);
    s.set_flag(S::kScreenMode, true);
    return s;
  }

  // A logical rectangle in one colour with texture coordinates 0..1.
  void rect(float x, float y, float w, float h, uint32_t argb, KC_TEXTURE* texture,
            KS_RENDER_STATE state) {
    KS_VERTEX v[4];
    v[0].set_position(x, y, 0);
    v[1].set_position(x + w, y, 0);
    v[2].set_position(x + w, y + h, 0);
    v[3].set_position(x, y + h, 0);
    v[1].set_uv(1, 0);
    v[2].set_uv(1, 1);
    v[3].set_uv(0, 1);
    for (KS_VERTEX& vertex : v) vertex.set_color(argb);
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    render->world.set_identity();
    render->submit(v, texture, &state, 4, indices, 6);
  }

  // The renderer made again with the device that keeps the last frame.
  bool keeping_frames() {
    delete render;
    const int started = [this] {
      test_support::TEST_SWITCHES switches;
      switches.keep_frames(true);
      render = new KC_RENDER;
      return render->init(window, 0.1f, 0.0f);
    }();
    return started == 1 && render->kept_frame != nullptr;
  }

  // The colour (no alpha) at a drawable pixel, after drawing what is batched.
  uint32_t pixel(int x, int y) {
    render->flush();
    uint32_t p = 0;
    EXPECT_TRUE(render->get_device()->read_pixels(x, y, 1, 1, &p));
    return p & 0xFFFFFF;
  }

  static bool near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
          tolerance) {
        return false;
      }
    }
    return true;
  }

  static KS_HOST_WINDOW* window;
  KC_RENDER* render = nullptr;
};

KS_HOST_WINDOW* DisplayTest::window = nullptr;

TEST_F(DisplayTest, OpaqueBlendedAndAdditiveQuadsMixAsTheirWordsSay) {
  ASSERT_EQ(render->begin_frame(), 1);
  EXPECT_EQ(pixel(5, 5), 0u);
  rect(100, 100, 100, 100, 0xFFFF0000, nullptr, word(false, false, true));
  rect(300, 100, 100, 100, 0xFF0000FF, nullptr, word(false));
  rect(300, 100, 100, 100, 0x80FFFFFF, nullptr, word(false));
  rect(500, 100, 100, 100, 0xFFFF0000, nullptr, word(false));
  rect(500, 100, 100, 100, 0xFF00FF00, nullptr, word(false, true));
  rect(700, 100, 100, 100, 0x40FF0000, nullptr, word(false, false, true));
  EXPECT_EQ(pixel(150, 150), kRed);
  EXPECT_TRUE(near(pixel(350, 150), 0x7F7FFF)) << std::hex << pixel(350, 150);
  EXPECT_EQ(pixel(550, 150), kRed | kGreen);
  // With blending off the alpha does not matter.
  EXPECT_EQ(pixel(750, 150), kRed);
  render->end_frame();
}

// The logical screen covers the window's pixels exactly, the last column
// and row included, and each logical pixel is one window pixel.
TEST_F(DisplayTest, LogicalPositionsLandOnTheirPixels) {
  ASSERT_EQ(render->begin_frame(), 1);
  rect(0, 0, 1024, 768, 0xFF0000FF, nullptr, word(false));
  rect(300, 400, 40, 20, 0xFFFF0000, nullptr, word(false));
  for (const auto& [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {1023, 384}}) {
    EXPECT_EQ(pixel(x, y), kBlue) << x << ", " << y;
  }
  EXPECT_EQ(pixel(299, 410), kBlue);
  EXPECT_EQ(pixel(300, 410), kRed);
  EXPECT_EQ(pixel(339, 410), kRed);
  EXPECT_EQ(pixel(340, 410), kBlue);
  EXPECT_EQ(pixel(320, 399), kBlue);
  EXPECT_EQ(pixel(320, 400), kRed);
  EXPECT_EQ(pixel(320, 419), kRed);
  EXPECT_EQ(pixel(320, 420), kBlue);
  EXPECT_EQ(pixel(320, 421), kBlue);
  render->end_frame();
}

TEST_F(DisplayTest, TexturesFromPngBytesAreSampledAndTinted) {
  const std::vector<uint32_t> quarters = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  const std::vector<unsigned char> png = test_support::encode_png(2, 2, quarters);
  KC_TEXTURE* texture = render->load_texture_memory(png.data(), png.size());
  ASSERT_NE(texture, render->default_texture);
  KC_TEXTURE* made = render->create_texture(1, 1);
  const uint32_t white = 0xFFFFFFFF;
  ASSERT_TRUE(made->upload_pixels(&white));

  ASSERT_EQ(render->begin_frame(), 1);
  rect(100, 100, 200, 200, 0xFFFFFFFF, texture, word(true));
  rect(400, 100, 100, 100, 0xFF00FF00, made, word(true));
  rect(600, 100, 100, 100, 0xFFFF00FF, texture, word(false));  // not textured: colour only
  // One batch, white vertices first and tinted ones after: each keeps its own.
  rect(100, 400, 100, 100, 0xFFFFFFFF, made, word(true));
  rect(250, 400, 100, 100, 0xFF0000FF, made, word(true));
  EXPECT_EQ(pixel(150, 450), 0xFFFFFFu);
  EXPECT_EQ(pixel(300, 450), kBlue);
  EXPECT_EQ(pixel(150, 150), kRed);
  EXPECT_EQ(pixel(250, 150), kGreen);
  EXPECT_EQ(pixel(150, 250), kBlue);
  EXPECT_EQ(pixel(250, 250), 0xFFFFFFu);
  EXPECT_EQ(pixel(450, 150), kGreen);
  EXPECT_EQ(pixel(650, 150), kRed | kBlue);
  render->end_frame();
}

// Reading a decoded picture (red first) or a made texture (blue first)
// gives back the bytes it holds, and leaves what the kept frame knows of
// the picture: a read is no new content.
TEST_F(DisplayTest, ATextureReadGivesItsTexelsInItsOwnOrderAndLeavesItAsItWas) {
  ASSERT_TRUE(keeping_frames());
  const std::vector<uint32_t> texels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030};
  const std::vector<unsigned char> png = test_support::encode_png(2, 2, texels);
  KC_TEXTURE* picture = render->load_texture_memory(png.data(), png.size());
  ASSERT_NE(picture, render->default_texture);
  ASSERT_EQ(picture->texture->order, GPU_PIXELS::RGBA);
  ASSERT_NE(picture->texture->alpha, nullptr);
  std::vector<uint8_t> read(16);
  ASSERT_TRUE(render->read_pixels(picture, read.data()));
  EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + 8),
            (std::vector<uint8_t>{0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0x80}));
  EXPECT_NE(picture->texture->alpha, nullptr);

  KC_TEXTURE* made = render->create_texture(2, 2);
  ASSERT_TRUE(made->upload_pixels(texels.data()));
  ASSERT_TRUE(render->read_pixels(made, read.data()));
  EXPECT_EQ(std::vector<uint8_t>(read.begin() + 12, read.end()),
            (std::vector<uint8_t>{0x30, 0x20, 0x10, 0xFF}));
}

// A picture all of opaque white is drawn as its vertex colours alone (the
// dim behind a window, stretched over the screen): the pixels are those of
// the same texels sampled. Near-white or see-through texels are sampled,
// and so are new texels uploaded into a picture that was white.
TEST_F(DisplayTest, APictureAllOfWhiteDrawsAsItsTintUntilItsTexelsChange) {
  const auto load = [&](uint32_t texel) {
    const std::vector<unsigned char> png =
        test_support::encode_png(4, 4, std::vector<uint32_t>(16, texel));
    return render->load_texture_memory(png.data(), png.size());
  };
  KC_TEXTURE* white = load(0xFFFFFFFF);
  KC_TEXTURE* near_white = load(0xFFFFFEFF);
  KC_TEXTURE* see_through = load(0xFEFFFFFF);
  ASSERT_NE(white, render->default_texture);
  EXPECT_TRUE(white->texture->white);
  EXPECT_FALSE(near_white->texture->white);
  EXPECT_FALSE(see_through->texture->white);
  // White too, but made, not decoded: sampled.
  KC_TEXTURE* made = render->create_texture(4, 4);
  const std::vector<uint32_t> white_texels(16, 0xFFFFFFFF);
  ASSERT_TRUE(made->upload_pixels(white_texels.data()));
  EXPECT_FALSE(made->texture->white);

  constexpr uint32_t kDim = 0x961B2A4A;
  ASSERT_EQ(render->begin_frame(), 1);
  rect(0, 0, 1024, 768, 0xFF3080C0, nullptr, word(false, false, true));
  rect(100, 100, 300, 200, kDim, white, word(true));
  rect(500, 100, 300, 200, kDim, made, word(true));
  rect(100, 400, 300, 200, 0xFF1B2A4A, white, word(true));
  rect(500, 400, 300, 200, 0xFF1B2A4A, made, word(true));
  for (const auto& [x, y] : {std::pair{100, 100}, {250, 200}, {399, 299}, {100, 400}, {399, 599}}) {
    EXPECT_EQ(pixel(x, y), pixel(x + 400, y)) << x << ", " << y;
  }
  EXPECT_EQ(pixel(250, 500), 0x1B2A4Au);
  render->end_frame();

  // Green in either order of the channels.
  const std::vector<uint32_t> green(16, 0xFF00FF00);
  ASSERT_TRUE(white->upload_pixels(green.data()));
  EXPECT_FALSE(white->texture->white);
  ASSERT_EQ(render->begin_frame(), 1);
  rect(100, 100, 300, 200, 0xFFFFFFFF, white, word(true));
  rect(500, 100, 300, 200, 0xFFFF00FF, white, word(true));
  EXPECT_EQ(pixel(250, 200), kGreen);
  EXPECT_EQ(pixel(650, 200), 0u);
  render->end_frame();
}

// A filtered picture laid a texel on a pixel shows its texels as they are
// (the device samples the nearest there, for less work); laid half a pixel
// along it is still filtered, each pixel a mix of two texels, also after
// such a draw.
TEST_F(DisplayTest, AFilteredPictureAtItsOwnSizeShowsItsTexelsAndBetweenThemAMix) {
  constexpr int kSide = 8;
  std::vector<uint32_t> texels(kSide * kSide);
  for (int i = 0; i < kSide * kSide; ++i) texels[size_t(i)] = i % 2 ? 0xFFFFFFFF : 0xFF000000;
  const std::vector<unsigned char> png = test_support::encode_png(kSide, kSide, texels);
  KC_TEXTURE* texture = render->load_texture_memory(png.data(), png.size());
  ASSERT_NE(texture, render->default_texture);
  KS_RENDER_STATE filtered = word(true, false, true);
  filtered.set_filter(S::kFilterLinear);

  ASSERT_EQ(render->begin_frame(), 1);
  rect(0, 0, 1024, 768, 0xFF0000FF, nullptr, word(false, false, true));
  rect(100, 100, kSide, kSide, 0xFFFFFFFF, texture, filtered);
  render->flush();  // a draw of its own
  rect(200.5f, 100, kSide, kSide, 0xFFFFFFFF, texture, filtered);
  for (int x = 0; x < kSide; ++x) {
    EXPECT_EQ(pixel(100 + x, 103), x % 2 ? 0xFFFFFFu : 0u) << x;
  }
  for (int x = 1; x < kSide - 1; ++x) {
    EXPECT_TRUE(near(pixel(201 + x, 103), 0x7F7F7F))
        << x << ": " << std::hex << pixel(201 + x, 103);
  }
  render->end_frame();
}

// Programs kept by one run are what the next one draws with, and a kept file
// that was damaged or cut short is made again instead of drawing wrongly.
TEST_F(DisplayTest, ProgramsKeptFromAnEarlierRunDrawAsFreshlyLinkedOnes) {
  namespace fs = std::filesystem;
  const test_support::TempFolder cache("aquavex-programs");
  const std::string folder = (cache.path() / "shaders").string();
  test_support::TEST_SWITCHES switches;
  switches.program_folder(folder);
  const auto kept_files = [&folder] {
    std::map<fs::path, uintmax_t> sizes;
    if (fs::exists(folder)) {
      for (const auto& file : fs::directory_iterator(folder)) sizes[file.path()] = file.file_size();
    }
    return sizes;
  };
  // Untextured, tinted and plain textured draws: three programs of the four,
  // all of which are linked and kept at the first that was not kept.
  const auto draws_right = [this] {
    delete render;
    render = new KC_RENDER;
    if (render->init(window, 0.1f, 0.0f) != 1) return false;
    render->clear_color = KS_COLOR(0xFF000000);
    KC_TEXTURE* tinted = render->create_texture(1, 1);
    KC_TEXTURE* plain = render->create_texture(1, 1);
    const uint32_t white = 0xFFFFFFFF;
    if (!tinted->upload_pixels(&white) || !plain->upload_pixels(&white)) return false;
    if (render->begin_frame() != 1) return false;
    rect(100, 100, 100, 100, 0xFFFF0000, nullptr, word(false));
    rect(300, 100, 100, 100, 0xFF0000FF, tinted, word(true));
    rect(500, 100, 100, 100, 0xFFFFFFFF, plain, word(true));
    const bool right = pixel(150, 150) == kRed && pixel(350, 150) == kBlue &&
                       pixel(550, 150) == 0xFFFFFFu && pixel(50, 50) == 0u;
    render->end_frame();
    return right;
  };

  EXPECT_TRUE(draws_right()) << "linked afresh";
  const std::map<fs::path, uintmax_t> linked = kept_files();
  EXPECT_EQ(linked.size(), 4u);
  EXPECT_TRUE(draws_right()) << "as kept";
  EXPECT_EQ(kept_files(), linked);

  struct DAMAGE {
    const char* name;
    std::string bytes;
  };
  for (const DAMAGE& damage :
       {DAMAGE{"garbage", std::string(600, '\x5A')}, DAMAGE{"cut short", std::string(2, '\0')},
        DAMAGE{"empty", std::string()}}) {
    for (const auto& [path, size] : linked) std::ofstream(path, std::ios::binary) << damage.bytes;
    EXPECT_TRUE(draws_right()) << damage.name;
    EXPECT_EQ(kept_files(), linked) << damage.name << ": made and kept again";
  }
}

TEST_F(DisplayTest, AStretchedPictureKeepsItsShapeBetweenBlackBars) {
  int desktop_w = 0, desktop_h = 0;
  ASSERT_TRUE(host_desktop_size(&desktop_w, &desktop_h));
  // A window of the desktop's size stands in for full screen, which needs a
  // window manager that the test display does not run.
  host_window_set_mode(window, HOST_MODE::windowed, 0, 0, desktop_w, desktop_h);
  render->set_video_mode(1024, 768, true, true);
  ASSERT_EQ(render->picture_size.x, desktop_w) << render->picture_size.y;
  ASSERT_EQ(render->picture_size.y, desktop_h);
  const float scale = std::min(desktop_w / 1024.0f, desktop_h / 768.0f);
  const int left = static_cast<int>((desktop_w - scale * 1024) / 2);
  const int top = static_cast<int>((desktop_h - scale * 768) / 2);
  // The window system resizes the drawable in its own time: let a frame
  // and the event queue go by first.
  ASSERT_EQ(render->begin_frame(), 1);
  render->end_frame();
  KS_HOST_EVENT event;
  while (host_poll_event(&event)) {
  }

  ASSERT_EQ(render->begin_frame(), 1);
  rect(0, 0, 1024, 768, 0xFFFF0000, nullptr, word(false));
  rect(512, 384, 512, 384, 0xFF00FF00, nullptr, word(false));
  EXPECT_EQ(pixel(left + 3, top + 3), kRed);
  EXPECT_EQ(pixel(desktop_w / 2 + 3, desktop_h / 2 + 3), kGreen);
  EXPECT_EQ(pixel(desktop_w / 2 - 3, desktop_h / 2 - 3), kRed);
  // The picture's last column and row are painted.
  const int right = static_cast<int>((desktop_w + scale * 1024) / 2) - 1;
  const int bottom = static_cast<int>((desktop_h + scale * 768) / 2) - 1;
  EXPECT_EQ(pixel(right, desktop_h / 2 - 3), kRed) << right;
  EXPECT_EQ(pixel(desktop_w / 2 - 3, bottom), kRed) << bottom;
  EXPECT_EQ(pixel(right, bottom), kGreen);
  if (left > 3) {
    EXPECT_EQ(pixel(left - 3, desktop_h / 2), 0u);
    EXPECT_EQ(pixel(right + 3, desktop_h / 2), 0u);
  }
  if (top > 3) {
    EXPECT_EQ(pixel(desktop_w / 2, top - 3), 0u);
  }
  render->end_frame();
}

TEST_F(DisplayTest, ALostDeviceIsResetAndDrawsAgain) {
  render->get_device()->simulate_loss();
  EXPECT_EQ(render->begin_frame(), -1);
  EXPECT_EQ(render->begin_frame(), -110);
  ASSERT_EQ(render->begin_frame(), 1);
  rect(100, 100, 100, 100, 0xFF00FF00, nullptr, word(false));
  EXPECT_EQ(pixel(150, 150), kGreen);
  render->end_frame();
}

TEST_F(DisplayTest, ATargetTextureHoldsWhatWasDrawnIntoIt) {
  KS_RENDER_TARGET* target = render->create_render_target(64, 64);
  ASSERT_NE(target->target_surface, nullptr);
  ASSERT_EQ(render->begin_target(target), 1);
  rect(0, 0, 64, 32, 0xFFFF0000, nullptr, word(false));
  rect(0, 32, 64, 32, 0xFF0000FF, nullptr, word(false));
  ASSERT_EQ(render->end_target(), 0);

  KC_TEXTURE view;
  view.texture = target->target_texture;
  view.image_size = KS_IVECTOR2(64, 64);
  ASSERT_EQ(render->begin_frame(), 1);
  rect(100, 100, 200, 200, 0xFFFFFFFF, &view, word(true));
  EXPECT_EQ(pixel(200, 130), kRed);
  EXPECT_EQ(pixel(200, 270), kBlue);
  render->end_frame();
  render->release_render_target(target);
}

// The picture has no depth or stencil planes, which none of this drawing
// tests: laid down, it gives the back buffer's own pixels.
TEST_F(DisplayTest, AScreenTargetWithoutDepthOrStencilHoldsWhatTheBackBufferWould) {
  const std::vector<uint32_t> quarters = {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xFFFFFFFF};
  const std::vector<unsigned char> png = test_support::encode_png(2, 2, quarters);
  KC_TEXTURE* texture = render->load_texture_memory(png.data(), png.size());
  ASSERT_NE(texture, render->default_texture);
  const auto scene = [&] {
    rect(100, 100, 300, 200, 0xFFFF8000, nullptr, word(false, false, true));
    rect(150, 150, 300, 300, 0xFFFFFFFF, texture, word(true));
    rect(200, 120, 250, 250, 0x9020A0FF, texture, word(true));
    rect(300, 300, 200, 200, 0xFF00FF00, nullptr, word(false, true));
  };
  const auto frame = [&] {
    std::vector<uint32_t> out(600 * 600);
    EXPECT_TRUE(render->get_device()->read_pixels(0, 0, 600, 600, out.data()));
    render->end_frame();
    return out;
  };
  ASSERT_EQ(render->begin_frame(), 1);
  scene();
  render->flush();
  const std::vector<uint32_t> direct = frame();

  KS_RENDER_TARGET* target = render->create_screen_target();
  ASSERT_NE(target->target_surface, nullptr);
  EXPECT_FALSE(target->target_surface->depth_stencil);
  ASSERT_EQ(render->begin_frame(), 1);
  ASSERT_EQ(render->begin_screen_target(target), 1);
  scene();
  ASSERT_EQ(render->end_screen_target(), 0);
  render->draw_screen_target(target);
  render->flush();
  EXPECT_EQ(frame(), direct);
  render->release_render_target(target);
}

// Rectangles copied from one picture into another land where they lie,
// into a picture of its own as into the back buffer, whose rows GL counts
// from the bottom; the rest of the picture copied into stays as it was.
// Passed through a picture of another size, they land there as far off as
// asked and come back to where they lay; one that would land outside is
// refused.
TEST_F(DisplayTest, RectanglesCopiedIntoAnotherPictureLandWhereTheyLie) {
  constexpr int kWidth = 1024, kHeight = 768;
  GPU* gpu = render->get_device();
  GPU_TARGET* from = gpu->create_frame_target(kWidth, kHeight);
  GPU_TARGET* other = gpu->create_frame_target(kWidth, kHeight);
  GPU_TARGET* through = gpu->create_frame_target(700, 800);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(through, nullptr);
  // Blocks of many colours tell a row or a column out of place.
  gpu->set_target(from);
  for (int i = 0; i < 16 * 12; ++i) {
    const GPU_RECT block{(i % 16) * 64, (i / 16) * 64, 64, 64};
    gpu->set_scissor(&block);
    gpu->clear(GPU_CLEAR_TARGET, 0xFF000000u | (uint32_t(i) * 0x010A13u), 1.0f, 0);
  }
  gpu->set_scissor(nullptr);
  const auto read = [&](GPU_TARGET* target) {
    std::vector<uint32_t> out(size_t(kWidth) * kHeight);
    gpu->set_target(target);
    EXPECT_TRUE(gpu->read_pixels(0, 0, kWidth, kHeight, out.data()));
    for (uint32_t& p : out) p &= 0xFFFFFF;
    return out;
  };
  const std::vector<uint32_t> picture = read(from);
  const std::vector<GPU_RECT> rects = {{10, 20, 300, 41}, {500, 600, 100, 168}, {0, 0, 7, 3}};
  std::vector<GPU_RECT> there = rects;
  for (GPU_RECT& r : there) {
    r.x += 100;
    r.y += 32;
  }
  for (const auto& [to, via] : {std::pair{other, false}, std::pair{gpu->back_buffer(), false},
                                std::pair{other, true}, std::pair{gpu->back_buffer(), true}}) {
    SCOPED_TRACE(to == other ? "picture of its own" : "back buffer");
    SCOPED_TRACE(via ? "through another" : "at once");
    gpu->set_target(to);
    gpu->clear(GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    if (via) {
      ASSERT_TRUE(gpu->copy_colour_rects(from, through, rects, 100, 32));
      ASSERT_TRUE(gpu->copy_colour_rects(through, to, there, -100, -32));
    } else {
      ASSERT_TRUE(gpu->copy_colour_rects(from, to, rects, 0, 0));
    }
    const std::vector<uint32_t> copied = read(to);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool in = std::any_of(rects.begin(), rects.end(), [&](const GPU_RECT& r) {
          return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        });
        const size_t at = size_t(y) * kWidth + x;
        const uint32_t want = in ? picture[at] : 0u;
        if (copied[at] != want && differing++ == 0) {
          ADD_FAILURE() << "at " << x << ", " << y << std::hex << ": " << copied[at] << " not "
                        << want;
        }
      }
    }
    EXPECT_EQ(differing, 0);
  }
  EXPECT_FALSE(gpu->copy_colour_rects(from, other, rects, -1, 0));
  EXPECT_FALSE(gpu->copy_colour_rects(through, other, there, 0, 0));
  gpu->set_target(gpu->back_buffer());
  gpu->release_target(from);
  gpu->release_target(other);
  gpu->release_target(through);
}

// A panel standing opaque over layers that move, with a picture on it that
// stays and one that moves on it: kept aside through each move, the frame
// is the one shading the whole frame gives, and the panel's inside is not
// shaded again while nothing on it changes.
TEST_F(DisplayTest, APanelKeptThroughAMoveShowsWhatShadingTheWholeFrameShows) {
  ASSERT_TRUE(keeping_frames());
  constexpr int kWidth = 1024, kHeight = 768;
  // Four pixels a texel each way: no pixel's centre falls on a texel's edge.
  KC_TEXTURE* texture = render->create_texture(256, 400);
  std::vector<uint32_t> texels(256 * 400);
  uint32_t seed = 4242;
  for (uint32_t& t : texels) {
    seed = seed * 1103515245u + 12345u;
    t = seed | 0xFF000000u;
  }
  render->upload_pixels(texture, texels.data());
  const auto frame = [&](bool full, int y, float badge_x) {
    render->set_full_redraw(full);
    EXPECT_EQ(render->begin_frame(), 1);
    render->begin_moving_layers({0, y}, {0, float(y)});
    rect(0, float(y) - 400, 1024, 1600, 0xFFFFFFFF, texture, word(true, false, true));
    rect(300, 400.0f + float(y), 90, 90, 0x9020A0FF, nullptr, word(false));
    rect(640, 180.0f + float(y), 60, 60, 0x9020A0FF, nullptr, word(false));  // under the panel
    render->end_moving_layers();
    rect(600, 200, 200, 120, 0xFF305070, nullptr, word(false, false, true));
    rect(badge_x, 230, 40, 40, 0xC0FFFFFF, texture, word(true));
    EXPECT_EQ(render->end_frame(), 0);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    EXPECT_TRUE(render->get_device()->read_pixels(0, 0, kWidth, kHeight, pixels.data()));
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  };
  const auto covered = [&](int x, int y) {
    const std::vector<GPU_RECT>& rects = render->kept_frame->last_reshaded;
    return std::any_of(rects.begin(), rects.end(), [&](const GPU_RECT& r) {
      return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    });
  };
  struct STEP {
    int y;
    float badge_x;
    bool kept;  // the panel's inside not shaded again
  };
  frame(false, 0, 620);
  frame(false, 0, 620);
  for (const STEP& step : {STEP{6, 620, true}, STEP{13, 620, true}, STEP{9, 620, true},
                           STEP{15, 700, false}, STEP{21, 700, true}}) {
    SCOPED_TRACE(step.y);
    const std::vector<uint32_t> kept = frame(false, step.y, step.badge_x);
    EXPECT_EQ(covered(750, 300), !step.kept);
    const std::vector<uint32_t> whole = frame(true, step.y, step.badge_x);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (whole[i] != kept[i] && differing++ == 0) {
        ADD_FAILURE() << "at " << i % kWidth << ", " << i / kWidth << std::hex << ": " << whole[i]
                      << " whole, " << kept[i] << " kept";
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// The board's picture laid wrapped around shows each texel where the wrap
// puts it, drawn straight to the window and through the kept picture, and
// a frame that reshades only where a small picture over it moved leaves
// the rest as it was: the laid picture is kept to each reshaded rectangle.
TEST_F(DisplayTest, APictureLaidWrappedShowsEachTexelWhereTheWrapPutsIt) {
  constexpr int kWidth = 1024, kHeight = 768;
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept picture" : "back buffer");
    if (kept) {
      ASSERT_TRUE(keeping_frames());
    }
    KC_TEXTURE* texture = render->create_texture(kWidth, kHeight);
    std::vector<uint32_t> texels(size_t(kWidth) * kHeight);
    uint32_t seed = 777;
    for (uint32_t& t : texels) {
      seed = seed * 1103515245u + 12345u;
      t = seed | 0xFF000000u;
    }
    render->upload_pixels(texture, texels.data());
    const auto scene = [&] {
      rect(0, 0, kWidth, kHeight, 0xFFFFFFFF, texture, word(true, false, true));
      rect(200, 120, 250, 250, 0x9020A0FF, nullptr, word(false));
    };
    const auto read = [&] {
      std::vector<uint32_t> out(size_t(kWidth) * kHeight);
      EXPECT_TRUE(render->get_device()->read_pixels(0, 0, kWidth, kHeight, out.data()));
      for (uint32_t& p : out) p &= 0xFFFFFF;
      return out;
    };
    ASSERT_EQ(render->begin_frame(), 1);
    scene();
    ASSERT_EQ(render->end_frame(), 0);
    const std::vector<uint32_t> picture = read();

    KS_RENDER_TARGET* target = render->create_screen_target();
    const KS_IVECTOR2 wrap(300, 500);
    // One small picture stands over the laid one, another moves.
    const GPU_RECT standing{500, 300, 80, 80};
    const GPU_RECT hud_at[] = {{40, 600, 60, 50}, {700, 60, 60, 50}};
    for (const GPU_RECT& hud : hud_at) {
      ASSERT_EQ(render->begin_frame(), 1);
      // Composed once: the next frame lays the picture unchanged.
      if (&hud == hud_at) {
        ASSERT_EQ(render->begin_screen_target(target), 1);
        scene();
        ASSERT_EQ(render->end_screen_target(), 0);
      }
      render->draw_screen_target(target, wrap);
      for (const auto& [at, colour] :
           {std::pair{standing, 0xFF0000FFu}, std::pair{hud, 0xFF00FF00u}}) {
        rect(float(at.x), float(at.y), float(at.width), float(at.height), colour, nullptr,
             word(false, false, true));
      }
      ASSERT_EQ(render->end_frame(), 0);
      const std::vector<uint32_t> shown = read();
      int differing = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const auto on = [&](const GPU_RECT& r) {
            return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
          };
          const uint32_t want =
              on(hud) ? 0x00FF00u
              : on(standing)
                  ? 0x0000FFu
                  : picture[size_t((y + wrap.y) % kHeight) * kWidth + (x + wrap.x) % kWidth];
          const uint32_t got = shown[size_t(y) * kWidth + x];
          if (got != want && differing++ == 0) {
            ADD_FAILURE() << "at " << x << ", " << y << std::hex << ": " << got << " shown, "
                          << want << " laid";
          }
        }
      }
      EXPECT_EQ(differing, 0) << "small picture at " << hud.x << ", " << hud.y;
    }
    if (kept) {
      EXPECT_LT(render->kept_frame->last_reshaded.size(), 3u) << "reshaded where it moved";
    }
    render->release_render_target(target);
  }
}

// The device's preparation of its first draw states changes no pixel and
// hands back the states it found: drawing goes on as before it. A state
// drawn outside its table is named as the table's line.
TEST_F(DisplayTest, PreparedDrawStatesLeaveThePictureAndTheStatesAsTheyWere) {
  ASSERT_EQ(render->begin_frame(), 1);
  rect(0, 0, 1024, 768, 0xFF0000FF, nullptr, word(false, false, true));
  rect(300, 100, 100, 100, 0x80FFFFFF, nullptr, word(false));
  render->flush();
  std::vector<uint32_t> before(1024 * 768), after(1024 * 768);
  ASSERT_TRUE(render->get_device()->read_pixels(0, 0, 1024, 768, before.data()));
  while (!render->get_device()->prepare_draw_states(0)) {
  }
  ASSERT_TRUE(render->get_device()->read_pixels(0, 0, 1024, 768, after.data()));
  EXPECT_TRUE(before == after) << "a pixel changed";
  rect(500, 100, 100, 100, 0xFFFF0000, nullptr, word(false));
  rect(500, 100, 100, 100, 0xFF00FF00, nullptr, word(false, true));
  rect(700, 100, 100, 100, 0x80FFFFFF, nullptr, word(false));
  EXPECT_EQ(pixel(550, 150), kRed | kGreen);
  EXPECT_TRUE(near(pixel(750, 150), 0x7F7FFF)) << std::hex << pixel(750, 150);
  EXPECT_TRUE(near(pixel(350, 150), 0x7F7FFF)) << std::hex << pixel(350, 150);
  render->end_frame();
  const std::vector<std::string> unprepared = render->get_device()->unprepared_draw_states();
  EXPECT_NE(std::find(unprepared.begin(), unprepared.end(),
                      "{.colouring = UNTEXTURED, .blend = true, .additive = true}"),
            unprepared.end());
}

TEST_F(DisplayTest, AMaskKeepsLaterDrawingInsideIt) {
  ASSERT_EQ(render->begin_frame(), 1);
  render->begin_mask();
  rect(200, 200, 100, 100, 0x00000000, nullptr, word(false));  // stencil only
  render->next_mask_level();
  rect(0, 0, 1024, 768, 0xFFFF0000, nullptr, word(false));
  render->end_mask();
  EXPECT_EQ(pixel(250, 250), kRed);
  EXPECT_EQ(pixel(150, 150), 0u);
  render->end_frame();
}

TEST_F(DisplayTest, LightingShadesByTheNormalFacingTheLight) {
  KS_LIGHT light;
  light.type = 3;
  light.direction[2] = -1;  // towards the viewer, once the screen turns z around
  light.diffuse[0] = 1.0f;
  light.diffuse[1] = 0.5f;
  light.diffuse[2] = 0.0f;
  render->set_light(0, light);
  render->enable_light(0, true);
  KS_RENDER_STATE lit = word(false);
  lit.set_flag(S::kLighting, true);

  ASSERT_EQ(render->begin_frame(), 1);
  KS_VERTEX v[8];
  const float corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int i = 0; i < 8; ++i) {
    const float x = corners[i % 4][0] + (i < 4 ? 100 : 300);
    v[i].set_position(x, corners[i % 4][1] + 100, 0);
    v[i].normal = KS_VECTOR3(0, 0, i < 4 ? -1.0f : 1.0f);
  }
  const uint16_t indices[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
  render->world.set_identity();
  render->submit(v, nullptr, &lit, 8, indices, 12);
  EXPECT_TRUE(near(pixel(150, 150), 0xFF7F00)) << std::hex << pixel(150, 150);
  EXPECT_EQ(pixel(350, 150), 0u);
  // Unlit again, a draw takes its vertex colour as it stands.
  rect(500, 100, 100, 100, 0xFF00FF00, nullptr, word(false));
  EXPECT_EQ(pixel(550, 150), kGreen);
  render->end_frame();
}

// Screens are 1024 × 768 pixels, as many as logical ones.
TEST_F(DisplayTest, ShadedSamplesCountWhatEachDrawCoversButNotClears) {
  GPU* device = render->get_device();
  constexpr uint64_t kScreen = 1024 * 768;
  const auto full = [this](uint32_t argb) { rect(0, 0, 1024, 768, argb, nullptr, word(false)); };
  struct CASE {
    const char* what;
    std::function<void()> draw;
    uint64_t samples;
  };
  const std::vector<CASE> cases = {
      {"only the clear", [] {}, 0},
      {"one opaque screen", [&] { full(0xFFFF0000); }, kScreen},
      {"a blended screen over another",
       [&] {
         full(0xFFFF0000);
         full(0x80FFFFFF);
       },
       2 * kScreen},
      {"a quad half off the right edge",
       [&] { rect(512, 0, 1024, 768, 0xFF00FF00, nullptr, word(false)); }, kScreen / 2},
      {"a quad wholly off screen",
       [&] { rect(-400, -400, 200, 200, 0xFF00FF00, nullptr, word(false)); }, 0},
  };
  device->count_shaded(true);
  for (const CASE& c : cases) {
    const uint64_t before = device->shaded_samples();
    ASSERT_EQ(render->begin_frame(), 1);
    c.draw();
    render->end_frame();
    EXPECT_EQ(device->shaded_samples() - before, c.samples) << c.what;
  }

  // Drawing into a texture is shading too.
  KS_RENDER_TARGET* target = render->create_render_target(64, 64);
  ASSERT_NE(target->target_surface, nullptr);
  uint64_t before = device->shaded_samples();
  ASSERT_EQ(render->begin_target(target), 1);
  rect(0, 0, 64, 32, 0xFFFF0000, nullptr, word(false));
  ASSERT_EQ(render->end_target(), 0);
  EXPECT_EQ(device->shaded_samples() - before, 64u * 32u);
  render->release_render_target(target);

  // Once counting stops the total stands.
  device->count_shaded(false);
  before = device->shaded_samples();
  ASSERT_EQ(render->begin_frame(), 1);
  full(0xFFFF0000);
  render->end_frame();
  EXPECT_EQ(device->shaded_samples(), before);
}

struct SPARK {
  KS_VECTOR3 position;
  float size = 16;
  KS_COLOR color;
  SPARK* next = nullptr;
};

TEST_F(DisplayTest, PointSpritesCoverTheirSizeWithTheirTexture) {
  const std::vector<uint32_t> halves = {0xFFFFFFFF, 0xFFFF0000};  // white left, red right
  const std::vector<unsigned char> png = test_support::encode_png(2, 1, halves);
  KC_TEXTURE* texture = render->load_texture_memory(png.data(), png.size());
  SPARK spark;
  spark.position = KS_VECTOR3(400, 300, 0);
  spark.color = KS_COLOR(0xFF00FFFF);
  KS_RENDER_STATE sprites;
  sprites.set_flag(S::kAlphaBlend, true);
  sprites.set_flag(S::kTextured, true);
  sprites.set_primitive(S::kPointSprites);
  sprites.set_flag(S::kScreenMode, true);

  ASSERT_EQ(render->begin_frame(), 1);
  render->world.set_identity();
  render->draw_point_sprites(&spark, texture, sprites);
  const int cx = 400, cy = 300;
  EXPECT_EQ(pixel(cx - 4, cy), kGreen | kBlue);
  EXPECT_EQ(pixel(cx + 4, cy), 0u);  // red × cyan
  EXPECT_EQ(pixel(cx - 4, cy - 6), kGreen | kBlue);
  EXPECT_EQ(pixel(cx - 12, cy), 0u);
  render->end_frame();
}

// The kept picture has no depth or stencil: a clip cuts it as it cuts the
// back buffer, each of its pixels drawn once.
TEST_F(DisplayTest, AClipCutsTheKeptPictureAsItCutsTheBackBuffer) {
  auto frame = [&] {
    EXPECT_EQ(render->begin_frame(), 1);
    for (const KS_CLIP_PIECE& piece : render->clip_pieces(
             {KS_SCREEN_RECT{100, 100, 200, 150}, KS_SCREEN_RECT{180, 120, 300, 300}})) {
      render->begin_clip(piece);
      rect(0, 0, 1024, 768, 0xC0FF0000, nullptr, word(false));
      render->end_clip();
    }
    rect(250, 250, 100, 100, 0x8000FF00, nullptr, word(false));
    EXPECT_EQ(render->end_frame(), 0);
    std::vector<uint32_t> pixels(400 * 400);
    EXPECT_TRUE(render->get_device()->read_pixels(0, 0, 400, 400, pixels.data()));
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  };
  const std::vector<uint32_t> back_buffer = frame();
  EXPECT_EQ(back_buffer[120 * 400 + 150], 0xC00000u) << "inside the first rectangle";
  EXPECT_EQ(back_buffer[50 * 400 + 50], 0u) << "outside both";
  EXPECT_EQ(back_buffer[130 * 400 + 190], 0xC00000u) << "where both meet, drawn once";
  ASSERT_TRUE(keeping_frames());
  render->clear_color = KS_COLOR(0xFF000000);
  EXPECT_EQ(frame(), back_buffer);
}

// Only the rectangles a change touched are shaded again, and the kept
// picture shown is the one shading the whole frame gives: blended, added,
// and filtered pictures cut by the rectangle's edges.
TEST_F(DisplayTest, AFrameReshadedWhereItChangedIsTheFrameShadedWhole) {
  ASSERT_TRUE(keeping_frames());
  KC_TEXTURE* texture = render->create_texture(64, 64);
  std::vector<uint32_t> texels(64 * 64);
  uint32_t seed = 12345;
  for (uint32_t& t : texels) {
    seed = seed * 1103515245u + 12345u;
    t = seed;
  }
  render->upload_pixels(texture, texels.data());
  KS_RENDER_STATE linear = word(true);
  linear.set_filter(2);
  auto frame = [&](bool full, float moved) {
    render->set_full_redraw(full);
    EXPECT_EQ(render->begin_frame(), 1);
    rect(100, 100, 300, 300, 0xFF8040C0, nullptr, word(false));
    rect(150, 150, 300, 300, 0x80C08040, nullptr, word(false));
    rect(200, 200, 300, 300, 0x33408040, nullptr, word(false, true));
    rect(33.3f, 421.7f, 411.2f, 207.9f, 0xC0FFFFFF, texture, linear);
    rect(533.3f, 421.7f, 411.2f, 207.9f, 0xFFFFFFFF, texture, linear);
    rect(633.3f, 21.7f, 311.2f, 307.9f, 0xFF80FF40, texture, word(true));
    rect(moved, 380.5f, 90.5f, 90.5f, 0x9020A0FF, nullptr, word(false));
    EXPECT_EQ(render->end_frame(), 0);
    std::vector<uint32_t> pixels(1024 * 768);
    EXPECT_TRUE(render->get_device()->read_pixels(0, 0, 1024, 768, pixels.data()));
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  };
  for (const float moved : {250.5f, 420.25f, 600.75f}) {
    frame(false, 100.0f);
    const std::vector<uint32_t> changed = frame(false, moved);
    EXPECT_LT(render->kept_frame->last_reshaded.size(), 3u);
    const std::vector<uint32_t> whole = frame(true, moved);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (whole[i] != changed[i] && differing++ == 0) {
        ADD_FAILURE() << "at " << i % 1024 << ", " << i / 1024 << std::hex << ": " << whole[i]
                      << " whole, " << changed[i] << " reshaded";
      }
    }
    EXPECT_EQ(differing, 0) << moved;
  }
}

// A frame asks the window system nothing, not even the window's size,
// which the window keeps from its events: it only shows what changed, each
// rectangle a copy and the wait for it.
TEST_F(DisplayTest, AFrameSendsTheWindowSystemOnlyWhatItShows) {
  ASSERT_TRUE(keeping_frames());
  if (!render->get_device()->presents_rects()) GTEST_SKIP() << "no copy of rectangles here";
  // The device's first frame sizes the back buffer by a swap.
  ASSERT_EQ(render->begin_frame(), 1);
  render->end_frame();
  for (int i = 0; i < 10; ++i) {
    const uint64_t before = host_window_requests(window);
    ASSERT_EQ(render->begin_frame(), 1);
    rect(100.0f + 10.0f * float(i), 100, 100, 100, 0xFF00FF00, nullptr, word(false));
    rect(600, 400, 50, 50, 0xFFFF0000, nullptr, word(false));
    ASSERT_EQ(render->end_frame(), 0);
    const uint64_t sent = host_window_requests(window) - before;
    EXPECT_LE(sent, 2 * render->kept_frame->last_reshaded.size()) << "frame " << i;
  }
}

}  // namespace
}  // namespace KOR
