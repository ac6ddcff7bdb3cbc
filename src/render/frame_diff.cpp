#include "render/frame_diff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "foundation/KS_VERTEX.h"
#include "render/frame_texels.h"
#include "render/frame_vertices.h"
#include "render/gpu_alpha_map.h"
#include "render/screen_wrap.h"

namespace KOR {

namespace {

// Tiles the changed pixels are gathered on, and how many rectangles of them
// a frame reshades at most.
constexpr int kTile = 16;
constexpr size_t kMostRects = 8;
constexpr size_t kMostMergedRects = 128;
// Two rectangles are reshaded as one where joining them adds fewer pixels
// than this, and no more than a third of the join: each costs a pass of its
// own over the frame's draws, and a showing of its own.
constexpr int64_t kFreeJoin = 64 * 64;
// Above this many pairs the changed middle of a frame is not matched up.
constexpr size_t kMostMatchPairs = size_t{1} << 20;
// A triangle shades the pixels whose centres it holds, its corners snapped
// to a fraction of a pixel first; lines, smoothed draws and point sprites
// reach this much further.
constexpr float kSnap = 1.0f / 16.0f;
constexpr float kPad = 2.5f;

// Eight bytes a step: a frame's vertices are hashed every frame. A key
// only pairs commands up; whether they are alike is compared in full.
uint64_t mix(uint64_t hash, const void* bytes, size_t count) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= count; i += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, p + i, sizeof word);
    hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
    hash ^= hash >> 29;
  }
  for (; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

template <class T>
uint64_t mix_value(uint64_t hash, const T& value) {
  return mix(hash, &value, sizeof value);
}

std::array<float, 16> multiply(const std::array<float, 16>& a, const std::array<float, 16>& b) {
  std::array<float, 16> out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + c];
      out[4 * r + c] = sum;
    }
  }
  return out;
}

// Screen bounds of positions seen through one matrix, top row 0.
class BOUNDS {
 public:
  BOUNDS(const FRAME_STATE& state, int width, int height)
      : to_clip_(multiply(multiply(state.matrices[0], state.matrices[1]), state.matrices[2])),
        width_(width),
        height_(height),
        shaded_(state.vertex_shader != 0),
        everywhere_(shaded_) {}

  // Nothing added yet.
  void reset() {
    everywhere_ = shaded_;
    min_x_ = min_y_ = 1e30f;
    max_x_ = max_y_ = -1e30f;
  }

  // The pixel position of a point, top row 0; false when it projects
  // anywhere.
  bool project(const float* position, float* x, float* y) const {
    const float* m = to_clip_.data();
    float clip[4];
    for (int c = 0; c < 4; ++c) {
      clip[c] = position[0] * m[c] + position[1] * m[4 + c] + position[2] * m[8 + c] + m[12 + c];
    }
    // A point behind the eye projects anywhere once clipped.
    if (!(clip[3] > 1e-6f)) return false;
    *x = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(width_);
    *y = (1.0f - clip[1] / clip[3]) * 0.5f * static_cast<float>(height_);
    return std::isfinite(*x) && std::isfinite(*y);
  }

  void add(const float* position, float reach) {
    float x = 0.0f, y = 0.0f;
    if (!project(position, &x, &y)) {
      everywhere_ = true;
      return;
    }
    min_x_ = std::min(min_x_, x - reach);
    max_x_ = std::max(max_x_, x + reach);
    min_y_ = std::min(min_y_, y - reach);
    max_y_ = std::max(max_y_, y + reach);
  }

  // Whether a point of the plane z = 0 at (x, y) moved by (ux, uy) lands
  // (dx, dy) pixels away, to well within what the rasteriser tells apart.
  bool moves_by(float x, float y, double ux, double uy, int dx, int dy) const {
    const float from[3] = {x, y, 0.0f};
    const float to[3] = {float(x + ux), float(y + uy), 0.0f};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (everywhere_ || !project(from, &x0, &y0) || !project(to, &x1, &y1)) return false;
    constexpr float kSame = 1e-3f;
    return std::fabs(x1 - x0 - float(dx)) < kSame && std::fabs(y1 - y0 - float(dy)) < kSame;
  }

  GPU_RECT rect() const {
    if (everywhere_) return GPU_RECT{0, 0, width_, height_};
    if (min_x_ > max_x_) return GPU_RECT{};
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // The pixels whose centres may lie within the span.
    const auto first = [](float v, float size) {
      return static_cast<int>(std::ceil(std::clamp(v, -1.0f, size + 1.0f) - 0.5f - kSnap));
    };
    const auto end = [](float v, float size) {
      return static_cast<int>(std::floor(std::clamp(v, -1.0f, size + 1.0f) - 0.5f + kSnap)) + 1;
    };
    const int x0 = first(min_x_, w), y0 = first(min_y_, h);
    const int x1 = end(max_x_, w), y1 = end(max_y_, h);
    const int left = std::max(x0, 0), top = std::max(y0, 0);
    const int right = std::min(x1, width_), bottom = std::min(y1, height_);
    if (right <= left || bottom <= top) return GPU_RECT{};
    return GPU_RECT{left, top, right - left, bottom - top};
  }

 private:
  std::array<float, 16> to_clip_;
  int width_, height_;
  bool shaded_, everywhere_;
  float min_x_ = 1e30f, max_x_ = -1e30f, min_y_ = 1e30f, max_y_ = -1e30f;
};

float reach_of(const FRAME_COMMAND& c) {
  if (c.type != GPU_PRIMITIVE::TRIANGLES) return 1.0f + kPad;
  return c.state.antialias ? kPad : 0.0f;
}

float point_reach(const GPU_POINT& p) { return p.size * 0.5f + 1.0f + kPad; }

// The primitive's vertices, or of a triangle whose picture has transparent
// texels, the corners of the part that may show.
void add_primitive(const FRAME_COMMAND& c, const GPU_ALPHA_MAP* see_through, int primitive,
                   BOUNDS& b) {
  FRAME_VISIBLE_PART part;
  if (see_through != nullptr && visible_part(c, *see_through, primitive, &part)) {
    for (int k = 0; k < part.count; ++k) b.add(part.corners[k], 0.0f);
    return;
  }
  for (int k = 0; k < vertices_per(c.type); ++k) {
    b.add(vertex_position(c, primitive_vertex(c, primitive, k)), reach_of(c));
  }
}

