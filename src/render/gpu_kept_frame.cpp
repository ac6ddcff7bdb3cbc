#include "render/gpu_kept_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace KOR {

GPU_KEPT_FRAME::GPU_KEPT_FRAME(GPU* inner)
    : inner_(inner), lighting_(std::make_shared<FRAME_LIGHTING>()) {
  state_.lights = lighting_;
}

GPU_KEPT_FRAME::~GPU_KEPT_FRAME() {
  forget_kept_picture();
  release_under();
  release_own_ahead();
}

bool GPU_KEPT_FRAME::on_back_buffer() const {
  return target_ == nullptr || target_ == inner_->back_buffer();
}

// A reset device starts from its first states, and whatever it kept of the
// last frame is gone.
bool GPU_KEPT_FRAME::reset() {
  forget_kept_picture();
  release_under();
  release_own_ahead();
  recycle(last_frame_);
  recycle(frame_);
  last_indexed_ = false;
  last_place_ = LAYERS_PLACE{};
  recording_ = drawing_through_ = false;
  const FRAME_STATE fresh;
  state_.blend = state_.additive = state_.depth_test = state_.lighting = false;
  state_.point_sprites = state_.stencil = state_.scissor = false;
  state_.filter = fresh.filter;
  state_.wrap_u = state_.wrap_v = state_.wrap_w = true;
  state_.stencil_func = fresh.stencil_func;
  state_.stencil_ref = fresh.stencil_ref;
  state_.stencil_fail = state_.stencil_pass = GPU_STENCIL_OP::KEEP;
  applied_valid_ = false;
  return inner_->reset();
}

bool GPU_KEPT_FRAME::begin_scene() {
  if (!inner_->begin_scene()) return false;
  recording_ = on_back_buffer();
  drawing_through_ = false;
  if (recording_) {
    recycle(frame_);
    last_indexed_ = false;
    inner_->drawable_size(&width_, &height_);
    place_ = LAYERS_PLACE{};
    moving_ = false;
    next_laid_.reset();
    stencil_.begin();
  }
  return true;
}

void GPU_KEPT_FRAME::present() {
  last_unchanged = false;
  if (!recording_) {
    inner_->present();
    // A swap may leave the back buffer holding anything.
    if (kept_in_back_buffer_) forget_kept_picture();
    window_holds_kept_ = false;
    return;
  }
  recording_ = false;
  // The picture under a fade holds what no longer stands.
  const size_t standing = standing_commands();
  if (under_count_ > standing && !refresh_under()) under_count_ = 0;
  last_changed_over_ = std::exchange(changed_over_, false);
  bool moved = false, still = false;
  // The part of the picture moved, which changed everywhere on the window.
  GPU_RECT moved_part;
  if (!drawing_through_) {
    FRAME_MOVE move;
    moved = frame_move(&move);
    if (moved) moved_part = move.area;
    frames_unmoved_ = moved ? 0 : std::min(frames_unmoved_ + 1, kMovesEnded);
    bool fresh = false;
    if (keep_picture(&fresh)) {
      // The reshading is a scene of its own, as the frame's drawing was.
      inner_->begin_scene();
      inner_->set_target(kept_);
      applied_valid_ = false;
      const bool whole = fresh || full_redraw || width_ != kept_width_ || height_ != kept_height_;
      if (whole || !reshade_changes(moved ? &move : nullptr, standing)) {
        last_reshaded = {GPU_RECT{0, 0, kept_width_, kept_height_}};
        for (const FRAME_COMMAND& command : frame_) replay(command);
      }
      still = !moved && last_reshaded.empty();
      // A window that just came fades from the next frame, which needs the
      // picture at once; a scene at rest leaves the time after its frame.
      const bool wanted =
          still && under_count_ == 0 && under_copies_ && (rested_ || last_changed_over_);
      under_wanted_ = wanted && rested_;
      if (wanted && !rested_) prepare_under();
      inner_->end_scene();
    } else {
      draw_through();
    }
  }
  drawing_through_ = false;
  rested_ = still;
  // Held while the screen stands, as under a window open over the scene,
  // whose closing fades again; it goes once the frames change without it.
  if (under_ != nullptr && !last_reshaded.empty() && ++under_idle_ > kMovesEnded) release_under();
  if (own_ahead_ != nullptr && ++own_ahead_idle_ > kOwnAheadFrames) release_own_ahead();
  const bool was_shown = shown_from_kept_;
  shown_from_kept_ = kept_ != nullptr;
  if (shown_from_kept_) {
    show_kept(inner_->take_exposed() || !was_shown, moved_part);
    last_frame_.swap(frame_);
    last_width_ = width_;
    last_height_ = height_;
    last_place_ = place_;
  } else {
    inner_->present();
    window_holds_kept_ = false;
    recycle(last_frame_);
    last_place_ = LAYERS_PLACE{};
  }
  recycle(frame_);
  restore();
}

