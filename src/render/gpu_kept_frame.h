#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "render/frame_diff.h"
#include "render/gpu.h"

namespace KOR {

// Its limits, for whoever adds to the device or to what draws:
// - It learns that a texture's texels changed only from `upload`, `unlock`
//   and a target set on the texture. A texture changed any other way must
//   tell it as they do (`content_changes` before, `new_content` after), or
//   a frame that draws it looks unchanged and keeps the old picture.
// - A new draw in the game needs nothing of it: every command that reaches
//   the device is recorded and compared. A new method of `GPU` that draws
//   or sets a state must be recorded here as the others are.
//
// A device that keeps the last frame and shades only what changed. A
// frame's commands for the back buffer are recorded, not drawn; at present
// they are compared with the last frame's, and the whole list is drawn
// again into the kept picture limited to the changed rectangles, which are
// then shown. The kept picture is the back buffer itself where the window
// can be shown parts of it without a swap; elsewhere a picture of its own,
// copied whole to the back buffer and swapped (where the window can be
// shown parts, what changed is copied and shown without a swap, the back
// buffer holding the rest as shown last). A frame that changed nothing
// leaves the window as it is, unless the window lost its picture. Where
// the frame's moving layers moved by whole pixels since the last frame, the
// kept picture is moved as far first and compared with the frame as moved;
// bands along its edges that the same opaque draws over the layers paint in
// both frames (the level's console along the bottom) stand, and what such a
// draw covers within the picture (the water dial over the board) is kept
// aside through the move and put back.
// The picture is the one a full redraw gives. Drawing into textures passes
// straight through.
//
// Its modes, one flag each:
//
// | flag                  | set while                         | what it does                    |
// |-----------------------|-----------------------------------|---------------------------------|
// | full_redraw           | its owner asks (tests comparing a | every frame is drawn again      |
// |                       | kept frame with a whole one)      | whole, none compared            |
// | recording_            | a scene begun on the back buffer  | clears and draws are recorded,  |
// |                       | is open, up to its present        | not drawn                       |
// | drawing_through_      | the frame so far had to be drawn: | later commands are drawn as     |
// |                       | pixels read, a texture it used    | they come (and still recorded); |
// |                       | changed, a vertex shader loaded   | the present draws nothing more  |
// | kept_in_back_buffer_  | the window can be shown parts of  | the back buffer is the kept     |
// |                       | the back buffer, and no layers    | picture: only what changed is   |
// |                       | moved for kMovesEnded frames      | shown, and a swap forgets it    |
// | moving_               | the renderer set a layer origin   | commands are recorded as of the |
// |                       | and has not ended it              | moving layers                   |
// | shown_from_kept_      | the last frame shown is the kept  | pixels are read from it; after  |
// |                       | picture                           | a frame not shown from it, the  |
// |                       |                                   | next is shown whole             |
// | applied_valid_        | the device's states are the ones  | a replayed command sends only   |
// |                       | last applied for a replay         | the states that differ          |
//
// A present then reshades the kept picture whole when it is new (not
// copied over from the back buffer or the picture of its own it replaces),
// resized or full_redraw holds, or when it could not be moved; moves it and
// reshades the rectangles FRAME_DIFF::moved_changes gives when the moving
// layers moved; the rectangles frame_changes gives otherwise, or, where they
// are most of the screen above commands that draw as the last frame's did
// (a window fading over a scene at rest), copies in a picture of those
// commands kept for it and draws the rest over it; and nothing more when
// the frame was drawn through. The loop resting after frames that changed
// nothing makes that picture ahead, as does a frame that changed nothing
// after a window began to cover the scene; a frame after which moves are
// expected, the picture of its own they move in. The picture of its own
// that ended moves leave serves the next ones. Without a kept picture the
// frame is drawn through onto the back buffer and swapped.
class GPU_KEPT_FRAME : public GPU {
 public:
  // `inner` is owned.
  explicit GPU_KEPT_FRAME(GPU* inner);
  ~GPU_KEPT_FRAME() override;

  // Every frame reshaded whole.
  bool full_redraw = false;
  // The rectangles the last present reshaded (all of it after a full redraw).
  std::vector<GPU_RECT> last_reshaded;
  // The last present left the window as it was: its frame drew what the
  // frame before drew.
  bool last_unchanged = false;