GPU_RECT primitive_bounds(const FRAME_COMMAND& c, int primitive, int width, int height) {
  BOUNDS b(c.state, width, height);
  if (c.kind == FRAME_COMMAND::KIND::POINTS) {
    const GPU_POINT& p = c.points[primitive];
    const float position[3] = {p.x, p.y, p.z};
    b.add(position, point_reach(p));
    return b.rect();
  }
  if (!primitive_in_range(c, primitive)) return GPU_RECT{};
  add_primitive(c, c.see_through.get(), primitive, b);
  return b.rect();
}

// A draw's pixels: its primitives' together, so that shapes wholly off the
// screen (the bars beside a wider picture) add none.
GPU_RECT draw_bounds(const FRAME_COMMAND& c, BOUNDS& b) {
  GPU_RECT all;
  for (int p = 0; p < c.primitive_count; ++p) {
    b.reset();
    if (!primitive_in_range(c, p)) {
      // Past the vertices, every vertex counts.
      for (int v = 0; v < c.vertex_count; ++v) b.add(vertex_position(c, v), reach_of(c));
      return rect_joined(all, b.rect());
    }
    add_primitive(c, c.see_through.get(), p, b);
    all = rect_joined(all, b.rect());
  }
  return all;
}

int primitives_of(const FRAME_COMMAND& c) {
  return c.kind == FRAME_COMMAND::KIND::POINTS ? static_cast<int>(c.points.size())
                                               : c.primitive_count;
}

bool same_primitive(const FRAME_COMMAND& a, const FRAME_COMMAND& b, int primitive) {
  if (a.kind == FRAME_COMMAND::KIND::POINTS) {
    return std::memcmp(&a.points[primitive], &b.points[primitive], sizeof(GPU_POINT)) == 0;
  }
  const bool in_a = primitive_in_range(a, primitive), in_b = primitive_in_range(b, primitive);
  if (!in_a || !in_b) return in_a == in_b;
  for (int k = 0; k < vertices_per(a.type); ++k) {
    if (std::memcmp(vertex_position(a, primitive_vertex(a, primitive, k)),
                    vertex_position(b, primitive_vertex(b, primitive, k)), kGpuVertexBytes) != 0) {
      return false;
    }
  }
  return true;
}

// Quads smaller than this are not worth remembering as covers, and a
// command remembers this many of its largest.
constexpr int kLeastCover = 16 * 16;
constexpr size_t kMostCovers = 8;

// Whether a draw paints its triangles' pixels whatever lay there: opaque
// without blending, or blended with opaque vertices and a picture that is
// opaque or whose opaque texels are known, testing no stencil or depth.
bool paints_over(const FRAME_COMMAND& c) {
  const FRAME_STATE& s = c.state;
  if (c.kind != FRAME_COMMAND::KIND::DRAW || c.type != GPU_PRIMITIVE::TRIANGLES || s.stencil ||
      s.depth_test || s.lighting || s.point_sprites || s.vertex_shader != 0) {
    return false;
  }
  if (!s.blend) return true;
  if (s.additive) return false;
  if (s.texture != nullptr && !s.texture->opaque && c.see_through == nullptr) return false;
  for (int v = 0; v < c.vertex_count; ++v) {
    KS_VERTEX vertex;
    std::memcpy(&vertex, c.vertices.data() + static_cast<size_t>(v) * kGpuVertexBytes,
                kGpuVertexBytes);
    if (vertex.color.a != 0xFFu) return false;
  }
  return true;
}

// The pixels whose centres lie inside two triangles that together make an
// axis-aligned rectangle; empty when they do not.
GPU_RECT quad_inside(const float (&x)[6], const float (&y)[6]) {
  constexpr float kSame = 1e-3f;
  auto same = [&](int a, int b) {
    return std::fabs(x[a] - x[b]) < kSame && std::fabs(y[a] - y[b]) < kSame;
  };
  const float x0 = *std::min_element(x, x + 6), x1 = *std::max_element(x, x + 6);
  const float y0 = *std::min_element(y, y + 6), y1 = *std::max_element(y, y + 6);
  for (int i = 0; i < 6; ++i) {
    const bool on_x = std::fabs(x[i] - x0) < kSame || std::fabs(x[i] - x1) < kSame;
    const bool on_y = std::fabs(y[i] - y0) < kSame || std::fabs(y[i] - y1) < kSame;
    if (!on_x || !on_y) return GPU_RECT{};
  }
  // Each triangle has three corners, and the two share exactly a diagonal.
  int shared[2] = {-1, -1}, count = 0;
  for (int t = 0; t < 2; ++t) {
    const int a = 3 * t;
    if (same(a, a + 1) || same(a + 1, a + 2) || same(a, a + 2)) return GPU_RECT{};
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 3; j < 6; ++j) {
      if (!same(i, j)) continue;
      if (count == 2) return GPU_RECT{};
      shared[count++] = i;
    }
  }
  if (count != 2 || std::fabs(x[shared[0]] - x[shared[1]]) < kSame ||
      std::fabs(y[shared[0]] - y[shared[1]]) < kSame) {
    return GPU_RECT{};
  }
  return pixels_inside(x0, y0, x1, y1);
}

// Rectangles side by side on the same rows, or one above another on the
// same columns, joined where they meet or overlap: one cut of a reshade
// then serves where each would need its own.
void join_lined_up(std::vector<GPU_RECT>& rects) {
  for (const bool across : {true, false}) {
    const auto order = [across](const GPU_RECT& a, const GPU_RECT& b) {
      return across ? std::tie(a.y, a.height, a.x) < std::tie(b.y, b.height, b.x)
                    : std::tie(a.x, a.width, a.y) < std::tie(b.x, b.width, b.y);
    };
    std::sort(rects.begin(), rects.end(), order);
    size_t kept = 0;
    for (const GPU_RECT& r : rects) {
      GPU_RECT* last = kept > 0 ? &rects[kept - 1] : nullptr;
      if (last != nullptr && across && last->y == r.y && last->height == r.height &&
          r.x <= last->x + last->width) {
        last->width = std::max(last->x + last->width, r.x + r.width) - last->x;
      } else if (last != nullptr && !across && last->x == r.x && last->width == r.width &&
                 r.y <= last->y + last->height) {
        last->height = std::max(last->y + last->height, r.y + r.height) - last->y;
      } else {
        rects[kept++] = r;
      }
    }
    rects.resize(kept);
  }
}