bool GPU_KEPT_FRAME::reshade_changes(const FRAME_MOVE* move, size_t standing) {
  if (move != nullptr) {
    // What stands over the moving layers alike in both frames is kept aside
    // through the move, and not shaded again.
    std::vector<GPU_RECT> islands = standing_islands(last_frame_, frame_, *move);
    if (!islands.empty() && !put_aside(islands)) islands.clear();
    // A picture the device could not move all of, or whose parts kept aside
    // it could not put back, is shaded whole.
    if (!inner_->move_colour(kept_, move->area, move->dx, move->dy) ||
        (!islands.empty() && !put_back(islands))) {
      return false;
    }
    last_reshaded = diff_.moved_changes(last_frame_, frame_, width_, height_, *move);
    for (const GPU_RECT& island : islands) last_reshaded = cut_around(last_reshaded, island);
  } else {
    last_reshaded = diff_.changes(last_frame_, frame_, width_, height_);
    if (reshade_over_under(standing)) return true;
  }
  for (const GPU_RECT& rect : last_reshaded) reshade(rect, 0, 0, frame_.size());
  inner_->set_scissor(nullptr);
  applied_.scissor = false;
  return true;
}

bool GPU_KEPT_FRAME::put_aside(const std::vector<GPU_RECT>& islands) {
  GPU_RECT bounds;
  for (const GPU_RECT& island : islands) bounds = rect_joined(bounds, island);
  // A picture of their bounds alone: one of the screen's size would cost a
  // screen's worth of fresh pages in the move's first frame.
  if (aside_ == nullptr || !(rect_intersection(aside_area_, bounds) == bounds)) {
    release_aside();
    aside_ = inner_->create_frame_target(bounds.width, bounds.height);
    if (aside_ == nullptr) return false;
    aside_area_ = bounds;
  }
  return inner_->copy_colour_rects(kept_, aside_, islands, -aside_area_.x, -aside_area_.y);
}

bool GPU_KEPT_FRAME::put_back(const std::vector<GPU_RECT>& islands) {
  std::vector<GPU_RECT> in_aside = islands;
  for (GPU_RECT& r : in_aside) {
    r.x -= aside_area_.x;
    r.y -= aside_area_.y;
  }
  return inner_->copy_colour_rects(aside_, kept_, in_aside, aside_area_.x, aside_area_.y);
}

void GPU_KEPT_FRAME::release_aside() {
  if (aside_ != nullptr) inner_->release_target(aside_);
  aside_ = nullptr;
}

size_t GPU_KEPT_FRAME::standing_commands() const {
  if (last_width_ != width_ || last_height_ != height_) return 0;
  const size_t most = std::min(frame_.size(), last_frame_.size());
  size_t n = 0;
  // A draw wholly off the screen shows nothing in either frame, however it
  // changed (an animation scrolled out of sight).
  const auto stands = [](const FRAME_COMMAND& now, const FRAME_COMMAND& was) {
    return (now.hash == was.hash && now == was) || (now.bounds.width == 0 && was.bounds.width == 0);
  };
  while (n < most && stands(frame_[n], last_frame_[n])) ++n;
  return n;
}

namespace {

// The commands of the moving layers, when they follow one another.
bool moving_span(const std::vector<FRAME_COMMAND>& frame, size_t* first, size_t* end) {
  size_t f = 0;
  while (f < frame.size() && !frame[f].moving) ++f;
  size_t e = f;
  while (e < frame.size() && frame[e].moving) ++e;
  for (size_t k = e; k < frame.size(); ++k) {
    if (frame[k].moving) return false;
  }
  *first = f;
  *end = e;
  return e > f;
}

}  // namespace

bool GPU_KEPT_FRAME::frame_move(FRAME_MOVE* move) const {
  if (place_.count != 1 || last_place_.count != 1 ||
      !moving_span(last_frame_, &move->before_first, &move->before_end) ||
      !moving_span(frame_, &move->now_first, &move->now_end)) {
    return false;
  }
  move->dx = place_.origin.x - last_place_.origin.x;
  move->dy = place_.origin.y - last_place_.origin.y;
  move->unit_x = double(place_.origin.unit_x) - double(last_place_.origin.unit_x);
  move->unit_y = double(place_.origin.unit_y) - double(last_place_.origin.unit_y);
  if ((move->dx == 0 && move->dy == 0) || std::abs(move->dx) >= width_ ||
      std::abs(move->dy) >= height_) {
    return false;
  }
  move->area = moved_area(last_frame_, frame_, width_, height_, *move);
  return true;
}

void GPU_KEPT_FRAME::set_layer_origin(const GPU_LAYER_ORIGIN* origin) {
  inner_->set_layer_origin(origin);
  if (!recording_ || !on_back_buffer()) return;
  moving_ = origin != nullptr;
  if (origin == nullptr) return;
  const GPU_LAYER_ORIGIN& o = *origin;
  const GPU_LAYER_ORIGIN& was = place_.origin;
  if (place_.count == 0 || o.x != was.x || o.y != was.y || o.unit_x != was.unit_x ||
      o.unit_y != was.unit_y) {
    ++place_.count;
  }
  place_.origin = o;
}

void GPU_KEPT_FRAME::lay_picture(const GPU_LAID_PICTURE& laid) {
  if (recording_ && on_back_buffer()) {
    next_laid_ = laid;
    // A recorded draw reaches the device only when replayed.
    if (!drawing_through_) return;
  }
  inner_->lay_picture(laid);
}

