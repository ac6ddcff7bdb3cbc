#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "framework/G_PLAYERS.h"
#include "framework/gPlayer.h"
#include "harness/paths.h"
#include "harness/test_globals.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/engine_hooks.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "shell/CGame_App.h"
#include "shell/game_main.h"
#include "support/temp_folder.h"

namespace {

// What the record and the renderer hold as the loop begins: after the game
// main they are gone.
struct AT_LOOP {
  std::string title;
  int32_t update_cap = 0, render_cap = 0;
  uint32_t clear_color = 0;
} at_loop;

// A profile among the game's players, which notes when it ends whether the
// engine's record and renderer were still there.
struct PLAYER_END {
  bool ended = false;
  bool services_there = false;
} player_end;

class ENDING_PLAYER : public KOR_GF::gPlayer {
 public:
  ~ENDING_PLAYER() override {
    player_end = {true, KOR::engine_game != nullptr && KOR::KC_RENDER::instance != nullptr};
  }
  void load_profile(const pugi::xml_node&) override {}
  void save_profile(pugi::xml_node&) const override {}
};

int before_loop(void*) {
  at_loop = {KOR::engine_game->title, KOR::engine_game->update_cap, KOR::engine_game->render_cap,
             KOR::KC_RENDER::instance->clear_color.argb()};
  KOR_GF::players_instance().players.push_back(std::make_unique<ENDING_PLAYER>());
  return 1;
}

}  // namespace

// The registered game main, run as the program runs it: the window is closed
// at once, and the process would end with status 0.
TEST(game_main_display, ClosingTheWindowEndsTheGameNormally) {
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  // A per-user folder of its own: the game takes it before its window, and
  // tests running side by side must not find it held.
  const test_support::TempFolder user_root("aquavex-closing");
  test_support::TEST_ENV env;
  env.set("XDG_DATA_HOME", user_root.path().c_str());
  test_support::TEST_SLOTS hooks;
  hooks.set(KOR::hook_before_loop, &before_loop);
  KOR::host_request_close();
  KOR::service_register_main(&game::game_main);
  EXPECT_EQ(KOR::service_main(), 0);

  EXPECT_EQ(at_loop.title, "Aquavex");
  EXPECT_EQ(at_loop.update_cap, 60);
  EXPECT_EQ(at_loop.render_cap, 60);
  EXPECT_EQ(at_loop.clear_color, 0xFF000000u) << "every frame clears to black";
  EXPECT_EQ(game::current_level_number, 1);
  EXPECT_EQ(game::current_world_number, 1);
  EXPECT_EQ(game::game_ready, 0) << "closed on the first card, before the loading step ran";
  EXPECT_EQ(KOR::engine_game, nullptr) << "the game main empties the record's slot it filled";
  EXPECT_EQ(KOR::KC_RENDER::instance, nullptr) << "the record ended what its start made";
  EXPECT_EQ(KOR::KC_FILE_SYSTEM::instance, nullptr);
  EXPECT_EQ(game::current_loader_screen(), nullptr);
  EXPECT_TRUE(player_end.ended) << "the application's objects end with the game main";
  EXPECT_TRUE(player_end.services_there) << "and before the engine's services";
  for (KOR::KC_CALLBACK* hook :
       {KOR::hook_update, KOR::hook_draw, KOR::hook_init, KOR::hook_key_down, KOR::hook_key_up,
        KOR::hook_mouse_move, KOR::hook_focus_lost, KOR::hook_focus_gained, KOR::hook_shutdown,
        KOR::hook_close, KOR::hook_main, KOR::hook_release_resource}) {
    EXPECT_EQ(hook, nullptr) << "each end empties the slots it filled";
  }
}
