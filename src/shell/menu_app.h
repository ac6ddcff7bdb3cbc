#pragma once

#include "level/CLevel_App.h"

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

// The level being played, 1..45.
extern int current_level_number;

// What the menu windows ask of the application beyond what a level asks:
// the way into a level, out of it and back to the title. The application
// implements it; the windows reach it through menu_app() and know nothing
// more of it.
class CMenu_App : public CLevel_App {
 public:
  // The level current_level_number is chosen and starts once the menus
  // have closed.
  virtual void prepare_level() = 0;
  // One step of readying level `level` ahead, once per frame while the
  // window that chose it closes.
  virtual void stage_level(int level) = 0;
  virtual bool next_level() = 0;
  virtual void restart_level() = 0;
  virtual void leave_level_to_main_panel() = 0;
  // After the last level: to the final comic when `final`, else the title.
  virtual void leave_level_to_title(bool final) = 0;
  virtual void show_title() = 0;

 protected:
  CMenu_App() = default;
  ~CMenu_App() = default;
};

// The application alive now.
CMenu_App& menu_app();
// The application's window manager, for the windows that open others.
KOR_GF::G_WINDOW_MANAGER& windows();

}  // namespace game