namespace {

// How often a reshaded rectangle is cut further around what paints over a
// part of it: each cut adds draws, and a cut piece smaller than this saves
// less than they cost.
constexpr int kMostCuts = 4;
constexpr int64_t kLeastCutArea = 32 * 32;

int64_t area(const GPU_RECT& r) { return int64_t{r.width} * r.height; }

// Writes the stencil or depth, which later draws may test where it is not
// redrawn.
bool writes_tested(const FRAME_COMMAND& c) { return writes_stencil(c) || c.state.depth_test; }

bool tests(const FRAME_COMMAND& c) {
  return c.kind != FRAME_COMMAND::KIND::CLEAR && (c.state.depth_test || c.state.stencil);
}

// Paints every pixel of the rectangle with an opaque texel of its one quad:
// blended, each such pixel takes the texel's colour as it is, so the
// software rasteriser may spare the blend (five times a plain copy of the
// texels). A command of more quads may blend one over another there.
bool paints_whole(const FRAME_COMMAND& c, const GPU_RECT& rect) {
  return c.kind == FRAME_COMMAND::KIND::DRAW && c.primitive_count == 2 && command_covers(c, rect);
}

}  // namespace

// The frame's commands that show in the rectangle, limited to it. Where a
// command paints over all of it, or a good part of it, that part is drawn
// from that command on (those before it only where they write the stencil
// or depth that one of those tests), and the rest of the rectangle is
// looked at again. The largest such part is taken: a window's panel under
// its buttons then spares the dim below it in one cut, where cutting
// around each button first spent the cuts on small pieces, each a batch of
// its own.
void GPU_KEPT_FRAME::reshade(const GPU_RECT& rect, int cuts, size_t begin, size_t end) {
  size_t from = begin;
  GPU_RECT part = rect;
  bool floor = false;
  size_t largest = end;
  GPU_RECT largest_part;
  for (size_t i = end; i-- > begin;) {
    if (command_covers(frame_[i], rect)) {
      from = i;
      floor = true;
      break;
    }
    if (cuts >= kMostCuts) continue;
    GPU_RECT best;
    for (const GPU_RECT& cover : frame_[i].covers) {
      const GPU_RECT in = rect_intersection(cover, rect);
      if (area(in) > area(best)) best = in;
    }
    if (area(best) >= kLeastCutArea && area(best) > area(largest_part)) {
      largest = i;
      largest_part = best;
    }
  }
  // A cut around a small share of the rectangle costs more draws than it
  // saves where a command below paints over the whole of it.
  if (largest != end && !(floor && 2 * area(largest_part) < area(rect))) {
    from = largest;
    part = largest_part;
  }
  inner_->set_scissor(&part);
  part_ = &part;
  // The device holds the part alone: a clipped command cuts it again.
  applied_.scissor = false;
  bool tested = false;
  for (size_t i = from; i < end && !tested; ++i) {
    tested = tests(frame_[i]) && rects_overlap(frame_[i].bounds, part);
  }
  for (size_t i = begin; i < end; ++i) {
    const FRAME_COMMAND& command = frame_[i];
    if (!rects_overlap(command.bounds, part)) continue;
    if (i >= from || (tested && writes_tested(command))) {
      replay(command, i == from && paints_whole(command, part));
    }
  }
  part_ = nullptr;
  // Each piece shaded as a batch of its own: the software rasteriser shades
  // the pieces of a frame sent as one batch at up to twice the cost (a
  // fade's first frame at 1366x768: 15.5 ms against 7.7).
  inner_->end_batch();
  for (const GPU_RECT& rest : rect_around(rect, part)) reshade(rest, cuts + 1, begin, end);
}

// Most of the screen changed above commands that draw as the last frame's
// did: a window fading in or out over a scene at rest. The picture of those
// commands is kept, and each such frame copies it and draws the rest over
// it, where shading the scene again would cost several passes of the
// screen. Where more commands stand than the picture holds, it takes them
// in. The picture is drawn into itself, never copied out of the kept
// picture: read back from the window's buffer, that copy shades every pixel
// (as much as drawing the scene), where one into it copies rows.
bool GPU_KEPT_FRAME::reshade_over_under(size_t standing) {
  int64_t changed = 0;
  for (const GPU_RECT& r : last_reshaded) changed += area(r);
  const size_t from = under_count_ > 0 ? under_count_ : standing;
  if (from == 0 || 2 * changed < int64_t{width_} * height_) return false;
  // The rest is drawn over the copy: it may not test a stencil or depth the
  // copy does not bring.
  if (std::any_of(frame_.begin() + std::ptrdiff_t(from), frame_.end(), tests)) return false;
  // Over clears alone the whole scene changed (a board scrolling): no
  // window came over one that stood, and no fade is to be expected. Taken
  // for one, the frame that stands after would make the picture under a
  // fade, a screen's fresh pages and the whole scene shaded, for nothing.
  const auto draws = [](const FRAME_COMMAND& c) { return c.kind != FRAME_COMMAND::KIND::CLEAR; };
  if (std::none_of(frame_.begin(), frame_.begin() + std::ptrdiff_t(from), draws)) return false;
  // A picture is made on a fade's second frame: its first often changes
  // more than the fade (a pressed button, a menu that starts to leave), and
  // a picture made then would be made again. For that reason a picture made
  // ahead takes in more commands only from the fade's second frame.
  changed_over_ = true;
  if (!under_copies_ || (under_count_ == 0 && !last_changed_over_)) return false;
  const size_t held = under_count_;
  const size_t count = held > 0 && !last_changed_over_ ? held : std::max(held, standing);
  if (count > held && !draw_under(count)) return false;
  if (!inner_->copy_colour(under_, kept_)) {
    // A device that cannot copy draws the scene each frame from here on.
    under_copies_ = false;
    release_under();
    return false;
  }
  const GPU_RECT whole{0, 0, width_, height_};
  reshade(whole, 0, count, frame_.size());
  inner_->set_scissor(nullptr);
  under_idle_ = 0;
  last_reshaded = {whole};
  return true;
}

