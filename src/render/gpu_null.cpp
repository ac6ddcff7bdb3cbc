/*
 * Implements a device that draws nothing and records everything. Each state call appends a
 * readable line to `calls`. Each draw copies its vertices, indices, bound texture, world matrix
 * and scissor into `draws` and `draw_scissors`. Textures and targets are plain heap objects
 * counted by `live_textures` and `live_targets`. State left by earlier calls (`blend_on`,
 * `bound_texture`, the world matrix, the scissor) is read back at each `draw`, so a test sees what
 * was in force at that draw. The `fail_*` flags, `moves_colour` and `copies_colour` script the
 * results of calls that can fail, and `loss_` models device loss.
 */
#include "render/gpu_null.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace KOR {

namespace {

// Formats an on/off state as its name, a space and 1 or 0, e.g. flag("blend", true) gives "blend
// 1".
std::string flag(const char* name, bool on) { return std::string(name) + (on ? " 1" : " 0"); }

const char* filter_name(GPU_FILTER f) {
  switch (f) {
    case GPU_FILTER::POINT:
      return "point";
    case GPU_FILTER::LINEAR:
      return "linear";
    case GPU_FILTER::ANISOTROPIC:
      return "anisotropic";
  }
  // Reached only for a value outside the three listed filters, which is then recorded as "filter
  // ?".
  return "?";
}

}  // namespace

GPU_NULL::GPU_NULL() = default;

GPU_NULL::~GPU_NULL() = default;

bool GPU_NULL::create_device() {
  calls.push_back("create_device");
  return !fail_create_device;
}

// A loss is reported as LOST once, then as NOT_RESET until `reset` succeeds: simulate_loss, status
// gives LOST, status gives NOT_RESET, reset, status gives OK.
GPU_STATUS GPU_NULL::status() {
  const GPU_STATUS now = loss_;
  if (loss_ == GPU_STATUS::LOST) loss_ = GPU_STATUS::NOT_RESET;
  return now;
}

bool GPU_NULL::reset() {
  calls.push_back("reset");
  // A scripted failure is still recorded in `calls`, but it leaves the loss state and `resets`
  // unchanged.
  if (fail_reset) return false;
  loss_ = GPU_STATUS::OK;
  ++resets;
  return true;
}

void GPU_NULL::simulate_loss() { loss_ = GPU_STATUS::LOST; }

bool GPU_NULL::begin_scene() {
  calls.push_back("begin_scene");
  return !fail_begin_scene;
}

void GPU_NULL::end_scene() { calls.push_back("end_scene"); }

void GPU_NULL::present() { calls.push_back("present"); }

bool GPU_NULL::clear(unsigned flags, uint32_t color, float depth, int stencil) {
  char line[96];
  // Colour as eight hex digits and depth in %g form, e.g. flags 3, colour 0xFF000000, depth 1.0,
  // stencil 0 gives "clear 3 FF000000 1 0".
  std::snprintf(line, sizeof line, "clear %u %08X %g %d", flags, color, depth, stencil);
  calls.push_back(line);
  return !fail_clear;
}

void GPU_NULL::set_blend(bool on) {
  // Kept so each later `draw` can note whether blending was on.
  blend_on = on;
  calls.push_back(flag("blend", on));
}

void GPU_NULL::set_additive(bool on) { calls.push_back(flag("additive", on)); }

void GPU_NULL::set_depth_test(bool on) { calls.push_back(flag("depth", on)); }

void GPU_NULL::set_lighting(bool on) { calls.push_back(flag("lighting", on)); }

void GPU_NULL::set_filter(GPU_FILTER filter) {
  calls.push_back(std::string("filter ") + filter_name(filter));
}

void GPU_NULL::set_point_sprites(bool on) { calls.push_back(flag("point_sprites", on)); }

// Three digits with no spaces, in u, v, w order: wrap u and w only gives "address 101".
void GPU_NULL::set_address(bool wrap_u, bool wrap_v, bool wrap_w) {
  calls.push_back(std::string("address ") + (wrap_u ? "1" : "0") + (wrap_v ? "1" : "0") +
                  (wrap_w ? "1" : "0"));
}

void GPU_NULL::set_antialias(bool on) { calls.push_back(flag("antialias", on)); }

void GPU_NULL::set_matrix(GPU_MATRIX which, const float* m) {
  // Stores the 16 floats in the slot indexed by the enum's value; only the WORLD slot is read
  // back, by `draw`.
  std::memcpy(matrices[static_cast<int>(which)].data(), m, sizeof(float) * 16);
}

