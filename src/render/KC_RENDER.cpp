/*
 * Drives a GPU device as the single renderer. Submitted vertices are moved into world space on the
 * CPU and gathered into one batch per render state and texture; the batch is drawn when either
 * changes, when it fills, or when a frame ends. Two matrix sets alternate: fixed screen matrices,
 * where logical pixels map onto the picture, and world mode with the camera's view. init comes
 * first, creating the device when none was given and setting the video mode; frames then run from
 * begin_frame to end_frame. Points bypass the batch in chunks of their own.
 */
#include "render/KC_RENDER.h"

#include <cmath>
#include <utility>

#include "foundation/KS_TRANSFORM3.h"
#include "foundation/screen_layout.h"
#include "render/KC_CAMERA.h"
#include "render/KC_TEXTURE.h"
#include "render/gpu_kept_frame.h"
#include "render/render_matrices.h"

namespace KOR {

KC_RENDER* KC_RENDER::instance = nullptr;

namespace {

constexpr float kPiF = 3.1415927f;
constexpr int kPointChunk = 512;

}  // namespace

KC_RENDER::KC_RENDER(std::unique_ptr<GPU> gpu)
    : device(std::move(gpu)), kept_frame(dynamic_cast<GPU_KEPT_FRAME*>(device.get())) {
  // The newest renderer becomes the one reached through instance, as device_pixel_scale does.
  instance = this;
}

KC_RENDER::~KC_RENDER() {
  for (auto& [id, target] : render_targets) {
    if (device != nullptr) {
      device->release_target(target->target_surface);
      device->release_texture(target->target_texture);
    }
  }
  render_targets.clear();
  for (auto& [handle, texture] : textures) {
    if (device != nullptr) device->release_texture(handle);
  }
  textures.clear();
  if (instance == this) instance = nullptr;
}

int KC_RENDER::init(KS_HOST_WINDOW* window, float near, float far) {
  window_handle = window;
  near_plane = near;
  far_plane = far;
  if (device == nullptr) {
    if (window == nullptr) return -1;
    device.reset(gpu_create_for_window(window, program_folder));
    if (keep_frames) {
      // The created device is handed to the kept-frame wrapper, which device then owns in its
      // place.
      kept_frame = new GPU_KEPT_FRAME(device.release());
      device.reset(kept_frame);
    }
  }
  present_windowed = true;
  present_size = KS_IVECTOR2(0, 0);
  set_video_mode(kNarrowScreenWidth, kScreenHeight, false, false);
  default_texture = create_texture(16, 16);
  if (default_texture == nullptr) return -1;
  use_screen_mode();
  return 1;
}

void KC_RENDER::set_video_mode(int width, int height, bool full, bool stretched) {
  if (device == nullptr) return;
  // The back buffer is the window's client area, whatever was asked of it.
  KS_IVECTOR2 drawable;
  device->drawable_size(&drawable.x, &drawable.y);
  // When nothing has changed, including the drawable size, the device is not reset; device_ready
  // being false forces the first reset.
  if (device_ready && width == requested_size.x && height == requested_size.y &&
      present_windowed == !full && stretched == stretch && drawable.x == picture_size.x &&
      drawable.y == picture_size.y) {
    return;
  }
  full_screen = full;
  stretch = stretched;
  present_windowed = !full;
  requested_size = KS_IVECTOR2(width, height);
  // The picture is as large as the drawable; the request only sets the logical size.
  picture_size = drawable;
  present_size = drawable;
  reset_device();
}

void KC_RENDER::reset_device() {
  if (device == nullptr) return;
  // Pending batch contents are dropped, not drawn, and targets are released before the device goes
  // through its reset.
  batch_vertex_count = batch_index_count = 0;
  back_buffer = nullptr;
  release_targets_on_device();
  ++device_resets;
  if (device_ready) {
    // On failure the rest is skipped, leaving the batch empty.
    if (!device->reset()) return;
  } else {
    if (!device->create_device()) return;
    device_ready = true;
  }
  batch_vertices_.resize(vertex_capacity);
  batch_indices_.resize(index_capacity());
  points_.reserve(kPointChunk);
  create_targets_on_device();
  // The state starts as alpha blend in screen mode, matching the device settings made below, so
  // apply_state's comparisons begin from what the device actually has.
  current_state.clear();
  current_state.set_flag(KS_RENDER_STATE::kAlphaBlend, true);
  current_state.set_flag(KS_RENDER_STATE::kScreenMode, true);
  device->set_depth_test(false);
  device->set_lighting(false);
  device->set_blend(true);
  device->set_additive(false);
  back_buffer = device->back_buffer();
  update_stretch_matrix();
  setup_screen_view();
}

void KC_RENDER::update_stretch_matrix() {
  stretch_matrix.set_identity();
  if (picture_size.x <= 0 || picture_size.y <= 0 ||
      (picture_size.x == requested_size.x && picture_size.y == requested_size.y)) {
    return;
  }
  const float fx = static_cast<float>(picture_size.x) / static_cast<float>(requested_size.x);
  const float fy = static_cast<float>(picture_size.y) / static_cast<float>(requested_size.y);
  // Letterboxing: a 1920×1080 picture for a 1024×768 request gives fx = 1.875 and fy ≈ 1.406, so x
  // is scaled by 0.75 and the picture keeps the request's shape. Equal factors leave the identity.
  if (fx > fy) {
    stretch_matrix = matrix_scaling(fy / fx, 1.0f, 1.0f);
  } else if (fx < fy) {
    stretch_matrix = matrix_scaling(1.0f, fx / fy, 1.0f);
  }
}

// The logical area 0..w by 0..h fills the picture exactly, each logical
// pixel on one of the picture's at its own size: a view one unit wider and
// higher would squeeze the picture by a pixel and leave its last column and
// row to whatever lies past the logical edge.
void KC_RENDER::setup_screen_view() {
  const float w = static_cast<float>(requested_size.x);
  const float h = static_cast<float>(requested_size.y);
  screen_world = matrix_yaw_pitch_roll(kPiF, 0.0f, kPiF);
  world_base = screen_world;
  // At h = 720, d = 360 / tan(22.5°) ≈ 869, where the 45° field of the projection spans exactly
  // the logical height.
  const float d = (h / 2.0f) / std::tan(kPiF / 8.0f);
  screen_view =
      matrix_look_at_lh(KS_VECTOR3(w / 2.0f, -h / 2.0f, -d), KS_VECTOR3(w / 2.0f, -h / 2.0f, 0.0f),
                        KS_VECTOR3(0.0f, 1.0f, 0.0f));
  // A far plane of 0 becomes five times that distance.
  if (far_plane == 0.0f) far_plane = 5.0f * d;
  screen_projection =
      matrix_then(matrix_perspective_fov_lh(kPiF / 4.0f, w / h, 0.1f, far_plane), stretch_matrix);
  device->set_matrix(GPU_MATRIX::WORLD, screen_world.data());
  device->set_matrix(GPU_MATRIX::VIEW, screen_view.data());
  device->set_matrix(GPU_MATRIX::PROJECTION, screen_projection.data());
  world.set_identity();
}

int KC_RENDER::begin_frame() {
  // begin_frame needs frame_state 1, which end_frame restores, so a second begin without an end
  // gets -1.
  if (frame_state != 1 || !device_ready) return -1;
  switch (device->status()) {
    case GPU_STATUS::LOST:
      return -1;
    case GPU_STATUS::NOT_RESET:
      reset_device();
      // After a reset no frame is begun and frame_state stays 1, so the next call can begin one.
      return -110;
    case GPU_STATUS::OK:
      break;
  }
  // 0 when the scene cannot begin; the state stays between frames.
  if (!device->begin_scene()) return 0;
  if (!device->clear(kFrameClear, clear_color.argb(), 1.0f, 0)) return -1;
  frame_state = 0;
  submit_count = draw_call_count = state_change_count = 0;
  return 1;
}

int KC_RENDER::end_frame() {
  if (frame_state != 0) return -1;
  // The last batch must reach the device before the scene ends.
  if (batch_vertex_count > 0) flush();
  device->end_scene();
  device->present();
  frame_state = 1;
  return 0;
}

void KC_RENDER::prepare_ahead() {
  if (kept_frame != nullptr) kept_frame->prepare_ahead();
}

void KC_RENDER::prepare_at_rest() {
  if (kept_frame != nullptr) kept_frame->prepare_at_rest();
}

void KC_RENDER::expect_moves() {
  if (kept_frame != nullptr) kept_frame->expect_moves();
}

void KC_RENDER::set_full_redraw(bool on) {
  if (kept_frame != nullptr) kept_frame->full_redraw = on;
}

bool KC_RENDER::frame_unchanged() const {
  return kept_frame != nullptr && kept_frame->last_unchanged;
}

void KC_RENDER::bind_for(KC_TEXTURE* texture) {
  // Without the textured flag the texture is unbound even when one is given, and current_texture
  // becomes null.
  if (current_state.flag(KS_RENDER_STATE::kTextured) && texture != nullptr) {
    device->set_texture(texture->texture);
    current_texture = texture;
  } else {
    device->set_texture(nullptr);
    current_texture = nullptr;
  }
}

void KC_RENDER::submit(const KS_VERTEX* vertices, KC_TEXTURE* texture, const KS_RENDER_STATE* state,
                       int n, const uint16_t* indices, int k) {
  // A null state is ignored without counting; any other call counts as a submission, even when it
  // is dropped below.
  if (state == nullptr) return;
  ++submit_count;
  if (!device_ready || vertices == nullptr || n <= 0) return;
  if (indices == nullptr) k = 0;
  // One submission must fit the batch, and its indices its own vertices.
  if (n > vertex_capacity || k < 0 || k > index_capacity()) return;
  // One index naming vertex n or beyond drops the whole submission.
  for (int j = 0; j < k; ++j) {
    if (indices[j] >= n) return;
  }
  // A change of state or texture, or a batch that would overflow, draws what is gathered first;
  // bind_for then reads the new state's textured flag.
  if (*state != current_state || texture != current_texture ||
      batch_vertex_count + n > vertex_capacity || batch_index_count + k > index_capacity()) {
    flush();
    apply_state(*state);
    bind_for(texture);
  }
  KS_VERTEX* out = batch_vertices_.data() + batch_vertex_count;
  for (int i = 0; i < n; ++i) {
    out[i] = vertices[i];
    // Vertices are moved by world here, so the device's own world matrix stays as it was.
    out[i].transform(world);
  }
  uint16_t* index_out = batch_indices_.data() + batch_index_count;
  for (int j = 0; j < k; ++j) {
    // Indices are offset into the batch: after one 4-vertex quad, the next quad's index 2 becomes
    // 6.
    index_out[j] = static_cast<uint16_t>(indices[j] + batch_vertex_count);
  }
  batch_index_count += k;
  batch_vertex_count += n;
}

void KC_RENDER::flush() {
  if (batch_vertex_count == 0) return;
  ++draw_call_count;
  // Unindexed batches count their vertices instead; 6 indices make 2 triangles or 3 lines.
  const int m = batch_index_count != 0 ? batch_index_count : batch_vertex_count;
  GPU_PRIMITIVE type = GPU_PRIMITIVE::TRIANGLES;
  int primitives = 0;
  switch (current_state.primitive()) {
    case KS_RENDER_STATE::kPoints:
    case KS_RENDER_STATE::kPointSprites:
      type = GPU_PRIMITIVE::POINTS;
      primitives = m;
      break;
    case KS_RENDER_STATE::kLines:
      type = GPU_PRIMITIVE::LINES;
      primitives = m / 2;
      break;
    case KS_RENDER_STATE::kTriangles:
      primitives = m / 3;
      break;
    default:
      break;
  }
  device->draw(type, batch_vertices_.data(), batch_vertex_count,
               batch_index_count != 0 ? batch_indices_.data() : nullptr, batch_index_count,
               primitives);
  batch_vertex_count = batch_index_count = 0;
}

int KC_RENDER::apply_state(KS_RENDER_STATE n) {
  const KS_RENDER_STATE p = current_state;
  // An equal state changes nothing and returns 0; otherwise the method returns 1.
  if (n == p) return 0;
  ++state_change_count;
  using S = KS_RENDER_STATE;
  // Turning opaque on disables blending; otherwise blending follows the alpha flag whenever that
  // flag changes.
  if (n.flag(S::kOpaque) && !p.flag(S::kOpaque)) {
    device->set_blend(false);
  } else if (n.flag(S::kAlphaBlend) != p.flag(S::kAlphaBlend)) {
    device->set_blend(n.flag(S::kAlphaBlend));
  }
  if (n.flag(S::kAdditive) != p.flag(S::kAdditive)) device->set_additive(n.flag(S::kAdditive));
  if (n.flag(S::kDepthTest) != p.flag(S::kDepthTest)) {
    device->set_depth_test(n.flag(S::kDepthTest));
  }
  if (n.flag(S::kLighting) != p.flag(S::kLighting)) device->set_lighting(n.flag(S::kLighting));
  if (n.filter() != p.filter()) {
    if (n.filter() == S::kFilterLinear) {
      device->set_filter(GPU_FILTER::LINEAR);
    } else if (n.filter() == S::kFilterAnisotropic) {
      // Anisotropic filtering falls back to linear on a device without it.
      device->set_filter(device->anisotropic_supported() ? GPU_FILTER::ANISOTROPIC
                                                         : GPU_FILTER::LINEAR);
    } else if (n.filter() <= 1 && p.filter() >= 2) {
      device->set_filter(GPU_FILTER::POINT);
    }
  }
  if (n.primitive() != p.primitive()) {
    device->set_point_sprites(n.primitive() == S::kPointSprites);
  }
  if (n.flag(S::kScreenMode) != p.flag(S::kScreenMode)) {
    // The switch loads the other matrix set, flushing first.
    n.flag(S::kScreenMode) ? use_screen_mode() : use_world_mode();
  }
  const uint32_t address = n.addressing();
  // Addressing and antialiasing are set on every state change, whether they changed or not.
  device->set_address(address & S::kWrapU, address & S::kWrapV, address != S::kClamp);
  device->set_antialias(n.flag(S::kAntialias));
  // Only the low 24 bits are kept, so higher bits of n never count in later comparisons against
  // current_state.
  current_state.word = n.word & 0xFFFFFFu;
  return 1;
}

void KC_RENDER::use_screen_mode() {
  flush();
  device->set_matrix(GPU_MATRIX::WORLD, screen_world.data());
  device->set_matrix(GPU_MATRIX::VIEW, screen_view.data());
  device->set_matrix(GPU_MATRIX::PROJECTION, screen_projection.data());
}

void KC_RENDER::use_world_mode() {
  flush();
  device->set_matrix(GPU_MATRIX::WORLD, world_base.data());
  // With no camera, or with frame_state 2, the view matrix already on the device is kept.
  if (camera != nullptr && frame_state != 2) {
    device->set_matrix(GPU_MATRIX::VIEW, camera->view_matrix.data());
  }
}

// translation(-pivot.x, -pivot.y, +pivot.z) × yaw-pitch-roll × scaling ×
// translation(position), built in one pass: it runs once per mesh drawn.
void KC_RENDER::set_world_transform(const KS_TRANSFORM3& t) {
  const KS_MATRIX4 r = t.rotation.is_zero()
                           ? KS_MATRIX4()
                           : matrix_yaw_pitch_roll(t.rotation.y, t.rotation.x, t.rotation.z);
  const float scale[3] = {t.scale.x, t.scale.y, t.scale.z};
  const float position[3] = {t.position.x, t.position.y, t.position.z};
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) world.m[4 * row + c] = r.m[4 * row + c] * scale[c];
    // Example: no rotation, scale 2, pivot (1, 1, 0) and position (10, 0, 0) give the translation
    // (8, -2, 0).
    world.m[12 + c] =
        (-t.pivot.x * r.m[c] - t.pivot.y * r.m[4 + c] + t.pivot.z * r.m[8 + c]) * scale[c] +
        position[c];
  }
  world.m[3] = world.m[7] = world.m[11] = 0.0f;
  world.m[15] = 1.0f;
}