// A part of the scene under a fade that changes as it fades (a panel that
// slides away as the pause window comes, a belt's strip) would otherwise
// cost the whole scene drawn again into the picture, frame after frame.
bool GPU_KEPT_FRAME::refresh_under() {
  const size_t count = under_count_;
  if (drawing_through_ || !(last_changed_over_ || rested_) || frame_.size() < count ||
      last_frame_.size() < count || width_ != last_width_ || height_ != last_height_) {
    return false;
  }
  const std::vector<GPU_RECT> changed =
      frame_changes({last_frame_.data(), count}, {frame_.data(), count}, width_, height_);
  int64_t changed_area = 0;
  for (const GPU_RECT& r : changed) changed_area += area(r);
  if (2 * changed_area >= int64_t{width_} * height_) return false;
  inner_->begin_scene();
  inner_->set_target(under_);
  applied_valid_ = false;
  for (const GPU_RECT& rect : changed) reshade(rect, 0, 0, count);
  inner_->set_scissor(nullptr);
  inner_->end_scene();
  restore();
  under_idle_ = 0;
  return true;
}

bool GPU_KEPT_FRAME::draw_under(size_t count) {
  if (under_ == nullptr) under_ = inner_->create_frame_target(width_, height_);
  if (under_ == nullptr) return false;
  inner_->set_target(under_);
  reshade(GPU_RECT{0, 0, width_, height_}, 0, under_count_, count);
  inner_->set_scissor(nullptr);
  inner_->set_target(kept_);
  under_count_ = count;
  under_idle_ = 0;
  return true;
}

// While the screen stands, or on the frame after a window began to cover
// it (whose fade changes the screen a frame later), the picture a fade
// starts from is made ahead: the scene up to its last draw over the whole
// screen, which a window fading in leaves standing. The fade's first frame
// then copies it in instead of shading the scene again after a slot's
// sleep.
void GPU_KEPT_FRAME::prepare_under() {
  const GPU_RECT whole{0, 0, width_, height_};
  size_t count = frame_.size();
  while (count > 0 && (frame_[count - 1].kind == FRAME_COMMAND::KIND::CLEAR ||
                       !command_covers(frame_[count - 1], whole))) {
    --count;
  }
  if (count > 0) draw_under(count);
}

void GPU_KEPT_FRAME::prepare_at_rest() {
  if (std::exchange(under_wanted_, false)) prepare_under_after_frame();
}

void GPU_KEPT_FRAME::prepare_ahead() {
  // Made even where a picture under a fade stands, which a move would take
  // too (own_picture): the fade that shows the level lets that one go.
  if (std::exchange(own_wanted_, false)) make_own_ahead();
}

void GPU_KEPT_FRAME::prepare_under_after_frame() {
  // The frame just shown is the last one now; its commands are drawn as
  // the frame's own, and go back.
  frame_.swap(last_frame_);
  inner_->begin_scene();
  inner_->set_target(kept_);
  applied_valid_ = false;
  prepare_under();
  inner_->end_scene();
  frame_.swap(last_frame_);
  restore();
}

void GPU_KEPT_FRAME::make_own_ahead() {
  if (!kept_in_back_buffer_ || kept_ == nullptr || own_ahead_ != nullptr) return;
  own_ahead_idle_ = 0;
  own_ahead_width_ = kept_width_;
  own_ahead_height_ = kept_height_;
  own_ahead_ = inner_->create_frame_target(kept_width_, kept_height_);
}

void GPU_KEPT_FRAME::release_own_ahead() {
  if (own_ahead_ != nullptr) inner_->release_target(own_ahead_);
  own_ahead_ = nullptr;
}

void GPU_KEPT_FRAME::release_under() {
  if (under_ != nullptr) inner_->release_target(under_);
  under_ = nullptr;
  under_count_ = 0;
  under_idle_ = 0;
}

void GPU_KEPT_FRAME::show_kept(bool whole, const GPU_RECT& moved) {
  // A window still showing the last frame is left as it is when nothing
  // changed.
  if (!whole && moved.width == 0 && last_reshaded.empty()) {
    last_unchanged = true;
    return;
  }
  const GPU_RECT all{0, 0, kept_width_, kept_height_};
  if (kept_in_back_buffer_) {
    inner_->present_rects(whole ? std::vector<GPU_RECT>{all} : last_reshaded);
    return;
  }
  // Where the back buffer still holds the picture as last shown, only what
  // changed is copied into it: the moved part, and what was reshaded
  // around it.
  std::vector<GPU_RECT> shown = {all};
  if (!whole && window_holds_kept_) {
    shown = cut_around(last_reshaded, moved);
    if (moved.width > 0) shown.push_back(moved);
  }
  window_holds_kept_ = inner_->presents_rects() &&
                       inner_->copy_colour_rects(kept_, inner_->back_buffer(), shown, 0, 0);
  if (window_holds_kept_) {
    inner_->present_rects(shown);
  } else {
    inner_->present_target(kept_);
  }
}

