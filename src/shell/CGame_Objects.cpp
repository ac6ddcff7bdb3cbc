#include "shell/CGame_Objects.h"

#include "framework/G_FONT_LIST.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/gPlayer.h"
#include "level/CLevel_App.h"
#include "resources/KC_STRING_TABLE.h"
#include "shell/CGame_App.h"
#include "shell/window_factory.h"

namespace game {

namespace {

CGame_Objects* running = nullptr;

}  // namespace

CGame_Objects::CGame_Objects()
    : texts_(std::make_unique<KOR::KC_STRING_TABLE>()),
      fonts_(std::make_unique<KOR_GF::G_FONT_LIST>()),
      sounds_(std::make_unique<KOR_GF::G_SOUND_MANAGER>()),
      players_(std::make_unique<KOR_GF::G_PLAYERS>()),
      previous_(running),
      previous_texts_(KOR::string_table_use(texts_.get())),
      previous_objects_(KOR_GF::app_objects_use(this)) {
  make_windows_and_app();
}

CGame_Objects::CGame_Objects(KEPT) : previous_(running), fills_lower_slots_(false) {
  make_windows_and_app();
}

// The application takes its windows and the rest through the doors, so the
// set is the running one first.
void CGame_Objects::make_windows_and_app() {
  running = this;
  windows_ = std::make_unique<KOR_GF::G_WINDOW_MANAGER>(&window_factory);
  app_ = std::make_unique<CGame_App>();
  level_app_use(app_.get());
}

CGame_Objects::~CGame_Objects() {
  // A level's scene and its windows leaving with the application still
  // find the windows, the sounds and the texts; nothing finds the
  // application once its end has begun.
  level_app_use(previous_ != nullptr ? &previous_->app() : nullptr);
  app_.reset();
  windows_.reset();
  running = previous_;
  if (!fills_lower_slots_) return;
  KOR_GF::app_objects_use(previous_objects_);
  players_.reset();
  sounds_.reset();
  fonts_.reset();
  KOR::string_table_use(previous_texts_);
  texts_.reset();
}

CGame_Objects& game_objects() {
  if (running != nullptr) return *running;
  static CGame_Objects kept{CGame_Objects::KEPT{}};
  return kept;
}

CGame_App& game_instance() { return game_objects().app(); }

CMenu_App& menu_app() { return game_instance(); }

KOR_GF::G_WINDOW_MANAGER& windows() { return *game_instance().windows; }

KOR_GF::G_WINDOW_MANAGER& window_manager_instance() { return game_objects().windows(); }

}  // namespace game
