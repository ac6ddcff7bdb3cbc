#pragma once

#include <memory>

#include "SERVICE/engine_globals.h"
#include "foundation/KS_AUTO_POSITION.h"
#include "framework/G_PLAYERS.h"
#include "harness/game_resources.h"
#include "harness/test_globals.h"
#include "render/KC_RENDER.h"
#include "render/gpu_null.h"
#include "shell/gPlayer_Flumo.h"

namespace level_sim {

// What a level scene needs without a window: the game's run-time content
// mounted as at start-up, a renderer on the null drawing device, a
// 1024 x 768 screen and a current player.
class SIM_ENVIRONMENT {
 public:
  SIM_ENVIRONMENT() {
    render_.init(nullptr, 0.1f, 0.0f);
    globals_.screen(1024, 768);
    KOR_GF::players_instance().current = &player_;
  }
  ~SIM_ENVIRONMENT() { KOR_GF::players_instance().current = nullptr; }
  SIM_ENVIRONMENT(const SIM_ENVIRONMENT&) = delete;
  SIM_ENVIRONMENT& operator=(const SIM_ENVIRONMENT&) = delete;

  bool ready() const { return resources_.config_loaded; }
  // A new player's profile: the bonuses a new player starts with, nothing
  // bought, no level played.
  void new_player() { player_.reset(); }

 private:
  test_support::TEST_GLOBALS globals_;
  KOR::KC_RENDER render_{std::make_unique<KOR::GPU_NULL>()};
  content_test::GameResources resources_;
  game::gPlayer_Flumo player_;
};

}  // namespace level_sim