void find_covers(FRAME_COMMAND& c, int width, int height) {
  std::vector<GPU_RECT>& out = c.covers;
  out.clear();
  if (!paints_over(c)) return;
  // Where the picture lets what lies below show, only its opaque texels
  // cover.
  const GPU_ALPHA_MAP* see_through =
      c.state.texture != nullptr && !c.state.texture->opaque ? c.see_through.get() : nullptr;
  const BOUNDS screen(c.state, width, height);
  for (int p = 0; p + 1 < c.primitive_count; p += 2) {
    if (!primitive_in_range(c, p) || !primitive_in_range(c, p + 1)) break;
    float x[6], y[6];
    bool projected = true;
    for (int k = 0; k < 6 && projected; ++k) {
      const float* position = vertex_position(c, primitive_vertex(c, p + k / 3, k % 3));
      projected = screen.project(position, &x[k], &y[k]);
    }
    if (!projected) continue;
    const auto small = [](const GPU_RECT& r) { return int64_t{r.width} * r.height < kLeastCover; };
    GPU_RECT inside = rect_intersection(quad_inside(x, y), GPU_RECT{0, 0, width, height});
    if (small(inside)) continue;
    if (see_through != nullptr) {
      inside = rect_intersection(inside, opaque_pixels(c, *see_through, p, x, y));
      if (small(inside)) continue;
    }
    out.push_back(inside);
  }
  join_lined_up(out);
  const auto larger = [](const GPU_RECT& a, const GPU_RECT& b) {
    return int64_t{a.width} * a.height > int64_t{b.width} * b.height;
  };
  if (out.size() > kMostCovers) {
    std::partial_sort(out.begin(), out.begin() + kMostCovers, out.end(), larger);
    out.resize(kMostCovers);
  }
}

// Whether the rectangles together hold every pixel of r.
bool held(const std::vector<GPU_RECT>& rects, size_t first, const GPU_RECT& r) {
  if (r.width <= 0 || r.height <= 0) return true;
  for (size_t i = first; i < rects.size(); ++i) {
    const GPU_RECT& c = rects[i];
    if (!rects_overlap(c, r)) continue;
    // What of r lies outside c: above, below, left and right of it.
    const int top = std::max(r.y, c.y), bottom = std::min(r.y + r.height, c.y + c.height);
    return held(rects, i + 1, GPU_RECT{r.x, r.y, r.width, top - r.y}) &&
           held(rects, i + 1, GPU_RECT{r.x, bottom, r.width, r.y + r.height - bottom}) &&
           held(rects, i + 1, GPU_RECT{r.x, top, std::max(c.x, r.x) - r.x, bottom - top}) &&
           held(rects, i + 1,
                GPU_RECT{c.x + c.width, top, r.x + r.width - (c.x + c.width), bottom - top});
  }
  return false;
}

// The least rectangle holding both.
// The changed pixels, gathered on tiles.
class DIRTY {
 public:
  // The tiles and the rectangles as added are kept by the caller, so that
  // their room serves frame after frame.
  DIRTY(int width, int height, std::vector<uint8_t>& tiles, std::vector<GPU_RECT>& exact)
      : width_(width),
        height_(height),
        columns_((width + kTile - 1) / kTile),
        rows_((height + kTile - 1) / kTile),
        within_{0, 0, width, height},
        tiles_(tiles),
        exact_(exact) {
    tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
    exact_.clear();
  }

  // What is added from here on is cut to this part of the screen.
  void keep_within(const GPU_RECT& part) { within_ = part; }

  // The rectangle moved by (dx, dy), what lies on the screen of it.
  void add(const GPU_RECT& moved, int dx = 0, int dy = 0) {
    if (moved.width <= 0 || moved.height <= 0) return;
    const int left = std::max(moved.x + dx, within_.x);
    const int top = std::max(moved.y + dy, within_.y);
    const int right = std::min(moved.x + moved.width + dx, within_.x + within_.width);
    const int bottom = std::min(moved.y + moved.height + dy, within_.y + within_.height);
    if (right <= left || bottom <= top) return;
    const GPU_RECT r{left, top, right - left, bottom - top};
    exact_.push_back(r);
    const int c1 = (r.x + r.width - 1) / kTile, r1 = (r.y + r.height - 1) / kTile;
    for (int row = r.y / kTile; row <= r1 && row < rows_; ++row) {
      for (int column = r.x / kTile; column <= c1 && column < columns_; ++column) {
        tiles_[static_cast<size_t>(row) * columns_ + column] = 1;
      }
    }
  }

  // Runs of tiles per row, stacked where rows repeat, then merged at the
  // least added area while that is small, and into a few at most, each cut
  // down to the pixels that changed in it.
  std::vector<GPU_RECT> rects() const {
    std::vector<GPU_RECT> out;
    std::vector<size_t> open;  // rectangles reaching the row above
    for (int row = 0; row < rows_; ++row) {
      std::vector<size_t> next;
      for (int column = 0; column < columns_;) {
        if (!tiles_[static_cast<size_t>(row) * columns_ + column]) {
          ++column;
          continue;
        }
        const int start = column;
        while (column < columns_ && tiles_[static_cast<size_t>(row) * columns_ + column]) ++column;
        const GPU_RECT run =
            clipped(GPU_RECT{start * kTile, row * kTile, (column - start) * kTile, kTile});
        auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
          return out[i].x == run.x && out[i].width == run.width;
        });
        if (above != open.end()) {
          out[*above].height = run.y + run.height - out[*above].y;
          next.push_back(*above);
        } else {
          out.push_back(run);
          next.push_back(out.size() - 1);
        }
      }
      open = std::move(next);
    }
    if (out.size() > kMostMergedRects) out = {enclosing(out)};
    bool merged = true;
    while (out.size() > 1 && merged) merged = merge_cheapest(out, out.size() > kMostRects);
    for (GPU_RECT& r : out) r = tightened(r);
    return out;
  }

 private:
  GPU_RECT clipped(GPU_RECT r) const {
    r.width = std::min(r.width, width_ - r.x);
    r.height = std::min(r.height, height_ - r.y);
    return r;
  }

  static int64_t area(const GPU_RECT& r) { return int64_t{r.width} * r.height; }

  // A rectangle of tiles cut down to the changed pixels within it.
  GPU_RECT tightened(const GPU_RECT& r) const {
    int left = r.x + r.width, top = r.y + r.height, right = r.x, bottom = r.y;
    for (const GPU_RECT& e : exact_) {
      if (!rects_overlap(e, r)) continue;
      left = std::min(left, std::max(e.x, r.x));
      top = std::min(top, std::max(e.y, r.y));
      right = std::max(right, std::min(e.x + e.width, r.x + r.width));
      bottom = std::max(bottom, std::min(e.y + e.height, r.y + r.height));
    }
    if (right <= left || bottom <= top) return r;
    return GPU_RECT{left, top, right - left, bottom - top};
  }

  static GPU_RECT enclosing(const std::vector<GPU_RECT>& rects) {
    GPU_RECT all = rects.front();
    for (const GPU_RECT& r : rects) all = rect_joined(all, r);
    return all;
  }

  // The two whose join adds the least joined, where it adds little or
  // `anyway`; false when none were.
  static bool merge_cheapest(std::vector<GPU_RECT>& rects, bool anyway) {
    size_t best_a = 0, best_b = 1;
    int64_t best = INT64_MAX;
    for (size_t a = 0; a < rects.size(); ++a) {
      for (size_t b = a + 1; b < rects.size(); ++b) {
        const int64_t added =
            area(rect_joined(rects[a], rects[b])) - area(rects[a]) - area(rects[b]);
        if (added < best) {
          best = added;
          best_a = a;
          best_b = b;
        }
      }
    }
    const GPU_RECT join = rect_joined(rects[best_a], rects[best_b]);
    if (!anyway && (best >= kFreeJoin || 3 * best > area(join))) return false;
    rects[best_a] = join;
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_b));
    return true;
  }

  int width_, height_, columns_, rows_;
  GPU_RECT within_;
  std::vector<uint8_t>& tiles_;
  std::vector<GPU_RECT>& exact_;  // as added
};

