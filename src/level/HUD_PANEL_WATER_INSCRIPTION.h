#pragma once

#include <cstdint>
#include <string>

#include "foundation/KS_VECTOR2.h"
#include "framework/G_WINDOW.h"

namespace game {

// One line of text that flies in from beyond the left edge to the middle of
// the screen, rests there and flies out beyond the right edge, on the row
// the level gives it: the water has
// started, a piece of equipment holds it back, time is running short, or
// the water waits at an open end.
class HUD_PANEL_WATER_INSCRIPTION : public KOR_GF::G_WINDOW {
 public:
  enum { IDLE = 0, FLYING_IN = 1, WAITING = 2, FLYING_OUT = 3 };

  // The flight's times come from the configuration, in whole seconds.
  // The widgets' ids in the window's description.
  enum : unsigned int {
    kTextLabel = 1,
  };

  explicit HUD_PANEL_WATER_INSCRIPTION(const pugi::xml_node& element);

  void show_water_started();
  // The equipment's hold time in milliseconds, shown in whole seconds.
  void show_equipment_bonus(int32_t ms);
  void show_hurry_warning();
  // What the player can do while the water stands at an open end, or once
  // the pipeline is sealed short of the final pipe.
  enum Way_On { BUILD_ON, DESTROY_A_PIECE, RESTART, SEALED_DESTROY, SEALED_RESTART };
  // The water stands at an open end, or the pipeline is sealed: what the
  // player does to go on.
  void show_water_waiting(Way_On way);
  // One step of the flight at the level clock's milliseconds; a clock below
  // 0 is no time and changes nothing.
  void update(int32_t clock);
  // How far the text reaches above and below the row it flies at: two
  // lines reach further down than one.
  KOR::KS_VECTOR2 reach() const { return KOR::KS_VECTOR2{kTextAbove, kTextBelow}; }
  void fly_at(float y);
  // The width of the text shown; 0 without its label.
  float text_width() const;
  void reset();
  void on_control(int) override {}
  void on_enable() override;
  void on_disable() override;

  int32_t state = IDLE;
  float total_fly_time;
  float centre_delay;
  float start_x = -150.0f;
  float end_x = 0.0f;
  int32_t screen_width = 0;
  int32_t start_time = -1;

 private:
  static constexpr float kTextAbove = 35.0f;
  static constexpr float kTextBelow = 85.0f;

  void show_message(const std::wstring& text);
  // The label's font page (the large font's is 2 MB) is held only while a
  // text flies; given back, it goes at the next unload.
  void hold_font(bool hold);

  bool font_held_ = false;
};

}  // namespace game
