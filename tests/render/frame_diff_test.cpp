// Which pixels of a frame may differ from the last, told from the two
// frames' commands alone, and which pixels a draw surely paints over. A
// pixel left out that did change shows the player a stale picture, so every
// case names pixels that must be reshaded beside pixels that need not be.
#include "render/frame_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KS_VERTEX.h"
#include "render/gpu_alpha_map.h"

namespace KOR {
namespace {

constexpr int kSide = 512;  // the screen, in pixels, either way
constexpr uint32_t kGrey = 0xFF808080;

struct POINT {
  int x, y;
};

struct BOX {
  float x, y, width, height;
};

// Screen pixels as positions, top row 0, the renderer's row-vector
// matrices.
FRAME_STATE pixels() {
  FRAME_STATE state;
  std::array<float, 16>& m = state.matrices[static_cast<int>(GPU_MATRIX::PROJECTION)];
  m = {2.0f / kSide, 0, 0, 0, 0, -2.0f / kSide, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  return state;
}

// One draw of a batch of quads, two triangles each, as the renderer sends
// them.
FRAME_COMMAND draw(const std::vector<BOX>& boxes, const FRAME_STATE& state = pixels(),
                   uint32_t color = kGrey) {
  FRAME_COMMAND c;
  c.kind = FRAME_COMMAND::KIND::DRAW;
  c.state = state;
  c.type = GPU_PRIMITIVE::TRIANGLES;
  for (const BOX& b : boxes) {
    const uint16_t first = static_cast<uint16_t>(c.vertex_count);
    KS_VERTEX v[4];
    v[0].set_position(b.x, b.y, 0);
    v[1].set_position(b.x + b.width, b.y, 0);
    v[2].set_position(b.x + b.width, b.y + b.height, 0);
    v[3].set_position(b.x, b.y + b.height, 0);
    for (KS_VERTEX& vertex : v) vertex.set_color(color);
    const auto* bytes = reinterpret_cast<const uint8_t*>(v);
    c.vertices.insert(c.vertices.end(), bytes, bytes + sizeof v);
    for (int corner : {0, 1, 2, 2, 3, 0}) c.indices.push_back(first + corner);
    c.vertex_count += 4;
    c.primitive_count += 2;
  }
  frame_command_finish(c, kSide, kSide);
  return c;
}

FRAME_COMMAND square(float x, float y, float side = 20) { return draw({{x, y, side, side}}); }

FRAME_COMMAND with(FRAME_COMMAND c, const std::function<void(FRAME_STATE&)>& change) {
  change(c.state);
  frame_command_finish(c, kSide, kSide);
  return c;
}

FRAME_COMMAND clear(uint32_t color) {
  FRAME_COMMAND c;
  c.kind = FRAME_COMMAND::KIND::CLEAR;
  c.clear_flags = kFrameClear;
  c.clear_color = color;
  frame_command_finish(c, kSide, kSide);
  return c;
}

// The frames as the cases write them, lists of commands.
std::vector<GPU_RECT> changes_of(const std::vector<FRAME_COMMAND>& before,
                                 const std::vector<FRAME_COMMAND>& now, int width, int height) {
  return frame_changes(before, now, width, height);
}

FRAME_COMMAND sprite(float x, float y, float size) {
  FRAME_COMMAND c;
  c.kind = FRAME_COMMAND::KIND::POINTS;
  c.state = pixels();
  c.state.point_sprites = true;
  GPU_POINT point;
  point.x = x;
  point.y = y;
  point.size = size;
  c.points = {point};
  frame_command_finish(c, kSide, kSide);
  return c;
}

// A picture of 64 x 64 texels, transparent but for its opaque middle,
// texels [24, 40) both ways, whose alpha map is known.
constexpr int kTexels = 64;
constexpr int kSolidFrom = 24, kSolidTo = 40;

GPU_TEXTURE* middle_picture() {
  static GPU_TEXTURE picture = [] {
    GPU_TEXTURE t;
    t.width = t.height = kTexels;
    std::vector<uint8_t> rgba(size_t(kTexels) * kTexels * 4, 0);
    for (int y = kSolidFrom; y < kSolidTo; ++y) {
      for (int x = kSolidFrom; x < kSolidTo; ++x) rgba[(size_t(y) * kTexels + x) * 4 + 3] = 0xFF;
    }
    t.alpha = std::make_shared<const GPU_ALPHA_MAP>(rgba.data(), kTexels, kTexels);
    return t;
  }();
  return &picture;
}

// The texels a quad reads at its corners: (u0, v0) at its top left, u
// along x and v along y, or turned a quarter round (u along y).
struct TEXELS {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool turned = false;
};

// A quad of the picture, blended and filtered as the renderer draws
// pictures, its state then changed as `change` says.
FRAME_COMMAND pictured(
    BOX box, GPU_TEXTURE* picture, TEXELS t = {},
    const std::function<void(FRAME_STATE&)>& change = [](FRAME_STATE&) {}) {
  FRAME_COMMAND c = draw({box});
  const float uv[4][2] = {{t.u0, t.v0}, {t.u1, t.v0}, {t.u1, t.v1}, {t.u0, t.v1}};
  const float turned[4][2] = {{t.u0, t.v1}, {t.u0, t.v0}, {t.u1, t.v0}, {t.u1, t.v1}};
  for (int v = 0; v < 4; ++v) {
    std::memcpy(c.vertices.data() + v * kGpuVertexBytes + offsetof(KS_VERTEX, u),
                t.turned ? turned[v] : uv[v], sizeof uv[v]);
  }
  c.state.blend = true;
  c.state.texture = picture;
  c.state.filter = GPU_FILTER::LINEAR;
  change(c.state);
  frame_command_finish(c, kSide, kSide);
  return c;
}

bool within(const std::vector<GPU_RECT>& rects, POINT p) {
  for (const GPU_RECT& r : rects) {
    if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return true;
  }
  return false;
}

std::string shown(const std::vector<GPU_RECT>& rects) {
  std::string text;
  for (const GPU_RECT& r : rects) {
    text += " {" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
            "x" + std::to_string(r.height) + "}";
  }
  return text;
}

// Small changes with untouched tiles all round each, the first `count` of
// a grid over the screen: every one is a run of tiles of its own.
std::vector<BOX> scattered(int count) {
  std::vector<BOX> boxes;
  for (int row = 0; row < kSide / 32 && int(boxes.size()) < count; ++row) {
    for (int column = 0; column < kSide / 32 && int(boxes.size()) < count; ++column) {
      boxes.push_back(BOX{column * 32.0f + 6, row * 32.0f + 6, 4, 4});
    }
  }
  return boxes;
}

TEST(FrameChanges, ReshadeWhatAChangeTouchedBeforeAndAfterAndNothingElse) {
  const FRAME_COMMAND backdrop = clear(0xFF000000);
  auto moved_content = [](FRAME_STATE& s) { s.texture_content += 1; };
  auto lit = [](FRAME_STATE& s) {
    s.lighting = true;
    s.lights = std::make_shared<FRAME_LIGHTING>();
  };
  auto lit_with_a_light_on = [&](FRAME_STATE& s) {
    lit(s);
    auto lights = std::make_shared<FRAME_LIGHTING>();
    lights->on[0] = true;
    s.lights = lights;
  };
  auto unlit_with_a_light_on = [&](FRAME_STATE& s) {
    lit_with_a_light_on(s);
    s.lighting = false;
  };
  auto shaded = [](FRAME_STATE& s) { s.vertex_shader = 1; };
  // Clip w of 0: the point is behind the eye.
  auto behind_the_eye = [](FRAME_STATE& s) { s.matrices[2][15] = 0; };
  const POINT far_corner{500, 500};
  struct CASE {
    std::string name;
    std::vector<FRAME_COMMAND> before, now;
    std::vector<POINT> changed, same;
  };
  const std::vector<CASE> cases = {
      {"nothing changed",
       {backdrop, square(100, 100), square(300, 300)},
       {backdrop, square(100, 100), square(300, 300)},
       {},
       {{110, 110}, {310, 310}, far_corner}},
      {"a square moved",
       {backdrop, square(100, 100), square(300, 300)},
       {backdrop, square(200, 100), square(300, 300)},
       {{100, 100}, {119, 119}, {200, 100}, {219, 119}},
       {{310, 310}, {160, 110}, far_corner}},
      {"two overlapping squares drawn in the other order",
       {backdrop, square(100, 100), square(110, 110)},
       {backdrop, square(110, 110), square(100, 100)},
       {{115, 115}},
       {far_corner}},
      {"a command inserted between changed ones",
       {backdrop, square(100, 100), square(300, 100), square(100, 300)},
       {backdrop, square(104, 100), square(200, 200), square(300, 100), square(104, 300)},
       {{210, 210}, {100, 100}, {123, 100}, {100, 300}},
       {{310, 110}, far_corner}},
      {"a command removed between changed ones",
       {backdrop, square(100, 100), square(200, 200), square(300, 100), square(100, 300)},
       {backdrop, square(104, 100), square(300, 100), square(104, 300)},
       {{210, 210}, {100, 100}, {100, 300}},
       {{310, 110}, far_corner}},
      {"one quad of a batch moved",
       {backdrop, draw({{100, 100, 20, 20}, {300, 300, 20, 20}})},
       {backdrop, draw({{100, 100, 20, 20}, {340, 300, 20, 20}})},
       {{300, 300}, {359, 319}},
       {{110, 110}, far_corner}},
      {"a batch added across the screen",
       {backdrop},
       {backdrop, draw({{20, 20, 20, 20}, {460, 460, 20, 20}})},
       {{20, 20}, {479, 479}},
       {{250, 250}, {30, 470}, {470, 30}}},
      {"a batch's texture changed",
       {backdrop, draw({{20, 20, 20, 20}, {460, 460, 20, 20}})},
       {backdrop, with(draw({{20, 20, 20, 20}, {460, 460, 20, 20}}), moved_content)},
       {{30, 30}, {470, 470}},
       {{250, 250}}},
      {"the clear colour changed",
       {clear(0xFF000000), square(100, 100)},
       {clear(0xFF102030), square(100, 100)},
       {{0, 0}, {110, 110}, {kSide - 1, kSide - 1}},
       {}},
      {"a point sprite moved",
       {backdrop, sprite(100, 100, 10)},
       {backdrop, sprite(200, 100, 10)},
       {{96, 96}, {104, 104}, {196, 96}, {204, 104}},
       {{150, 100}, far_corner}},
      {"a lit square's lights changed",
       {backdrop, with(square(100, 100), lit)},
       {backdrop, with(square(100, 100), lit_with_a_light_on)},
       {{110, 110}},
       {far_corner}},
      {"a lit square's lights made again the same",
       {backdrop, with(square(100, 100), lit_with_a_light_on)},
       {backdrop, with(square(100, 100), lit_with_a_light_on)},
       {},
       {{110, 110}}},
      {"an unlit square's lights changed",
       {backdrop, square(100, 100)},
       {backdrop, with(square(100, 100), unlit_with_a_light_on)},
       {},
       {{110, 110}}},
      // A vertex shader may put its vertices anywhere.
      {"a vertex-shader draw moved",
       {backdrop, with(square(100, 100), shaded)},
       {backdrop, with(square(104, 100), shaded)},
       {{110, 110}, far_corner, {0, 0}},
       {}},
      {"a vertex-shader draw kept while a square moved",
       {backdrop, with(square(100, 100), shaded), square(300, 300)},
       {backdrop, with(square(100, 100), shaded), square(304, 300)},
       {{310, 310}},
       {{110, 110}, far_corner}},
      // Shapes wholly beyond opposite edges do not span the screen between.
      {"bars beyond the top and bottom edges added",
       {backdrop},
       {backdrop, draw({{0, -100, kSide, 100}, {0, kSide, kSide, 100}})},
       {},
       {{0, 0}, {250, 250}, {kSide - 1, kSide - 1}}},
      {"a square moved behind the eye",
       {backdrop, square(100, 100)},
       {backdrop, with(square(100, 100), behind_the_eye)},
       {{110, 110}, far_corner},
       {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<GPU_RECT> rects = changes_of(c.before, c.now, kSide, kSide);
    for (POINT p : c.changed) EXPECT_TRUE(within(rects, p)) << p.x << "," << p.y << shown(rects);
    for (POINT p : c.same) EXPECT_FALSE(within(rects, p)) << p.x << "," << p.y << shown(rects);
    for (const GPU_RECT& r : rects) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= kSide &&
                  r.y + r.height <= kSide)
          << shown({r});
    }
  }
}

// Changes are gathered on tiles, but a rectangle is cut down to the pixels
// that changed within it.
TEST(FrameChanges, RectanglesAreCutDownToTheChangedPixels) {
  const std::vector<GPU_RECT> rects =
      changes_of({clear(0)}, {clear(0), square(104, 104, 6)}, kSide, kSide);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(within(rects, {104, 104}));
  EXPECT_TRUE(within(rects, {109, 109}));
  for (POINT p : {POINT{97, 97}, POINT{97, 108}, POINT{108, 97}}) {
    EXPECT_FALSE(within(rects, p)) << p.x << "," << p.y << shown(rects);
  }
}

// A triangle shades the pixels whose centres it holds: a square on whole
// pixels reshades its own pixels and none around them; one whose edges
// run through pixel centres, those pixels too, as the rasteriser decides
// them.
TEST(FrameChanges, ADrawReachesThePixelsWhoseCentresItMayHold) {
  struct CASE {
    float x, side;
    GPU_RECT reached;
  };
  for (const CASE& c : {CASE{104, 6, {104, 104, 6, 6}}, CASE{104.5f, 6, {104, 104, 7, 7}},
                        CASE{103.97f, 6, {104, 104, 6, 6}}, CASE{104.2f, 0.2f, {}}}) {
    SCOPED_TRACE(c.x);
    const std::vector<GPU_RECT> rects =
        changes_of({clear(0)}, {clear(0), square(c.x, c.x, c.side)}, kSide, kSide);
    EXPECT_EQ(rects,
              c.reached.width > 0 ? std::vector<GPU_RECT>{c.reached} : std::vector<GPU_RECT>{})
        << shown(rects);
  }
}

// A blended picture leaves the screen as it was where its texels are
// transparent: its move reshades where its seen texels were and are, and a
// texel round them, which a filtered sample reads. Where that cannot be
// told, the whole of it.
TEST(FrameChanges, ABlendedPictureChangesOnlyWhereItsTexelsMayShow) {
  const FRAME_COMMAND backdrop = clear(0xFF000000);
  GPU_TEXTURE* picture = middle_picture();
  GPU_TEXTURE unknown;
  unknown.width = unknown.height = kTexels;
  const auto at = [&](
                      float x, TEXELS t = {},
                      const std::function<void(FRAME_STATE&)>& change = [](FRAME_STATE&) {}) {
    return pictured({x, 100, kTexels, kTexels}, picture, t, change);
  };
  const auto unblended = [](FRAME_STATE& s) { s.blend = false; };
  const auto stencilled = [](FRAME_STATE& s) {
    s.stencil = true;
    s.stencil_pass = GPU_STENCIL_OP::REPLACE;
  };
  struct CASE {
    std::string name;
    FRAME_COMMAND before, now;
    std::vector<POINT> changed, same;
  };
  const std::vector<CASE> cases = {
      {"moved",
       at(100),
       at(300),
       {{124, 124}, {139, 139}, {324, 124}, {339, 139}},
       {{104, 104}, {150, 150}, {304, 104}, {350, 150}}},
      {"moved, beside its seen texels",
       at(100),
       at(300),
       {{123, 130}, {140, 130}, {323, 130}},
       {{120, 130}, {144, 130}, {320, 130}}},
      {"moved, stretched twice over",
       pictured({100, 100, 128, 128}, picture),
       pictured({300, 100, 128, 128}, picture),
       {{150, 150}, {178, 178}},
       {{110, 110}, {200, 200}, {310, 110}}},
      {"moved, turned over",
       at(100, {1, 1, 0, 0}),
       at(300, {1, 1, 0, 0}),
       {{130, 130}},
       {{104, 104}, {304, 104}}},
      {"moved, turned a quarter round",
       at(100, {0, 0, 1, 1, true}),
       at(300, {0, 0, 1, 1, true}),
       {{130, 130}},
       {{104, 104}, {304, 104}}},
      {"only its transparent corner drawn, moved",
       at(100, {0, 0, 0.25f, 0.25f}),
       at(300, {0, 0, 0.25f, 0.25f}),
       {},
       {{130, 130}, {330, 130}}},
      // Samples at its left edge read the picture's transparent right edge.
      {"moved, drawn from beyond its picture's left edge",
       at(100, {-8.0f / kTexels, 0, 56.0f / kTexels, 1}),
       at(300, {-8.0f / kTexels, 0, 56.0f / kTexels, 1}),
       {{132, 130}, {332, 130}},
       {{104, 104}, {304, 104}}},
      {"moved, unblended", at(100, {}, unblended), at(300, {}, unblended), {{104, 104}}, {}},
      {"moved, writing the stencil",
       at(100, {}, stencilled),
       at(300, {}, stencilled),
       {{104, 104}},
       {}},
      {"moved, its picture repeated twice across it",
       at(100, {0, 0, 2, 2}),
       at(300, {0, 0, 2, 2}),
       {{104, 104}},
       {}},
      {"moved, no map of its picture known",
       pictured({100, 100, kTexels, kTexels}, &unknown),
       pictured({300, 100, kTexels, kTexels}, &unknown),
       {{104, 104}},
       {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<GPU_RECT> rects =
        changes_of({backdrop, c.before}, {backdrop, c.now}, kSide, kSide);
    for (POINT p : c.changed) EXPECT_TRUE(within(rects, p)) << p.x << "," << p.y << shown(rects);
    for (POINT p : c.same) EXPECT_FALSE(within(rects, p)) << p.x << "," << p.y << shown(rects);
  }
}

// Scattered changes are merged into at most 8 rectangles, by joining those
// whose join adds the least: two neighbours go together, and the middle of
// the screen, far from every change, is not reshaded.
TEST(FrameChanges, ScatteredChangesMergeIntoEightRectanglesAtTheLeastAddedArea) {
  const std::vector<POINT> spots = {{20, 20},  {250, 20},  {480, 20},  {20, 250}, {480, 250},
                                    {20, 480}, {250, 480}, {420, 480}, {480, 480}};
  std::vector<FRAME_COMMAND> now = {clear(0)};
  for (POINT p : spots) now.push_back(square(float(p.x), float(p.y), 8));
  const std::vector<GPU_RECT> rects = changes_of({clear(0)}, now, kSide, kSide);
  EXPECT_LE(rects.size(), 8u) << shown(rects);
  for (POINT p : spots) EXPECT_TRUE(within(rects, {p.x + 4, p.y + 4})) << p.x << "," << p.y;
  for (POINT between : {POINT{256, 256}, POINT{135, 24}, POINT{365, 24}, POINT{24, 135}}) {
    EXPECT_FALSE(within(rects, between)) << between.x << "," << between.y << shown(rects);
  }
}

// Each rectangle costs a pass over the frame's draws: changes whose join
// adds little (on tiles of 16 pixels) are reshaded as one; those whose
// join would be mostly unchanged, or large, each on its own.
TEST(FrameChanges, ChangesCloseTogetherAreReshadedAsOne) {
  struct CASE {
    POINT second;
    size_t rects;
  };
  for (const CASE& c :
       {CASE{{140, 100}, 1}, CASE{{100, 130}, 1}, CASE{{180, 100}, 2}, CASE{{400, 400}, 2}}) {
    SCOPED_TRACE(std::to_string(c.second.x) + "," + std::to_string(c.second.y));
    const std::vector<GPU_RECT> rects =
        changes_of({clear(0)},
                   {clear(0), square(100, 100, 6), square(float(c.second.x), float(c.second.y), 6)},
                   kSide, kSide);
    EXPECT_EQ(rects.size(), c.rects) << shown(rects);
    EXPECT_TRUE(within(rects, {102, 102}));
    EXPECT_TRUE(within(rects, {c.second.x + 2, c.second.y + 2}));
  }
}

// Past 128 separate runs of changed tiles, merging them pair by pair costs
// more than it saves: one rectangle holds them all.
TEST(FrameChanges, MoreThan128SeparateChangesAreReshadedAsOneRectangle) {
  struct CASE {
    int changes;
    bool one;
  };
  for (const CASE& c : {CASE{128, false}, CASE{129, true}, CASE{256, true}}) {
    SCOPED_TRACE(c.changes);
    const std::vector<BOX> boxes = scattered(c.changes);
    const std::vector<GPU_RECT> rects =
        changes_of({clear(0)}, {clear(0), draw(boxes)}, kSide, kSide);
    EXPECT_LE(rects.size(), 8u);
    EXPECT_EQ(rects.size() == 1, c.one) << shown(rects);
    for (const BOX& b : boxes) {
      EXPECT_TRUE(within(rects, {int(b.x) + 2, int(b.y) + 2})) << b.x << "," << b.y;
    }
  }
}

// The tables kept from frame to frame start empty each time: what changed
// in one frame is not reshaded again in the next.
TEST(FrameChanges, AKeptDiffForgetsTheFrameBefore) {
  FRAME_DIFF diff;
  const std::vector<FRAME_COMMAND> empty = {clear(0)};
  const std::vector<FRAME_COMMAND> first = {clear(0), square(98, 98, 6)};
  const std::vector<FRAME_COMMAND> second = {clear(0), square(104, 104, 6)};
  diff.changes(empty, first, kSide, kSide);
  EXPECT_EQ(diff.changes(empty, second, kSide, kSide), changes_of(empty, second, kSide, kSide));
  EXPECT_TRUE(diff.changes(second, second, kSide, kSide).empty());
  // A smaller screen after a larger one.
  EXPECT_EQ(diff.changes(empty, second, 128, 128), changes_of(empty, second, 128, 128));
}

// Where a draw paints every pixel over whatever lay there, a reshade starts
// from it; a draw that lets anything show through must not be taken for one.
TEST(FrameChanges, ADrawCoversOnlyPixelsItSurelyPaintsOver) {
  GPU_TEXTURE opaque_picture, see_through_picture;
  opaque_picture.opaque = true;
  const FRAME_COMMAND backdrop = draw({{32, 32, 128, 128}});
  const GPU_RECT inside{40, 40, 64, 64};
  auto blended = [](FRAME_STATE& s) { s.blend = true; };
  auto textured = [&](GPU_TEXTURE* t) {
    return [t](FRAME_STATE& s) {
      s.blend = true;
      s.texture = t;
    };
  };
  FRAME_COMMAND lines = backdrop;
  lines.type = GPU_PRIMITIVE::LINES;
  frame_command_finish(lines, kSide, kSide);
  // The same square turned a quarter round its centre stands on a corner.
  FRAME_COMMAND diamond = backdrop;
  const float corners[4][2] = {{96, 0}, {192, 96}, {96, 192}, {0, 96}};
  for (int v = 0; v < 4; ++v) {
    std::memcpy(diamond.vertices.data() + v * kGpuVertexBytes, corners[v], sizeof corners[v]);
  }
  frame_command_finish(diamond, kSide, kSide);
  // The square with its lower left corner pulled in along the bottom edge.
  FRAME_COMMAND pulled = draw({{32, 32, 128, 128}});
  const float pulled_corner[2] = {64, 160};
  std::memcpy(pulled.vertices.data() + 3 * kGpuVertexBytes, pulled_corner, sizeof pulled_corner);
  frame_command_finish(pulled, kSide, kSide);
  struct CASE {
    std::string name;
    FRAME_COMMAND command;
    GPU_RECT rect;
    bool covered;
  };
  const std::vector<CASE> cases = {
      {"an opaque square, inside", backdrop, inside, true},
      {"an opaque square, its whole inside", backdrop, {32, 32, 128, 128}, true},
      {"an opaque square, past its edge", backdrop, {150, 40, 20, 20}, false},
      {"blended, every vertex opaque", with(backdrop, blended), inside, true},
      {"blended, see-through vertices",
       draw({{32, 32, 128, 128}}, with(backdrop, blended).state, 0x80808080), inside, false},
      {"blended, an opaque picture", with(backdrop, textured(&opaque_picture)), inside, true},
      {"blended, a see-through picture", with(backdrop, textured(&see_through_picture)), inside,
       false},
      {"added", with(backdrop, [](FRAME_STATE& s) { s.additive = s.blend = true; }), inside, false},
      {"writing the stencil", with(backdrop, [](FRAME_STATE& s) { s.stencil = true; }), inside,
       false},
      {"testing depth", with(backdrop, [](FRAME_STATE& s) { s.depth_test = true; }), inside, false},
      {"lit", with(backdrop, [](FRAME_STATE& s) { s.lighting = true; }), inside, false},
      {"through a vertex shader", with(backdrop, [](FRAME_STATE& s) { s.vertex_shader = 1; }),
       inside, false},
      {"lines", lines, inside, false},
      {"a square on its corner", diamond, {80, 80, 32, 32}, false},
      {"a square with a corner pulled in, near that corner", pulled, {34, 140, 10, 10}, false},
      {"two squares side by side, across their joint",
       draw({{32, 32, 64, 128}, {96, 32, 64, 128}}),
       {64, 40, 64, 64},
       true},
      {"two squares with a gap, across the gap",
       draw({{32, 32, 64, 128}, {97, 32, 63, 128}}),
       {64, 40, 64, 64},
       false},
      // The middle picture stretched twice over: its opaque texels, less
      // the ring a filtered sample blends with those around, land on
      // pixels [82, 110).
      {"blended, a picture opaque in its middle, there",
       pictured({32, 32, 128, 128}, middle_picture()),
       {84, 84, 24, 24},
       true},
      {"blended, a picture opaque in its middle, across its transparent part",
       pictured({32, 32, 128, 128}, middle_picture()),
       {76, 84, 10, 10},
       false},
      {"blended, a picture opaque in its middle, its outermost opaque texel",
       pictured({32, 32, 128, 128}, middle_picture()),
       {80, 84, 2, 24},
       false},
      {"blended, a picture opaque in its middle turned a quarter round",
       pictured({32, 32, 128, 128}, middle_picture(), {0, 0, 1, 1, true}),
       {84, 84, 24, 24},
       false},
      {"blended, a picture opaque in its middle, added",
       pictured({32, 32, 128, 128}, middle_picture(), {},
                [](FRAME_STATE& s) { s.additive = true; }),
       {84, 84, 24, 24},
       false},
      // The rasteriser alone decides pixels whose centres lie on an edge.
      {"half-pixel edges, the pixel whose centre is on them",
       draw({{32.5f, 32.5f, 128, 128}}),
       {32, 40, 16, 16},
       false},
      {"half-pixel edges, the pixels inside",
       draw({{32.5f, 32.5f, 128, 128}}),
       {33, 33, 127, 127},
       true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(command_covers(c.command, c.rect), c.covered);
  }
}

// A reshade cuts around one cover at a time: quads side by side on the
// same rows, or one above another on the same columns, cover as one.
TEST(FrameChanges, QuadsInLineCoverAsOne) {
  struct CASE {
    std::string name;
    std::vector<BOX> quads;
    std::vector<GPU_RECT> covers;
  };
  const std::vector<CASE> cases = {
      {"in a row", {{96, 32, 64, 64}, {32, 32, 64, 64}, {160, 32, 64, 64}}, {{32, 32, 192, 64}}},
      {"in a column", {{32, 32, 64, 64}, {32, 96, 64, 64}}, {{32, 32, 64, 128}}},
      {"overlapping in a row", {{32, 32, 64, 64}, {80, 32, 64, 64}}, {{32, 32, 112, 64}}},
      {"a gap between", {{32, 32, 64, 64}, {97, 32, 64, 64}}, {{32, 32, 64, 64}, {97, 32, 64, 64}}},
      {"rows that differ",
       {{32, 32, 64, 64}, {96, 32, 64, 60}},
       {{32, 32, 64, 64}, {96, 32, 64, 60}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GPU_RECT> covers = draw(c.quads).covers;
    std::sort(covers.begin(), covers.end(),
              [](const GPU_RECT& a, const GPU_RECT& b) { return a.x < b.x; });
    EXPECT_EQ(covers, c.covers) << shown(covers);
  }
}

}  // namespace
}  // namespace KOR
