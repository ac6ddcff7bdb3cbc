#include "render/texels_on_pixels.h"

#include <cmath>

namespace KOR {

namespace {

// Well below a step of a filter's weights for eight-bit texels.
constexpr float kOff = 1.0f / 512.0f;

// A vertex on the viewport and on the picture, in pixels and texels.
struct PLACED {
  float x = 0, y = 0, u = 0, v = 0;
  float w = 1;  // the depth it is seen at
};

// False where the vertex lies behind the eye or the numbers are not
// finite.
bool place(const KS_VERTEX& vertex, const DRAW_MATRICES& matrices, float texture_width,
           float texture_height, float viewport_width, float viewport_height, PLACED* out) {
  float p[4] = {vertex.position.x, vertex.position.y, vertex.position.z, 1.0f};
  for (const std::array<float, 16>& m : matrices) {
    float q[4];
    for (int c = 0; c < 4; ++c) {
      q[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + p[3] * m[12 + c];
    }
    for (int c = 0; c < 4; ++c) p[c] = q[c];
  }
  if (!(p[3] > 1e-6f)) return false;
  out->w = p[3];
  out->x = (p[0] / p[3] + 1.0f) * 0.5f * viewport_width;
  out->y = (p[1] / p[3] + 1.0f) * 0.5f * viewport_height;
  out->u = vertex.u * texture_width;
  out->v = vertex.v * texture_height;
  return std::isfinite(out->x) && std::isfinite(out->y) && std::isfinite(out->u) &&
         std::isfinite(out->v);
}

bool whole(float value) { return std::fabs(value - std::round(value)) < kOff; }

// Along one axis, texel = pixel + c or texel = c - pixel at all three
// corners with c whole: a pixel centre then meets a texel centre.
bool axis_on_pixels(const float (&texel)[3], const float (&pixel)[3]) {
  bool moved = whole(texel[0] - pixel[0]);
  bool turned = whole(texel[0] + pixel[0]);
  for (int k = 1; k < 3; ++k) {
    moved = moved && std::fabs((texel[k] - pixel[k]) - (texel[0] - pixel[0])) < kOff;
    turned = turned && std::fabs((texel[k] + pixel[k]) - (texel[0] + pixel[0])) < kOff;
  }
  return moved || turned;
}

}  // namespace

bool texels_on_pixels(const KS_VERTEX* vertices, int vertex_count, const uint16_t* indices,
                      int index_count, int triangle_count, const DRAW_MATRICES& matrices,
                      int texture_width, int texture_height, int viewport_width,
                      int viewport_height) {
  if (vertices == nullptr || triangle_count <= 0 || texture_width <= 0 || texture_height <= 0) {
    return false;
  }
  for (int t = 0; t < triangle_count; ++t) {
    float x[3], y[3], u[3], v[3], w[3];
    for (int k = 0; k < 3; ++k) {
      const int at = 3 * t + k;
      const int index = indices != nullptr ? (at < index_count ? indices[at] : -1) : at;
      PLACED p;
      if (index < 0 || index >= vertex_count ||
          !place(vertices[index], matrices, float(texture_width), float(texture_height),
                 float(viewport_width), float(viewport_height), &p)) {
        return false;
      }
      x[k] = p.x;
      y[k] = p.y;
      u[k] = p.u;
      v[k] = p.v;
      w[k] = p.w;
    }
    // Seen in perspective, the texels follow the pixels evenly only over a
    // triangle whose corners lie at one depth (the screen's plane).
    if (std::fabs(w[1] - w[0]) > 1e-6f * w[0] || std::fabs(w[2] - w[0]) > 1e-6f * w[0]) {
      return false;
    }
    // Three corners fix a triangle's map from pixels to texels: alike at
    // all three, it is alike at every pixel (a turned picture is not).
    if (!axis_on_pixels(u, x) || !axis_on_pixels(v, y)) return false;
  }
  return true;
}

}  // namespace KOR
