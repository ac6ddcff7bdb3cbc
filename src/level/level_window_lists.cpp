/*
 * Checks, before a level starts, that the HUD list gives a pause window and the bottom list a tape
 * window. Each list loads into a throwaway manager with its own factory, so windows are built as
 * in play and then dropped.
 */
#include "level/level_window_lists.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "level/level_window_factory.h"

namespace game {

namespace {

struct NEEDED_WINDOW {
  const char* list;
  KOR_GF::G_WINDOW_FACTORY factory;
  const char* name;
  const char* description;
};

const NEEDED_WINDOW kNeeded[] = {
    {kHudList, &level_hud_window_factory, "HUD_PAUSE", "xml/Game HUD_PAUSE.xml"},
    {kBottomList, &level_bottom_window_factory, "HUD_TAPE", "xml/Game HUD_TAPE.xml"},
};

}  // namespace

std::string missing_level_window() {
  for (const NEEDED_WINDOW& needed : kNeeded) {
    KOR_GF::G_WINDOW_MANAGER windows(needed.factory);
    if (!windows.load_list(needed.list)) return needed.list;
    if (windows.find(needed.name) == nullptr) return needed.description;
  }
  return "";
}

}  // namespace game
