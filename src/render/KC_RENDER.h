#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KS_COLOR.h"
#include "foundation/KS_IVECTOR2.h"
#include "foundation/KS_MATRIX4.h"
#include "foundation/KS_RENDER_STATE.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"
#include "foundation/KS_VERTEX.h"
#include "render/gpu.h"
#include "render/unfilled_array.h"

namespace KOR {

struct KC_TEXTURE;
struct KS_TRANSFORM3;
struct KS_HOST_WINDOW;
struct GPU_PICTURE;
class KC_CAMERA;
class GPU_KEPT_FRAME;

// A texture to draw into, kept by the renderer under its id.
struct KS_RENDER_TARGET {
  uint16_t target_id = 0;
  int width = 0;
  int height = 0;
  GPU_TEXTURE* target_texture = nullptr;
  KS_MATRIX4 target_view;
  KS_MATRIX4 target_projection;
  GPU_TARGET* target_surface = nullptr;
  // Made with depth and stencil planes (see GPU::create_target).
  bool depth_stencil = true;
  // Laid on the screen so many times; the texels drawn since the last lay,
  // or any.
  uint64_t lays = 0;
  bool drawn_anywhere = true;
  std::vector<GPU_RECT> drawn;
};

// What a pass into the target starts by clearing: the planes it has.
// A piece of a clip: its pixels (top row 0) and the screen units they lie
// in, a unit wider all round, for whoever draws only what meets it.
struct KS_CLIP_PIECE {
  GPU_RECT pixels;
  KS_SCREEN_RECT area;
};

inline unsigned target_clear(const KS_RENDER_TARGET& target) {
  return target.depth_stencil ? kFrameClear : GPU_CLEAR_TARGET;
}

// The stencil reference of the current mask level.
extern uint8_t mask_ref;

// Draws everything. Geometry of a frame is batched: positions are moved by
// the current world matrix on the processor, so consecutive meshes with the
// same render-state word (bits 0-17) and texture become one draw.
class KC_RENDER {
 public:
  static KC_RENDER* instance;

  // Without a device, init draws through OpenGL on its window.
  explicit KC_RENDER(std::unique_ptr<GPU> device = nullptr);
  ~KC_RENDER();
  KC_RENDER(const KC_RENDER&) = delete;
  KC_RENDER& operator=(const KC_RENDER&) = delete;

  int init(KS_HOST_WINDOW* window, float near_plane, float far_plane);
  void set_video_mode(int width, int height, bool full_screen, bool stretch);
  void reset_device();

  int begin_frame();
  int end_frame();
  // After a frame is shown, in the time left before the next: what a later
  // frame may need, made ahead (GPU_KEPT_FRAME::prepare_ahead).
  void prepare_ahead();
  // The loop rests on a screen that stands: what a later frame may need and
  // takes long to make, made now that no frame waits
  // (GPU_KEPT_FRAME::prepare_at_rest).
  void prepare_at_rest();
  // Moving layers come soon: what their first move needs is made ahead
  // too (GPU_KEPT_FRAME::expect_moves).
  void expect_moves();
  void submit(const KS_VERTEX* vertices, KC_TEXTURE* texture, const KS_RENDER_STATE* state,
              int vertex_count, const uint16_t* indices, int index_count);
  void flush();
  int apply_state(KS_RENDER_STATE state);
  void set_world_transform(const KS_TRANSFORM3& t);
  void draw_line(int x1, int y1, int x2, int y2, KS_COLOR color);
  void draw_square(int x, int y, KS_COLOR color, float side);
  void draw_line_3d(float x1, float y1, float z1, float x2, float y2, float z2, KS_COLOR color);
  void draw_immediate(const KS_VERTEX* vertices, KC_TEXTURE* texture, const KS_RENDER_STATE* state,
                      int vertex_count, const uint16_t* indices, int index_count);

  // Point sprites from a particle list: each node's position, size and
  // colour, following `next`; streamed in chunks of 512.
  template <class PARTICLE>
  void draw_point_sprites(const PARTICLE* first, KC_TEXTURE* texture, KS_RENDER_STATE state) {
    if (!begin_points(first != nullptr, texture, state)) return;
    for (const PARTICLE* p = first; p != nullptr; p = p->next) {
      add_point(p->position.x, p->position.y, p->position.z, p->size, p->color.argb());
    }
    end_points();
  }

