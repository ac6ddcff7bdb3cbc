#pragma once

#include <cstdint>
#include <memory>

#include "framework/CScene.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLevel_Tutorial.h"
#include "level/CScene_Level.h"
#include "shell/CGame_App.h"
#include "shell/G_LOADER_SCREEN.h"
#include "shell/game_main.h"
#include "shell/menu_app.h"

namespace test_support {

// The game's own process-wide state a test may change: the level and world numbers, the game
// clock, whether the loader screen and the tutorial run, the pieces laid in the level, the current
// player, and the application's window manager, scene and developer switches. What they held when
// the guard was made comes back when it goes, on every path out of the test, so a failing test
// leaves no second fault behind in the next one. The engine's side is TEST_GLOBALS.
class TEST_GAME_GLOBALS {
 public:
  TEST_GAME_GLOBALS()
      : app_(game::game_instance()),
        level_(game::current_level_number),
        world_(game::current_world_number),
        clock_ms_(app_.clock_ms()),
        loading_screen_(game::loading_screen_active),
        tutorial_(game::level_tutorial_active),
        pieces_laid_(game::placed_piece_count),
        player_(KOR_GF::players_instance().current),
        windows_(app_.windows),
        scene_(app_.current_scene.get()),
        developer_mode_(app_.developer_mode),
        all_levels_open_(app_.all_levels_open) {}
  // A scene that came under the guard, given by the test or made by the
  // code it drives, goes first, while the windows it closes are still the
  // application's.
  ~TEST_GAME_GLOBALS() {
    if (app_.current_scene.get() != scene_) app_.current_scene.reset();
    app_.all_levels_open = all_levels_open_;
    app_.developer_mode = developer_mode_;
    app_.windows = windows_;
    if (player_set_) KOR_GF::players_instance().current = player_;
    game::placed_piece_count = pieces_laid_;
    game::level_tutorial_active = tutorial_;
    game::loading_screen_active = loading_screen_;
    app_.set_clock_ms(clock_ms_);
    game::current_world_number = world_;
    game::current_level_number = level_;
  }
  TEST_GAME_GLOBALS(const TEST_GAME_GLOBALS&) = delete;
  TEST_GAME_GLOBALS& operator=(const TEST_GAME_GLOBALS&) = delete;

  void level(int number) { game::current_level_number = number; }
  void world(int number) { game::current_world_number = number; }
  void clock_ms(int32_t ms) { app_.set_clock_ms(ms); }
  void loading_screen(bool active) { game::loading_screen_active = active ? 1 : 0; }
  void tutorial(bool active) { game::level_tutorial_active = active ? 1 : 0; }
  void pieces_laid(int32_t count) { game::placed_piece_count = count; }
  // The current player; null for none. The registry keeps its profiles, and
  // one current before may have been removed since: only a player set here is
  // put back.
  void player(KOR_GF::gPlayer* player) {
    player_set_ = true;
    KOR_GF::players_instance().current = player;
  }
  void windows(KOR_GF::G_WINDOW_MANAGER* manager) { app_.windows = manager; }
  // The application's scene, which it owns; null ends the current one.
  void scene(std::unique_ptr<KOR_GF::CScene> scene) { app_.current_scene = std::move(scene); }
  void developer_mode(bool on) { app_.developer_mode = on ? 1 : 0; }
  void all_levels_open(bool on) { app_.all_levels_open = on ? 1 : 0; }

 private:
  game::CGame_App& app_;
  int level_;
  int32_t world_;
  int32_t clock_ms_;
  uint8_t loading_screen_;
  uint8_t tutorial_;
  int32_t pieces_laid_;
  KOR_GF::gPlayer* player_;
  bool player_set_ = false;
  KOR_GF::G_WINDOW_MANAGER* windows_;
  const KOR_GF::CScene* scene_;
  uint8_t developer_mode_;
  uint8_t all_levels_open_;
};

}  // namespace test_support