bool GPU_KEPT_FRAME::clear(unsigned flags, uint32_t color, float depth, int stencil) {
  if (!recording_ || !on_back_buffer()) return inner_->clear(flags, color, depth, stencil);
  FRAME_COMMAND& c = record(FRAME_COMMAND::KIND::CLEAR);
  c.clear_flags = flags;
  c.clear_color = color;
  c.clear_depth = depth;
  c.clear_stencil = stencil;
  finish(c);
  stencil_.note(c, width_, height_);
  return drawing_through_ ? inner_->clear(flags, color, depth, stencil) : true;
}

void GPU_KEPT_FRAME::set_blend(bool on) {
  state_.blend = on;
  inner_->set_blend(on);
}

void GPU_KEPT_FRAME::set_additive(bool on) {
  state_.additive = on;
  inner_->set_additive(on);
}

void GPU_KEPT_FRAME::set_depth_test(bool on) {
  state_.depth_test = on;
  inner_->set_depth_test(on);
}

void GPU_KEPT_FRAME::set_lighting(bool on) {
  state_.lighting = on;
  inner_->set_lighting(on);
}

void GPU_KEPT_FRAME::set_filter(GPU_FILTER filter) {
  state_.filter = filter;
  inner_->set_filter(filter);
}

void GPU_KEPT_FRAME::set_point_sprites(bool on) {
  state_.point_sprites = on;
  inner_->set_point_sprites(on);
}

void GPU_KEPT_FRAME::set_address(bool wrap_u, bool wrap_v, bool wrap_w) {
  state_.wrap_u = wrap_u;
  state_.wrap_v = wrap_v;
  state_.wrap_w = wrap_w;
  inner_->set_address(wrap_u, wrap_v, wrap_w);
}

void GPU_KEPT_FRAME::set_antialias(bool on) {
  state_.antialias = on;
  inner_->set_antialias(on);
}

void GPU_KEPT_FRAME::set_matrix(GPU_MATRIX which, const float* m) {
  std::memcpy(state_.matrices[static_cast<int>(which)].data(), m, sizeof(float) * 16);
  inner_->set_matrix(which, m);
}

void GPU_KEPT_FRAME::set_texture(GPU_TEXTURE* texture) {
  state_.texture = texture;
  inner_->set_texture(texture);
}

void GPU_KEPT_FRAME::draw(GPU_PRIMITIVE type, const KS_VERTEX* vertices, int vertex_count,
                          const uint16_t* indices, int index_count, int primitive_count) {
  if (!recording_ || !on_back_buffer()) {
    inner_->draw(type, vertices, vertex_count, indices, index_count, primitive_count);
    return;
  }
  FRAME_COMMAND& c = record(FRAME_COMMAND::KIND::DRAW);
  c.type = type;
  c.vertex_count = std::max(vertex_count, 0);
  c.primitive_count = primitive_count;
  const auto* bytes = reinterpret_cast<const uint8_t*>(vertices);
  c.vertices.assign(bytes, bytes + static_cast<size_t>(c.vertex_count) * kGpuVertexBytes);
  if (indices != nullptr && index_count > 0) c.indices.assign(indices, indices + index_count);
  finish(c);
  stencil_.note(c, width_, height_);
  if (drawing_through_) {
    inner_->draw(type, vertices, vertex_count, indices, index_count, primitive_count);
  }
}

void GPU_KEPT_FRAME::draw_points(const GPU_POINT* points, int count) {
  if (!recording_ || !on_back_buffer()) {
    inner_->draw_points(points, count);
    return;
  }
  FRAME_COMMAND& c = record(FRAME_COMMAND::KIND::POINTS);
  if (count > 0) c.points.assign(points, points + count);
  finish(c);
  stencil_.note(c, width_, height_);
  if (drawing_through_) inner_->draw_points(points, count);
}

GPU_TEXTURE* GPU_KEPT_FRAME::create_texture(int width, int height, GPU_PIXELS order) {
  GPU_TEXTURE* texture = inner_->create_texture(width, height, order);
  if (texture != nullptr) new_content(texture);
  return texture;
}

GPU_TEXTURE* GPU_KEPT_FRAME::create_texture_from(int width, int height, GPU_PIXELS order,
                                                 const void* pixels) {
  GPU_TEXTURE* texture = inner_->create_texture_from(width, height, order, pixels);
  if (texture != nullptr) new_content(texture);
  return texture;
}

bool GPU_KEPT_FRAME::upload(GPU_TEXTURE* texture, const void* pixels) {
  content_changes(texture);
  const bool ok = inner_->upload(texture, pixels);
  new_content(texture);
  return ok;
}

bool GPU_KEPT_FRAME::unlock(GPU_TEXTURE* texture) {
  content_changes(texture);
  const bool ok = inner_->unlock(texture);
  new_content(texture);
  return ok;
}

