#pragma once

#include <string>

namespace game {

// The lists of the level's windows: the HUD over the board, and the bottom
// panel with the tape and the press.
constexpr const char* kHudList = "xml/Game HUDwindows.xml";
constexpr const char* kBottomList = "xml/Game HUDwindows_press_tape.xml";

// A level cannot be played without its belt, nor left without its pause
// button. The resource name of the first list or description that gives
// no such window, "" when they all stand: the start refuses with it rather
// than strand a player in the first level.
std::string missing_level_window();

}  // namespace game
