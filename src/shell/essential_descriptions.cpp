#include "shell/essential_windows.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "level/level_window_lists.h"
#include "shell/asked_window.h"

namespace game {

namespace {

const char* const kEssentialMenus[] = {"Title",         "Players_EditBox", "WINDOW_MAIN_PANEL",
                                       "WINDOW_WORLDS", "WINDOW_LEVELS",   "WINDOW_PAUSE"};

}  // namespace

std::string missing_essential_window(const KOR_GF::G_WINDOW_MANAGER& menus) {
  for (const char* name : kEssentialMenus) {
    if (menus.find(name) == nullptr) return menu_description(name);
  }
  return missing_level_window();
}

}  // namespace game