void GPU_NULL::set_texture(GPU_TEXTURE* texture) { bound_texture = texture; }

void GPU_NULL::draw(GPU_PRIMITIVE type, const KS_VERTEX* vertices, int vertex_count,
                    const uint16_t* indices, int index_count, int primitive_count) {
  DRAW d;
  d.type = type;
  d.blended = blend_on;
  d.vertex_count = vertex_count;
  d.index_count = index_count;
  d.primitive_count = primitive_count;
  d.texture = bound_texture;
  d.world = matrices[static_cast<int>(GPU_MATRIX::WORLD)];
  // Vertices are read as raw bytes at a stride of kGpuVertexBytes: the position from bytes 0 to
  // 11, the colour from byte 24 and the UV from byte 28. Bytes 12 to 23 are not recorded.
  const auto* bytes = reinterpret_cast<const unsigned char*>(vertices);
  for (int i = 0; i < vertex_count; ++i) {
    std::array<float, 3> p;
    uint32_t c;
    std::memcpy(p.data(), bytes + i * kGpuVertexBytes, sizeof p);
    std::array<float, 2> uv;
    std::memcpy(&c, bytes + i * kGpuVertexBytes + 24, sizeof c);
    std::memcpy(uv.data(), bytes + i * kGpuVertexBytes + 28, sizeof uv);
    d.positions.push_back(p);
    d.colors.push_back(c);
    d.uvs.push_back(uv);
  }
  // With no index array, `indices` stays empty, whatever `index_count` says.
  if (indices != nullptr) d.indices.assign(indices, indices + index_count);
  draws.push_back(std::move(d));
  // When the scissor is off, records the whole drawable (0, 0, drawable_width, drawable_height),
  // so every draw has exactly one entry here.
  draw_scissors.push_back(scissor_on ? scissor : GPU_RECT{0, 0, drawable_width, drawable_height});
}

void GPU_NULL::draw_points(const GPU_POINT* points, int count) {
  // Copies the points, so the caller's array may be reused after the call.
  point_draws.emplace_back(points, points + count);
}

GPU_TEXTURE* GPU_NULL::create_texture(int width, int height, GPU_PIXELS order) {
  // A scripted failure or a zero or negative size gives null, and no counter moves.
  if (fail_create_texture || width <= 0 || height <= 0) return nullptr;
  auto* t = new GPU_TEXTURE;
  t->width = width;
  t->height = height;
  t->order = order;
  // Widened to size_t before multiplying so large sizes do not overflow int; a 2 x 3 texture holds
  // 24 zero bytes.
  t->locked.assign(static_cast<size_t>(width) * height * 4, 0);
  ++live_textures;
  ++textures_made;
  return t;
}

// The null device keeps level 0 in `locked` for good, so reads see uploads.
bool GPU_NULL::upload(GPU_TEXTURE* texture, const void* pixels) {
  // Copies exactly width * height * 4 bytes, so `pixels` must hold a whole texture.
  std::memcpy(texture->locked.data(), pixels, texture->locked.size());
  return true;
}

void* GPU_NULL::lock(GPU_TEXTURE* texture) { return texture->locked.data(); }

bool GPU_NULL::unlock(GPU_TEXTURE*) { return true; }

bool GPU_NULL::read(const GPU_TEXTURE* texture, void* pixels) {
  // `out` must have room for width * height * 4 bytes.
  std::memcpy(pixels, texture->locked.data(), texture->locked.size());
  return true;
}

void GPU_NULL::release_texture(GPU_TEXTURE* texture) {
  if (texture == nullptr) return;
  // Unbinds the texture first, so a later `draw` never records a pointer to a deleted texture.
  if (bound_texture == texture) bound_texture = nullptr;
  delete texture;
  --live_textures;
}

GPU_TARGET* GPU_NULL::create_target(GPU_TEXTURE* texture, bool depth_stencil) {
  auto* t = new GPU_TARGET;
  t->texture = texture;
  t->depth_stencil = depth_stencil;
  ++live_targets;
  return t;
}

void GPU_NULL::release_target(GPU_TARGET* target) {
  // The back buffer is a member, not a heap object, so it is never deleted or counted.
  if (target == nullptr || target == &back_buffer_) return;
  if (bound_target == target) bound_target = nullptr;
  delete target;
  --live_targets;
}

