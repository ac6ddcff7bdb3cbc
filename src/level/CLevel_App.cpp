/*
 * Holds the one slot for the running application; level_app() answers from it and, while it is
 * null, from a static application that runs nothing, so callers always get a reference and never
 * test for null.
 */
#include "level/CLevel_App.h"

#include <utility>

namespace game {

namespace {

CLevel_App* running_app = nullptr;

// What a window made without an application is told: no level runs.
class NO_APP final : public CLevel_App {
 public:
  int level_number() const override { return 0; }
  void set_level_number(int) override {}
  bool start_level() override { return false; }
  CScene_Level* current_level_scene() const override { return nullptr; }
  void pause_level() override {}
  void resume_level() override {}
  CLevel_Player* level_player() const override { return nullptr; }
  void save_players() override {}
  KOR_GF::G_WINDOW_MANAGER* app_windows() const override { return nullptr; }
  bool scene_covered() const override { return false; }
  void show_finish_panel(const CLevel_Result&) override {}
  int32_t clock_ms() const override { return 0; }
};

}  // namespace

// std::exchange stores app and returns the old one, which an owner can put back later.
CLevel_App* level_app_use(CLevel_App* app) { return std::exchange(running_app, app); }

CLevel_App& level_app() {
  if (running_app != nullptr) return *running_app;
  static NO_APP none;
  return none;
}

}  // namespace game
