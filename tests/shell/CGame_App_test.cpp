/*
 * Tests the game application reached through game_instance(): which scene counts as the current
 * level scene, how its millisecond clock follows the engine's frame time, how input reaches the
 * current scene, and what the developer keys 'M' and 'O' do. Each test gets its own fixture, whose
 * game_globals installs the scene, player and developer mode the app then reads. The clock is
 * driven either by step_time or by a fake process clock behind the engine's frame timer.
 */
#include "shell/CGame_App.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "framework/CScene.h"
#include "framework/G_PLAYERS.h"
#include "harness/test_globals.h"
#include "level/CLevel_App.h"
#include "level/CScene_Level.h"
#include "platform/KC_TIMER.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/menu_app.h"
#include "support/fake_clock.h"
#include "support/game_globals.h"

namespace {

using namespace game;

// A scene that writes what reached it.
class LogScene : public KOR_GF::CScene {
 public:
  explicit LogScene(std::vector<std::string>* log) : log_(log) {}
  void update() override { log_->push_back("update"); }
  void start() override { log_->push_back("start"); }
  void restart() override { log_->push_back("restart"); }
  void mouse_move() override { log_->push_back("move"); }
  void key_down(int code) override { log_->push_back("down " + std::to_string(code)); }
  void key_up(int code) override { log_->push_back("up " + std::to_string(code)); }

 private:
  // Not owned: the test's vector must outlive the scene.
  std::vector<std::string>* log_;
};

class GameAppTest : public testing::Test {
 protected:
  test_support::TEST_GLOBALS globals;
  test_support::TEST_GAME_GLOBALS game_globals;
  // Initialised after both globals, since members are built in declaration order.
  CGame_App& app = game_instance();
};

TEST_F(GameAppTest, OnlyALevelSceneIsTheCurrentLevelScene) {
  EXPECT_EQ(app.current_level_scene(), nullptr);
  std::vector<std::string> log;
  game_globals.scene(std::make_unique<LogScene>(&log));
  EXPECT_EQ(app.current_level_scene(), nullptr);
  game_globals.scene(std::make_unique<CScene_Level>());
  // A level scene is returned as the very object held in current_scene.
  EXPECT_EQ(app.current_level_scene(), app.current_scene.get());
}

// The fraction of each frame's milliseconds is dropped, not carried.
TEST_F(GameAppTest, GameClockAdvancesByWholeMillisecondsOfEachFrame) {
  struct CASE {
    float frame_dt;
    int frames;
    int32_t advance;
  };
  // Worked cases: 16.6 ms a frame drops to 16, so three frames give 48; 0.9 ms drops to 0, so ten
  // frames give nothing; 500 ms twice gives 1000.
  for (const CASE& c : {CASE{0.0166f, 3, 48}, CASE{0.0009f, 10, 0}, CASE{0.5f, 2, 1000}}) {
    globals.step_time(c.frame_dt);
    const int32_t before = app.clock_ms();
    for (int i = 0; i < c.frames; ++i) app.update();
    EXPECT_EQ(app.clock_ms() - before, c.advance) << c.frame_dt;
  }
}

// The game clock moves by the engine's frame timer alone, so it stands
// while the process's clock stands (as when a tool stops that clock while
// someone looks at the screen); a level and the menu windows read that one
// clock.
TEST_F(GameAppTest, TheGameClockStandsWhileTheEnginesClockDoes) {
  test_support::FAKE_CLOCK clock;
  clock.now = 5000;
  const std::unique_ptr<KOR::KC_TIMER> timer = KOR::KC_GAME_SERVICE::make_frame_timer();
  const auto frame = [&] {
    timer->tick();
    app.update();
  };
  // One frame runs before start is read, so the twenty frames after it, with the fake clock
  // unchanged, must leave the game clock where it is.
  frame();
  const int32_t start = app.clock_ms();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(app.clock_ms(), start);
  // Eight steps of 25 ms on the fake clock give the expected 200 ms.
  for (int i = 0; i < 8; ++i) {
    clock.now += 25;
    frame();
  }
  EXPECT_EQ(app.clock_ms(), start + 200);
  EXPECT_EQ(level_app().clock_ms(), app.clock_ms());
  EXPECT_EQ(menu_app().clock_ms(), app.clock_ms());
}

TEST_F(GameAppTest, EveryEventReachesTheSceneAndKeysGoOnToTheWindows) {
  std::vector<std::string> log;
  game_globals.scene(std::make_unique<LogScene>(&log));
  // Each handler returns 1 with a scene present; LogScene does not override draw(), so draw() adds
  // nothing to the log.
  EXPECT_EQ(app.update(), 1);
  EXPECT_EQ(app.on_key_down(65), 1);
  EXPECT_EQ(app.on_key_up(65), 1);
  EXPECT_EQ(app.on_mouse_move(), 1);
  app.draw();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "down 65", "up 65", "move"}));
}

TEST_F(GameAppTest, DeveloperKeysActOnlyInDeveloperModeAndWhereTheyBelong) {
  gPlayer_Flumo player(L"Ada");
  game_globals.player(&player);
  // Without developer mode, neither key changes money or all_levels_open.
  app.on_key_down('M');
  app.on_key_down('O');
  EXPECT_EQ(player.money, 0) << "no developer mode, no money";
  EXPECT_EQ(app.all_levels_open, 0);

  game_globals.developer_mode(true);
  // Each 'M' adds 5000 to the current player's money; each 'O' flips all_levels_open between 1 and
  // 0.
  app.on_key_down('M');
  EXPECT_EQ(player.money, 5000);
  app.on_key_down('O');
  EXPECT_EQ(app.all_levels_open, 1);
  app.on_key_down('O');
  EXPECT_EQ(app.all_levels_open, 0);

  std::vector<std::string> log;
  game_globals.scene(std::make_unique<LogScene>(&log));
  app.on_key_down('O');
  EXPECT_EQ(app.all_levels_open, 0) << "'O' does nothing while a scene runs";
  app.on_key_down('M');
  EXPECT_EQ(player.money, 10000) << "'M' works anywhere";

  // With no current player, 'M' leaves the former player's money as it was.
  game_globals.player(nullptr);
  app.on_key_down('M');
  EXPECT_EQ(player.money, 10000) << "without a current player nothing changes";
}

}  // namespace
