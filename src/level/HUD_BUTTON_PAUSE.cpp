/*
 * Handles the level's pause button: tests points against its screen rectangle, and on a click
 * pauses the level through the app, then opens the pause window.
 */
#include "level/HUD_BUTTON_PAUSE.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "level/CLevel_App.h"

namespace game {

bool HUD_BUTTON_PAUSE::hit_test(float x, float y) const {
  if (widget_of<KOR::KC_GUI_BUTTON5>(*this, kPauseButton) == nullptr) return false;
  const KOR::KS_SCREEN_RECT area = button_area();
  // Edges count as inside.
  return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

KOR::KS_SCREEN_RECT HUD_BUTTON_PAUSE::button_area() const {
  auto* button = widget_of<KOR::KC_GUI_BUTTON5>(*this, kPauseButton);
  if (button == nullptr) return KOR::KS_SCREEN_RECT{};
  const KOR::KS_VECTOR2 at = KOR_GF::widget_position(button);
  // The window's shown position plus the widget's centre. With the window at (10, 20), the button
  // at (40, 30) and 60 × 40 in size, the result is (20, 30) to (80, 70).
  const float cx = shown().position.x + at.x;
  const float cy = shown().position.y + at.y;
  const float w = button->width() / 2;
  const float h = button->height() / 2;
  return KOR::KS_SCREEN_RECT{cx - w, cy - h, cx + w, cy + h};
}

void HUD_BUTTON_PAUSE::on_open_begin() { KOR_GF::play_once("sound_gui_window"); }

void HUD_BUTTON_PAUSE::on_control(int widget_id) {
  if (widget_id != kPauseButton) return;
  KOR_GF::play_once("sound_button_click");
  CLevel_App& app = level_app();
  app.pause_level();
  // The pause window opens only when the app has a window manager; the level is paused either way.
  if (KOR_GF::G_WINDOW_MANAGER* windows = app.app_windows()) windows->show("WINDOW_PAUSE");
}

}  // namespace game