  // After a frame was shown: what the next frames need, made ahead (the
  // picture layers move in, once expect_moves asked for it).
  void prepare_ahead();
  // The loop comes to rest on a screen that stands: the picture a fade over
  // it would start from is made here. It shades the whole scene (a level's
  // board, tens of milliseconds on a software rasteriser), which made in
  // any frame that stood a moment held the next one back, over and over
  // while a level is played; at rest no frame waits for it.
  void prepare_at_rest();
  // Layers are about to move over a screen kept in the back buffer (a
  // level's opening scroll): the picture of its own they move in is made
  // by the next prepare_ahead, as its fresh memory costs a good part of
  // the first move's frame.
  void expect_moves() { own_wanted_ = true; }

  bool create_device() override { return inner_->create_device(); }
  GPU_STATUS status() override { return inner_->status(); }
  bool reset() override;
  void simulate_loss() override { inner_->simulate_loss(); }
  std::vector<GPU_DISPLAY_MODE> display_modes() override { return inner_->display_modes(); }
  void drawable_size(int* width, int* height) override { inner_->drawable_size(width, height); }

  bool begin_scene() override;
  void end_scene() override { inner_->end_scene(); }
  void present() override;
  bool clear(unsigned flags, uint32_t color, float depth, int stencil) override;

  void set_blend(bool on) override;
  void set_additive(bool on) override;
  void set_depth_test(bool on) override;
  void set_lighting(bool on) override;
  bool anisotropic_supported() const override { return inner_->anisotropic_supported(); }
  void set_filter(GPU_FILTER filter) override;
  void set_point_sprites(bool on) override;
  void set_address(bool wrap_u, bool wrap_v, bool wrap_w) override;
  void set_antialias(bool on) override;
  void set_matrix(GPU_MATRIX which, const float* m) override;
  void set_texture(GPU_TEXTURE* texture) override;

  void draw(GPU_PRIMITIVE type, const KS_VERTEX* vertices, int vertex_count,
            const uint16_t* indices, int index_count, int primitive_count) override;
  void draw_points(const GPU_POINT* points, int count) override;

  GPU_TEXTURE* create_texture(int width, int height, GPU_PIXELS order) override;
  GPU_TEXTURE* create_texture_from(int width, int height, GPU_PIXELS order,
                                   const void* pixels) override;
  bool upload(GPU_TEXTURE* texture, const void* pixels) override;
  void* lock(GPU_TEXTURE* texture) override { return inner_->lock(texture); }
  bool unlock(GPU_TEXTURE* texture) override;
  bool read(const GPU_TEXTURE* texture, void* pixels) override {
    return inner_->read(texture, pixels);
  }
  void release_texture(GPU_TEXTURE* texture) override;

  GPU_TARGET* create_target(GPU_TEXTURE* texture, bool depth_stencil) override;
  void release_target(GPU_TARGET* target) override;
  GPU_TARGET* back_buffer() override { return inner_->back_buffer(); }
  void set_target(GPU_TARGET* target) override;
  GPU_TARGET* create_frame_target(int width, int height) override {
    return inner_->create_frame_target(width, height);
  }
  void present_target(GPU_TARGET* frame) override { inner_->present_target(frame); }
  bool take_exposed() override { return inner_->take_exposed(); }
  bool presents_rects() override { return inner_->presents_rects(); }
  void present_rects(const std::vector<GPU_RECT>& rects) override { inner_->present_rects(rects); }
  void set_scissor(const GPU_RECT* rect) override;
  void set_layer_origin(const GPU_LAYER_ORIGIN* origin) override;
  void lay_picture(const GPU_LAID_PICTURE& laid) override;
  bool move_colour(GPU_TARGET* target, const GPU_RECT& area, int dx, int dy) override {
    return inner_->move_colour(target, area, dx, dy);
  }
  bool copy_colour(GPU_TARGET* from, GPU_TARGET* to) override {
    return inner_->copy_colour(from, to);
  }
  bool copy_colour_rects(GPU_TARGET* from, GPU_TARGET* to, const std::vector<GPU_RECT>& rects,
                         int dx, int dy) override {
    return inner_->copy_colour_rects(from, to, rects, dx, dy);
  }