namespace {

KS_VERTEX plain_vertex(float x, float y, float z, KS_COLOR color) {
  KS_VERTEX v;
  v.set_position(x, y, z);
  v.color = color;
  return v;
}

KS_RENDER_STATE plain_state(uint32_t primitive, bool screen) {
  KS_RENDER_STATE s;
  s.set_primitive(primitive);
  s.set_flag(KS_RENDER_STATE::kScreenMode, screen);
  return s;
}

}  // namespace

void KC_RENDER::draw_line(int x1, int y1, int x2, int y2, KS_COLOR color) {
  // World is reset so the endpoints go in as given, at depth 1 in screen mode; they draw with the
  // batch, not at once.
  world.set_identity();
  const KS_VERTEX v[2] = {
      plain_vertex(static_cast<float>(x1), static_cast<float>(y1), 1.0f, color),
      plain_vertex(static_cast<float>(x2), static_cast<float>(y2), 1.0f, color)};
  static const uint16_t kIndices[2] = {0, 1};
  const KS_RENDER_STATE s = plain_state(KS_RENDER_STATE::kLines, true);
  submit(v, nullptr, &s, 2, kIndices, 2);
}

void KC_RENDER::draw_square(int x, int y, KS_COLOR color, float side) {
  world.set_identity();
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const KS_VERTEX v[4] = {
      plain_vertex(fx, fy, 1.0f, color), plain_vertex(fx + side, fy, 1.0f, color),
      plain_vertex(fx + side, fy + side, 1.0f, color), plain_vertex(fx, fy + side, 1.0f, color)};
  static const uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};
  const KS_RENDER_STATE s = plain_state(KS_RENDER_STATE::kTriangles, true);
  submit(v, nullptr, &s, 4, kIndices, 6);
}