void GPU_KEPT_FRAME::release_texture(GPU_TEXTURE* texture) {
  if (texture == nullptr) return;
  content_changes(texture);
  content_.erase(texture);
  if (state_.texture == texture) state_.texture = nullptr;
  if (applied_.texture == texture) applied_valid_ = false;
  inner_->release_texture(texture);
}

GPU_TARGET* GPU_KEPT_FRAME::create_target(GPU_TEXTURE* texture, bool depth_stencil) {
  return inner_->create_target(texture, depth_stencil);
}

void GPU_KEPT_FRAME::release_target(GPU_TARGET* target) {
  if (target_ == target) target_ = nullptr;
  inner_->release_target(target);
}

void GPU_KEPT_FRAME::set_target(GPU_TARGET* target) {
  target_ = target;
  // What is drawn into a texture from here on is new content: a draw of the
  // frame so far sees the old, and the next frame's draws with it differ.
  if (!on_back_buffer() && target->texture != nullptr) {
    content_changes(target->texture);
    new_content(target->texture);
  }
  // While the frame is drawn through, the back buffer is the kept picture.
  inner_->set_target(drawing_through_ && on_back_buffer() && kept_ != nullptr ? kept_ : target);
}

void GPU_KEPT_FRAME::set_scissor(const GPU_RECT* rect) {
  state_.scissor = rect != nullptr;
  if (rect != nullptr) state_.scissor_rect = *rect;
  inner_->set_scissor(rect);
}

void GPU_KEPT_FRAME::set_stencil(bool on) {
  state_.stencil = on;
  inner_->set_stencil(on);
}

void GPU_KEPT_FRAME::set_stencil_func(GPU_COMPARE func, int ref) {
  state_.stencil_func = func;
  state_.stencil_ref = ref;
  inner_->set_stencil_func(func, ref);
}

void GPU_KEPT_FRAME::set_stencil_fail(GPU_STENCIL_OP op) {
  state_.stencil_fail = op;
  inner_->set_stencil_fail(op);
}

void GPU_KEPT_FRAME::set_stencil_pass(GPU_STENCIL_OP op) {
  state_.stencil_pass = op;
  inner_->set_stencil_pass(op);
}

// Recorded draws share the lighting they saw; a change makes a new one.
FRAME_LIGHTING& GPU_KEPT_FRAME::own_lighting() {
  if (lighting_.use_count() > 1) {
    lighting_ = std::make_shared<FRAME_LIGHTING>(*lighting_);
    state_.lights = lighting_;
  }
  return *lighting_;
}

void GPU_KEPT_FRAME::set_material(const KS_MATERIAL& material) {
  own_lighting().material = material;
  inner_->set_material(material);
}

void GPU_KEPT_FRAME::set_light(int index, const KS_LIGHT& light) {
  if (index >= 0 && index < kFrameLights) own_lighting().lights[index] = light;
  inner_->set_light(index, light);
}

void GPU_KEPT_FRAME::enable_light(int index, bool on) {
  if (index >= 0 && index < kFrameLights) own_lighting().on[index] = on;
  inner_->enable_light(index, on);
}

bool GPU_KEPT_FRAME::load_vertex_shader(const std::string& source) {
  // Draws recorded so far keep the shader they were asked with.
  if (recording_ && !drawing_through_ && !frame_.empty()) draw_through();
  if (!inner_->load_vertex_shader(source)) return false;
  state_.vertex_shader = next_shader_++;
  applied_valid_ = false;
  return true;
}

bool GPU_KEPT_FRAME::read_pixels(int x, int y, int width, int height, uint32_t* out) {
  if (!on_back_buffer()) return inner_->read_pixels(x, y, width, height, out);
  if (recording_) {
    if (!drawing_through_) draw_through();
    return inner_->read_pixels(x, y, width, height, out);
  }
  if (!shown_from_kept_ || kept_ == nullptr) return inner_->read_pixels(x, y, width, height, out);
  inner_->set_target(kept_);
  const bool ok = inner_->read_pixels(x, y, width, height, out);
  inner_->set_target(inner_->back_buffer());
  return ok;
}

void GPU_KEPT_FRAME::content_changes(GPU_TEXTURE* texture) {
  if (!recording_ || drawing_through_) return;
  const bool used = std::any_of(frame_.begin(), frame_.end(), [texture](const FRAME_COMMAND& c) {
    return c.kind != FRAME_COMMAND::KIND::CLEAR && c.state.texture == texture;
  });
  if (used) draw_through();
}

// The commands go, their buffers' room is kept for the next frames'.
void GPU_KEPT_FRAME::recycle(std::vector<FRAME_COMMAND>& commands) {
  for (FRAME_COMMAND& c : commands) {
    FRAME_COMMAND& spare = spare_.emplace_back();
    spare.vertices.swap(c.vertices);
    spare.indices.swap(c.indices);
    spare.points.swap(c.points);
    spare.covers.swap(c.covers);
    spare.reach.swap(c.reach);
    spare.vertices.clear();
    spare.indices.clear();
    spare.points.clear();
    spare.covers.clear();
    spare.reach.clear();
  }
  commands.clear();
}