// What one primitive of a command touches, where its scissor and stencil
// test let it draw, moved by (dx, dy) with a picture moved that far.
void add_primitive(const FRAME_COMMAND& c, int primitive, int width, int height, DIRTY& dirty,
                   int dx = 0, int dy = 0) {
  GPU_RECT bounds = primitive_bounds(c, primitive, width, height);
  if (c.state.scissor) bounds = rect_intersection(bounds, c.state.scissor_rect);
  if (!c.stencil_limited) {
    dirty.add(bounds, dx, dy);
    return;
  }
  for (const GPU_RECT& reach : c.reach) dirty.add(rect_intersection(bounds, reach), dx, dy);
}

// What a command added or removed touches: each of a draw's primitives
// where it lies, so a batch spread over the screen is not one big block;
// moved by (dx, dy) with a picture moved that far.
void add_command(const FRAME_COMMAND& c, int width, int height, DIRTY& dirty, int dx = 0,
                 int dy = 0) {
  // A clear, or a draw whose shader may put it anywhere, reaches the whole
  // screen wherever the picture moved.
  if (c.kind == FRAME_COMMAND::KIND::CLEAR || c.state.vertex_shader != 0) {
    dirty.add(c.bounds);
    return;
  }
  if (c.bounds.width == 0) return;
  for (int p = 0; p < primitives_of(c); ++p) {
    add_primitive(c, p, width, height, dirty, dx, dy);
  }
}

// Two commands in the same place of both frames: where only some of a
// draw's primitives changed, only theirs are dirty.
void compare_pair(const FRAME_COMMAND& before, const FRAME_COMMAND& now, int width, int height,
                  DIRTY& dirty) {
  if (before == now) return;
  const bool refinable = before.kind == now.kind && before.kind != FRAME_COMMAND::KIND::CLEAR &&
                         before.type == now.type && before.state == now.state &&
                         primitives_of(before) == primitives_of(now);
  if (!refinable) {
    add_command(before, width, height, dirty);
    add_command(now, width, height, dirty);
    return;
  }
  for (int p = 0; p < primitives_of(now); ++p) {
    if (same_primitive(before, now, p)) continue;
    add_primitive(before, p, width, height, dirty);
    add_primitive(now, p, width, height, dirty);
  }
}