void KC_RENDER::draw_line_3d(float x1, float y1, float z1, float x2, float y2, float z2,
                             KS_COLOR color) {
  world.set_identity();
  const KS_VERTEX v[2] = {plain_vertex(x1, y1, z1, color), plain_vertex(x2, y2, z2, color)};
  static const uint16_t kIndices[2] = {0, 1};
  const KS_RENDER_STATE s = plain_state(KS_RENDER_STATE::kLines, false);
  submit(v, nullptr, &s, 2, kIndices, 2);
}

void KC_RENDER::draw_immediate(const KS_VERTEX* vertices, KC_TEXTURE* texture,
                               const KS_RENDER_STATE* state, int n, const uint16_t* indices,
                               int k) {
  if (state == nullptr || !device_ready) return;
  // Flushed before and after, so this submission draws alone.
  flush();
  // Untransformed: the device's world matrix places them instead.
  const KS_MATRIX4 saved = world;
  world.set_identity();
  submit(vertices, texture, state, n, indices, k);
  world = saved;
  // Instead, the saved world combined with world_base goes to the device, only for this draw.
  device->set_matrix(GPU_MATRIX::WORLD, matrix_then(world, world_base).data());
  flush();
  // Back to world_base, which world mode otherwise keeps on the device.
  device->set_matrix(GPU_MATRIX::WORLD, world_base.data());
}

bool KC_RENDER::begin_points(bool any, KC_TEXTURE* texture, KS_RENDER_STATE state) {
  // Pending batches draw first, even when nothing follows.
  flush();
  if (!any || !device_ready) return false;
  apply_state(state);
  // The particles' texture becomes the current one, so that a following
  // submit with another texture binds its own again.
  bind_for(texture);
  points_.clear();
  return true;
}

void KC_RENDER::add_point(float x, float y, float z, float size, uint32_t color) {
  KS_VECTOR3 p(x, y, z);
  // Points are moved by world on the CPU, like batched vertices.
  world.transform_point(p);
  points_.push_back(GPU_POINT{p.x, p.y, p.z, size, color});
  // Every 512 points go to the device at once; end_points sends the rest.
  if (static_cast<int>(points_.size()) == kPointChunk) {
    device->draw_points(points_.data(), kPointChunk);
    points_.clear();
  }
}

void KC_RENDER::end_points() {
  if (!points_.empty()) device->draw_points(points_.data(), static_cast<int>(points_.size()));
  points_.clear();
}

}  // namespace KOR
