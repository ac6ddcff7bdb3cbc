/*
 * Runs the press that destroys a piece dropped into it. take_piece flies the piece from where it
 * stands to the centre of the press area, and update, called each frame, moves it there and then
 * steps the press through crushing, cooling and sliding back open until it is READY again. bind
 * reads the timings from the game config and the owned cool-down upgrade, and reset computes the
 * cool-down again. The HUD press panel is looked up by name at each use, and every step also runs
 * without it.
 */
#include "level/CLevel_Press.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "SERVICE/engine_globals.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CPipe_Sprite.h"
#include "level/HUD_PANEL_PRESS.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CShop_Item.h"

namespace game {

namespace {

// Seconds a piece takes to fly from the hand into the press.
constexpr float kFlightSeconds = 0.3f;

}  // namespace

CLevel_Press::CLevel_Press(const CShop_Levels* shop, const KOR_GF::G_WINDOW_MANAGER* windows)
    : shop_(shop), windows_(windows) {}

CLevel_Press::~CLevel_Press() = default;

// Null when there is no window manager or the window found is not a press panel, so every caller
// checks the result.
HUD_PANEL_PRESS* CLevel_Press::display() const {
  return windows_ ? dynamic_cast<HUD_PANEL_PRESS*>(windows_->find("HUD_PRESS")) : nullptr;
}

// With no panel the area keeps its last values, and the flight target is still set to its centre.
void CLevel_Press::measure_area() {
  if (HUD_PANEL_PRESS* window = display()) {
    window->measure_layout();
    area_position = window->press_rest_position();
    area_size = window->press_size();
  }
  target_x_ = area_position.x + area_size.x / 2.0f;
  target_y_ = area_position.y + area_size.y / 2.0f;
}

void CLevel_Press::bind() {
  measure_area();
  compute_cooldown();
  HUD_PANEL_PRESS* window = display();
  if (window) window->reset_display();
  const CGame_Config& config = CGame_Config::instance();
  moving_time_ = config.get_float("pressMovingTime");
  // The crush lasts five animation frames, so a frame time of 0.1 gives 0.5 seconds.
  crush_time_ = 5.0f * config.get_float("pressAnimationFrameTime");
  if (window && owned_shop_level(shop_, SHOP_PRESS_COOLDOWN) > 0) window->set_upgraded_images(true);
  piece_.reset();
  state_ = READY;
}

void CLevel_Press::compute_cooldown() {
  const CGame_Config& config = CGame_Config::instance();
  int seconds = config.get_int("baseSpeedOfCoolDownOfPressInSeconds");
  // The base seconds less the value of the owned upgrade level; for example, 10 less 3 gives a
  // 7-second cool-down.
  seconds -= shop_upgrade_value(SHOP_PRESS_COOLDOWN, owned_shop_level(shop_, SHOP_PRESS_COOLDOWN));
  cooldown_ = float(seconds);
}

void CLevel_Press::take_piece(std::unique_ptr<CPipe_Sprite> piece) {
  if (piece == nullptr) return;
  KOR_GF::sound_manager_instance().play("sound_tube_box", false, 0.0f, 0.0f);
  piece_ = std::move(piece);
  // The flight runs from the piece's current screen position to the centre found by the last
  // measure_area.
  piece_->set_flight_end(target_x_, target_y_);
  piece_->set_flight_start(piece_->position().x, piece_->position().y);
  piece_->set_flight_time(0.0f);
  piece_->set_flight_duration(kFlightSeconds);
  state_ = FLYING_IN;
}

// A fraction of a zero-length step counts as the whole step.
float CLevel_Press::fraction(float elapsed, float length) {
  return length > 0.0f ? elapsed / length : 1.0f;
}

bool CLevel_Press::update() {
  const float dt = KOR::frame_dt.load();
  HUD_PANEL_PRESS* window = display();
  if (state_ == COOLING) {
    // The count is rounded up, so that it reads 1 in the last second and
    // never 0 while the press still refuses a piece. A cool-down shortened
    // below the time already cooled gives a negative count here, but that
    // frame ends the cooling and empties the label.
    if (window) window->set_cooldown_seconds(int(std::ceil(cooldown_ - cooldown_elapsed_)));
    cooldown_elapsed_ += dt;
    if (cooldown_elapsed_ >= cooldown_) {
      state_ = RETURNING;
      if (window) window->begin_return();
      move_elapsed_ = 0.0f;
    }
  } else if (state_ == CRUSHING) {
    crush_elapsed_ += dt;
    if (window) window->step_crush(std::min(1.0f, fraction(crush_elapsed_, crush_time_)));
    if (crush_elapsed_ >= crush_time_) {
      state_ = COOLING;
      cooldown_elapsed_ = 0.0f;
      if (window) window->show_cooldown();
    }
  }
  // Not an else branch, so in the frame where cooling ends the slide back already advances by that
  // frame's dt.
  if (state_ == RETURNING) {
    move_elapsed_ += dt;
    if (move_elapsed_ < moving_time_) {
      if (window) window->slide_in_open_press(fraction(move_elapsed_, moving_time_));
    } else {
      if (window) {
        window->slide_in_open_press(1.0f);
        window->reset_display();
      }
      state_ = READY;
    }
  }
  // Returns true only on the frame the piece arrives; the piece is then destroyed and the crush
  // starts.
  if (piece_ == nullptr) return false;
  if (!piece_->fly(dt, piece_->flight_end())) return false;
  piece_.reset();
  state_ = CRUSHING;
  crush_elapsed_ = 0.0f;
  if (window) window->start_crush();
  return true;
}

void CLevel_Press::draw() const {
  if (piece_) piece_->draw();
}

void CLevel_Press::relayout() { measure_area(); }

// Unlike bind, this keeps the measured area and the move and crush timings, recomputes only the
// cool-down and shows the press fully open.
void CLevel_Press::reset() {
  piece_.reset();
  compute_cooldown();
  if (HUD_PANEL_PRESS* window = display()) {
    window->reset_display();
    window->slide_in_open_press(1.0f);
  }
  state_ = READY;
}

}  // namespace game
