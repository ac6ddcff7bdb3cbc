/*
 * Presents the completion-bonus button and its count label, found by widget id. A click asks the
 * current level scene to use the completion bonus and then hide the bonus buttons.
 */
#include "level/HUD_BUTTON_COMPLETION.h"

#include "framework/menu_sound.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "level/CLevel_App.h"
#include "level/CScene_Level.h"

namespace game {

void HUD_BUTTON_COMPLETION::set_available(bool available) {
  auto* button = widget_of<KOR::KC_GUI_BUTTON5>(*this, kCompletionButton);
  if (button == nullptr) return;
  // Both the enabled flag and the enable or disable call are set, so input and looks change
  // together.
  button->set_enabled(available ? 1 : 0);
  if (available) {
    button->enable();
  } else {
    button->disable();
  }
}

void HUD_BUTTON_COMPLETION::set_count(int count) { show_number(*this, kCountLabel, count); }

KOR::KS_VECTOR2 HUD_BUTTON_COMPLETION::button_position() const {
  return KOR_GF::widget_position(widget_of<KOR::KC_GUI_BUTTON5>(*this, kCompletionButton));
}

void HUD_BUTTON_COMPLETION::on_control(int widget_id) {
  if (widget_id != kCompletionButton) return;
  // The click sounds even when no level scene is current.
  KOR_GF::play_once("sound_button_click");
  CScene_Level* scene = level_app().current_level_scene();
  if (scene == nullptr) return;
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
  scene->bonuses().hide_bonus_buttons();
}

}  // namespace game