// Pairs of equal keys in order, longest first (a common subsequence).
void matches(const uint64_t* a, size_t n, const uint64_t* b, size_t m,
             std::vector<uint32_t>& length, std::vector<std::pair<size_t, size_t>>& out) {
  out.clear();
  if (n == 0 || m == 0 || n * m > kMostMatchPairs) return;
  length.assign((n + 1) * (m + 1), 0);
  auto at = [&](size_t i, size_t j) -> uint32_t& { return length[i * (m + 1) + j]; };
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (a[i] == b[j]) {
      out.emplace_back(i++, j++);
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
}

// The commands of two runs matched in order: between matched pairs the
// rest pair up in order, and what is left over was added or removed.
template <class PAIR, class BEFORE_ONLY, class NOW_ONLY>
void pair_up(std::vector<std::pair<size_t, size_t>>& pairs, size_t n, size_t m, PAIR pair,
             BEFORE_ONLY before_only, NOW_ONLY now_only) {
  pairs.emplace_back(n, m);
  size_t i = 0, j = 0;
  for (const auto& [match_i, match_j] : pairs) {
    for (; i < match_i && j < match_j; ++i, ++j) pair(i, j);
    for (; i < match_i; ++i) before_only(i);
    for (; j < match_j; ++j) now_only(j);
    if (i < n && j < m) pair(i++, j++);
  }
}

// A draw after the moving layers that is the same in both frames at the
// same place in their runs, testing neither stencil nor depth (which the
// moving layers may have left otherwise): what it paints over shows the
// same in both, whatever moved beneath. A clear is the same everywhere.
bool stands(const FRAME_COMMAND& was, const FRAME_COMMAND& is) {
  return was == is &&
         (was.kind == FRAME_COMMAND::KIND::CLEAR || (!was.state.stencil && !was.state.depth_test));
}

// Covers of standing draws a band along the screen's edge is tested with.
constexpr size_t kMostBandCovers = 32;

// Parts kept through a move: each is copied aside and back, and cuts the
// rectangles reshaded around it into more, so a small one saves less
// shading than it costs.
constexpr int64_t kLeastIslandArea = 64 * 64;
constexpr size_t kMostIslands = 4;

// Primitives of a pair of moved draws looked ahead for, past ones that
// were added or removed, before both are taken as changed.
constexpr int kLookAhead = 32;

// A moving command of the last frame against one of this frame, with the
// last frame's picture moved: alike where it only moved.
class MOVED_COMPARE {
 public:
  MOVED_COMPARE(const FRAME_MOVE& move, int width, int height, DIRTY& dirty,
                std::vector<uint64_t>& before_keys, std::vector<uint64_t>& now_keys)
      : move_(move),
        width_(width),
        height_(height),
        dirty_(dirty),
        before_keys_(before_keys),
        now_keys_(now_keys) {}

  // Commands that pair up rather than stand for changes, whatever drawn.
  static uint64_t key(const FRAME_COMMAND& c) {
    uint64_t h = mix_value(14695981039346656037ull, c.kind);
    h = mix_value(h, c.type);
    h = mix_value(h, c.lays_picture);
    h = mix_value(h, c.state.texture);
    // A laid picture keeps its texels where only strips of it changed.
    if (!c.lays_picture) h = mix_value(h, c.state.texture_content);
    return mix(h, c.state.matrices.data(), sizeof c.state.matrices);
  }

  void before_only(const FRAME_COMMAND& c) {
    add_command(c, width_, height_, dirty_, move_.dx, move_.dy);
  }
  void now_only(const FRAME_COMMAND& c) { add_command(c, width_, height_, dirty_); }

  void pair(const FRAME_COMMAND& before, const FRAME_COMMAND& now) {
    if (before.kind == FRAME_COMMAND::KIND::CLEAR || now.kind == FRAME_COMMAND::KIND::CLEAR) {
      if (!(before == now)) both(before, now);
      return;
    }
    if (before.lays_picture || now.lays_picture) {
      if (!laid_alike(before, now)) both(before, now);
      return;
    }
    // A filtered picture blends texels by where the device's rounding puts
    // each pixel, which a move does not keep.
    // A clip moves with the layers it cuts.
    FRAME_STATE moved = before.state;
    moved.scissor_rect.x += move_.dx;
    moved.scissor_rect.y += move_.dy;
    if (before.kind != now.kind || before.type != now.type || !(moved == now.state) ||
        now.state.filter != GPU_FILTER::POINT || !moves_whole(now)) {
      both(before, now);
      return;
    }
    primitives(before, now);
  }

 private:
  void both(const FRAME_COMMAND& before, const FRAME_COMMAND& now) {
    before_only(before);
    now_only(now);
  }

  // A picture laid wrapped around one move further on: the screen shows
  // what it showed moved, but for the texels composed since.
  bool laid_alike(const FRAME_COMMAND& before, const FRAME_COMMAND& now) {
    const GPU_LAID_PICTURE& was = before.laid;
    const GPU_LAID_PICTURE& is = now.laid;
    const GPU_TEXTURE* picture = now.state.texture;
    if (!before.lays_picture || !now.lays_picture || is.whole || is.lay != was.lay + 1 ||
        picture == nullptr || picture->width != width_ || picture->height != height_) {
      return false;
    }
    FRAME_STATE state = before.state;
    state.texture_content = now.state.texture_content;
    const auto ring = [](int v, int size) { return (v % size + size) % size; };
    if (!(state == now.state) || ring(was.wrap_x - move_.dx, width_) != ring(is.wrap_x, width_) ||
        ring(was.wrap_y - move_.dy, height_) != ring(is.wrap_y, height_)) {
      return false;
    }
    // A texel lies on the screen where the wrap taken back puts it.
    const KS_IVECTOR2 back(ring(-is.wrap_x, width_), ring(-is.wrap_y, height_));
    for (const GPU_RECT& texels : is.changed) {
      const int left = std::max(texels.x, 0), top = std::max(texels.y, 0);
      const int right = std::min(texels.x + texels.width, width_);
      const int bottom = std::min(texels.y + texels.height, height_);
      if (right <= left || bottom <= top) continue;
      for (const KS_WRAPPED_PIECE& piece :
           wrapped_pieces(GPU_RECT{left, top, right - left, bottom - top}, back, width_, height_)) {
        dirty_.add(piece.area);
      }
    }
    return true;
  }

  // Whether the move lands on the pixel move over all the command draws,
  // seen at the corners of the area its positions span on the plane
  // z = 0, where alone a primitive is taken as moved.
  bool moves_whole(const FRAME_COMMAND& c) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const auto span = [&](const float* p) {
      x0 = std::min(x0, p[0]);
      y0 = std::min(y0, p[1]);
      x1 = std::max(x1, p[0]);
      y1 = std::max(y1, p[1]);
    };
    if (c.kind == FRAME_COMMAND::KIND::POINTS) {
      for (const GPU_POINT& p : c.points) span(&p.x);
    } else {
      for (int v = 0; v < c.vertex_count; ++v) span(vertex_position(c, v));
    }
    if (x0 > x1) return true;
    const BOUNDS b(c.state, width_, height_);
    const auto lands = [&](float x, float y) {
      return b.moves_by(x, y, move_.unit_x, move_.unit_y, move_.dx, move_.dy);
    };
    return lands(x0, y0) && lands(x1, y0) && lands(x0, y1) && lands(x1, y1);
  }

  // One primitive's vertices, the last frame's moved: keys alike for
  // primitives that only moved.
  uint64_t primitive_key(const FRAME_COMMAND& c, int p, double ux, double uy) const {
    uint64_t h = 14695981039346656037ull;
    if (c.kind == FRAME_COMMAND::KIND::POINTS) {
      const GPU_POINT& point = c.points[p];
      h = mix_value(h, double(point.x) + ux);
      h = mix_value(h, double(point.y) + uy);
      return mix(h, &point.z, sizeof(GPU_POINT) - 2 * sizeof(float));
    }
    if (!primitive_in_range(c, p)) return h;
    for (int k = 0; k < vertices_per(c.type); ++k) {
      const float* v = vertex_position(c, primitive_vertex(c, p, k));
      h = mix_value(h, double(v[0]) + ux);
      h = mix_value(h, double(v[1]) + uy);
      h = mix(h, v + 2, kGpuVertexBytes - 2 * sizeof(float));
    }
    return h;
  }

  bool same_moved(const FRAME_COMMAND& before, int bp, const FRAME_COMMAND& now, int np) const {
    // Only places on a quarter of a unit: where float rounding leaves a
    // place just short of a pixel's edge or centre (a turned sprite), the
    // device's own rounding differs from place to place, and so may its
    // pixels.
    const auto clean = [](float v) { return v * 4.0f == std::floor(v * 4.0f); };
    const auto moved = [&](const float* was, const float* is) {
      return double(was[0]) + move_.unit_x == double(is[0]) &&
             double(was[1]) + move_.unit_y == double(is[1]) && is[2] == 0.0f && clean(is[0]) &&
             clean(is[1]);
    };
    if (before.kind == FRAME_COMMAND::KIND::POINTS) {
      const GPU_POINT& was = before.points[bp];
      const GPU_POINT& is = now.points[np];
      return moved(&was.x, &is.x) &&
             std::memcmp(&was.z, &is.z, sizeof(GPU_POINT) - 2 * sizeof(float)) == 0;
    }
    if (!primitive_in_range(before, bp) || !primitive_in_range(now, np)) return false;
    for (int k = 0; k < vertices_per(now.type); ++k) {
      const float* was = vertex_position(before, primitive_vertex(before, bp, k));
      const float* is = vertex_position(now, primitive_vertex(now, np, k));
      if (!moved(was, is) ||
          std::memcmp(was + 2, is + 2, kGpuVertexBytes - 2 * sizeof(float)) != 0) {
        return false;
      }
    }
    return true;
  }

  // The primitives matched in order, looking a little ahead past those
  // added or removed (cells scrolled in or out); what is left changed.
  void primitives(const FRAME_COMMAND& before, const FRAME_COMMAND& now) {
    const int n = primitives_of(before), m = primitives_of(now);
    before_keys_.resize(size_t(n));
    now_keys_.resize(size_t(m));
    for (int p = 0; p < n; ++p)
      before_keys_[p] = primitive_key(before, p, move_.unit_x, move_.unit_y);
    for (int p = 0; p < m; ++p) now_keys_[p] = primitive_key(now, p, 0.0, 0.0);
    const auto same = [&](int i, int j) {
      return before_keys_[i] == now_keys_[j] && same_moved(before, i, now, j);
    };
    const auto drop_before = [&](int i) {
      add_primitive(before, i, width_, height_, dirty_, move_.dx, move_.dy);
    };
    const auto drop_now = [&](int j) { add_primitive(now, j, width_, height_, dirty_); };
    int i = 0, j = 0;
    while (i < n && j < m) {
      if (same(i, j)) {
        ++i;
        ++j;
        continue;
      }
      int ahead_now = 0, ahead_before = 0;
      for (int k = 1; k <= kLookAhead && !ahead_now && j + k < m; ++k) {
        if (same(i, j + k)) ahead_now = k;
      }
      for (int k = 1; k <= kLookAhead && !ahead_before && i + k < n; ++k) {
        if (same(i + k, j)) ahead_before = k;
      }
      if (ahead_now != 0 && (ahead_before == 0 || ahead_now <= ahead_before)) {
        for (int k = 0; k < ahead_now; ++k) drop_now(j++);
      } else if (ahead_before != 0) {
        for (int k = 0; k < ahead_before; ++k) drop_before(i++);
      } else {
        drop_before(i++);
        drop_now(j++);
      }
    }
    while (i < n) drop_before(i++);
    while (j < m) drop_now(j++);
  }

  const FRAME_MOVE& move_;
  int width_, height_;
  DIRTY& dirty_;
  std::vector<uint64_t>& before_keys_;
  std::vector<uint64_t>& now_keys_;
};

}  // namespace

