#include "shell/game_main.h"

#include <iterator>
#include <memory>
#include <string>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "foundation/KC_CALLBACK.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/resource_list.h"
#include "level/CScene_Level.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_WINDOW.h"
#include "platform/engine_hooks.h"
#include "platform/host.h"
#include "puzzle/CGame_Config.h"
#include "render/KC_RENDER.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/resource_file_place.h"
#include "shell/CGame_App.h"
#include "shell/CGame_Objects.h"
#include "shell/G_LOADER_SCREEN.h"
#include "shell/SG_WINDOW_PLAYERS.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_info.h"
#include "shell/game_repositories.h"
#include "shell/start_folder.h"
#include "shell/start_news.h"
#include "sound/KC_SOUND_SYSTEM.h"

namespace game {

int32_t current_world_number = 0;
uint8_t game_ready = 0;
namespace {

// The application's objects, made as the game main starts and ended as it
// returns, before the engine's services.
std::unique_ptr<CGame_Objects> app_objects;
// Made by the init hook, deleted by the shutdown hook or the game main's end.
std::unique_ptr<G_LOADER_SCREEN> loader_screen;

constexpr int kGameMainDone = 100500;
constexpr int kStartFailed = -112;
constexpr int kRateCap = 60;
constexpr uint32_t kClearColor = 0xFF000000;
constexpr const char* kGameInfo = "xml game.xml";
constexpr const char* kResourceList = "xml resource_list.xml";

// Where the start put a settings file it could not read; told with the
// players file's news once the game's window is there.
std::string settings_kept_as;

struct HOOK_BINDING {
  KOR::KC_CALLBACK** slot;
  KOR::KC_CALLBACK_FN function;
};

// In the order the hooks are created.
const HOOK_BINDING kHooks[] = {
    {&KOR::hook_update, &game_on_update},
    {&KOR::hook_draw, &game_on_draw},
    {&KOR::hook_init, &game_on_init},
    {&KOR::hook_key_down, &game_on_key_down},
    {&KOR::hook_key_up, &game_on_key_up},
    {&KOR::hook_mouse_move, &game_on_mouse_move},
    {&KOR::hook_focus_lost, &game_on_focus_lost},
    {&KOR::hook_focus_gained, &game_on_focus_gained},
    {&KOR::hook_shutdown, &game_on_shutdown},
    {&KOR::hook_close, &game_on_close},
};

// The game's callbacks, one for each binding; the engine's slots point at them.
std::unique_ptr<KOR::KC_CALLBACK> installed_hooks[std::size(kHooks)];

void install_hooks() {
  for (std::size_t i = 0; i < std::size(kHooks); ++i) {
    installed_hooks[i] = KOR::callback_create(kHooks[i].function, nullptr, nullptr);
    *kHooks[i].slot = installed_hooks[i].get();
  }
}

// The slots are emptied before the callbacks go, so nothing can fire a freed
// one.
void remove_hooks() {
  for (const HOOK_BINDING& h : kHooks) *h.slot = nullptr;
  for (auto& callback : installed_hooks) callback.reset();
}

// What the game main made or filled, emptied in the reverse order. The
// tuning the init hook read is the resource manager's, which ends with the
// record after the game main.
int end_game_main(int result) {
  loader_screen.reset();
  CGame_Config::instance().set_document(nullptr);
  remove_hooks();
  app_objects.reset();
  KOR::engine_game = nullptr;
  return result;
}

void stop_running() {
  if (KOR::engine_game != nullptr) KOR::engine_game->running = 0;
}

int key_code(void* code) { return static_cast<int>(KOR::callback_arg_value(code)); }

// A game without its start-up files would only show an empty window: it
// says which file is missing or broken, in a box a player started from a
// desktop menu sees too, and ends with a failure status.
int cannot_start(const std::string& resource_name) {
  const std::string text =
      "The game cannot start: " + KOR::resource_file_where(KOR::resource_file_path(resource_name)) +
      " is missing or broken.";
  KOR::host_message_box("Aquavex", text);
  game_instance().startup_failure = resource_name;
  return kStartFailed;
}

// Each copy saves the whole players file from what it holds: a second copy
// on the same folder would throw away the first one's progress.
int another_copy_runs() {
  KOR::host_message_box("Aquavex",
                        "Another copy of Aquavex is already running with the same players. Play "
                        "on in that copy; this one closes so that neither overwrites the other's "
                        "progress.");
  return kStartFailed;
}

}  // namespace

G_LOADER_SCREEN* current_loader_screen() { return loader_screen.get(); }

int game_main(void*) {
  KOR::KC_GAME_SERVICE* service = KOR::KC_GAME::fGetGame();
  KOR::engine_game = service;
  if (!start_folder_holds_game(*KOR::KC_FILE_SYSTEM::instance)) return end_game_main(kStartFailed);
  // In the Resources folder, where the developer file is looked for.
  app_objects = std::make_unique<CGame_Objects>();
  install_hooks();
  game_instance().startup_failure.clear();
  // The engine keeps the manager the start-up reads through before the
  // window opens: the Resources folder is listed once, and the game
  // description and the screen file are read once.
  service->resources = std::make_unique<KOR::KC_RESOURCE_MANAGER>();
  KOR::KC_RESOURCE_MANAGER& startup_files = *service->resources;
  mount_repositories(&startup_files);
  if (!lock_user_folder(startup_files, kGameInfo)) return end_game_main(another_copy_runs());
  // Shaders linked in an earlier run spare the first frame the compiler.
  if (const std::string cache = user_cache_dir(); !cache.empty()) {
    KOR::KC_RENDER::program_folder = cache + "shaders";
  }
  // The first card decodes while the window and the drawing device open,
  // on a thread started once the window system is connected.
  KOR::host_video_start();
  prefetch_first_splash(startup_files);
  // Before the window, which opens in the current player's screen mode.
  settings_kept_as = open_user_folder();
  // The loading step opens the sound device, behind the first card.
  service->open_sound_at_start = false;
  // A start that failed has said why; running on would only leave a window
  // that never shows anything.
  if (service->start("Aquavex") != 1) return end_game_main(kStartFailed);
  service->run();
  return end_game_main(game_instance().startup_failure.empty() ? kGameMainDone : kStartFailed);
}

namespace {

// The loading behind the splash cards, one step an update: the window
// answers a key, a click or a close between any two of them. A step that
// takes several updates says so, and runs again at the next.
enum class STEP_RESULT { failed, again, done };
using LOADING_STEP = STEP_RESULT (*)(CGame_App&);

STEP_RESULT done_if(bool ok) { return ok ? STEP_RESULT::done : STEP_RESULT::failed; }

STEP_RESULT open_devices(CGame_App&) {
  // Not before the first card: the GL driver's first shader compiles churn
  // through large blocks, each a mapping of its own, and delay it; and the
  // first card's decoding and the driver's start would wait for each other
  // on shared heaps.
  KOR::host_keep_large_blocks_apart();
  if (KOR::engine_window != nullptr) KOR::engine_window->show_icon();
  if (KOR::KC_SOUND_SYSTEM::instance != nullptr) KOR::KC_SOUND_SYSTEM::instance->open_behind();
  return STEP_RESULT::done;
}

STEP_RESULT register_resource_list(CGame_App& app) {
  if (KOR_GF::resource_list_register(kResourceList)) return STEP_RESULT::done;
  app.startup_failure = kResourceList;
  return STEP_RESULT::failed;
}

STEP_RESULT load_fonts(CGame_App& app) { return done_if(app.load_fonts()); }

// What one update may spend on work that comes in pieces: a few pieces, each
// a few milliseconds or more on a software rasteriser, so that the card
// keeps its frames.
constexpr double kLoadingMsPerUpdate = 8.0;

// The sounds are made on the device, once it is open. The wait keeps a loop
// that draws faster than its cap from spinning through its passes while the
// device opens.
STEP_RESULT begin_sound_list(CGame_App& app) {
  KOR::KC_SOUND_SYSTEM* sound = KOR::KC_SOUND_SYSTEM::instance;
  if (sound != nullptr && !sound->open_ended(uint32_t(kLoadingMsPerUpdate))) {
    return STEP_RESULT::again;
  }
  return done_if(app.begin_sound_list());
}

STEP_RESULT load_texts(CGame_App& app) { return done_if(app.load_texts()); }
STEP_RESULT begin_window_list(CGame_App& app) { return done_if(app.begin_window_list()); }

STEP_RESULT again_unless(bool done) { return done ? STEP_RESULT::done : STEP_RESULT::again; }

STEP_RESULT load_listed_sounds(CGame_App& app) {
  return again_unless(app.load_listed_sounds(kLoadingMsPerUpdate));
}

STEP_RESULT load_listed_windows(CGame_App& app) {
  return again_unless(app.load_listed_windows(kLoadingMsPerUpdate));
}

STEP_RESULT check_windows_and_pointer(CGame_App& app) {
  if (!app.check_windows_and_pointer()) return STEP_RESULT::failed;
  app.prepare_menu_pictures();
  return STEP_RESULT::done;
}

// Once their pictures are textures: the preparation threads decode them and
// each pass makes one a texture, where taken earlier every one still
// decoding would be decoded or waited for here, all in one frame. Not past
// the start of the last card, though, so that the title never waits for
// threads a busy machine holds back.
STEP_RESULT load_menu_windows(CGame_App& app) {
  const KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  const G_LOADER_SCREEN* cards = loader_screen.get();
  const bool before_last_card =
      cards != nullptr && cards->current + 1 < int32_t(cards->splashes.size());
  if (manager != nullptr && manager->preparing() && before_last_card) return STEP_RESULT::again;
  if (!app.load_menu_windows()) return STEP_RESULT::failed;
  app.windows->refresh_all();
  return STEP_RESULT::done;
}

// So that neither the first comic, a menu nor a level's opening waits for
// the driver to build what they draw with.
STEP_RESULT prepare_draw_states(CGame_App&) {
  return again_unless(KOR::KC_RENDER::instance == nullptr ||
                      KOR::KC_RENDER::instance->prepare_draw_states(kLoadingMsPerUpdate));
}

constexpr LOADING_STEP kLoadingSteps[] = {
    open_devices,        register_resource_list, load_fonts,
    begin_sound_list,    load_listed_sounds,     load_texts,
    begin_window_list,   load_listed_windows,    check_windows_and_pointer,
    prepare_draw_states, load_menu_windows};
// The next step of the loading; the init hook starts it afresh.
std::size_t next_loading_step = 0;

}  // namespace

// A file missing here ends the game before any menu shows.
int game_load_step(KOR::KC_LOADER*) {
  CGame_App& app = game_instance();
  if (next_loading_step < std::size(kLoadingSteps)) {
    const STEP_RESULT result = kLoadingSteps[next_loading_step](app);
    if (result == STEP_RESULT::failed) {
      stop_running();
      return cannot_start(app.startup_failure);
    }
    if (result == STEP_RESULT::done) ++next_loading_step;
  }
  if (next_loading_step < std::size(kLoadingSteps)) {
    // The card stands still meanwhile: a rest of the loop would hold the
    // next step back for a tenth of a second.
    if (KOR::engine_game != nullptr) KOR::engine_game->quiet_frames = 0;
    return G_LOADER_SCREEN::kLoadingGoesOn;
  }
  game_ready = 1;
  return 1;
}

int game_on_update(void*) {
  follow_window_size();
  if (loading_screen_active) {
    if (loader_screen != nullptr) loader_screen->update();
  } else if (game_ready) {
    game_instance().update();
  }
  return 1;
}

int game_on_draw(void*) {
  if (loading_screen_active) {
    if (loader_screen != nullptr) loader_screen->draw();
  } else if (game_ready) {
    game_instance().draw();
  }
  return 1;
}

int game_on_init(void*) {
  current_level_number = 1;
  current_world_number = 1;
  KOR::engine_game->update_cap = kRateCap;
  KOR::engine_game->render_cap = kRateCap;
  if (KOR::KC_RENDER::instance != nullptr) {
    KOR::KC_RENDER::instance->clear_color = KOR::KS_COLOR(kClearColor);
  }
  mount_repositories(KOR::engine_resource_manager);
  if (!game_info_load(kGameInfo)) return cannot_start(kGameInfo);
  // Every tuning value would read 0: the tape would deal one piece and stop.
  if (!CGame_Config::instance().loaded()) return cannot_start(CGame_Config::kResourceName);
  KOR_GF::G_PLAYERS& players = KOR_GF::players_instance();
  players.factory = &new_player_profile;
  players.capacity = kPlayerRows;
  players.name_length = kPlayerNameLetters;
  const std::string user_folder = user_data_dir();
  if (!user_folder.empty()) players.load(user_folder);
  tell_user_files(players, settings_kept_as, user_folder);
  apply_player_settings(players.current);
  // The loader screen runs the loading step once its first card shows.
  next_loading_step = 0;
  loader_screen = std::make_unique<G_LOADER_SCREEN>(&game_load_step);
  loader_screen->init();
  return 1;
}

int game_on_key_down(void* code) {
  if (loading_screen_active && loader_screen != nullptr) loader_screen->next_splash();
  if (game_ready) game_instance().on_key_down(key_code(code));
  return 1;
}

int game_on_key_up(void* code) {
  if (game_ready) game_instance().on_key_up(key_code(code));
  return 1;
}

int game_on_mouse_move(void*) {
  if (game_ready) game_instance().on_mouse_move();
  return 1;
}

// A level left behind by another window waits under its pause window.
int game_on_focus_lost(void*) {
  KOR_GF::sound_manager_instance().set_mute(true);
  if (!game_ready) return 0;
  CScene_Level* level = game_instance().current_level_scene();
  if (level != nullptr && !level->paused) level->open_pause();
  return 0;
}

int game_on_focus_gained(void*) {
  KOR_GF::sound_manager_instance().set_mute(false);
  return 0;
}

int game_on_shutdown(void*) {
  // Its pictures go back to the manager before the unused ones are freed.
  loader_screen.reset();
  game_instance().shutdown();
  KOR_GF::resource_list_unregister();
  if (KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager) {
    manager->remove_repository("xml");
    manager->remove_repository("");
    manager->unload_unused();
  }
  stop_running();
  return 1;
}

int game_on_close(void*) {
  stop_running();
  return 1;
}

}  // namespace game