  // Textures.
  KC_TEXTURE* create_texture(int width, int height);
  // A picture prefetched for the path (picture_prefetch.h) is taken from
  // there.
  KC_TEXTURE* load_texture_file(const std::string& path);
  KC_TEXTURE* load_texture_memory(const void* bytes, size_t count);
  // A kept texture of the picture; the default texture when none is made.
  KC_TEXTURE* texture_from_picture(const GPU_PICTURE& picture);
  void release_texture(KC_TEXTURE* texture);
  bool upload_pixels(KC_TEXTURE* texture, const void* pixels);
  void* lock_texture(KC_TEXTURE* texture);
  // Its width × height × 4 bytes in its device order (GPU::read).
  bool read_pixels(const KC_TEXTURE* texture, void* pixels);
  bool unlock_texture(KC_TEXTURE* texture);

  // Camera.
  KC_CAMERA* create_camera(int width, int height);
  void set_camera(KC_CAMERA* camera);

  // Render targets, masks, lights, clears and the rest.
  KS_RENDER_TARGET* create_render_target(int width, int height, bool depth_stencil = true);
  int begin_target(KS_RENDER_TARGET* target);
  int end_target();
  void release_render_target(KS_RENDER_TARGET* target);
  // A still picture composed once and laid down again each frame: a target
  // the back buffer's size, drawn into within an open frame through the
  // screen's own view, so it holds what the same drawing would leave on the
  // back buffer, and laid back over the whole back buffer texel for pixel.
  // A target fits while it has the back buffer's size and a device surface.
  // It has no depth or stencil, and its pass is scissored to its area: no
  // clip or mask within the pass.
  KS_RENDER_TARGET* create_screen_target();
  bool fits_screen(const KS_RENDER_TARGET* target);
  // A pass may compose only an area of the target (pixels, top row 0), the
  // rest left as it is, with what is drawn moved by `shift` whole pixels.
  int begin_screen_target(KS_RENDER_TARGET* target, const GPU_RECT* area = nullptr,
                          KS_IVECTOR2 shift = {});
  int end_screen_target();
  // Laid with the picture wrapped around: screen pixel (x, y) shows target
  // pixel ((x + wrap.x) mod width, (y + wrap.y) mod height).
  void draw_screen_target(KS_RENDER_TARGET* target, KS_IVECTOR2 wrap = {});
  // The draws until end_moving_layers belong to layers that move as one,
  // standing at `origin` whole device pixels (`units` in screen units): a
  // device keeping the last frame then moves it as far and shades only
  // what the move does not give.
  void begin_moving_layers(KS_IVECTOR2 origin, KS_VECTOR2 units);
  void end_moving_layers();
  // Device pixels one screen unit spans along x and y where sprites are
  // drawn: a picture moved by whole pixels of these lands texel for texel.
  KS_VECTOR2 screen_pixel_scale();
  // The screen's pixels inside the rectangles (those whose centres lie in
  // one), in pieces that do not overlap: drawing each piece's share once
  // within its clip draws every pixel once, as a clip of them all would.
  std::vector<KS_CLIP_PIECE> clip_pieces(const std::vector<KS_SCREEN_RECT>& rects);
  // Until end_clip, drawing lands only on the piece's pixels: the window
  // needs no stencil for it.
  void begin_clip(const KS_CLIP_PIECE& piece);
  void end_clip();
  void begin_mask();
  void next_mask_level();
  void end_mask();
  void set_material(const KS_MATERIAL& material);
  int set_light(int index, const KS_LIGHT& light);
  void enable_light(int index, bool on);
  void set_lighting(bool on);
  int clear(unsigned flags, bool with_stencil, bool with_depth);
  int clear_stencil();
  int clear_depth();
  void list_display_modes(std::vector<KS_IVECTOR2>& out);
  void set_world_matrix(const KS_MATRIX4& m);
  void accumulate_world_transform(const KS_TRANSFORM3& t);
  GPU* get_device() { return device.get(); }
  // Between frames: the device makes ready the next few of what the first
  // screens and a level's first seconds draw with
  // (GPU::prepare_draw_states); true once all are.
  bool prepare_draw_states(double budget_ms);
  // Every frame shaded whole instead of only what changed since the last.
  void set_full_redraw(bool on);
  // The last frame drew what the one before drew, and the window was left
  // as it was; false where frames are not kept.
  bool frame_unchanged() const;
  // Whether renderers made from here on keep the last frame and reshade
  // only what changed: a still screen then costs next to nothing to show.
  static inline bool keep_frames = true;
  // Where renderers made from here on keep their linked shader programs
  // from run to run, so a start skips the driver's compiler; empty: nowhere.
  static inline std::string program_folder;
  int release_all();
  int load_shader();

