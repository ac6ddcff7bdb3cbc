/*
 * Keeps the board's still layers in a render target laid over the screen, and brings it up to date
 * each frame at the least cost. update asks changed_areas whether the kept picture can serve. If
 * so, it composes the strips a board move uncovered (compose_strips also moves the wrap), redraws
 * the changed areas, and then composes bands left by a covered whole composition. Every pass goes
 * through compose_area, which splits a screen rectangle into the target's wrapped pieces. Any
 * failed pass calls forget, so the next update composes the picture whole.
 */
#include "fieldview/CLevel_BoardPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "render/KC_RENDER.h"
#include "render/screen_wrap.h"

namespace game {

namespace {

// A whole composition spread over frames composes this many rows a frame:
// an eighth of a screen 768 rows high.
constexpr int kBandRows = 96;

}  // namespace

CLevel_BoardPicture::~CLevel_BoardPicture() {
  // The target is released only through the renderer that made it.
  if (owned_by_current_renderer()) render_->release_render_target(target_);
}

bool CLevel_BoardPicture::owned_by_current_renderer() const {
  return target_ != nullptr && render_ != nullptr && KOR::KC_RENDER::instance == render_;
}

bool CLevel_BoardPicture::changed_areas(const std::vector<int32_t>& still, int stamp,
                                        const Changes& changes,
                                        std::vector<KOR::KS_SCREEN_RECT>* areas) const {
  areas->clear();
  // The picture is composed whole when the target is another renderer's, the device was reset
  // since, the back buffer changed size, or nothing known is shown (after forget).
  if (!owned_by_current_renderer() || device_resets_ != render_->device_resets ||
      !render_->fits_screen(target_) || still_.empty()) {
    return false;
  }
  // The same stamp or an equal description means nothing changed: true with no areas.
  if (stamp == stamp_ || still == still_) return true;
  // While bands are pending, without changes, or when changes cannot tell, the picture is composed
  // whole.
  return pending_.empty() && changes && changes(still_, still, areas);
}

void CLevel_BoardPicture::shows(const std::vector<int32_t>& still, int stamp) {
  if (stamp == stamp_ && !still_.empty()) return;
  still_ = still;
  stamp_ = stamp;
}

void CLevel_BoardPicture::forget() { still_.clear(); }

bool CLevel_BoardPicture::has_target() const {
  return owned_by_current_renderer() && render_->fits_screen(target_);
}

void CLevel_BoardPicture::make_target() {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  if (render == nullptr) return;
  // A target of the wrong size is released before a new one is made.
  if (owned_by_current_renderer() && !render->fits_screen(target_)) {
    render->release_render_target(target_);
    target_ = nullptr;
  }
  if (!owned_by_current_renderer()) {
    render_ = render;
    target_ = render->create_screen_target();
  }
}

void CLevel_BoardPicture::take_target(CLevel_BoardPicture& before) {
  // A picture with its own target keeps it. Clearing the other picture's pointers keeps its
  // destructor from releasing the target now held here.
  if (&before == this || target_ != nullptr) return;
  render_ = std::exchange(before.render_, nullptr);
  target_ = std::exchange(before.target_, nullptr);
}

bool CLevel_BoardPicture::update(const std::vector<int32_t>& still, int stamp,
                                 KOR::KS_IVECTOR2 origin, const Compose& compose, bool covered,
                                 const Changes& changes) {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  // Nothing happens unless the renderer's frame_state is 0.
  if (render == nullptr || render->frame_state != 0) return false;
  if (!changed_areas(still, stamp, changes, &changed_))
    return compose_whole(still, stamp, origin, compose, covered);
  // The board's move in device pixels since the picture was composed: origin (100, 40) to (96, 40)
  // gives (-4, 0).
  const KOR::KS_IVECTOR2 move(origin.x - origin_.x, origin.y - origin_.y);
  if (std::abs(move.x) >= target_->width || std::abs(move.y) >= target_->height) {
    return compose_whole(still, stamp, origin, compose, covered);
  }
  // The strips a move uncovers, then the changed areas where the board now
  // stands: what the picture kept of them showed the old state.
  if ((move.x != 0 || move.y != 0) && !compose_strips(move, compose)) {
    // Part of the picture may be missing: it is composed whole next time.
    forget();
    return false;
  }
  // Recorded only once the strips are composed for it.
  origin_ = origin;
  for (const KOR::KS_SCREEN_RECT& changed : changed_) {
    if (!(changed.right > changed.left && changed.bottom > changed.top)) continue;
    const KOR::GPU_RECT pixels = device_pixels(changed);
    if (pixels.width > 0 && pixels.height > 0 && !compose_area(pixels, compose)) {
      forget();
      return false;
    }
  }
  shows(still, stamp);
  // While covered, one band is composed per update; once shown, every band left is composed at
  // once.
  if (!compose_pending(!covered, compose)) {
    forget();
    return false;
  }
  return true;
}

bool CLevel_BoardPicture::compose_whole(const std::vector<int32_t>& still, int stamp,
                                        KOR::KS_IVECTOR2 origin, const Compose& compose,
                                        bool covered) {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  make_target();
  // The new picture starts unwrapped, with no bands due and nothing known until it is composed.
  forget();
  pending_.clear();
  wrap_ = KOR::KS_IVECTOR2(0, 0);
  if (target_ == nullptr) return false;
  if (covered) {
    // Nothing composed yet: the frame that asks is often the one that
    // started the level.
    for (int top = 0; top < target_->height; top += kBandRows) {
      // A 768-row target gives eight bands of 96 rows; 800 rows gives a ninth band of 32.
      pending_.emplace_back(top, std::min(top + kBandRows, target_->height));
    }
  } else {
    // A pass counts only when begin gives 1 and end gives 0. On failure nothing is recorded, so
    // the next update tries again.
    if (render->begin_screen_target(target_) != 1) return false;
    compose(nullptr);
    if (render->end_screen_target() != 0) return false;
  }
  shows(still, stamp);
  device_resets_ = render->device_resets;
  origin_ = origin;
  ++compositions;
  return true;
}

bool CLevel_BoardPicture::compose_pending(bool all, const Compose& compose) {
  while (!pending_.empty()) {
    const KOR::KS_IVECTOR2 rows = pending_.front();
    pending_.erase(pending_.begin());
    // The band's rows on the screen, where the wrap may cut them in two.
    const int height = target_->height;
    // Picture rows become screen rows. With height 768 and wrap y 40, band rows 0..95 start at
    // screen row 728, so 40 rows are composed there and 56 from row 0.
    const int top = ((rows.x - wrap_.y) % height + height) % height;
    const int count = rows.y - rows.x;
    const int first = std::min(count, height - top);
    if (!compose_area(KOR::GPU_RECT{0, top, target_->width, first}, compose)) return false;
    if (first < count &&
        !compose_area(KOR::GPU_RECT{0, 0, target_->width, count - first}, compose)) {
      return false;
    }
    if (!all) break;
  }
  return true;
}

// The board moved by `move` on the screen: a picture pixel keeps its board
// pixel, so the screen's corner moves the other way in the picture, and the
// columns and rows the board uncovered are composed where they now lie.
bool CLevel_BoardPicture::compose_strips(KOR::KS_IVECTOR2 move, const Compose& compose) {
  const int width = target_->width, height = target_->height;
  // The wrap moves against the board and is kept in 0..width-1: width 1024, wrap 0 and a move x of
  // 4 give 1020.
  wrap_.x = ((wrap_.x - move.x) % width + width) % width;
  wrap_.y = ((wrap_.y - move.y) % height + height) % height;
  const int columns = std::abs(move.x);
  const int rows = std::abs(move.y);
  // A board moved right or down uncovers the screen's left or top edge; moved left or up, it
  // uncovers the right or bottom edge. A move x of -4 at width 1024 gives columns 1020..1023.
  const int column_x = move.x > 0 ? 0 : width - columns;
  const int row_y = move.y > 0 ? 0 : height - rows;
  // The rows leave out the corner the columns already hold.
  const int row_x = move.x > 0 ? columns : 0;
  return compose_area(KOR::GPU_RECT{column_x, 0, columns, height}, compose) &&
         compose_area(KOR::GPU_RECT{row_x, row_y, width - columns, rows}, compose);
}

bool CLevel_BoardPicture::compose_area(const KOR::GPU_RECT& screen, const Compose& compose) {
  for (const KOR::KS_WRAPPED_PIECE& piece :
       KOR::wrapped_pieces(screen, wrap_, target_->width, target_->height)) {
    // compose gets the piece moved back by its shift, in screen units, and the pass is limited to
    // the piece.
    const KOR::KS_SCREEN_RECT area =
        screen_units(KOR::GPU_RECT{piece.area.x - piece.shift.x, piece.area.y - piece.shift.y,
                                   piece.area.width, piece.area.height});
    if (render_->begin_screen_target(target_, &piece.area, piece.shift) != 1) return false;
    compose(&area);
    if (render_->end_screen_target() != 0) return false;
    ++strip_pieces;
  }
  return true;
}

// The logical screen's centre lies on the picture's, whatever the stretch.
KOR::KS_SCREEN_RECT CLevel_BoardPicture::screen_units(const KOR::GPU_RECT& pixels) const {
  // scale is device pixels per screen unit. With 1024x768 requested, a 2048x1536 target and scale
  // 2, pixel 1024 is unit 512 and pixel 0 is unit 0.
  const KOR::KS_VECTOR2 scale = render_->screen_pixel_scale();
  const auto unit_x = [&](int x) {
    return float(render_->requested_size.x) / 2.0f +
           (float(x) - float(target_->width) / 2.0f) / scale.x;
  };
  const auto unit_y = [&](int y) {
    return float(render_->requested_size.y) / 2.0f +
           (float(y) - float(target_->height) / 2.0f) / scale.y;
  };
  return KOR::KS_SCREEN_RECT{unit_x(pixels.x) - 1.0f, unit_y(pixels.y) - 1.0f,
                             unit_x(pixels.x + pixels.width) + 1.0f,
                             unit_y(pixels.y + pixels.height) + 1.0f};
}

KOR::GPU_RECT CLevel_BoardPicture::device_pixels(const KOR::KS_SCREEN_RECT& area) const {
  const KOR::KS_VECTOR2 scale = render_->screen_pixel_scale();
  const auto pixel_x = [&](float x) {
    return (x - float(render_->requested_size.x) / 2.0f) * scale.x + float(target_->width) / 2.0f;
  };
  const auto pixel_y = [&](float y) {
    return (y - float(render_->requested_size.y) / 2.0f) * scale.y + float(target_->height) / 2.0f;
  };
  const auto within = [](float at, int size) {
    // Clamped to 0..size; zero, negative or NaN gives 0.
    return !(at > 0.0f) ? 0 : at > float(size) ? size : int(at);
  };
  // Low edges are floored and high edges ceiled, so a pixel that an edge only partly covers is
  // included.
  const int left = within(std::floor(pixel_x(area.left)), target_->width);
  const int right = within(std::ceil(pixel_x(area.right)), target_->width);
  const int top = within(std::floor(pixel_y(area.top)), target_->height);
  const int bottom = within(std::ceil(pixel_y(area.bottom)), target_->height);
  return KOR::GPU_RECT{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void CLevel_BoardPicture::draw() const {
  if (owned_by_current_renderer()) render_->draw_screen_target(target_, wrap_);
}

}  // namespace game
