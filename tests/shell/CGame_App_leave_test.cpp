#include <gtest/gtest.h>

#include <memory>

#include "level/CScene_Level.h"
#include "road_scene.h"

namespace {

using game::SG_MAIN_PANEL;

// Leaving a level lands in the menus: the levels of the world played, the
// final comic, or the title when the game has no final comic.
TEST(LeaveLevel, ToTheLevelsOfItsWorldOrTheFinalComic) {
  shell_test::ROAD_SCENE scene;
  game::CGame_App& app = game::game_instance();
  scene.game_globals.world(2);
  scene.win_levels(17, 3);
  scene.game_globals.scene(std::make_unique<game::CScene_Level>());
  app.leave_level_to_main_panel();
  scene.settle();
  EXPECT_EQ(app.current_scene, nullptr);
  EXPECT_TRUE(scene.is_open("Back"));
  EXPECT_EQ(scene.panel()->tab(), SG_MAIN_PANEL::TAB_LEVELS);
  EXPECT_TRUE(scene.is_open("WINDOW_LEVELS"));
  EXPECT_EQ(scene.label("WINDOW_LEVELS", 101), L"16");
  scene.manager.close_all();
  scene.settle();

  scene.game_globals.scene(std::make_unique<game::CScene_Level>());
  app.leave_level_to_title(true);
  scene.settle();
  EXPECT_TRUE(scene.is_open("WINDOW_COMICS4"));
  EXPECT_FALSE(scene.is_open("Title"));
}

TEST(LeaveLevel, WithoutTheFinalComicTheTitleFollowsAtOnce) {
  test_support::MENU_SCENE scene;  // the menus' list has no final comic
  scene.add_player(L"Ann", true);
  game::CGame_App& app = game::game_instance();
  scene.game_globals.scene(std::make_unique<game::CScene_Level>());
  app.leave_level_to_title(true);
  scene.settle();
  EXPECT_EQ(app.current_scene, nullptr);
  EXPECT_TRUE(scene.is_open("Title"));
  EXPECT_TRUE(scene.is_open("Logo"));
}

// A won level whose finish panel could not be read (the player was told at
// start) leads on as the panel's Menu does, once the scene that won is done
// with its frame: to the levels of its world, every button there working.
TEST(LeaveLevel, AWinWithoutItsFinishPanelGoesOnAsItsMenuDoes) {
  shell_test::ROAD_SCENE scene;  // the road's list has no finish panel
  game::CGame_App& app = game::game_instance();
  scene.game_globals.world(1);
  scene.game_globals.level(5);
  scene.win_levels(5, 3);
  scene.game_globals.scene(std::make_unique<game::CScene_Level>());
  app.show_finish_panel(game::CLevel_Result{});
  ASSERT_NE(app.current_scene, nullptr) << "the scene was deleted while it asked";
  app.update();
  scene.settle();
  EXPECT_EQ(app.current_scene, nullptr);
  EXPECT_TRUE(scene.is_open("Back"));
  EXPECT_EQ(scene.panel()->tab(), SG_MAIN_PANEL::TAB_LEVELS);
  EXPECT_TRUE(scene.is_open("WINDOW_LEVELS"));
}

}  // namespace