  void set_stencil(bool on) override;
  void set_stencil_func(GPU_COMPARE func, int ref) override;
  void set_stencil_fail(GPU_STENCIL_OP op) override;
  void set_stencil_pass(GPU_STENCIL_OP op) override;

  void set_material(const KS_MATERIAL& material) override;
  void set_light(int index, const KS_LIGHT& light) override;
  void enable_light(int index, bool on) override;

  bool load_vertex_shader(const std::string& source) override;
  bool read_pixels(int x, int y, int width, int height, uint32_t* out) override;
  void count_shaded(bool on) override { inner_->count_shaded(on); }
  uint64_t shaded_samples() override { return inner_->shaded_samples(); }
  bool prepare_draw_states(double budget_ms) override {
    return inner_->prepare_draw_states(budget_ms);
  }
  std::vector<std::string> unprepared_draw_states() const override {
    return inner_->unprepared_draw_states();
  }

 private:
  bool on_back_buffer() const;
  // A texture's content is about to change: draws recorded with it so far
  // must see the old one, so the frame is drawn up to here first.
  void content_changes(GPU_TEXTURE* texture);
  void new_content(GPU_TEXTURE* texture);
  FRAME_COMMAND& record(FRAME_COMMAND::KIND kind);
  // Its hash and shape, for a command just recorded at its place in frame_.
  void finish(FRAME_COMMAND& c);
  // The last frame's command alike to it, at the same place or elsewhere;
  // null when there is none whose shape serves.
  const FRAME_COMMAND* alike_in_last(const FRAME_COMMAND& c, size_t at);
  void recycle(std::vector<FRAME_COMMAND>& commands);
  // Makes the kept picture the drawable's size; false when it cannot.
  bool keep_picture(bool* fresh);
  // A picture of that size for the kept one, the picture under a fade where
  // there is one.
  GPU_TARGET* own_picture(int width, int height);
  // The frame so far drawn whole into the kept picture, and every command
  // after it drawn at once.
  void draw_through();
  // The frame reshaded where it differs from the kept picture, moved first
  // as far as the moving layers moved when they did; false when the picture
  // could not be moved and must be shaded whole.
  // `standing`: the frame's first commands, as many as draw as the last
  // frame's did.
  bool reshade_changes(const FRAME_MOVE* move, size_t standing);
  size_t standing_commands() const;
  // Where most of the screen changed above the standing commands, the frame
  // drawn over the picture of those (made first if none is kept); false
  // when it does not pay or cannot be done.
  bool reshade_over_under(size_t standing);
  // The picture under a fade, whose commands no longer all stand, reshaded
  // where they changed, as long as a fade is under way or the scene stood
  // and the change is small; false when it is left to be made again.
  bool refresh_under();
  // The picture under a fade made to hold the frame's first `count`
  // commands, from those it holds; false when it cannot be made.
  bool draw_under(size_t count);
  // The islands copied into the picture kept aside, made again to their
  // bounds where it does not hold them; false when it cannot be.
  bool put_aside(const std::vector<GPU_RECT>& islands);
  // And copied back to their places in the kept picture.
  bool put_back(const std::vector<GPU_RECT>& islands);
  void release_aside();
  // Draws the picture under a fade from the frame's commands up to its
  // last draw over the whole screen.
  void prepare_under();
  void prepare_under_after_frame();
  void release_under();
  // The picture of its own, made after a frame kept in the back buffer.
  void make_own_ahead();
  void release_own_ahead();
  // How far the moving layers moved since the last frame, and the part of
  // the picture that moves with them, when both frames had them in one run
  // at one place and they moved less than the screen.
  bool frame_move(FRAME_MOVE* move) const;
  // `unblended`: the command paints over every pixel it is limited to with
  // opaque texels, where blending gives its own colour, and is drawn without.
  void replay(const FRAME_COMMAND& command, bool unblended = false);
  // The frame's commands from `begin` to `end` drawn again in the
  // rectangle, cut that many times already; the picture holds what those
  // before `begin` drew.
  void reshade(const GPU_RECT& rect, int cuts, size_t begin, size_t end);
  void apply(const FRAME_STATE& state);
  // The state's clip within the rectangle being reshaded.
  void apply_scissor(const FRAME_STATE& state);
  void push_lighting(const FRAME_LIGHTING& lighting);
  FRAME_LIGHTING& own_lighting();
  // The device's states, and then its target, back to what the renderer
  // last set.
  void restore_states();
  void restore();
  void forget_kept_picture();
  // The kept picture shown on the window: whole, or where it changed
  // (`moved`: the part of it moved, empty when none).
  void show_kept(bool whole, const GPU_RECT& moved);

