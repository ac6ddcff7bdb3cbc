#include "shell/game_info.h"

#include <optional>
#include <pugixml.hpp>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "foundation/screen_layout.h"
#include "foundation/text_utilities.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SETTINGS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gPlayer.h"
#include "level/CScene_Level.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_WINDOW.h"
#include "platform/host_folders.h"
#include "puzzle/CGame_Config.h"
#include "render/KC_RENDER.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/CGame_App.h"

namespace game {

namespace {

using KOR_GF::G_SETTINGS;

constexpr float kDefaultVolume = 0.5f;

struct GAME_INFO {
  std::wstring company;
  std::wstring product;
  std::wstring version;
  std::wstring copyright;
};

GAME_INFO info;

std::wstring element_value(const pugi::xml_node& root, const char* name) {
  return KOR::wtext_from_text(root.child(name).attribute("value").as_string());
}

// The folder name keeps the low byte of each character.
std::string narrowed(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) narrow += char(c & 0xFF);
  return narrow;
}

// Without a window (tests, a failed start) there is no mode to change, but
// the logical size the windows lay themselves out by still follows.
void set_display_mode(int width, bool full_screen) {
  if (KOR::engine_game == nullptr) return;
  if (KOR::engine_window == nullptr || KOR::KC_RENDER::instance == nullptr) {
    // The mode the window will open in.
    KOR::engine_game->resolution = KOR::KS_IVECTOR2(width, KOR::kScreenHeight);
    KOR::engine_game->full_screen = full_screen;
    KOR::engine_game->stretch_to_desktop = G_SETTINGS::wide_desktop;
    return;
  }
  KOR::engine_game->set_display_mode(width, KOR::kScreenHeight, full_screen,
                                     G_SETTINGS::wide_desktop != 0);
}

struct SCREEN_MODE {
  int width;
  bool full_screen;
};

// The mode of a player who plays full screen or not; without a player, a
// window as wide as the per-user settings' mode would be.
SCREEN_MODE screen_mode(std::optional<bool> player_full_screen) {
  const bool wide = G_SETTINGS::wide_desktop != 0;
  if (!player_full_screen) {
    return {KOR_GF::logical_screen_width(wide, G_SETTINGS::fullscreen != 0), false};
  }
  return {KOR_GF::logical_screen_width(wide, *player_full_screen), *player_full_screen};
}

// The layout the window's granted client area shows best; the one asked for
// where there is no real window.
int granted_width(int asked) {
  const KOR::KC_WINDOW* window = KOR::engine_window;
  if (window == nullptr || window->get_handle() == nullptr) return asked;
  return KOR::screen_layout_width_for(window->client_size.x, window->client_size.y);
}

// The screens follow the window: the mode is asked again at the width of the
// layout the granted area holds, and the windows and a running level are
// laid out anew when that width changed.
void lay_out_for_window(int asked, bool full_screen) {
  const int old_width = KOR::screen_layout().width;
  const int width = granted_width(asked);
  if (width != asked) set_display_mode(width, full_screen);
  KOR::screen_layout_set(width, KOR::kScreenHeight);
  if (width != old_width) {
    const KOR::LAYOUT_CHANGE change = KOR::layout_change_from(old_width);
    game_instance().windows->relayout(change);
    if (CScene_Level* level = game_instance().current_level_scene()) level->relayout(change);
  }
}

bool read_description(KOR::KC_RESOURCE_MANAGER* manager, const std::string& resource_name) {
  pugi::xml_document* document = manager ? manager->get_xml(resource_name) : nullptr;
  if (document == nullptr) return false;
  const pugi::xml_node root = document->first_child();
  info.company = element_value(root, "company");
  info.product = element_value(root, "product");
  info.version = element_value(root, "version");
  info.copyright = element_value(root, "copyright");
  manager->release_xml(document);
  return true;
}

// The game's own folder below a per-user root, ending in "/".
std::string game_folder_below(const std::string& root) {
  return root + "/" + narrowed(info.company) + "/" + narrowed(info.product) + "/";
}

}  // namespace

bool game_info_load(const std::string& resource_name) {
  CGame_Config::instance().load();
  // Marked stretched, the record has the next mode asked applied whatever
  // it is; a window already standing was opened in the mode the record
  // names, and applying that mode again would place it anew.
  if (KOR::engine_game != nullptr && KOR::engine_window == nullptr) {
    KOR::engine_game->stretch_to_desktop = 1;
  }
  return read_description(KOR::engine_resource_manager, resource_name);
}

bool lock_user_folder(KOR::KC_RESOURCE_MANAGER& manager, const std::string& resource_name) {
  // Without a description the start says what is missing.
  if (!read_description(&manager, resource_name)) return true;
  const std::string folder = user_data_dir();
  if (folder.empty()) return true;
  KOR::KC_FILE_SYSTEM::create_directories(folder);
  // A folder that cannot hold the lock cannot hold the saves either, and
  // those tell the player.
  return KOR::host_lock_folder(folder) != KOR::HOST_FOLDER_LOCK::taken;
}

std::string open_user_folder() {
  const std::string folder = user_data_dir();
  if (folder.empty()) return {};
  std::string settings_kept_as = KOR_GF::settings_load(folder + "Settings.xml");
  // A window opened in another mode than the player's would be sized anew
  // at once, and show an empty frame first.
  const SCREEN_MODE mode = screen_mode(KOR_GF::G_PLAYERS::current_full_screen(folder));
  set_display_mode(mode.width, mode.full_screen);
  return settings_kept_as;
}

std::wstring game_info_company() { return info.company; }
std::wstring game_info_product() { return info.product; }
std::wstring game_info_version() { return info.version; }
std::wstring game_info_copyright() { return info.copyright; }

std::string user_data_dir() {
  const char* root = KOR::KC_FILE_SYSTEM::appdata_dir();
  return root != nullptr ? game_folder_below(root) : std::string();
}

std::string user_cache_dir() {
  const std::string root = KOR::host_user_cache_root();
  if (root.empty() || info.company.empty() || info.product.empty()) return {};
  return game_folder_below(root);
}

void show_system_pointer(bool show) {
  if (KOR::engine_window != nullptr) KOR::engine_window->show_cursor(show);
}

void apply_player_settings(KOR_GF::gPlayer* player) {
  const SCREEN_MODE mode =
      screen_mode(player != nullptr ? std::optional<bool>(player->full_screen != 0) : std::nullopt);
  float music_volume = kDefaultVolume;
  float sound_volume = kDefaultVolume;
  if (player != nullptr) {
    music_volume = player->music_volume() / 100.0f;
    sound_volume = player->sound_volume() / 100.0f;
    show_system_pointer(!player->game_cursor());
    KOR_GF::G_PLAYERS& players = KOR_GF::players_instance();
    if (KOR_GF::gPlayer* registered = players.find(player->name())) players.current = registered;
  } else {
    show_system_pointer(false);
    G_SETTINGS::fullscreen = 0;
  }
  set_display_mode(mode.width, mode.full_screen);
  KOR_GF::G_SOUND_MANAGER& sounds = KOR_GF::sound_manager_instance();
  sounds.set_music_volume(music_volume);
  sounds.set_sound_volume(sound_volume);
  game_instance().apply_cursor_setting(player);
  lay_out_for_window(mode.width, mode.full_screen);
  game_instance().windows->refresh_all();
}

void follow_window_size() {
  const int width = KOR::screen_layout().width;
  if (granted_width(width) == width) return;
  lay_out_for_window(width, KOR::engine_game != nullptr && KOR::engine_game->full_screen != 0);
}

}  // namespace game
