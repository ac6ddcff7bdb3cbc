#include "level/CLevel_Tape.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "foundation/screen_layout.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_IMAGE.h"
#include "level/CPipe_Sprite.h"
#include "platform/KC_INPUT.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CShop_Item.h"

namespace game {

namespace {

constexpr float kSpacing = 60.0f;
constexpr float kEntryZone = 90.0f;
constexpr int kTypes = 17;
// Widgets of "HUD_TAPE": the area holding the call button, and the belt.
constexpr unsigned kCallArea = 1;
constexpr unsigned kBelt = 2;
constexpr int kBeltWidth = 748;
constexpr double kBeltUvStep = 0.05555555555555558;
constexpr double kBeltUvWidth = 0.9444444444444444;
// The belt picture's width.
constexpr double kBeltTexels = 792.0;
// The strip a held piece is put back onto, from the tape's origin.
constexpr float kPutBackWidth = 760.0f;
constexpr float kPutBackTop = 654.0f;
constexpr float kPutBackBottom = 768.0f;

bool is_two_cell(int type) { return type >= 6 && type <= 12; }

// The picture's width and height as the piece lies, turned or not, at
// the picture's own size.
KOR::KS_VECTOR2 lying_size(const CPipe_Sprite& piece) {
  const KOR::KC_QUAD* quad = piece.sprite();
  const int angle = piece.angle_degrees();
  const bool across = angle == 90 || angle == 270;
  return across ? KOR::KS_VECTOR2{quad->height(), quad->width()}
                : KOR::KS_VECTOR2{quad->width(), quad->height()};
}

}  // namespace

CLevel_Tape::CLevel_Tape(std::function<int()> draw, const CShop_Levels* shop,
                         const KOR_GF::G_WINDOW_MANAGER* windows)
    : draw_(std::move(draw)), shop_(shop), windows_(windows) {}

CLevel_Tape::~CLevel_Tape() {
  clear();
  flying_.reset();
}

void CLevel_Tape::place_geometry(int width) {
  origin_x_ = width == KOR::kNarrowScreenWidth ? 138 : width / 2 - 380;
  entry_x_ = float(origin_x_ + 725);
  entry_y_ = 711.0f;
  left_end_x_ = float(origin_x_ + 35);
}

void CLevel_Tape::setup(const CLevel_Header* header) {
  reset_restrictions(0);
  header_ = header;
  next_piece_time_ = 0;
  belt_phase_ = 0.0;
  place_geometry(KOR::screen_layout().width);
  clear();
  end_flight();
  belt_moving_ = 1;
  load_weights();
  running_ = 0;
}

void CLevel_Tape::load_weights() {
  const CGame_Config& config = CGame_Config::instance();
  for (int t = 1; t <= kTypes; ++t) {
    weights_[t] = config.get_float_w(L"probability_pipe" + std::to_wstring(t));
  }
  weight_step_ = config.get_float_w(L"probability_pipe_step");
}

void CLevel_Tape::start() {
  new_piece();
  running_ = 1;
}

// A restart also clears the tutorial's switches and the parking place: a
// switch left on from the previous level would stop the tape for good, and
// a stale parking place would keep the first piece in the entry zone. The
// odds start afresh too: "next" and "restart" come here, and odds carried
// over from earlier levels had all but stopped the kinds a player left
// lying on the belt.
void CLevel_Tape::reset() {
  load_weights();
  next_piece_time_ = 0;
  belt_phase_ = 0.0;
  clear();
  end_flight();
  renumber(0);
  reset_restrictions(0);
  running_ = 0;
}

void CLevel_Tape::clear() {
  slots_.clear();
  park_x_ = left_end_x_;
  fast_deals_ = 0;
  full_since_ = -1;
  trails_.clear();
}

void CLevel_Tape::reset_restrictions(uint8_t on) {
  taken_count_ = 0;
  named_type_ = 0;
  restriction_[0] = restriction_[1] = restriction_[3] = 0;
  frozen_ = 0;
  restriction_[2] = on;
}

bool CLevel_Tape::any_restriction() const {
  return restriction_[0] || restriction_[1] || restriction_[2] || restriction_[3];
}

double CLevel_Tape::weight(int type) const {
  const auto it = weights_.find(type);
  return it == weights_.end() ? 0.0 : it->second;
}

bool CLevel_Tape::deal_refused() const {
  return (restriction_[0] && taken_count_ == 1) || (restriction_[1] && taken_count_ == 2) ||
         (restriction_[3] && taken_count_ == 3) || (restriction_[2] && taken_count_ == 1);
}

// The draw's shape (how many values are drawn and which are kept) is part
// of the dealing order, so it stays exactly as it is.
int CLevel_Tape::draw_type() {
  std::vector<std::pair<int, double>> candidates;
  double sum = 0.0;
  if (header_ != nullptr) {
    for (int t = 1; t <= kTypes; ++t) {
      const auto it = header_->availablePipes.find(t);
      if (it == header_->availablePipes.end() || !it->second) continue;
      candidates.emplace_back(t, weight(t));
      sum += weight(t);
    }
  }
  const int k = draw_() % 20;
  const int r0 = draw_();
  int v = 0;
  int flip = 0;
  if (k == 0) {
    v = r0 % 10000;
    flip = draw_() & 1;
  } else {
    int last = 0;
    for (int i = 0; i < k; ++i) last = draw_();
    v = last % 10000;
    draw_();
    for (int i = 0; i < k; ++i) last = draw_();
    flip = last & 1;
  }
  if (flip == 1) v = 9999 - v;
  if (!(sum > 0.0)) return 1;
  const double scale = 10000.0 / sum;
  double c = 0.0;
  for (const auto& [type, w] : candidates) {
    c += w * scale;
    if (c > double(v)) return type;
  }
  return 1;
}

int CLevel_Tape::bonus_threshold() const {
  int threshold = header_ ? header_->percentOfBonusPipesOnTape : 0;
  if (owned_shop_level(shop_, SHOP_BONUS_PIECES) == 1) {
    threshold += shop_upgrade_value(SHOP_BONUS_PIECES, 1);
  }
  return threshold;
}

// The later switch wins.
int CLevel_Tape::restricted_type() const {
  if (restriction_[3]) return 5;
  if (restriction_[2]) return 7;
  if (restriction_[1]) return 2;
  if (restriction_[0]) return 5;
  return 0;
}

// A switch stands the tape still while the piece it deals lies there; a
// piece of another kind (the one a card names) does not hold up the next.
bool CLevel_Tape::holds_restricted_piece() const {
  const int type = restricted_type();
  return type != 0 && std::any_of(slots_.begin(), slots_.end(),
                                  [&](const auto& slot) { return slot.second->type() == type; });
}

void CLevel_Tape::new_piece() {
  if (named_type_ == 0 && deal_refused()) return;
  if (fast_deals_ < 3) ++fast_deals_;
  int type = draw_type();
  if (restricted_type() != 0) type = restricted_type();
  if (named_type_ != 0) type = std::exchange(named_type_, 0);
  auto piece = std::make_unique<CPipe_Sprite>();
  piece->load_sprite(type);
  if (is_two_cell(type)) piece->rotate_90();
  fit_to_slot(*piece);
  piece->set_position(entry_x_ - 30.0f, entry_y_);
  if (draw_() % 100 < bonus_threshold()) piece->set_bonus(1);
  if (!slots_.empty()) renumber(0);
  slots_[int(slots_.size()) + 1] = std::move(piece);
  if (weights_[type] > weight_step_) weights_[type] -= weight_step_;
}

void CLevel_Tape::fit_to_slot(CPipe_Sprite& piece) {
  const KOR::KC_QUAD* quad = piece.sprite();
  if (quad == nullptr || quad->width() <= 0.0f || quad->height() <= 0.0f) return;
  const KOR::KS_VECTOR2 size = lying_size(piece);
  piece.set_scale(std::min({1.0f, kSlotWidth / size.x, kSlotHeight / size.y}));
}

void CLevel_Tape::renumber(int reserved) {
  std::vector<std::unique_ptr<CPipe_Sprite>> pieces;
  for (auto& [slot, piece] : slots_) {
    if (piece != nullptr) pieces.push_back(std::move(piece));
  }
  slots_.clear();
  int number = 1;
  for (auto& piece : pieces) {
    if (number == reserved) ++number;
    slots_[number++] = std::move(piece);
  }
  if (slots_.empty() && fast_deals_ == 3) fast_deals_ = 0;
}

void CLevel_Tape::schedule_delay(int now_ms) {
  const CGame_Config& config = CGame_Config::instance();
  const int lo = int(config.get_float("minimumTimeDelayBeforeAddingNewPipeOnTape"));
  const int hi = int(config.get_float("maximumTimeDelayBeforeAddingNewPipeOnTape"));
  const int delay = lo < hi ? lo + draw_() % (hi - lo) : hi;
  next_piece_time_ = now_ms + delay;
  const int level = owned_shop_level(shop_, SHOP_TAPE_DELAY);
  if (level >= 1) {
    const int percent = shop_upgrade_value(SHOP_TAPE_DELAY, level);
    next_piece_time_ =
        int(float(percent) / 100.0f * float(next_piece_time_ - now_ms) + float(next_piece_time_));
  }
}

void CLevel_Tape::update(int now_ms) {
  if (holds_restricted_piece() || frozen_ || !running_) {
    full_since_ = -1;
    note_trails(now_ms);
    return;
  }
  // A tape without a speed stands still instead of dividing by zero.
  const float seconds_per_spacing = CGame_Config::instance().get_float("speedOfTape");
  const float d =
      seconds_per_spacing > 0.0f ? kSpacing / seconds_per_spacing * KOR::frame_dt.load() : 0.0f;
  if (belt_moving_) {
    belt_phase_ += double(d) / 44.0;
    if (belt_phase_ >= 1.0) belt_phase_ = 0.0;
  }
  bool moved = false;
  bool zone_busy = false;
  for (const auto& [slot, piece] : slots_) {
    const float x = piece->position().x;
    if (x - d > park_x_) {
      // It stops rather than come within a spacing of a piece ahead, however
      // long the frame's step: a long one (a busy machine) had it slide over
      // that piece and be drawn across it. One already lying over a piece
      // ahead moves on.
      bool blocked = false;
      for (const auto& [other_slot, other] : slots_) {
        if (other == piece) continue;
        const float ahead = x - other->position().x;
        if (ahead > kSpacing - 10.0f && ahead - d <= kSpacing) blocked = true;
      }
      if (!blocked) {
        piece->move_by(-d, 0.0f);
        moved = true;
      }
    } else if (x >= park_x_ && park_x_ >= x - d) {
      piece->set_position(park_x_, piece->position().y);
      park_x_ += kSpacing;
    }
    if (piece->position().x > entry_x_ - kEntryZone) {
      zone_busy = true;
      if (fast_deals_ < 3) {
        if (now_ms != 0) {
          next_piece_time_ = now_ms;
        } else {
          schedule_delay(now_ms);
        }
      } else if (next_piece_time_ == 0) {
        schedule_delay(now_ms);
      }
    }
  }
  // A belt standing still with a piece in the entry zone deals no more:
  // it stands full until a piece is taken off. A frame of no time moves
  // nothing and tells nothing.
  if (d > 0.0f) {
    if (!zone_busy || moved) {
      full_since_ = -1;
    } else if (full_since_ < 0) {
      full_since_ = now_ms;
    }
  }
  if (!zone_busy && now_ms >= next_piece_time_) {
    new_piece();
    next_piece_time_ = 0;
    belt_moving_ = 1;
  } else {
    belt_moving_ = (moved || !zone_busy) ? 1 : 0;
  }
  note_trails(now_ms);
  advance_flight();
}

void CLevel_Tape::note_trails(int now_ms) {
  std::map<const CPipe_Sprite*, std::deque<TRAIL_POINT>> kept;
  for (const auto& [slot, piece] : slots_) {
    std::deque<TRAIL_POINT>& trail = kept[piece.get()];
    if (const auto it = trails_.find(piece.get()); it != trails_.end())
      trail = std::move(it->second);
    trail.push_back(TRAIL_POINT{now_ms, piece->position().x});
    while (trail.front().time < now_ms - kSeenMs) trail.pop_front();
  }
  trails_ = std::move(kept);
}

float CLevel_Tape::trail_start(const CPipe_Sprite* piece) const {
  const auto it = trails_.find(piece);
  const float now_x = piece->position().x;
  return it == trails_.end() || it->second.empty() ? now_x : std::max(now_x, it->second.front().x);
}

bool CLevel_Tape::end_taken() const {
  return std::any_of(slots_.begin(), slots_.end(), [this](const auto& s) {
    return s.second != nullptr && s.second->position().x > entry_x_ - kEntryZone;
  });
}

bool CLevel_Tape::on_tape(const CPipe_Sprite* piece) const {
  return piece != nullptr && std::any_of(slots_.begin(), slots_.end(), [piece](const auto& s) {
           return s.second.get() == piece;
         });
}

void CLevel_Tape::advance_flight() {
  if (flying_ == nullptr) return;
  if (!on_tape(flight_target_)) {
    end_flight();
    return;
  }
  if (flying_->fly(KOR::frame_dt.load(), flight_target_->position())) end_flight();
}

void CLevel_Tape::end_flight() {
  if (on_tape(flight_target_)) flight_target_->apply_color();
  flying_.reset();
  flight_target_ = nullptr;
}

void CLevel_Tape::start_return_flight(float x, float y, int slot) {
  end_flight();
  const auto it = slots_.find(slot);
  if (it == slots_.end() || it->second == nullptr) return;
  CPipe_Sprite* target = it->second.get();
  target->hide();
  flying_ = std::make_unique<CPipe_Sprite>();
  flying_->load_sprite(target->type());
  flying_->set_position(x, y);
  flying_->set_flight_start(x, y);
  flying_->set_flight_end(target->position().x, target->position().y);
  flying_->set_flight_time(0.0f);
  flying_->set_flight_duration(0.2f);
  flying_->set_bonus(target->is_bonus());
  flying_->tint_normal();
  const int angle = target->angle_degrees();
  if (is_two_cell(target->type()) && (angle == 0 || angle == 180)) target->set_angle_degrees(90);
  // Fitted once it stands as it will lie; the copy lands at that size.
  fit_to_slot(*target);
  flying_->set_angle_degrees(float(target->angle_degrees()));
  flying_->set_scale(target->scale());
  flight_target_ = target;
}

std::unique_ptr<CPipe_Sprite> CLevel_Tape::take_piece(int slot, bool discard) {
  const auto it = slots_.find(slot);
  if (it == slots_.end() || it->second == nullptr) return nullptr;
  std::unique_ptr<CPipe_Sprite> piece = std::move(it->second);
  slots_.erase(it);
  ++taken_count_;
  full_since_ = -1;
  trails_.erase(piece.get());
  park_x_ = std::min(park_x_, piece->position().x);
  weights_[piece->type()] += weight_step_;
  piece->set_scale(1.0f);
  if (!discard) return piece;
  piece.reset();
  renumber(0);
  return nullptr;
}

KOR::KS_VECTOR2 CLevel_Tape::first_piece_position() const {
  const auto it = slots_.find(1);
  return it == slots_.end() || it->second == nullptr ? KOR::KS_VECTOR2{} : it->second->position();
}

// The box a piece's picture is drawn in (its lying size at its scale), a
// few pixels wider for a hand's aim and as tall as its slot: a click takes
// the piece drawn under it, and never its neighbour.
bool CLevel_Tape::covers(const CPipe_Sprite& piece, float px, float py) {
  return covers(piece, px, py, piece.position().x);
}

bool CLevel_Tape::covers(const CPipe_Sprite& piece, float px, float py, float from_x) {
  const KOR::KC_QUAD* quad = piece.sprite();
  if (quad == nullptr) return false;
  const KOR::KS_VECTOR2 size = lying_size(piece);
  const float b = size.x * piece.scale();
  const KOR::KS_VECTOR2 at = piece.position();
  if (quad->hot_spot() == KOR::HS_UL) {
    const float b2 = size.y * piece.scale();
    return px >= at.x && px <= at.x + b && py >= at.y && py <= at.y + b2;
  }
  const float half_height = kSlotHeight / 2.0f;
  return px >= at.x - b / 2.0f - 3.0f && px <= std::max(at.x, from_x) + b / 2.0f + 3.0f &&
         py >= at.y - half_height && py <= at.y + half_height;
}

// The piece drawn on top at the point: the returning copy is drawn last and
// stands for the piece it flies to, which is not drawn until it lands; of
// the others a later slot is drawn over an earlier one. Where none is drawn
// now, the piece that rolled off the point last: the player clicked on its
// picture as it was seen, a reaction ago, and a click on a moving piece's
// trailing edge had fallen on bare belt.
int CLevel_Tape::piece_at(float px, float py) const {
  const bool copy_flies = flying_ != nullptr && on_tape(flight_target_);
  int found = -1;
  for (const auto& [slot, piece] : slots_) {
    const bool drawn_as_copy = copy_flies && piece.get() == flight_target_;
    if (drawn_as_copy && covers(*flying_, px, py)) return slot;
    if (!drawn_as_copy && covers(*piece, px, py)) found = slot;
  }
  if (found != -1) return found;
  float nearest = 0.0f;
  for (const auto& [slot, piece] : slots_) {
    if (copy_flies && piece.get() == flight_target_) continue;
    if (!covers(*piece, px, py, trail_start(piece.get()))) continue;
    const float behind = px - piece->position().x;
    if (found == -1 || behind < nearest) {
      found = slot;
      nearest = behind;
    }
  }
  return found;
}

std::optional<KOR::KS_VECTOR2> CLevel_Tape::drawn_position(const CPipe_Sprite* piece) const {
  if (!on_tape(piece)) return std::nullopt;
  if (flying_ != nullptr && piece == flight_target_) return flying_->position();
  return piece->position();
}

// The pieces move as far as the belt does, so they keep their slots. The
// origins of the two widths lie 165 pixels apart, not the layouts' half
// difference of 171: moved by that, the pieces stood 6 pixels off the
// slots the belt shows, and after going wide the last slot fell in the
// entry zone, so the belt stood full a piece short.
void CLevel_Tape::relayout(const KOR::LAYOUT_CHANGE& change) {
  const int old_origin = origin_x_;
  place_geometry(change.now.width);
  const float shift = float(origin_x_ - old_origin);
  park_x_ += shift;
  for (const auto& [slot, piece] : slots_) piece->move_by(shift, 0.0f);
  for (auto& [piece, trail] : trails_) {
    for (TRAIL_POINT& point : trail) point.x += shift;
  }
  renumber(0);
}

KOR::KC_GUI_IMAGE* CLevel_Tape::tape_image(unsigned id) const {
  const KOR_GF::G_WINDOW* window = windows_ ? windows_->find("HUD_TAPE") : nullptr;
  return window ? widget_of<KOR::KC_GUI_IMAGE>(*window, id) : nullptr;
}

bool CLevel_Tape::in_area(float x, float y) const {
  float left = float(origin_x_);
  float right = left + kPutBackWidth;
  float top = kPutBackTop;
  float bottom = kPutBackBottom;
  if (KOR::KC_GUI_IMAGE* housing = tape_image(kCallArea)) {
    const KOR::KS_VECTOR3 at = housing->transform->world().position;
    const float half_width = housing->width() / 2.0f;
    const float half_height = housing->height() / 2.0f;
    left = std::min(left, at.x - half_width);
    right = std::max(right, at.x + half_width);
    top = std::min(top, at.y - half_height);
    bottom = std::max(bottom, at.y + half_height);
  }
  return x >= left && x <= right && y >= top && y <= bottom;
}

// The button is a strip 45 pixels wide near the right edge of widget 1.
bool CLevel_Tape::call_next_piece(int now_ms) {
  KOR::KC_GUI_IMAGE* area = tape_image(kCallArea);
  if (area == nullptr || KOR::KC_INPUT::instance == nullptr) return false;
  const KOR::KS_VECTOR3 at = area->transform->world().position;
  const float half_width = area->width() / 2.0f;
  const float half_height = area->height() / 2.0f;
  const float px = float(KOR::KC_INPUT::instance->pointer.x);
  const float py = float(KOR::KC_INPUT::instance->pointer.y);
  if (px < at.x + half_width - 47.0f || px > at.x + half_width - 2.0f) return false;
  if (py < at.y - half_height || py > at.y + half_height) return false;
  next_piece_time_ = now_ms;
  KOR_GF::play_once("sound_button_click");
  return true;
}

// The belt shows 17/18 of its picture across 748 pixels: one phase unit is
// 44 pixels of belt, as far as the pieces move. It steps by whole texels,
// so that its picture lies a texel on a pixel, which costs half as much to
// draw as one between them. The bottom panel's windows draw the belt.
void CLevel_Tape::draw() const {
  if (KOR::KC_GUI_IMAGE* belt = tape_image(kBelt); belt && belt->quad) {
    const float left = float(std::round(belt_phase_ * kBeltUvStep * kBeltTexels) / kBeltTexels);
    belt->quad->set_uv_rect(left, 0.0f, left + float(kBeltUvWidth), 1.0f);
    belt->quad->set_size(kBeltWidth, int(belt->height()));
    belt->quad->set_hot_spot(KOR::HS_UL);
  }
  for (const auto& [slot, piece] : slots_) piece->draw();
  if (flying_) flying_->draw();
}

}  // namespace game
