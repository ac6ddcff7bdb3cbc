#pragma once

#include <string>

namespace KOR {
class KC_RESOURCE_MANAGER;
}

namespace KOR_GF {
class gPlayer;
}

namespace game {

// Loads the configuration store, asks for the stretched full screen and
// reads the game description ("company", "product", "version" and
// "copyright", each in a "value" attribute), which names the per-user
// folder. False only when the description cannot be had.
bool game_info_load(const std::string& resource_name);
// Reads the game description through `manager`, the one the engine will
// keep, and takes the per-user folder it names, so that no second copy of
// the game saves over this one's progress. Asked before the engine opens its
// window and sound device, which a second copy never needs. False only when
// another copy holds the folder.
bool lock_user_folder(KOR::KC_RESOURCE_MANAGER& manager, const std::string& resource_name);
// Reads the per-user folder's "Settings.xml", copying the default one in
// first when it has none, and, before the window opens, makes the current
// player's screen mode the one it opens in. The answer is where a settings
// file that could not be read was set aside; empty when none was.
std::string open_user_folder();

std::wstring game_info_company();
std::wstring game_info_product();
std::wstring game_info_version();
std::wstring game_info_copyright();

// The per-user folder: the application-data folder + company + product,
// ending in "/"; empty when there is no application-data folder.
std::string user_data_dir();
// The per-user folder of what the game can make again (the drawing device's
// linked shaders): the cache folder + company + product, ending in "/";
// empty when there is no cache folder or no game description.
std::string user_cache_dir();

// Display mode, system pointer, custom cursor and logical screen size from
// the player's settings, or from the screen settings without a player; the
// player becomes the registry's current player when registered.
// The layout follows the size the window really got, read back after the
// mode is applied.
void apply_player_settings(KOR_GF::gPlayer* player);
// Shows or hides the system's pointer over the game's window.
void show_system_pointer(bool show);
// Lays the screens out anew when the window's granted size now holds the
// other layout (a window manager granting or changing it late); called every
// update.
void follow_window_size();

}  // namespace game
