#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/KS_TRANSFORM3.h"
#include "render/KC_RENDER.h"
#include "render/clip_pieces.h"
#include "render/render_matrices.h"
#include "render/screen_wrap.h"

namespace KOR {

KS_RENDER_TARGET* KC_RENDER::create_screen_target() {
  if (device == nullptr) return nullptr;
  int width = 0, height = 0;
  device->drawable_size(&width, &height);
  // The board's still layers, all it holds, are drawn without depth or
  // stencil: the planes would take as much memory again as the picture.
  return create_render_target(width, height, false);
}

bool KC_RENDER::fits_screen(const KS_RENDER_TARGET* target) {
  if (device == nullptr || target == nullptr || target->target_surface == nullptr) return false;
  int width = 0, height = 0;
  device->drawable_size(&width, &height);
  return target->width == width && target->height == height;
}

KS_VECTOR2 KC_RENDER::screen_pixel_scale() {
  if (!device_ready) return KS_VECTOR2(1.0f, 1.0f);
  int width = 0, height = 0;
  device->drawable_size(&width, &height);
  // On the plane z = 0 every point has the same clip w, so a unit along x
  // or y moves the clip position by the matrix's diagonal over that w.
  const KS_MATRIX4 m = matrix_then(matrix_then(screen_world, screen_view), screen_projection);
  const float w = m.m[15];
  return KS_VECTOR2(std::fabs(m.m[0] / w) * float(width) / 2.0f,
                    std::fabs(m.m[5] / w) * float(height) / 2.0f);
}

// The matrices stay the screen's, moved in clip space by the shift: only
// the surface changes, and it starts as a frame does, over the area alone.
int KC_RENDER::begin_screen_target(KS_RENDER_TARGET* target, const GPU_RECT* area,
                                   KS_IVECTOR2 shift) {
  if (frame_state != 0 || !fits_screen(target)) return -1;
  flush();
  note_drawn(*target, area);
  device->set_target(target->target_surface);
  device->set_scissor(area);
  if (!device->clear(target_clear(*target), clear_color.argb(), 1.0f, 0)) {
    device->set_scissor(nullptr);
    device->set_target(back_buffer);
    return -1;
  }
  unshifted_projection_ = screen_projection;
  frame_state = 3;
  if (shift.x == 0 && shift.y == 0) return 1;
  // Clip x and y grow by w times the shift in normalised units, which moves
  // every point of any depth by the same pixels; rows run down the target.
  KS_MATRIX4 move;
  move.m[12] = 2.0f * float(shift.x) / float(target->width);
  move.m[13] = -2.0f * float(shift.y) / float(target->height);
  screen_projection = matrix_then(screen_projection, move);
  device->set_matrix(GPU_MATRIX::PROJECTION, screen_projection.data());
  return 1;
}

int KC_RENDER::end_screen_target() {
  if (frame_state != 3) return -1;
  flush();
  device->set_scissor(nullptr);
  screen_projection = unshifted_projection_;
  device->set_matrix(GPU_MATRIX::PROJECTION, screen_projection.data());
  device->set_target(back_buffer);
  frame_state = 0;
  return 0;
}

// Opaque quads in clip space, each pixel's centre on its texel's, point
// filtered: the screen cut at the wrap lines into up to four pieces, each
// showing its own part of the picture. A texture target's first row is the
// picture's top.
void KC_RENDER::draw_screen_target(KS_RENDER_TARGET* target, KS_IVECTOR2 wrap) {
  if (frame_state != 0 || !fits_screen(target)) return;
  const float width = float(target->width), height = float(target->height);
  wrap.x = (wrap.x % target->width + target->width) % target->width;
  wrap.y = (wrap.y % target->height + target->height) % target->height;
  const std::vector<KS_WRAPPED_PIECE> pieces = wrapped_pieces(
      GPU_RECT{0, 0, target->width, target->height}, wrap, target->width, target->height);
  KS_VERTEX v[16];
  uint16_t indices[24];
  int quads = 0;
  for (const KS_WRAPPED_PIECE& p : pieces) {
    const GPU_RECT& a = p.area;
    const float left = -1.0f + 2.0f * float(a.x - p.shift.x) / width;
    const float right = left + 2.0f * float(a.width) / width;
    const float top = 1.0f - 2.0f * float(a.y - p.shift.y) / height;
    const float bottom = top - 2.0f * float(a.height) / height;
    const float u0 = float(a.x) / width, u1 = float(a.x + a.width) / width;
    const float v0 = float(a.y) / height, v1 = float(a.y + a.height) / height;
    const float corners[4][4] = {
        {left, top, u0, v0}, {right, top, u1, v0}, {right, bottom, u1, v1}, {left, bottom, u0, v1}};
    for (int i = 0; i < 4; ++i) {
      KS_VERTEX& corner = v[4 * quads + i];
      corner.set_position(corners[i][0], corners[i][1], 0.0f);
      corner.set_color(0xFFFFFFFFu);
      corner.set_uv(corners[i][2], corners[i][3]);
    }
    static const uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) indices[6 * quads + i] = uint16_t(4 * quads + kQuad[i]);
    ++quads;
  }
  KS_RENDER_STATE s;
  s.set_flag(KS_RENDER_STATE::kOpaque, true);
  s.set_flag(KS_RENDER_STATE::kTextured, true);
  s.set_flag(KS_RENDER_STATE::kScreenMode, true);
  s.set_primitive(KS_RENDER_STATE::kTriangles);
  flush();
  apply_state(s);
  device->lay_picture(GPU_LAID_PICTURE{wrap.x, wrap.y, ++target->lays, target->drawn_anywhere,
                                       std::move(target->drawn)});
  target->drawn.clear();
  target->drawn_anywhere = false;
  KS_MATRIX4 identity;
  identity.set_identity();
  device->set_matrix(GPU_MATRIX::WORLD, identity.data());
  device->set_matrix(GPU_MATRIX::VIEW, identity.data());
  device->set_matrix(GPU_MATRIX::PROJECTION, identity.data());
  device->set_texture(target->target_texture);
  ++draw_call_count;
  device->draw(GPU_PRIMITIVE::TRIANGLES, v, 4 * quads, indices, 6 * quads, 2 * quads);
  // The next textured batch binds its own texture again.
  device->set_texture(nullptr);
  current_texture = nullptr;
  use_screen_mode();
}

