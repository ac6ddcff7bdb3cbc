/*
 * Builds a menu window's description name and shows the asked window, or refuses it with a box
 * naming that description's file.
 */
#include "shell/asked_window.h"

#include "framework/window_refusal.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/menu_app.h"

namespace game {

std::string menu_description(const std::string& window) { return "xml/Windows " + window + ".xml"; }

KOR_GF::G_WINDOW* show_asked(const std::string& window) {
  return KOR_GF::show_or_refuse(windows(), window,
                                KOR::resource_file_path(menu_description(window)));
}

}  // namespace game
