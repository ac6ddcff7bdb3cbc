#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldDrawing.h"
#include "fieldview/CLevel_FieldView.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLOSE_UP_WINDOW.h"
#include "puzzle/CLevel_Field.h"
#include "scene_fixture.h"
#include "support/puzzle_fixture.h"

namespace {

using game::CLOSE_UP_WINDOW;
using game::CScene_Level;
using level_test::SceneFixture;

// The close-up of pack 1 without frames: it closes 0.5 s after its first
// frame step, and closing ends the level with its result.
class CloseUpScene : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    write_pack_closeup();
  }
};

TEST_F(CloseUpScene, ClosingTheCloseUpEndsTheLevelWithTheFinishWindow) {
  start(5);
  scene->state = CScene_Level::STATE_WON;
  CScene_Level* level = scene.get();
  game_globals.scene(std::move(scene));
  level->open_pack_closeup();
  ASSERT_EQ(level->state, CScene_Level::STATE_PACK_CLOSEUP);
  auto* window = dynamic_cast<CLOSE_UP_WINDOW*>(level->closeup_windows().find("CLOSE_UP_PACK_1"));
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 4; ++i) level->closeup_windows().update();
  EXPECT_EQ(window->scale_end, 0);  // opened: the growth starts at the next step
  EXPECT_FALSE(app_windows.is_open("WINDOW_FINISH"));
  for (int clock : {1000, 1000, 1000, 1499}) window->update_animation(clock);
  EXPECT_EQ(level->state, CScene_Level::STATE_PACK_CLOSEUP);
  window->update_animation(1500);
  for (int i = 0; i < 4; ++i) level->closeup_windows().update();
  EXPECT_EQ(level->state, CScene_Level::STATE_WON);
  EXPECT_TRUE(app_windows.is_open("WINDOW_FINISH"));
}

// Closing the close-up from the scene starts the window's closing and
// gives its textures back at once.
TEST_F(CloseUpScene, TheSceneClosesThePacksCloseUpAndDisablesIt) {
  start(5);
  scene->state = CScene_Level::STATE_WON;
  scene->open_pack_closeup();
  auto* window = dynamic_cast<CLOSE_UP_WINDOW*>(scene->closeup_windows().find("CLOSE_UP_PACK_1"));
  ASSERT_NE(window, nullptr);
  for (int i = 0; i < 4; ++i) scene->closeup_windows().update();
  ASSERT_TRUE(window->is_open());
  ASSERT_TRUE(window->is_enabled());
  scene->close_pack_closeup();
  EXPECT_FALSE(window->is_open());
  EXPECT_FALSE(window->is_enabled());
}

// A pack's last level, won at either width: the board scrolls down until
// the pack's picture covers the whole screen, whether or not the water dial
// kept the board's far end below the screen's top, and only then the
// close-up opens.
TEST_F(CloseUpScene, TheEndScrollStopsWithThePackPictureOverTheWholeScreen) {
  use_game_hud(true);
  write_pack_closeup(2);
  std::filesystem::copy(test_support::source_path("Resources/graphics/main/backs/back2.png"),
                        sandbox.resources() / "graphics/main/backs/back2.png");
  // 15 x 30, growing up: the start, fed by its station, and the final
  // pipe in the top right cell, which the water dial covers at 1024.
  const std::string board = puzzle_test::level_xml(
      15, 30, 0,
      puzzle_test::equipment(0, 29, 13) + puzzle_test::pipe(2, 29, 4, 0, 0, "isStarting=\"1\"") +
          puzzle_test::pipe(14, 0, 1, 270, 0, "isFinal=\"1\""));
  for (const int width : {1024, 1366}) {
    SCOPED_TRACE(width);
    globals.screen(width);
    start(10, board);
    const game::CLevel_Field& field = *scene->field;
    if (width == 1024) {
      EXPECT_GT(field.intro_y, 0.0f) << "the far end stands below the water dial";
    }
    scene->level_won(true);
    ASSERT_TRUE(field.water_started);
    for (int frame = 0; frame < 2000 && scene->state == CScene_Level::STATE_WON; ++frame) {
      scene->update();
    }
    ASSERT_EQ(scene->state, CScene_Level::STATE_PACK_CLOSEUP);
    scene->draw();
    const KOR::KC_QUAD* back = scene->field_drawing->pack_back.get();
    ASSERT_NE(back, nullptr);
    // The board stands on whole device pixels: a float's rounding off.
    constexpr float kRounding = 0.01f;
    const KOR::KS_VECTOR3 at = back->transform()->position;
    EXPECT_LE(at.y - back->height() / 2.0f, kRounding) << "the picture reaches the screen's top";
    EXPECT_GE(at.y + back->height() / 2.0f, 768.0f - kRounding);
    EXPECT_LE(at.x - back->width() / 2.0f, 0.0f);
    EXPECT_GE(at.x + back->width() / 2.0f, float(width));
    EXPECT_GE(scene->field_drawing->view->origin_y, 768.0f) << "the board has left the screen";
  }
}

}  // namespace
