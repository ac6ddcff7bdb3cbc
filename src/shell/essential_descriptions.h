#pragma once

#include <string>

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

// The resource name of the first description the player cannot go on
// without that gave no window, "" when they all stand: the way from the
// title to the first level (a new player's name, the main panel, the
// worlds and levels), the level's belt and pause, and the pause window
// that leads back to the menus. Every other window the game goes on
// without, its button refusing with words.
std::string missing_essential_window(const KOR_GF::G_WINDOW_MANAGER& menus);

}  // namespace game
