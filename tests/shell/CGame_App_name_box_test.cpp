/*
 * Checks that the 'O' and 'M' developer keys do nothing while the Players_EditBox window is open.
 * Once the box closes and the scene settles, 'O' sets all_levels_open and 'M' gives the player
 * 5000 money.
 */
#include <gtest/gtest.h>

#include "shell/CGame_App.h"
#include "support/menu_scene.h"

namespace {

// Letters typed into the name box are a name, not developer keys.
TEST(GameAppNameBox, DeveloperKeysRestWhileTheNameBoxIsOpen) {
  test_support::MENU_SCENE scene;
  game::gPlayer_Flumo* ann = scene.add_player(L"Ann", true);
  game::CGame_App& app = game::game_instance();
  // Developer mode is on, so the open name box alone is what must keep the keys from acting.
  scene.game_globals.developer_mode(true);
  ASSERT_NE(scene.open<KOR_GF::G_WINDOW>("Players_EditBox"), nullptr);
  app.on_key_down('O');
  app.on_key_down('M');
  EXPECT_EQ(app.all_levels_open, 0);
  EXPECT_EQ(ann->money, 0);

  scene.manager.close("Players_EditBox");
  scene.settle();
  app.on_key_down('O');
  app.on_key_down('M');
  EXPECT_EQ(app.all_levels_open, 1);
  EXPECT_EQ(ann->money, 5000);
}

}  // namespace