// Texels changed: nothing is known any more of where they are opaque.
void GPU_KEPT_FRAME::new_content(GPU_TEXTURE* texture) {
  content_[texture] = next_content_++;
  texture->opaque = false;
  texture->alpha.reset();
}

// Most of a frame draws what the last one drew: a command alike to one of
// the last frame's takes its shape from it instead of working it out from
// the vertices and texels again.
void GPU_KEPT_FRAME::finish(FRAME_COMMAND& c) {
  c.hash = frame_command_hash(c);
  if (const FRAME_COMMAND* alike = alike_in_last(c, frame_.size() - 1)) {
    c.bounds = alike->bounds;
    c.covers = alike->covers;
    c.see_through = alike->see_through;
    return;
  }
  frame_command_shape(c, width_, height_);
}

const FRAME_COMMAND* GPU_KEPT_FRAME::alike_in_last(const FRAME_COMMAND& c, size_t at) {
  if (last_width_ != width_ || last_height_ != height_) return nullptr;
  // The stencil cut a limited command's bounds: its own are not kept.
  const auto usable = [&](const FRAME_COMMAND& last) {
    return last.hash == c.hash && !last.stencil_limited && last == c;
  };
  if (at < last_frame_.size() && usable(last_frame_[at])) return &last_frame_[at];
  if (!last_indexed_) {
    last_index_.clear();
    for (size_t i = 0; i < last_frame_.size(); ++i) last_index_.emplace(last_frame_[i].hash, i);
    last_indexed_ = true;
  }
  const auto [first, end] = last_index_.equal_range(c.hash);
  for (auto i = first; i != end; ++i) {
    if (usable(last_frame_[i->second])) return &last_frame_[i->second];
  }
  return nullptr;
}