  int submit_count = 0;
  int draw_call_count = 0;
  int state_change_count = 0;
  KS_COLOR clear_color{0xFF444444};
  KS_RENDER_STATE current_state;
  KC_TEXTURE* current_texture = nullptr;
  int vertex_capacity = 8192;
  int point_capacity = 4096;
  KC_TEXTURE* default_texture = nullptr;
  // 1 no scene, 0 frame open, 2 render-target pass open, 3 a screen
  // target's pass within the open frame
  int frame_state = 1;
  // Device resets so far: each one empties every render target.
  int device_resets = 0;
  KS_HOST_WINDOW* window_handle = nullptr;
  // Owned, by device handle; a texture handed out stays the renderer's until released.
  std::map<GPU_TEXTURE*, std::unique_ptr<KC_TEXTURE>> textures;
  uint16_t next_target_id = 0;
  // Owned; a target handed out stays the renderer's until released.
  std::map<uint16_t, std::unique_ptr<KS_RENDER_TARGET>> render_targets;
  float near_plane = 0.0f;
  float far_plane = 0.0f;
  KS_MATRIX4 world_base;
  KS_MATRIX4 world;
  KS_MATRIX4 screen_world;
  KS_MATRIX4 screen_view;
  KS_MATRIX4 screen_projection;
  int batch_vertex_count = 0;
  int batch_index_count = 0;
  KC_CAMERA* camera = nullptr;
  GPU_TARGET* back_buffer = nullptr;
  std::unique_ptr<GPU> device;
  // The device that keeps the last frame: the one init made, or the one
  // the renderer was given.
  GPU_KEPT_FRAME* kept_frame = nullptr;
  bool device_ready = false;
  // The back buffer asked for: its size and whether it is windowed.
  KS_IVECTOR2 present_size;
  bool present_windowed = true;
  bool stretch = false;
  bool full_screen = false;
  KS_IVECTOR2 requested_size;
  KS_IVECTOR2 picture_size;
  KS_MATRIX4 stretch_matrix;

 private:
  int index_capacity() const { return 3 * (vertex_capacity - 2); }
  void update_stretch_matrix();
  void setup_screen_view();
  void use_screen_mode();
  void use_world_mode();
  void bind_for(KC_TEXTURE* texture);
  static void note_drawn(KS_RENDER_TARGET& target, const GPU_RECT* area);
  bool begin_points(bool any, KC_TEXTURE* texture, KS_RENDER_STATE state);
  void add_point(float x, float y, float z, float size, uint32_t color);
  void end_points();
  void release_targets_on_device();
  void create_targets_on_device();
  // Keeps a record of the new device texture and hands it out.
  KC_TEXTURE* keep_texture(GPU_TEXTURE* handle, int width, int height);
  // Gives the texture back to the device and forgets its record.
  void delete_texture_record(KC_TEXTURE* texture);
  // The device pixel at screen units (x, y), the logical screen's centre
  // on the back buffer's.
  KS_VECTOR2 device_pixel(float x, float y);
  // The screen's projection while a screen target's pass moves it.
  KS_MATRIX4 unshifted_projection_;

  // Written before the device reads them, a batch at a time.
  UNFILLED_ARRAY<KS_VERTEX> batch_vertices_;
  UNFILLED_ARRAY<uint16_t> batch_indices_;
  std::vector<GPU_POINT> points_;
};

}  // namespace KOR
