/*
 * Sends each of the three instance accessors to the registered G_APP_OBJECTS when one is set. With
 * none set, each goes to one function-local static of its type, made on its first call.
 */
#include "framework/G_APP_OBJECTS.h"

#include <utility>

#include "framework/G_FONT_LIST.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/gPlayer.h"

namespace KOR_GF {

namespace {

G_APP_OBJECTS* app_objects = nullptr;

// There is one object per type for the whole process, and the reference stays valid until exit.
template <typename OBJECT>
OBJECT& stand_in() {
  static OBJECT object;
  return object;
}

}  // namespace

G_APP_OBJECTS* app_objects_use(G_APP_OBJECTS* objects) {
  // Returns the previous pointer, so a caller can put it back when its own objects go away.
  return std::exchange(app_objects, objects);
}

G_PLAYERS& players_instance() {
  return app_objects != nullptr ? app_objects->players() : stand_in<G_PLAYERS>();
}

G_FONT_LIST& font_list_instance() {
  return app_objects != nullptr ? app_objects->fonts() : stand_in<G_FONT_LIST>();
}

G_SOUND_MANAGER& sound_manager_instance() {
  return app_objects != nullptr ? app_objects->sounds() : stand_in<G_SOUND_MANAGER>();
}

}  // namespace KOR_GF
