#include "shell/SG_WINDOW_PAUSE.h"

#include "framework/menu_sound.h"
#include "shell/asked_window.h"
#include "shell/menu_app.h"

namespace game {

// A choice made before the last opening is forgotten.
void SG_WINDOW_PAUSE::on_open_begin() {
  last_id = 0;
  KOR_GF::play_once("sound_gui_window");
}

// Only an open pause answers, so a second click while it closes cannot turn
// a restart into a leave.
void SG_WINDOW_PAUSE::on_control(int widget_id) {
  if (state() != KOR_GF::WINDOW_OPENED) return;
  last_id = widget_id;
  switch (widget_id) {
    case kRestartButton:
    case kMenuButton:
    case kResumeButton:
      KOR_GF::play_once("sound_button_click");
      close();
      KOR_GF::play_once("sound_gui_window");
      break;
    case kOptionsButton:
      KOR_GF::play_once("sound_button_click");
      show_asked("Options");
      break;
    case kHelpButton:
      KOR_GF::play_once("sound_button_click");
      if (show_asked("Help") != nullptr) KOR_GF::play_once("sound_gui_window");
      break;
    default:
      break;
  }
}

int SG_WINDOW_PAUSE::update() {
  if (last_id == kRestartButton && state() == KOR_GF::WINDOW_CLOSING) {
    menu_app().stage_level(current_level_number);
  }
  return G_WINDOW::update();
}

void SG_WINDOW_PAUSE::on_closed() {
  const int chosen = last_id;
  last_id = 0;
  CMenu_App& app = menu_app();
  if (chosen == kRestartButton) {
    app.resume_level();
    app.restart_level();
  } else if (chosen == kMenuButton) {
    app.leave_level_to_main_panel();
  } else if (chosen == kResumeButton) {
    app.resume_level();
  }
}

}  // namespace game
