#pragma once

namespace KOR_GF {

class G_FONT_LIST;
class G_PLAYERS;
class G_SOUND_MANAGER;

// What the framework and the layers below the game reach of the
// application's own objects. The game's owner of them implements it and
// sets itself here while its objects live, so that players_instance(),
// font_list_instance() and sound_manager_instance() answer with them.
class G_APP_OBJECTS {
 public:
  G_APP_OBJECTS(const G_APP_OBJECTS&) = delete;
  G_APP_OBJECTS& operator=(const G_APP_OBJECTS&) = delete;

  virtual G_PLAYERS& players() = 0;
  virtual G_FONT_LIST& fonts() = 0;
  virtual G_SOUND_MANAGER& sounds() = 0;

 protected:
  G_APP_OBJECTS() = default;
  ~G_APP_OBJECTS() = default;
};

// Puts `objects` (null for none) in the slot and returns what it held. With
// the slot empty (a test of a lower layer, a tool) each door answers with an
// object of the process's own, made on first use.
G_APP_OBJECTS* app_objects_use(G_APP_OBJECTS* objects);

}  // namespace KOR_GF