  std::unique_ptr<GPU> inner_;
  FRAME_STATE state_;
  std::shared_ptr<FRAME_LIGHTING> lighting_;  // shared with recorded draws
  GPU_TARGET* target_ = nullptr;              // null: the back buffer
  std::map<GPU_TEXTURE*, uint64_t> content_;
  uint64_t next_content_ = 1;
  uint64_t next_shader_ = 1;
  // The scene open on the back buffer is being recorded for the present.
  bool recording_ = false;
  bool drawing_through_ = false;
  // The last frame shown is the kept picture.
  bool shown_from_kept_ = false;
  // The back buffer holds the kept picture of its own as last shown, copied
  // into it without a swap.
  bool window_holds_kept_ = false;
  int width_ = 0, height_ = 0;  // of the frame being recorded
  std::vector<FRAME_COMMAND> frame_;
  std::vector<FRAME_COMMAND> last_frame_;
  int last_width_ = 0, last_height_ = 0;  // of last_frame_
  // The last frame's commands by hash, made at the first command of a frame
  // not found at its own place.
  std::unordered_multimap<uint64_t, size_t> last_index_;
  bool last_indexed_ = false;
  // Commands of frames gone, whose buffers the next ones fill again.
  std::vector<FRAME_COMMAND> spare_;
  FRAME_DIFF diff_;
  FRAME_STENCIL stencil_;
  // Where a frame's moving layers stood: at one place, or at `count` (more
  // than one, which no move explains, or none).
  struct LAYERS_PLACE {
    int count = 0;
    GPU_LAYER_ORIGIN origin;
  };
  LAYERS_PLACE place_, last_place_;
  bool moving_ = false;
  // Frames shown since the layers last moved, up to the count after which
  // their moves are taken as ended.
  static constexpr int kMovesEnded = 30;
  int frames_unmoved_ = kMovesEnded;
  // The picture the next draw lays.
  std::optional<GPU_LAID_PICTURE> next_laid_;
  GPU_TARGET* kept_ = nullptr;
  // The parts of the kept picture that stand through a move, kept aside
  // while it moves in a picture of their bounds, which stands for
  // `aside_area_` of the kept picture.
  GPU_TARGET* aside_ = nullptr;
  GPU_RECT aside_area_;
  // The kept picture is the back buffer, shown a rectangle at a time.
  bool kept_in_back_buffer_ = false;
  int kept_width_ = 0, kept_height_ = 0;
  // The picture of the first `under_count_` commands of the frames since it
  // was made (none while 0), as a window fading over a scene at rest keeps
  // the scene; released after kMovesEnded frames that changed without it.
  GPU_TARGET* under_ = nullptr;
  size_t under_count_ = 0;
  int under_idle_ = 0;
  // The picture of its own the kept picture becomes when layers start to
  // move, made ahead or left by the last moves; released after
  // kOwnAheadFrames frames that did not take it (a level's opening, or a
  // player's next piece, comes well within them).
  static constexpr int kOwnAheadFrames = 300;
  GPU_TARGET* own_ahead_ = nullptr;
  int own_ahead_width_ = 0, own_ahead_height_ = 0;
  int own_ahead_idle_ = 0;
  bool own_wanted_ = false;
  // Off once the device failed to copy the picture under a fade.
  bool under_copies_ = true;
  // The frame shown last changed nothing.
  bool rested_ = false;
  // The frame shown last, at rest, wants the picture under a fade made
  // once the loop rests.
  bool under_wanted_ = false;
  // The frame shown last, and the one being shown, changed most of the
  // screen above commands that stood: a fade under way, worth a picture.
  bool last_changed_over_ = false, changed_over_ = false;
  // What the device was last given while drawing the kept picture.
  FRAME_STATE applied_;
  bool applied_valid_ = false;
  // The rectangle being reshaded, while one is.
  const GPU_RECT* part_ = nullptr;
};

}  // namespace KOR
