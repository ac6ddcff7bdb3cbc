/*
 * Works out, from a picture's alpha map, which parts of a recorded triangle draw may show.
 * see_through_map returns the map only for draws whose transparent texels leave the screen as it
 * was. visible_part cuts one triangle, in texel units, down to the map's visible texels plus a
 * texel for filtering. opaque_pixels finds the screen pixels of an axis-aligned two-triangle quad
 * that read only opaque texels, and hands that rectangle to pixels_inside.
 */
#include "render/frame_texels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/KS_VERTEX.h"
#include "render/frame_vertices.h"
#include "render/gpu_alpha_map.h"

namespace KOR {

namespace {

// A corner of a draw: its position, and where it reads the picture, in
// texels.
struct CORNER {
  float x, y, z, u, v;
};

// memcpy reads the record whatever the byte array's alignment; u and v are then scaled by the
// map's size, so u = 0.5 on a 64-texel-wide map gives 32.
CORNER corner_of(const FRAME_COMMAND& c, int vertex, const GPU_ALPHA_MAP& map) {
  KS_VERTEX v;
  std::memcpy(&v, c.vertices.data() + static_cast<size_t>(vertex) * kGpuVertexBytes,
              kGpuVertexBytes);
  return CORNER{v.position.x, v.position.y, v.position.z, v.u * float(map.width()),
                v.v * float(map.height())};
}

// Texel places far enough from any picture's to be taken as its repeats.
constexpr float kFarTexels = 1e6f;

// The polygon's part on one side of a texel line: where `along` is at
// least `limit` (`above`), or at most.
int cut(const CORNER* in, int count, CORNER* out, float CORNER::*along, float limit, bool above) {
  // Clips a convex polygon against a line. Each edge a→b keeps a when a lies on the kept side,
  // counting a corner on the line, and adds the crossing point at t = da / (da − db). With u
  // running from 2 to 6 and u kept above 3: da = −1, db = 3, t = 0.25, and the new corner has u =
  // 3.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const CORNER& a = in[i];
    const CORNER& b = in[(i + 1) % count];
    const float da = above ? a.*along - limit : limit - a.*along;
    const float db = above ? b.*along - limit : limit - b.*along;
    if (da >= 0) out[kept++] = a;
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out[kept++] = CORNER{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    }
  }
  return kept;
}

}  // namespace

std::shared_ptr<const GPU_ALPHA_MAP> see_through_map(const FRAME_COMMAND& c) {
  const FRAME_STATE& s = c.state;
  const GPU_TEXTURE* t = s.texture;
  // The alpha map must be the texture's size, because corner_of scales u and v by the map's size
  // to reach texels.
  if (c.kind != FRAME_COMMAND::KIND::DRAW || c.type != GPU_PRIMITIVE::TRIANGLES || !s.blend ||
      s.depth_test || s.lighting || s.point_sprites || s.antialias || s.vertex_shader != 0 ||
      writes_stencil(c) || s.filter == GPU_FILTER::ANISOTROPIC || t == nullptr ||
      t->alpha == nullptr || t->alpha->width() != t->width || t->alpha->height() != t->height) {
    return nullptr;
  }
  return t->alpha;
}

bool visible_part(const FRAME_COMMAND& c, const GPU_ALPHA_MAP& map, int primitive,
                  FRAME_VISIBLE_PART* out) {
  // A primitive that cannot be read returns false, so it is taken as showing everywhere.
  if (!primitive_in_range(c, primitive)) return false;
  CORNER polygon[FRAME_VISIBLE_PART::kMostCorners + 1], spare[FRAME_VISIBLE_PART::kMostCorners + 1];
  float u0 = kFarTexels, u1 = -kFarTexels, v0 = kFarTexels, v1 = -kFarTexels;
  for (int k = 0; k < 3; ++k) {
    polygon[k] = corner_of(c, primitive_vertex(c, primitive, k), map);
    u0 = std::min(u0, polygon[k].u);
    u1 = std::max(u1, polygon[k].u);
    v0 = std::min(v0, polygon[k].v);
    v1 = std::max(v1, polygon[k].v);
  }
  // A corner a million texels or more out returns false: the picture is taken as repeating across
  // the triangle.
  if (!(u0 > -kFarTexels && u1 < kFarTexels && v0 > -kFarTexels && v1 < kFarTexels)) return false;
  // A filtered sample reads the texels up to half a texel round it; where
  // the picture repeats, one near its edge reads the far edge too, which
  // must then show nothing.
  const int left = int(std::floor(u0)) - 1, right = int(std::ceil(u1)) + 1;
  const int top = int(std::floor(v0)) - 1, bottom = int(std::ceil(v1)) + 1;
  const int width = map.width(), height = map.height();
  const FRAME_STATE& s = c.state;
  const auto shows = [&](const GPU_RECT& texels) { return map.visible(texels).width > 0; };
  // With wrap_u, a span that starts left of column 0 also reads the last columns: with width 64
  // and left = −2, columns 62 and 63 are checked.
  if (s.wrap_u && ((left < 0 && shows(GPU_RECT{width + left, 0, -left, height})) ||
                   (right > width && shows(GPU_RECT{0, 0, right - width, height})))) {
    return false;
  }
  if (s.wrap_v && ((top < 0 && shows(GPU_RECT{0, height + top, width, -top})) ||
                   (bottom > height && shows(GPU_RECT{0, 0, width, bottom - height})))) {
    return false;
  }
  const GPU_RECT seen = map.visible(GPU_RECT{left, top, right - left, bottom - top});
  out->count = 0;
  if (seen.width <= 0) return true;
  // Past the picture's edge a sample reads the edge texels.
  int count = 3;
  CORNER* in = polygon;
  CORNER* next = spare;
  const auto keep = [&](float CORNER::*along, float limit, bool above) {
    count = cut(in, count, next, along, limit, above);
    std::swap(in, next);
  };
  // A side is cut only where the visible rectangle stops short of the map's edge, keeping one
  // texel beyond it for filtering: seen.x = 10 with seen.width = 5 keeps u from 9 to 16.
  if (seen.x > 0) keep(&CORNER::u, float(seen.x - 1), true);
  if (seen.x + seen.width < width) keep(&CORNER::u, float(seen.x + seen.width + 1), false);
  if (seen.y > 0) keep(&CORNER::v, float(seen.y - 1), true);
  if (seen.y + seen.height < height) keep(&CORNER::v, float(seen.y + seen.height + 1), false);
  out->count = count;
  for (int k = 0; k < count; ++k) {
    out->corners[k][0] = in[k].x;
    out->corners[k][1] = in[k].y;
    out->corners[k][2] = in[k].z;
  }
  return true;
}