FRAME_COMMAND& GPU_KEPT_FRAME::record(FRAME_COMMAND::KIND kind) {
  if (spare_.empty()) {
    frame_.emplace_back();
  } else {
    frame_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  FRAME_COMMAND& c = frame_.back();
  c.kind = kind;
  c.state = state_;
  c.stencil_limited = false;
  c.moving = moving_;
  c.lays_picture = kind == FRAME_COMMAND::KIND::DRAW && next_laid_.has_value();
  if (c.lays_picture) {
    c.laid = std::move(*next_laid_);
    next_laid_.reset();
  }
  const auto content = content_.find(state_.texture);
  c.state.texture_content = content != content_.end() ? content->second : 0;
  return c;
}

bool GPU_KEPT_FRAME::keep_picture(bool* fresh) {
  int width = 0, height = 0;
  inner_->drawable_size(&width, &height);
  *fresh = false;
  // Where the window can be shown parts of the back buffer, the back buffer
  // is the kept picture: no picture of its own, and no copy of whole frames.
  // But a copy into the window's buffer may cost as much as shading, where
  // one between pictures of the same kind is a plain copy of memory: while
  // layers move, and for a while after, the picture is its own.
  const bool in_back_buffer = inner_->presents_rects() && frames_unmoved_ == kMovesEnded;
  const bool same_size = kept_ != nullptr && width == kept_width_ && height == kept_height_;
  if (same_size && in_back_buffer == kept_in_back_buffer_) return true;
  // The picture under a fade has the kept picture's size.
  if (!same_size) release_under();
  GPU_TARGET* picture = in_back_buffer ? inner_->back_buffer() : own_picture(width, height);
  // The last frame shown carries over from one place to the other: a copy
  // costs far less than shading the whole frame again.
  const bool carried =
      picture != nullptr && same_size && shown_from_kept_ && inner_->copy_colour(kept_, picture);
  // The picture of its own that moves leave stays a while for the next
  // moves: a board that moves again soon (the next piece laid) would pay a
  // fresh picture's pages each time, most of a frame at a large screen.
  if (in_back_buffer && same_size && !kept_in_back_buffer_ && own_ahead_ == nullptr) {
    own_ahead_ = std::exchange(kept_, nullptr);
    own_ahead_width_ = width;
    own_ahead_height_ = height;
    own_ahead_idle_ = 0;
  }
  forget_kept_picture();
  kept_in_back_buffer_ = in_back_buffer;
  kept_ = picture;
  if (kept_ == nullptr) return false;
  kept_width_ = width;
  kept_height_ = height;
  shown_from_kept_ = carried;
  *fresh = !carried;
  return true;
}

GPU_TARGET* GPU_KEPT_FRAME::own_picture(int width, int height) {
  GPU_TARGET* ahead = std::exchange(own_ahead_, nullptr);
  if (ahead != nullptr && width == own_ahead_width_ && height == own_ahead_height_) return ahead;
  if (ahead != nullptr) inner_->release_target(ahead);
  // The kept picture becomes one of its own when layers start to move, and
  // the scene under a fade no longer stands then (a restart from the pause
  // window): its picture serves, sparing the fresh pages of a new one. It
  // has the kept picture's size, or went with the size the kept one had.
  if (under_ != nullptr) {
    GPU_TARGET* taken = std::exchange(under_, nullptr);
    release_under();
    return taken;
  }
  return inner_->create_frame_target(width, height);
}

void GPU_KEPT_FRAME::draw_through() {
  bool fresh = false;
  const bool kept = keep_picture(&fresh);
  inner_->set_scissor(nullptr);
  inner_->set_target(kept ? kept_ : inner_->back_buffer());
  applied_valid_ = false;
  for (const FRAME_COMMAND& command : frame_) replay(command);
  last_reshaded = {GPU_RECT{0, 0, width_, height_}};
  drawing_through_ = true;
  restore_states();
}

void GPU_KEPT_FRAME::replay(const FRAME_COMMAND& c, bool unblended) {
  switch (c.kind) {
    case FRAME_COMMAND::KIND::CLEAR:
      apply(c.state);
      inner_->clear(c.clear_flags, c.clear_color, c.clear_depth, c.clear_stencil);
      return;
    case FRAME_COMMAND::KIND::DRAW:
      if (unblended && c.state.blend) {
        FRAME_STATE opaque = c.state;
        opaque.blend = false;
        apply(opaque);
      } else {
        apply(c.state);
      }
      if (c.lays_picture) inner_->lay_picture(c.laid);
      inner_->draw(c.type, reinterpret_cast<const KS_VERTEX*>(c.vertices.data()), c.vertex_count,
                   c.indices.empty() ? nullptr : c.indices.data(),
                   static_cast<int>(c.indices.size()), c.primitive_count);
      return;
    case FRAME_COMMAND::KIND::POINTS:
      apply(c.state);
      inner_->draw_points(c.points.data(), static_cast<int>(c.points.size()));
      return;
  }
}

void GPU_KEPT_FRAME::apply(const FRAME_STATE& s) {
  const bool all = !applied_valid_;
  const FRAME_STATE& a = applied_;
  if (all || s.blend != a.blend) inner_->set_blend(s.blend);
  if (all || s.additive != a.additive) inner_->set_additive(s.additive);
  if (all || s.depth_test != a.depth_test) inner_->set_depth_test(s.depth_test);
  if (all || s.lighting != a.lighting) inner_->set_lighting(s.lighting);
  if (all || s.filter != a.filter) inner_->set_filter(s.filter);
  if (all || s.point_sprites != a.point_sprites) inner_->set_point_sprites(s.point_sprites);
  if (all || s.wrap_u != a.wrap_u || s.wrap_v != a.wrap_v || s.wrap_w != a.wrap_w) {
    inner_->set_address(s.wrap_u, s.wrap_v, s.wrap_w);
  }
  if (all || s.antialias != a.antialias) inner_->set_antialias(s.antialias);
  if (all || s.scissor != a.scissor || (s.scissor && !(s.scissor_rect == a.scissor_rect))) {
    apply_scissor(s);
  }
  if (all || s.stencil != a.stencil) inner_->set_stencil(s.stencil);
  if (all || s.stencil_func != a.stencil_func || s.stencil_ref != a.stencil_ref) {
    inner_->set_stencil_func(s.stencil_func, s.stencil_ref);
  }
  if (all || s.stencil_fail != a.stencil_fail) inner_->set_stencil_fail(s.stencil_fail);
  if (all || s.stencil_pass != a.stencil_pass) inner_->set_stencil_pass(s.stencil_pass);
  for (int i = 0; i < 3; ++i) {
    if (all || s.matrices[i] != a.matrices[i]) {
      inner_->set_matrix(static_cast<GPU_MATRIX>(i), s.matrices[i].data());
    }
  }
  if (all || s.texture != a.texture) inner_->set_texture(s.texture);
  // The lights the device holds: only lit draws need them to be these.
  std::shared_ptr<const FRAME_LIGHTING> held = all ? nullptr : a.lights;
  if (s.lighting && s.lights != nullptr && held != s.lights) {
    push_lighting(*s.lights);
    held = s.lights;
  }
  applied_ = s;
  applied_.lights = held;
  applied_valid_ = true;
}

void GPU_KEPT_FRAME::apply_scissor(const FRAME_STATE& s) {
  if (!s.scissor) {
    inner_->set_scissor(part_);
    return;
  }
  const GPU_RECT in = part_ != nullptr ? rect_intersection(s.scissor_rect, *part_) : s.scissor_rect;
  inner_->set_scissor(&in);
}

void GPU_KEPT_FRAME::push_lighting(const FRAME_LIGHTING& lighting) {
  inner_->set_material(lighting.material);
  for (int i = 0; i < kFrameLights; ++i) {
    inner_->set_light(i, lighting.lights[i]);
    inner_->enable_light(i, lighting.on[i]);
  }
}

void GPU_KEPT_FRAME::restore_states() {
  applied_valid_ = false;
  apply(state_);
  push_lighting(*lighting_);
  applied_valid_ = false;
}

void GPU_KEPT_FRAME::restore() {
  restore_states();
  inner_->set_target(target_ != nullptr ? target_ : inner_->back_buffer());
}

void GPU_KEPT_FRAME::forget_kept_picture() {
  if (kept_ != nullptr && !kept_in_back_buffer_) inner_->release_target(kept_);
  // Parts are kept aside only while layers move in a picture of its own.
  release_aside();
  kept_ = nullptr;
  kept_width_ = kept_height_ = 0;
  shown_from_kept_ = false;
  window_holds_kept_ = false;
}

}  // namespace KOR