// A texture target's texels drawn since it was last laid: a few areas, or
// any.
void KC_RENDER::note_drawn(KS_RENDER_TARGET& target, const GPU_RECT* area) {
  constexpr size_t kMostAreas = 16;
  if (area == nullptr || target.drawn.size() >= kMostAreas) {
    target.drawn_anywhere = true;
    target.drawn.clear();
  } else if (!target.drawn_anywhere) {
    target.drawn.push_back(*area);
  }
}

void KC_RENDER::begin_moving_layers(KS_IVECTOR2 origin, KS_VECTOR2 units) {
  if (!device_ready) return;
  flush();
  const GPU_LAYER_ORIGIN place{origin.x, origin.y, units.x, units.y};
  device->set_layer_origin(&place);
}

void KC_RENDER::end_moving_layers() {
  if (!device_ready) return;
  flush();
  device->set_layer_origin(nullptr);
}

KS_VECTOR2 KC_RENDER::device_pixel(float x, float y) {
  int width = 0, height = 0;
  device->drawable_size(&width, &height);
  const KS_VECTOR2 scale = screen_pixel_scale();
  return KS_VECTOR2(float(width) / 2.0f + (x - float(requested_size.x) / 2.0f) * scale.x,
                    float(height) / 2.0f + (y - float(requested_size.y) / 2.0f) * scale.y);
}

std::vector<KS_CLIP_PIECE> KC_RENDER::clip_pieces(const std::vector<KS_SCREEN_RECT>& rects) {
  std::vector<KS_CLIP_PIECE> pieces;
  if (!device_ready) return pieces;
  int width = 0, height = 0;
  device->drawable_size(&width, &height);
  // A pixel is inside where its centre is: from the first centre at or past
  // the near edge to the last one short of the far edge.
  const auto first = [](float edge, int size) {
    return int(std::clamp(std::ceil(edge - 0.5f), 0.0f, float(size)));
  };
  std::vector<GPU_RECT> pixels;
  for (const KS_SCREEN_RECT& r : rects) {
    const KS_VECTOR2 near = device_pixel(r.left, r.top), far = device_pixel(r.right, r.bottom);
    const int left = first(near.x, width), top = first(near.y, height);
    pixels.push_back(GPU_RECT{left, top, first(far.x, width) - left, first(far.y, height) - top});
  }
  const KS_VECTOR2 scale = screen_pixel_scale();
  const KS_VECTOR2 origin = device_pixel(0.0f, 0.0f);
  for (const GPU_RECT& p : KOR::clip_pieces(pixels)) {
    const auto unit_x = [&](int x) { return (float(x) - origin.x) / scale.x; };
    const auto unit_y = [&](int y) { return (float(y) - origin.y) / scale.y; };
    pieces.push_back(KS_CLIP_PIECE{
        p, KS_SCREEN_RECT{unit_x(p.x) - 1.0f, unit_y(p.y) - 1.0f, unit_x(p.x + p.width) + 1.0f,
                          unit_y(p.y + p.height) + 1.0f}});
  }
  return pieces;
}

void KC_RENDER::begin_clip(const KS_CLIP_PIECE& piece) {
  if (!device_ready) return;
  flush();
  device->set_scissor(&piece.pixels);
}

void KC_RENDER::end_clip() {
  if (!device_ready) return;
  flush();
  device->set_scissor(nullptr);
}

}  // namespace KOR
