#pragma once

#include <cstdint>

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

class CLevel_Player;
class CScene_Level;
struct CLevel_Result;

// What a level, its scene and its windows ask of the application that runs
// them: its switches, the level number, the current player, the
// application's own windows and the way to another level. The application
// derives from it; its owner puts it in level_app()'s slot while it lives.
class CLevel_App {
 public:
  CLevel_App(const CLevel_App&) = delete;
  CLevel_App& operator=(const CLevel_App&) = delete;

  // The level being played, 1..45, and the one to start next.
  virtual int level_number() const = 0;
  virtual void set_level_number(int n) = 0;
  // Starts level level_number(), or restarts the running level in its own
  // scene. A level file that cannot be read starts nothing; false then.
  virtual bool start_level() = 0;
  // The current scene as a level scene; null when there is none.
  virtual CScene_Level* current_level_scene() const = 0;
  virtual void pause_level() = 0;
  virtual void resume_level() = 0;
  // The current player; null when nobody plays.
  virtual CLevel_Player* level_player() const = 0;
  // The players file, written from the profiles as they are now, later
  // than this call; a write that fails is told to the player then.
  virtual void save_players() = 0;
  // The application's windows: the pause and shop windows a level opens.
  virtual KOR_GF::G_WINDOW_MANAGER* app_windows() const = 0;
  // Whether the application's windows hide the whole scene this frame.
  virtual bool scene_covered() const = 0;
  // The finish window opens with a copy of the level's result.
  virtual void show_finish_panel(const CLevel_Result& result) = 0;
  // Milliseconds of game time, advanced once per frame.
  virtual int32_t clock_ms() const = 0;

  // Set when "../pipe.txt" lies beside the Resources folder.
  uint8_t developer_mode = 0;
  // Developer switch: every level counts as unlocked; never saved.
  uint8_t all_levels_open = 0;

 protected:
  CLevel_App() = default;
  ~CLevel_App() = default;
};

// The application alive now. Without one (a level window made alone, as
// the window previews make them), an application that runs no level: no
// scene, no player, no windows.
CLevel_App& level_app();
// Puts `app` (null for none) in level_app()'s slot and returns what it held.
CLevel_App* level_app_use(CLevel_App* app);

}  // namespace game