GPU_RECT opaque_pixels(const FRAME_COMMAND& c, const GPU_ALPHA_MAP& map, int first,
                       const float (&x)[6], const float (&y)[6]) {
  constexpr float kSame = 1e-3f;
  const float x0 = *std::min_element(x, x + 6), x1 = *std::max_element(x, x + 6);
  const float y0 = *std::min_element(y, y + 6), y1 = *std::max_element(y, y + 6);
  // The texels read along each edge: u must follow x alone, and v y alone.
  float u_left = NAN, u_right = NAN, v_top = NAN, v_bottom = NAN;
  // NaN marks an edge not yet met; its first corner sets the value, and every later corner must
  // match it exactly.
  const auto same_along = [](float& edge, float value) {
    if (std::isnan(edge)) edge = value;
    return edge == value;
  };
  for (int k = 0; k < 6; ++k) {
    if (!primitive_in_range(c, first + k / 3)) return GPU_RECT{};
    const CORNER at = corner_of(c, primitive_vertex(c, first + k / 3, k % 3), map);
    // For a quad from x = 10 to 74 reading u 0 to 64, each corner near x = 10 must read u = 0 and
    // each other corner u = 64; a rotated or skewed picture fails here.
    if (!same_along(std::fabs(x[k] - x0) < kSame ? u_left : u_right, at.u) ||
        !same_along(std::fabs(y[k] - y0) < kSame ? v_top : v_bottom, at.v)) {
      return GPU_RECT{};
    }
  }
  const float u0 = std::min(u_left, u_right), u1 = std::max(u_left, u_right);
  const float v0 = std::min(v_top, v_bottom), v1 = std::max(v_top, v_bottom);
  if (!(u0 < u1 && v0 < v1 && u0 > -kFarTexels && u1 < kFarTexels && v0 > -kFarTexels &&
        v1 < kFarTexels)) {
    return GPU_RECT{};
  }
  const int left = int(std::floor(u0)), top = int(std::floor(v0));
  const GPU_RECT solid =
      map.opaque(GPU_RECT{left, top, int(std::ceil(u1)) - left, int(std::ceil(v1)) - top});
  // One texel comes off each side below, so fewer than three would leave no span.
  if (solid.width < 3 || solid.height < 3) return GPU_RECT{};
  // A filtered sample a texel in from the solid texels' edge reads only
  // them. Where those texels stand on the screen:
  const auto place = [](float t, float t0, float t1, float s0, float s1) {
    // Maps texel t, lying between edge values t0 and t1, linearly onto s0..s1: t = 5 with u 0 to
    // 64 over x 10 to 74 gives 15.
    return s0 + (t - t0) * (s1 - s0) / (t1 - t0);
  };
  float xa = place(float(solid.x + 1), u_left, u_right, x0, x1);
  float xb = place(float(solid.x + solid.width - 1), u_left, u_right, x0, x1);
  float ya = place(float(solid.y + 1), v_top, v_bottom, y0, y1);
  float yb = place(float(solid.y + solid.height - 1), v_top, v_bottom, y0, y1);
  if (xa > xb) std::swap(xa, xb);
  if (ya > yb) std::swap(ya, yb);
  return pixels_inside(xa, ya, xb, yb);
}

GPU_RECT pixels_inside(float x0, float y0, float x1, float y1) {
  // Pixel i's centre is at i + 0.5. x0 = 10 gives 10 and x0 = 10.5 gives 11, so a centre lying on
  // the edge stays out, as do centres within about 0.01 inside it.
  const int left = static_cast<int>(std::floor(x0 - 0.49f)) + 1;
  const int right = static_cast<int>(std::ceil(x1 - 0.51f));
  const int top = static_cast<int>(std::floor(y0 - 0.49f)) + 1;
  const int bottom = static_cast<int>(std::ceil(y1 - 0.51f));
  if (right <= left || bottom <= top) return GPU_RECT{};
  return GPU_RECT{left, top, right - left, bottom - top};
}

}  // namespace KOR
