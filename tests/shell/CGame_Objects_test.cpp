#include "shell/CGame_Objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CScene.h"
#include "framework/G_FONT_LIST.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/gPlayer.h"
#include "level/CLevel_App.h"
#include "resources/KC_STRING_TABLE.h"
#include "shell/CGame_App.h"
#include "shell/window_factory.h"

namespace {

using namespace game;

// What each door answers at one moment, by address.
struct DOORS {
  const void* texts;
  const void* fonts;
  const void* sounds;
  const void* players;
  const void* windows;
  const void* level;

  static DOORS now() {
    return {&KOR::string_table_instance(),     &KOR_GF::font_list_instance(),
            &KOR_GF::sound_manager_instance(), &KOR_GF::players_instance(),
            &window_manager_instance(),        &level_app()};
  }
  bool operator==(const DOORS&) const = default;
};

DOORS doors_of(CGame_Objects& set) {
  return {&set.texts(), &set.fonts(), &set.sounds(), &set.players(), &set.windows(), &set.app()};
}

// Notes, as it ends, its name and what the doors answered then.
struct ENDING {
  std::string name;
  DOORS seen;
};

class ENDING_SCENE : public KOR_GF::CScene {
 public:
  explicit ENDING_SCENE(std::vector<ENDING>* ends) : ends_(ends) {}
  ~ENDING_SCENE() override { ends_->push_back({"scene", DOORS::now()}); }
  void start() override {}
  void restart() override {}

 private:
  std::vector<ENDING>* ends_;
};

class ENDING_PLAYER : public KOR_GF::gPlayer {
 public:
  explicit ENDING_PLAYER(std::vector<ENDING>* ends) : ends_(ends) {}
  ~ENDING_PLAYER() override { ends_->push_back({"player", DOORS::now()}); }
  void load_profile(const pugi::xml_node&) override {}
  void save_profile(pugi::xml_node&) const override {}

 private:
  std::vector<ENDING>* ends_;
};

// The set fills each door while it lives; its objects end the last made
// first, the application's scene while the windows, players, sounds, fonts
// and texts it may touch are still the set's and no level reaches the
// application, the players once the framework's doors are back; and every
// door then answers as before.
TEST(CGame_Objects, EndTheLastMadeFirstAndPutEachSlotBack) {
  const DOORS before = DOORS::now();
  std::vector<ENDING> ends;
  auto set = std::make_unique<CGame_Objects>();
  const DOORS own = doors_of(*set);
  EXPECT_EQ(DOORS::now(), own);
  EXPECT_EQ(&game_instance(), &set->app());
  EXPECT_EQ(&game_objects(), set.get());
  set->app().current_scene = std::make_unique<ENDING_SCENE>(&ends);
  set->players().players.push_back(std::make_unique<ENDING_PLAYER>(&ends));

  set.reset();

  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].name, "scene");
  EXPECT_EQ(ends[0].seen,
            (DOORS{own.texts, own.fonts, own.sounds, own.players, own.windows, before.level}));
  EXPECT_EQ(ends[1].name, "player");
  EXPECT_EQ(ends[1].seen, (DOORS{own.texts, before.fonts, before.sounds, before.players,
                                 before.windows, before.level}));
  EXPECT_EQ(DOORS::now(), before);
}

}  // namespace