bool FRAME_LIGHTING::same(const FRAME_LIGHTING& other) const {
  return std::memcmp(&material, &other.material, sizeof material) == 0 &&
         std::memcmp(lights.data(), other.lights.data(), sizeof lights) == 0 && on == other.on;
}

bool FRAME_STATE::operator==(const FRAME_STATE& o) const {
  const bool same_flags =
      blend == o.blend && additive == o.additive && depth_test == o.depth_test &&
      lighting == o.lighting && point_sprites == o.point_sprites && antialias == o.antialias &&
      filter == o.filter && wrap_u == o.wrap_u && wrap_v == o.wrap_v && wrap_w == o.wrap_w &&
      stencil == o.stencil && stencil_func == o.stencil_func && stencil_ref == o.stencil_ref &&
      stencil_fail == o.stencil_fail && stencil_pass == o.stencil_pass && scissor == o.scissor &&
      (!scissor || scissor_rect == o.scissor_rect);
  if (!same_flags || texture != o.texture || texture_content != o.texture_content ||
      vertex_shader != o.vertex_shader ||
      std::memcmp(matrices.data(), o.matrices.data(), sizeof matrices) != 0) {
    return false;
  }
  if (!lighting || lights == o.lights) return true;
  return lights != nullptr && o.lights != nullptr && lights->same(*o.lights);
}

bool FRAME_COMMAND::operator==(const FRAME_COMMAND& o) const {
  if (kind != o.kind) return false;
  if (kind == KIND::CLEAR) {
    return clear_flags == o.clear_flags && clear_color == o.clear_color &&
           std::memcmp(&clear_depth, &o.clear_depth, sizeof clear_depth) == 0 &&
           clear_stencil == o.clear_stencil;
  }
  return type == o.type && vertex_count == o.vertex_count && primitive_count == o.primitive_count &&
         state == o.state && vertices == o.vertices && indices == o.indices &&
         points.size() == o.points.size() &&
         (points.empty() ||
          std::memcmp(points.data(), o.points.data(), points.size() * sizeof(GPU_POINT)) == 0);
}

uint64_t frame_command_hash(const FRAME_COMMAND& c) {
  uint64_t h = 14695981039346656037ull;
  h = mix_value(h, c.kind);
  if (c.kind == FRAME_COMMAND::KIND::CLEAR) {
    h = mix_value(h, c.clear_flags);
    h = mix_value(h, c.clear_color);
    h = mix_value(h, c.clear_depth);
    return mix_value(h, c.clear_stencil);
  }
  const FRAME_STATE& s = c.state;
  const uint32_t flags =
      s.blend | s.additive << 1 | s.depth_test << 2 | s.lighting << 3 | s.point_sprites << 4 |
      s.antialias << 5 | s.wrap_u << 6 | s.wrap_v << 7 | s.wrap_w << 8 | s.stencil << 9 |
      static_cast<uint32_t>(s.filter) << 10 | static_cast<uint32_t>(s.stencil_func) << 12 |
      static_cast<uint32_t>(s.stencil_fail) << 13 | static_cast<uint32_t>(s.stencil_pass) << 14;
  h = mix_value(h, flags);
  h = mix_value(h, s.stencil_ref);
  if (s.scissor) h = mix(h, &s.scissor_rect, sizeof s.scissor_rect);
  h = mix(h, s.matrices.data(), sizeof s.matrices);
  h = mix_value(h, s.texture);
  h = mix_value(h, s.texture_content);
  h = mix_value(h, s.vertex_shader);
  h = mix_value(h, c.type);
  h = mix_value(h, c.primitive_count);
  h = mix(h, c.vertices.data(), c.vertices.size());
  h = mix(h, c.indices.data(), c.indices.size() * sizeof(uint16_t));
  return mix(h, c.points.data(), c.points.size() * sizeof(GPU_POINT));
}

void frame_command_shape(FRAME_COMMAND& c, int width, int height) {
  c.see_through = see_through_map(c);
  if (c.kind == FRAME_COMMAND::KIND::CLEAR) {
    // A clear reaches the whole target.
    c.bounds = GPU_RECT{0, 0, width, height};
    c.covers.clear();
  } else if (c.kind == FRAME_COMMAND::KIND::POINTS) {
    BOUNDS b(c.state, width, height);
    for (const GPU_POINT& p : c.points) {
      const float position[3] = {p.x, p.y, p.z};
      b.add(position, point_reach(p));
    }
    c.bounds = b.rect();
    find_covers(c, width, height);
  } else {
    BOUNDS b(c.state, width, height);
    c.bounds = draw_bounds(c, b);
    find_covers(c, width, height);
  }
  if (!c.state.scissor) return;
  c.bounds = rect_intersection(c.bounds, c.state.scissor_rect);
  for (GPU_RECT& cover : c.covers) cover = rect_intersection(cover, c.state.scissor_rect);
  c.covers.erase(std::remove_if(c.covers.begin(), c.covers.end(),
                                [](const GPU_RECT& r) { return r.width == 0; }),
                 c.covers.end());
}

