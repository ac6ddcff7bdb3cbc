/*
 * Sends each window description of the level scene to the class table of the manager asking for
 * it, and builds the window through make_window. The HUD, the bottom panel and the close-ups each
 * have their own factory and table, and the bottom and close-up factories pass straight through.
 * The HUD factory first tests the description's "_type" against the tutorial table. A tutorial
 * card is built only while level_tutorial_active is nonzero and is otherwise dropped as a null
 * window. Every other type goes on to the HUD table, where make_window skips and reports one it
 * cannot build.
 */
#include "level/level_window_factory.h"

#include <pugixml.hpp>

#include "framework/G_WINDOW.h"
#include "level/CLOSE_UP_WINDOW.h"
#include "level/CLevel_Tutorial.h"
#include "level/HUD_BUTTON_COMPLETION.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "level/HUD_INTERFACE_BOTTOM_PANEL.h"
#include "level/HUD_PANEL_MONEY.h"
#include "level/HUD_PANEL_PRESS.h"
#include "level/HUD_PANEL_TAPE.h"
#include "level/HUD_PANEL_TROPHY.h"
#include "level/HUD_PANEL_TUTORIAL.h"
#include "level/HUD_PANEL_WATER_INDICATOR.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "level/window_classes.h"

namespace game {

namespace {

// Each manager's classes, tested in order. The tutorial's card is the
// HUD's too, built only while the tutorial runs.
const WINDOW_CLASS kHudClasses[] = {
    {"HUD_BUTTON_PAUSE", &make_window_of<HUD_BUTTON_PAUSE>},
    {"HUD_BUTTON_COMPLETION", &make_window_of<HUD_BUTTON_COMPLETION>},
    {"HUD_BUTTON_DESTRUCTION", &make_window_of<HUD_BUTTON_DESTRUCTION>},
    {"HUD_PANEL_MONEY", &make_window_of<HUD_PANEL_MONEY>},
    {"HUD_PANEL_WATER_INDICATOR", &make_window_of<HUD_PANEL_WATER_INDICATOR>},
    {"HUD_PANEL_WATER_INSCRIPTION", &make_window_of<HUD_PANEL_WATER_INSCRIPTION>},
    {"HUD_PANEL_TROPHY", &make_window_of<HUD_PANEL_TROPHY>},
};
// Kept apart from kHudClasses so the HUD factory can test for the tutorial card before building,
// and build it from this table alone.
const WINDOW_CLASS kTutorialClasses[] = {
    {"HUD_PANEL_TUTORIAL", &make_window_of<HUD_PANEL_TUTORIAL>},
};
const WINDOW_CLASS kBottomClasses[] = {
    {"HUD_INTERFACE_BOTTOM_PANEL", &make_window_of<HUD_INTERFACE_BOTTOM_PANEL>},
    {"HUD_PANEL_PRESS", &make_window_of<HUD_PANEL_PRESS>},
    {"HUD_PANEL_TAPE", &make_window_of<HUD_PANEL_TAPE>},
};
const WINDOW_CLASS kCloseupClasses[] = {
    {"CLOSE_UP_WINDOW", &make_window_of<CLOSE_UP_WINDOW>},
};

}  // namespace

std::unique_ptr<KOR_GF::G_WINDOW> level_hud_window_factory(const pugi::xml_document& description) {
  // The HUD list holds the tutorial's card for every level; without a
  // tutorial running it is left out, which is no fault to report.
  const char* type = description.first_child().attribute("_type").value();
  // A description without "_type" matches no tutorial entry and goes on to make_window, which
  // reports it.
  if (find_window_class(kTutorialClasses, type) != nullptr) {
    // This null is returned quietly, with no stderr line, unlike the skips inside make_window.
    return level_tutorial_active != 0 ? make_window(description, kTutorialClasses) : nullptr;
  }
  return make_window(description, kHudClasses);
}

std::unique_ptr<KOR_GF::G_WINDOW> level_bottom_window_factory(
    const pugi::xml_document& description) {
  return make_window(description, kBottomClasses);
}

std::unique_ptr<KOR_GF::G_WINDOW> level_closeup_window_factory(
    const pugi::xml_document& description) {
  return make_window(description, kCloseupClasses);
}

}  // namespace game
