#pragma once

#include <memory>

#include "framework/G_APP_OBJECTS.h"

namespace KOR {
class KC_STRING_TABLE;
}

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

class CGame_App;

// The application's own objects, made in this order: the texts, the fonts,
// the sounds, the players, the windows and the application, and ended the
// last made first. Each lower layer's slot is filled as soon as its objects
// are made and emptied before they end, so nothing meets an object that has
// gone. The game main makes the one set of a game at its start and ends it
// before the engine's services end.
class CGame_Objects final : public KOR_GF::G_APP_OBJECTS {
 public:
  CGame_Objects();
  ~CGame_Objects();

  KOR::KC_STRING_TABLE& texts() { return *texts_; }
  KOR_GF::G_PLAYERS& players() override { return *players_; }
  KOR_GF::G_FONT_LIST& fonts() override { return *fonts_; }
  KOR_GF::G_SOUND_MANAGER& sounds() override { return *sounds_; }
  KOR_GF::G_WINDOW_MANAGER& windows() { return *windows_; }
  CGame_App& app() { return *app_; }

 private:
  // Made only to be the set of a process that runs no game main (a test, a
  // window preview): it takes the lower layers' own objects and fills no
  // slot of theirs, so what a test wrote there before stays in reach.
  struct KEPT {};
  explicit CGame_Objects(KEPT);
  void make_windows_and_app();
  friend CGame_Objects& game_objects();

  std::unique_ptr<KOR::KC_STRING_TABLE> texts_;
  std::unique_ptr<KOR_GF::G_FONT_LIST> fonts_;
  std::unique_ptr<KOR_GF::G_SOUND_MANAGER> sounds_;
  std::unique_ptr<KOR_GF::G_PLAYERS> players_;
  std::unique_ptr<KOR_GF::G_WINDOW_MANAGER> windows_;
  std::unique_ptr<CGame_App> app_;
  // What the slots held before this set, put back as it ends.
  CGame_Objects* previous_ = nullptr;
  KOR::KC_STRING_TABLE* previous_texts_ = nullptr;
  KOR_GF::G_APP_OBJECTS* previous_objects_ = nullptr;
  bool fills_lower_slots_ = true;
};

// The set alive now: the game main's while it runs; in a process that runs
// none, one made on first use and kept to the process's end.
CGame_Objects& game_objects();

}  // namespace game