void frame_command_finish(FRAME_COMMAND& c, int width, int height) {
  c.hash = frame_command_hash(c);
  frame_command_shape(c, width, height);
}

std::vector<GPU_RECT> frame_changes(std::span<const FRAME_COMMAND> before,
                                    std::span<const FRAME_COMMAND> now, int width, int height) {
  FRAME_DIFF diff;
  return diff.changes(before, now, width, height);
}

std::vector<GPU_RECT> FRAME_DIFF::changes(std::span<const FRAME_COMMAND> before,
                                          std::span<const FRAME_COMMAND> now, int width,
                                          int height) {
  DIRTY dirty(width, height, tiles_, exact_);
  size_t head = 0;
  while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  const FRAME_COMMAND* a = before.data() + head;
  const FRAME_COMMAND* b = now.data() + head;
  const size_t n = before.size() - head - tail, m = now.size() - head - tail;
  keys_before_.resize(n);
  keys_now_.resize(m);
  for (size_t i = 0; i < n; ++i) keys_before_[i] = a[i].hash;
  for (size_t j = 0; j < m; ++j) keys_now_[j] = b[j].hash;
  matches(keys_before_.data(), n, keys_now_.data(), m, lengths_, pairs_);
  pair_up(
      pairs_, n, m, [&](size_t i, size_t j) { compare_pair(a[i], b[j], width, height, dirty); },
      [&](size_t i) { add_command(a[i], width, height, dirty); },
      [&](size_t j) { add_command(b[j], width, height, dirty); });
  return dirty.rects();
}

std::vector<GPU_RECT> FRAME_DIFF::moved_changes(const std::vector<FRAME_COMMAND>& before,
                                                const std::vector<FRAME_COMMAND>& now, int width,
                                                int height, const FRAME_MOVE& move) {
  DIRTY dirty(width, height, tiles_, exact_);
  const GPU_RECT& area = move.area;
  dirty.keep_within(area);
  // What the move uncovers.
  dirty.add(GPU_RECT{move.dx > 0 ? area.x : area.x + area.width + move.dx, area.y,
                     std::abs(move.dx), area.height});
  dirty.add(GPU_RECT{area.x, move.dy > 0 ? area.y : area.y + area.height + move.dy, area.width,
                     std::abs(move.dy)});
  MOVED_COMPARE compare(move, width, height, dirty, primitives_before_, primitives_now_);
  // Before and after the moving layers, what the picture moved away from
  // where it was drawn: alike only where a clear meets the same clear.
  const auto outside = [&](size_t before_first, size_t before_end, size_t now_first,
                           size_t now_end) {
    for (size_t k = 0; before_first + k < before_end || now_first + k < now_end; ++k) {
      const FRAME_COMMAND* was =
          before_first + k < before_end ? &before[before_first + k] : nullptr;
      const FRAME_COMMAND* is = now_first + k < now_end ? &now[now_first + k] : nullptr;
      if (was != nullptr && is != nullptr && was->kind == FRAME_COMMAND::KIND::CLEAR &&
          *was == *is) {
        continue;
      }
      if (was != nullptr) compare.before_only(*was);
      if (is != nullptr) compare.now_only(*is);
    }
  };
  outside(0, move.before_first, 0, move.now_first);
  const size_t n = move.before_end - move.before_first, m = move.now_end - move.now_first;
  const FRAME_COMMAND* a = before.data() + move.before_first;
  const FRAME_COMMAND* b = now.data() + move.now_first;
  keys_before_.resize(n);
  keys_now_.resize(m);
  for (size_t i = 0; i < n; ++i) keys_before_[i] = MOVED_COMPARE::key(a[i]);
  for (size_t j = 0; j < m; ++j) keys_now_[j] = MOVED_COMPARE::key(b[j]);
  matches(keys_before_.data(), n, keys_now_.data(), m, lengths_, pairs_);
  pair_up(
      pairs_, n, m, [&](size_t i, size_t j) { compare.pair(a[i], b[j]); },
      [&](size_t i) { compare.before_only(a[i]); }, [&](size_t j) { compare.now_only(b[j]); });
  outside(move.before_end, before.size(), move.now_end, now.size());
  // Around the area the picture stood still, under draws after the moving
  // layers that paint it over alike in both frames: there only what
  // differs among those draws changed.
  const int right = area.x + area.width, bottom = area.y + area.height;
  for (const GPU_RECT& band :
       {GPU_RECT{0, 0, width, area.y}, GPU_RECT{0, bottom, width, height - bottom},
        GPU_RECT{0, area.y, area.x, area.height},
        GPU_RECT{right, area.y, width - right, area.height}}) {
    if (band.width <= 0 || band.height <= 0) continue;
    dirty.keep_within(band);
    for (size_t k = 0; move.before_end + k < before.size() || move.now_end + k < now.size(); ++k) {
      const FRAME_COMMAND* was =
          move.before_end + k < before.size() ? &before[move.before_end + k] : nullptr;
      const FRAME_COMMAND* is = move.now_end + k < now.size() ? &now[move.now_end + k] : nullptr;
      if (was != nullptr && is != nullptr && stands(*was, *is)) continue;
      if (was != nullptr) add_command(*was, width, height, dirty);
      if (is != nullptr) add_command(*is, width, height, dirty);
    }
  }
  return dirty.rects();
}