void GPU_NULL::set_target(GPU_TARGET* target) { bound_target = target; }

GPU_TARGET* GPU_NULL::create_frame_target(int width, int height) {
  // Records the size, e.g. "create_frame_target 800x600"; the target returned does not keep that
  // size.
  calls.push_back("create_frame_target " + std::to_string(width) + "x" + std::to_string(height));
  ++live_targets;
  return new GPU_TARGET;
}

void GPU_NULL::present_target(GPU_TARGET*) { calls.push_back("present_target"); }

void GPU_NULL::present_rects(const std::vector<GPU_RECT>& rects) {
  calls.push_back("present_rects");
  shown_rects.push_back(rects);
}

bool GPU_NULL::move_colour(GPU_TARGET*, const GPU_RECT& area, int dx, int dy) {
  calls.push_back("move_colour " + std::to_string(dx) + " " + std::to_string(dy) + " in " +
                  std::to_string(area.x) + " " + std::to_string(area.y) + " " +
                  std::to_string(area.width) + " " + std::to_string(area.height));
  return moves_colour;
}

bool GPU_NULL::copy_colour(GPU_TARGET* from, GPU_TARGET* to) {
  calls.push_back("copy_colour");
  // Keeps the pair of pointers as well as the line, so a test can check which targets were copied.
  copies.emplace_back(from, to);
  return copies_colour;
}

bool GPU_NULL::copy_colour_rects(GPU_TARGET*, GPU_TARGET*, const std::vector<GPU_RECT>& rects,
                                 int dx, int dy) {
  // E.g. one rectangle (0, 0, 10, 20) moved by (0, 5) gives "copy_colour_rects 0 0 10 20 by 0 5";
  // with no move, " by" is left off.
  std::string call = "copy_colour_rects";
  for (const GPU_RECT& r : rects) {
    char rect[64];
    std::snprintf(rect, sizeof rect, " %d %d %d %d", r.x, r.y, r.width, r.height);
    call += rect;
  }
  if (dx != 0 || dy != 0) call += " by " + std::to_string(dx) + " " + std::to_string(dy);
  calls.push_back(call);
  return copies_colour;
}

void GPU_NULL::set_scissor(const GPU_RECT* rect) {
  // Turning the scissor off records no line in `calls`; it only makes later draws record the full
  // drawable.
  scissor_on = rect != nullptr;
  if (rect == nullptr) return;
  scissor = *rect;
  char line[96];
  std::snprintf(line, sizeof line, "scissor %d %d %d %d", rect->x, rect->y, rect->width,
                rect->height);
  calls.push_back(line);
}

void GPU_NULL::set_stencil(bool on) { calls.push_back(flag("stencil", on)); }

void GPU_NULL::set_stencil_func(GPU_COMPARE func, int ref) {
  // Only LESS is named; every other comparison is recorded as "always".
  calls.push_back(std::string("stencil_func ") + (func == GPU_COMPARE::LESS ? "less " : "always ") +
                  std::to_string(ref));
}

void GPU_NULL::set_stencil_fail(GPU_STENCIL_OP op) {
  calls.push_back(std::string("stencil_fail ") + (op == GPU_STENCIL_OP::KEEP ? "keep" : "replace"));
}

void GPU_NULL::set_stencil_pass(GPU_STENCIL_OP op) {
  calls.push_back(std::string("stencil_pass ") + (op == GPU_STENCIL_OP::KEEP ? "keep" : "replace"));
}

void GPU_NULL::set_material(const KS_MATERIAL&) { calls.push_back("material"); }

void GPU_NULL::set_light(int index, const KS_LIGHT&) {
  calls.push_back("light " + std::to_string(index));
}

void GPU_NULL::enable_light(int index, bool on) {
  // E.g. light 2 turned on gives "enable_light 2 1".
  calls.push_back(flag(("enable_light " + std::to_string(index)).c_str(), on));
}

bool GPU_NULL::load_vertex_shader(const std::string& source) {
  calls.push_back("vertex_shader");
  // Any non-empty source counts as loaded.
  return !source.empty();
}

// No pixels exist to read, so this always reports failure and leaves `out` untouched.
bool GPU_NULL::read_pixels(int, int, int, int, uint32_t*) { return false; }

void GPU_NULL::count_shaded(bool on) { calls.push_back(flag("count_shaded", on)); }

}  // namespace KOR
