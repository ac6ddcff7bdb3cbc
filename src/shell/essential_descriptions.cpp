/*
 * Finds the first essential resource that cannot be had: each listed menu window in order, then
 * the level windows, then the elements atlas, returning "" when all stand.
 */
#include "shell/essential_descriptions.h"

#include "fieldview/field_atlas.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/level_window_lists.h"
#include "shell/asked_window.h"

namespace game {

namespace {

const char* const kEssentialMenus[] = {"Title",         "Players_EditBox", "WINDOW_MAIN_PANEL",
                                       "WINDOW_WORLDS", "WINDOW_LEVELS",   "WINDOW_PAUSE"};

}  // namespace

std::string missing_essential_description(const KOR_GF::G_WINDOW_MANAGER& menus) {
  for (const char* name : kEssentialMenus) {
    // A window counts as missing when the manager has none by that name.
    if (menus.find(name) == nullptr) return menu_description(name);
  }
  if (std::string level = missing_level_window(); !level.empty()) return level;
  return atlas_readable(kElementsAtlas) ? "" : kElementsAtlas;
}

}  // namespace game