GPU_RECT moved_area(const std::vector<FRAME_COMMAND>& before, const std::vector<FRAME_COMMAND>& now,
                    int width, int height, const FRAME_MOVE& move) {
  std::vector<GPU_RECT> covers;
  for (size_t k = 0; move.before_end + k < before.size() && move.now_end + k < now.size(); ++k) {
    const FRAME_COMMAND& was = before[move.before_end + k];
    const FRAME_COMMAND& is = now[move.now_end + k];
    if (stands(was, is)) covers.insert(covers.end(), is.covers.begin(), is.covers.end());
  }
  // The largest are enough to hold a band, and keep its test short.
  if (covers.size() > kMostBandCovers) {
    std::partial_sort(covers.begin(), covers.begin() + kMostBandCovers, covers.end(),
                      [](const GPU_RECT& a, const GPU_RECT& b) {
                        return int64_t{a.width} * a.height > int64_t{b.width} * b.height;
                      });
    covers.resize(kMostBandCovers);
  }
  const auto holds = [&](const GPU_RECT& band) {
    return band.width > 0 && band.height > 0 && held(covers, 0, band);
  };
  // Along each edge, the deepest band the covers hold whole ends where
  // one of those reaching the edge ends.
  int top = 0, bottom = height;
  for (const GPU_RECT& c : covers) {
    const int end = c.y + c.height;
    if (c.y <= 0 && end > top && holds(GPU_RECT{0, 0, width, end})) top = end;
    if (end >= height && c.y < bottom && holds(GPU_RECT{0, c.y, width, height - c.y})) {
      bottom = c.y;
    }
  }
  if (top >= bottom) return GPU_RECT{};
  const int rows = bottom - top;
  int left = 0, right = width;
  for (const GPU_RECT& c : covers) {
    const int end = c.x + c.width;
    if (c.x <= 0 && end > left && holds(GPU_RECT{0, top, end, rows})) left = end;
    if (end >= width && c.x < right && holds(GPU_RECT{c.x, top, width - c.x, rows})) right = c.x;
  }
  if (left >= right) return GPU_RECT{};
  return GPU_RECT{left, top, right - left, rows};
}

std::vector<GPU_RECT> standing_islands(const std::vector<FRAME_COMMAND>& before,
                                       const std::vector<FRAME_COMMAND>& now,
                                       const FRAME_MOVE& move) {
  std::vector<GPU_RECT> covers, changed;
  for (size_t k = 0; move.before_end + k < before.size() || move.now_end + k < now.size(); ++k) {
    const FRAME_COMMAND* was =
        move.before_end + k < before.size() ? &before[move.before_end + k] : nullptr;
    const FRAME_COMMAND* is = move.now_end + k < now.size() ? &now[move.now_end + k] : nullptr;
    if (was != nullptr && is != nullptr && stands(*was, *is)) {
      for (const GPU_RECT& cover : is->covers) {
        const GPU_RECT in = rect_intersection(cover, move.area);
        if (int64_t{in.width} * in.height >= kLeastIslandArea) covers.push_back(in);
      }
      continue;
    }
    if (was != nullptr) changed.push_back(was->bounds);
    if (is != nullptr) changed.push_back(is->bounds);
  }
  std::sort(covers.begin(), covers.end(), [](const GPU_RECT& a, const GPU_RECT& b) {
    return int64_t{a.width} * a.height > int64_t{b.width} * b.height;
  });
  std::vector<GPU_RECT> islands;
  const auto meets = [](const std::vector<GPU_RECT>& rects, const GPU_RECT& r) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const GPU_RECT& other) { return rects_overlap(other, r); });
  };
  for (const GPU_RECT& cover : covers) {
    if (islands.size() == kMostIslands) break;
    if (!meets(changed, cover) && !meets(islands, cover)) islands.push_back(cover);
  }
  return islands;
}

// More marks than this are not followed: later tests may pass anywhere.
constexpr size_t kMostStencilMarks = 256;

void FRAME_STENCIL::note(FRAME_COMMAND& c, int width, int height) {
  if (c.kind == FRAME_COMMAND::KIND::CLEAR) {
    if ((c.clear_flags & GPU_CLEAR_STENCIL) == 0) return;
    known_ = true;
    cleared_ = c.clear_stencil;
    marks_.clear();
    return;
  }
  if (!known_ || !c.state.stencil) return;
  if (writes_stencil(c)) {
    for (int p = 0; p < primitives_of(c); ++p)
      marks_.push_back(primitive_bounds(c, p, width, height));
    if (marks_.size() > kMostStencilMarks) known_ = false;
    return;
  }
  // The device passes a test of `ref < stored`, or always.
  if (c.state.stencil_func == GPU_COMPARE::ALWAYS || c.state.stencil_ref < cleared_) return;
  c.stencil_limited = true;
  c.reach.clear();
  GPU_RECT reached;
  for (const GPU_RECT& mark : marks_) {
    const GPU_RECT in = rect_intersection(mark, c.bounds);
    if (in.width == 0) continue;
    c.reach.push_back(in);
    reached = reached.width == 0 ? in : rect_joined(reached, in);
  }
  c.bounds = reached;
}

bool writes_stencil(const FRAME_COMMAND& c) {
  return c.kind == FRAME_COMMAND::KIND::CLEAR ||
         (c.state.stencil && (c.state.stencil_pass != GPU_STENCIL_OP::KEEP ||
                              c.state.stencil_fail != GPU_STENCIL_OP::KEEP));
}

GPU_RECT rect_joined(const GPU_RECT& a, const GPU_RECT& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return GPU_RECT{x, y, std::max(a.x + a.width, b.x + b.width) - x,
                  std::max(a.y + a.height, b.y + b.height) - y};
}

GPU_RECT rect_intersection(const GPU_RECT& a, const GPU_RECT& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return GPU_RECT{};
  return GPU_RECT{left, top, right - left, bottom - top};
}

std::vector<GPU_RECT> rect_around(const GPU_RECT& rect, const GPU_RECT& part) {
  const int part_bottom = part.y + part.height, rect_bottom = rect.y + rect.height;
  const int part_right = part.x + part.width, rect_right = rect.x + rect.width;
  std::vector<GPU_RECT> around;
  for (const GPU_RECT& rest :
       {GPU_RECT{rect.x, rect.y, rect.width, part.y - rect.y},
        GPU_RECT{rect.x, part_bottom, rect.width, rect_bottom - part_bottom},
        GPU_RECT{rect.x, part.y, part.x - rect.x, part.height},
        GPU_RECT{part_right, part.y, rect_right - part_right, part.height}}) {
    if (rest.width > 0 && rest.height > 0) around.push_back(rest);
  }
  return around;
}

std::vector<GPU_RECT> cut_around(const std::vector<GPU_RECT>& rects, const GPU_RECT& hole) {
  std::vector<GPU_RECT> cut;
  for (const GPU_RECT& rect : rects) {
    const GPU_RECT in = rect_intersection(rect, hole);
    if (in.width == 0) {
      cut.push_back(rect);
      continue;
    }
    for (const GPU_RECT& rest : rect_around(rect, in)) cut.push_back(rest);
  }
  return cut;
}

bool rects_overlap(const GPU_RECT& a, const GPU_RECT& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool command_covers(const FRAME_COMMAND& command, const GPU_RECT& rect) {
  return !command.covers.empty() && held(command.covers, 0, rect);
}

}  // namespace KOR
