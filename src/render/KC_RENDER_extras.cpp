/*
 * Keeps render targets as records in the id-keyed map, with device surfaces that
 * release_targets_on_device and create_targets_on_device drop and remake, presumably around a
 * device reset, at each record's stored size and planes. begin_target and end_target bracket a
 * pass into one target, moving frame_state from 1 to 2 and back, and restoring the screen's
 * matrices and back buffer on the way out. The mask calls step the shared mask_ref through stencil
 * levels, and every mask, clear and target switch flushes the batch first. The rest are small
 * forwards to the device that do nothing, or return -1, while device_ready is false.
 */
#include <cmath>

#include "foundation/KS_TRANSFORM3.h"
#include "platform/file_access.h"
#include "render/KC_CAMERA.h"
#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"
#include "render/render_matrices.h"

namespace KOR {

// Set to 255 by begin_mask; each next_mask_level lowers it by two.
uint8_t mask_ref = 0;

namespace {

constexpr float kPiF = 3.1415927f;

}  // namespace

// Records stay in the map; nulling the surface makes begin_target refuse a target until its
// surface is remade.
void KC_RENDER::release_targets_on_device() {
  for (auto& [id, target] : render_targets) {
    device->release_target(target->target_surface);
    device->release_texture(target->target_texture);
    target->target_surface = nullptr;
    target->target_texture = nullptr;
  }
}

void KC_RENDER::create_targets_on_device() {
  for (auto& [id, target] : render_targets) {
    target->target_texture =
        device->create_texture(target->width, target->height, GPU_PIXELS::BGRA);
    // A failed texture leaves the surface null, so the target exists but begin_target returns -1
    // for it.
    if (target->target_texture != nullptr) {
      target->target_surface = device->create_target(target->target_texture, target->depth_stencil);
    }
  }
}

KS_RENDER_TARGET* KC_RENDER::create_render_target(int width, int height, bool depth_stencil) {
  // Even when the device texture fails, the record is kept and returned.
  if (!device_ready || width <= 0 || height <= 0) return nullptr;
  KS_RENDER_TARGET* target =
      render_targets.emplace(next_target_id, std::make_unique<KS_RENDER_TARGET>())
          .first->second.get();
  target->target_id = next_target_id++;
  target->width = width;
  target->height = height;
  target->depth_stencil = depth_stencil;
  target->target_texture = device->create_texture(width, height, GPU_PIXELS::BGRA);
  if (target->target_texture != nullptr) {
    target->target_surface = device->create_target(target->target_texture, depth_stencil);
  }
  // With a 45° vertical field of view, a camera at distance (h/2)/tan(22.5°) sees exactly h units
  // of the plane z = 0; for h = 600 that distance is about 724.3. Centring at (w/2, -h/2) maps
  // pixel (0, 0) to the top-left, with rows running down negative y.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  target->target_projection = matrix_perspective_fov_lh(kPiF / 4.0f, w / h, near_plane, far_plane);
  target->target_view =
      matrix_look_at_lh(KS_VECTOR3(w / 2.0f, -h / 2.0f, -(h / 2.0f) / std::tan(kPiF / 8.0f)),
                        KS_VECTOR3(w / 2.0f, -h / 2.0f, 0.0f), KS_VECTOR3(0.0f, 1.0f, 0.0f));
  return target;
}

int KC_RENDER::begin_target(KS_RENDER_TARGET* target) {
  if (frame_state != 1 || target == nullptr || target->target_surface == nullptr) return -1;
  // A whole-target pass marks every texel as drawn since the last lay.
  note_drawn(*target, nullptr);
  device->set_target(target->target_surface);
  device->set_matrix(GPU_MATRIX::PROJECTION, target->target_projection.data());
  device->set_matrix(GPU_MATRIX::VIEW, target->target_view.data());
  world.set_identity();
  // A failed begin_scene returns 0 without setting frame_state, so end_target will then refuse.
  if (!device->begin_scene()) return 0;
  if (!device->clear(target_clear(*target), 0, 1.0f, 0)) return -1;
  frame_state = 2;
  return 1;
}

int KC_RENDER::end_target() {
  if (frame_state != 2) return -1;
  // Flushing first sends geometry batched in the pass into the target before the surface switches
  // back.
  flush();
  device->set_target(back_buffer);
  device->set_matrix(GPU_MATRIX::PROJECTION, screen_projection.data());
  device->set_matrix(GPU_MATRIX::VIEW,
                     camera != nullptr ? camera->view_matrix.data() : screen_view.data());
  device->end_scene();
  frame_state = 1;
  return 0;
}

void KC_RENDER::release_render_target(KS_RENDER_TARGET* target) {
  if (target == nullptr) return;
  if (device != nullptr) {
    device->release_target(target->target_surface);
    device->release_texture(target->target_texture);
  }
  // Erasing destroys the record, so the caller's pointer is dangling from here on.
  render_targets.erase(target->target_id);
}

// Each mask call first draws what is batched, so that geometry submitted
// before it is not drawn under the new stencil state.
void KC_RENDER::begin_mask() {
  if (!device_ready) return;
  flush();
  device->clear(GPU_CLEAR_STENCIL, 0xFFFFFFFFu, 1.0f, 0);
  device->set_stencil(true);
  mask_ref = 255;
  device->set_stencil_func(GPU_COMPARE::ALWAYS, 255);
  device->set_stencil_pass(GPU_STENCIL_OP::REPLACE);
}

void KC_RENDER::next_mask_level() {
  if (!device_ready) return;
  flush();
  // From 255 this tests LESS against 254 and leaves mask_ref at 253 for the level after.
  --mask_ref;
  device->set_stencil_func(GPU_COMPARE::LESS, mask_ref);
  --mask_ref;
  device->set_stencil_fail(GPU_STENCIL_OP::REPLACE);
}

void KC_RENDER::end_mask() {
  if (!device_ready) return;
  flush();
  device->set_stencil(false);
}

void KC_RENDER::set_material(const KS_MATERIAL& material) {
  if (device_ready) device->set_material(material);
}

int KC_RENDER::set_light(int index, const KS_LIGHT& light) {
  if (device_ready) device->set_light(index, light);
  return 1;
}

void KC_RENDER::enable_light(int index, bool on) {
  if (device_ready) device->enable_light(index, on);
}

void KC_RENDER::set_lighting(bool on) {
  if (device_ready) device->set_lighting(on);
}

int KC_RENDER::clear(unsigned flags, bool with_stencil, bool with_depth) {
  if (!device_ready) return -1;
  flush();
  if (with_stencil) flags |= GPU_CLEAR_STENCIL;
  if (with_depth) flags |= GPU_CLEAR_DEPTH;
  return device->clear(flags, clear_color.argb(), 1.0f, 0) ? 1 : -1;
}

int KC_RENDER::clear_stencil() {
  if (!device_ready) return -1;
  flush();
  return device->clear(GPU_CLEAR_STENCIL, clear_color.argb(), 1.0f, 0) ? 1 : -1;
}

int KC_RENDER::clear_depth() {
  if (!device_ready) return -1;
  flush();
  return device->clear(GPU_CLEAR_DEPTH, 0, 10.0f, 0) ? 1 : -1;
}

void KC_RENDER::list_display_modes(std::vector<KS_IVECTOR2>& out) {
  out.clear();
  if (device == nullptr) return;
  for (const GPU_DISPLAY_MODE& mode : device->display_modes()) {
    const bool true_colour = mode.bits_per_pixel == 24 || mode.bits_per_pixel == 32;
    // Keeps only 24- or 32-bit modes at 60 Hz that are at least as wide as they are tall.
    if (true_colour && mode.width >= mode.height && mode.refresh_rate == 60) {
      out.emplace_back(mode.width, mode.height);
    }
  }
}

void KC_RENDER::set_world_matrix(const KS_MATRIX4& m) {
  if (device_ready) device->set_matrix(GPU_MATRIX::WORLD, m.data());
}

void KC_RENDER::accumulate_world_transform(const KS_TRANSFORM3& t) {
  // Each step is folded onto world_base, so successive calls nest: pivot offset, then yaw from
  // rotation.y, pitch from rotation.x and roll from rotation.z, then the position with y negated,
  // then scale.
  KS_MATRIX4 m = matrix_then(world_base, matrix_translation(-t.pivot.x, t.pivot.y, t.pivot.z));
  m = matrix_then(m, matrix_yaw_pitch_roll(t.rotation.y, t.rotation.x, t.rotation.z));
  m = matrix_then(m, matrix_translation(t.position.x, -t.position.y, t.position.z));
  world_base = matrix_then(m, matrix_scaling(t.scale.x, t.scale.y, t.scale.z));
  if (device_ready) device->set_matrix(GPU_MATRIX::WORLD, world_base.data());
}

int KC_RENDER::release_all() {
  if (default_texture != nullptr) {
    delete_texture_record(default_texture);
    default_texture = nullptr;
  }
  // Only the default texture is freed here; other texture records and target records stay in their
  // maps.
  batch_vertex_count = batch_index_count = 0;
  back_buffer = nullptr;
  device_ready = false;
  return 1;
}

// The shader file is a GLSL 3.30 vertex shader: inputs at locations 0-3 as
// the vertex lays them out (position, normal, colour, uv), uniforms
// u_world, u_view, u_projection and transparent_val, outputs v_color, v_uv.
int KC_RENDER::load_shader() {
  if (!device_ready) return -1;
  std::string source;
  if (!file_read_all("shader.txt", &source)) return -1;
  return device->load_vertex_shader(source) ? 1 : -1;
}

KC_CAMERA* KC_RENDER::create_camera(int width, int height) {
  // A zero side takes the device's drawable size, and stays zero when there is no device.
  if (width == 0 || height == 0) {
    int w = 0, h = 0;
    if (device != nullptr) device->drawable_size(&w, &h);
    if (width == 0) width = w;
    if (height == 0) height = h;
  }
  // The camera is not stored here: the caller owns it and passes it to set_camera.
  return new KC_CAMERA(device.get(), static_cast<float>(width), static_cast<float>(height));
}

void KC_RENDER::set_camera(KC_CAMERA* c) {
  camera = c;
  // The camera is kept even while the device is not ready; end_target uses its view when restoring
  // the screen.
  if (device_ready && c != nullptr) device->set_matrix(GPU_MATRIX::VIEW, c->view_matrix.data());
}

bool KC_RENDER::prepare_draw_states(double budget_ms) {
  // With no ready device there is nothing to prepare, so this reports done.
  return !device_ready || device == nullptr || device->prepare_draw_states(budget_ms);
}

}  // namespace KOR
