#pragma once

#include <memory>

namespace pugi {
class xml_document;
}

namespace KOR_GF {
class G_WINDOW;
}

namespace game {

// The level scene's three window managers build their windows each from
// its own classes: the HUD ("HUD_PANEL_TUTORIAL" only while the tutorial
// runs), the bottom panel with tape and press, and the close-ups.
std::unique_ptr<KOR_GF::G_WINDOW> level_hud_window_factory(const pugi::xml_document& description);
std::unique_ptr<KOR_GF::G_WINDOW> level_bottom_window_factory(
    const pugi::xml_document& description);
std::unique_ptr<KOR_GF::G_WINDOW> level_closeup_window_factory(
    const pugi::xml_document& description);

}  // namespace game
