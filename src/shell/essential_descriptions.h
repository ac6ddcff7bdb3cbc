#pragma once

#include <string>

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

// The resource name of the first description the player cannot go on
// without that cannot be had, "" when they all stand: the windows on the
// way from the title to the first level (a new player's name, the main
// panel, the worlds and levels), the level's belt and pause, the pause
// window that leads back to the menus, and the board's atlas. Every other
// window the game goes on without, its button refusing with words.
std::string missing_essential_description(const KOR_GF::G_WINDOW_MANAGER& menus);

}  // namespace game
