#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fieldview/CEffect_BonusList.h"
#include "fieldview/CEffect_Explosion.h"
#include "fieldview/CEffect_ExplosionList.h"
#include "fieldview/CEffect_Particle.h"
#include "foundation/KC_RANDOM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLOSE_UP_WINDOW.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CPipe_Sprite.h"
#include "level/HUD_PANEL_PRESS.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "resources/KC_RESOURCE.h"
#include "scene_fixture.h"

namespace {

using game::CLevel_Bonuses;
using game::CScene_Level;
using level_test::SceneFixture;
using level_test::straight_level;

using SceneStart = SceneFixture;

TEST_F(SceneStart, TutorialLevelsGrantOneBonusOfEachKindAtStartAndRestart) {
  struct CASE {
    int first_level;
    int next_level;
    int bonuses;  // both kinds, before the start
    int expected_after_start;
    int expected_after_next;
  };
  const CASE cases[] = {
      {1, 2, 0, 1, 1},  // level 2 reached by "next" gets its bonus too
      {1, 2, 2, 2, 2},  // a player who has some keeps them
      {3, 4, 0, 0, 0},  // no grant outside the tutorial
      {3, 1, 0, 0, 1},  // a restart into level 1 from a later level
  };
  for (const CASE& c : cases) {
    player.completionBonuses = player.destructionBonuses = c.bonuses;
    write_level(c.next_level, straight_level());
    start(c.first_level);
    EXPECT_EQ(player.completionBonuses, c.expected_after_start) << c.first_level;
    EXPECT_EQ(player.destructionBonuses, c.expected_after_start) << c.first_level;
    EXPECT_EQ(game::level_tutorial_active, c.first_level <= 2 ? 1 : 0);
    EXPECT_EQ(scene->tutorial != nullptr, c.first_level <= 2);
    player.completionBonuses = player.destructionBonuses = 0;
    if (c.bonuses == 2) player.completionBonuses = player.destructionBonuses = 2;
    game_globals.level(c.next_level);
    scene->restart();
    EXPECT_EQ(player.completionBonuses, c.expected_after_next) << c.next_level;
    EXPECT_EQ(game::level_tutorial_active, c.next_level <= 2 ? 1 : 0);
    EXPECT_EQ(scene->tutorial != nullptr, c.next_level <= 2) << c.next_level;
  }
}

// A seed replays what the level draws, as the simulated players' figures
// need: the pieces the belt deals and the spread of the bursts on the board
// come again from the same seed whatever else draws meanwhile, the engine's
// generator or the bursts of a window's own list (as the shop's).
TEST_F(SceneStart, ASeedReplaysTheLevelsDrawsWhateverElseDraws) {
  // Three kinds dealt alike, after a drawn delay.
  set_config(
      "<probability_pipe1 text=\"10\"/><probability_pipe2 text=\"10\"/>"
      "<probability_pipe5 text=\"10\"/>"
      "<minimumTimeDelayBeforeAddingNewPipeOnTape text=\"100\"/>"
      "<maximumTimeDelayBeforeAddingNewPipeOnTape text=\"900\"/>");
  KOR::KC_RANDOM engine(0);
  struct DRAWN {
    std::vector<int> dealt;
    std::vector<int> spread;
  };
  const auto play = [&](int seed, bool others_draw) {
    DRAWN drawn;
    begin(3);
    scene->random.set_seed(seed);
    play_through_intro();
    game::CEffect_ExplosionList window_bursts;
    for (int frame = 0; frame < 600; ++frame) {
      if (frame % 50 == 0) scene->explosions->add(0, 100.0f, 100.0f);
      if (others_draw && frame % 10 == 5) {
        engine.next();
        window_bursts.add(0, 0.0f, 0.0f);
      }
      scene->update();
    }
    for (const auto& [slot, piece] : scene->tape->slots()) drawn.dealt.push_back(piece->type());
    for (const auto& [id, burst] : scene->explosions->effects()) {
      for (const auto& [n, particle] : burst->particles)
        drawn.spread.push_back(particle->start_delay);
    }
    return drawn;
  };
  const DRAWN first = play(11, false);
  ASSERT_GE(first.dealt.size(), 3u);
  ASSERT_FALSE(first.spread.empty());
  const DRAWN again = play(11, true);
  EXPECT_EQ(again.dealt, first.dealt);
  EXPECT_EQ(again.spread, first.spread);
  const DRAWN other = play(12, false);
  EXPECT_NE(other.dealt, first.dealt);
  EXPECT_NE(other.spread, first.spread);
}

TEST_F(SceneStart, RestartBeginsTheLevelAfreshWithTheStoredRecord) {
  player.destructionBonuses = 1;
  start(3);
  scene->bonuses().set_bonus_mode(CLevel_Bonuses::BONUS_DESTRUCTION);
  ASSERT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_DESTRUCTION);
  hold(5);
  scene->water_timer = 5000;
  scene->result.score = 40;
  scene->explosions->add(0, 10.0f, 10.0f);
  scene->tape->set_frozen(1);
  scene->pause();
  player.levels.at(3).score = 321;
  scene->restart();
  EXPECT_EQ(scene->held_piece, nullptr);
  EXPECT_EQ(scene->holding, 0);
  EXPECT_EQ(scene->water_timer, 0);
  EXPECT_EQ(scene->result.score, 0);
  EXPECT_EQ(scene->result.record, 321);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE);
  EXPECT_EQ(scene->paused, 0);
  EXPECT_EQ(scene->state, CScene_Level::STATE_INTRO);
  EXPECT_TRUE(scene->explosions->effects().empty());
  // A tutorial switch left on does not stop the next level's tape.
  play_through_intro();
  EXPECT_EQ(scene->tape->slots().size(), 1u);
}

TEST_F(SceneStart, TheApplicationMakesTheSceneOnceAndRestartsItInPlace) {
  for (int n : {3, 4}) write_level(n, straight_level());
  mount();
  register_app_windows({"Back", "WINDOW_MAIN_PANEL"});
  game_globals.level(3);
  game::CGame_App& app = game::game_instance();
  ASSERT_TRUE(app.start_level());
  CScene_Level* first = app.current_level_scene();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(app.next_level());
  EXPECT_EQ(app.current_level_scene(), first) << "the same scene object plays the next level";
  EXPECT_EQ(first->state, CScene_Level::STATE_INTRO);
  app.restart_level();
  EXPECT_EQ(app.current_level_scene(), first);

  app.leave_level_to_main_panel();
  EXPECT_EQ(app.current_scene, nullptr);
  EXPECT_TRUE(app.windows->is_open("WINDOW_MAIN_PANEL"));
  app.leave_level_to_title(false);  // no level: nothing at all happens
  EXPECT_EQ(app.current_scene, nullptr);
  app.restart_level();
  EXPECT_EQ(app.current_scene, nullptr) << "a restart without a level starts none";
}

TEST_F(SceneStart, AnUnreadableLevelStartsNoSceneAndLeavesTheProfileAlone) {
  write_level(7, "<level fieldWidth=\"5\"");
  write_level(6, straight_level());
  mount();
  game_globals.level(7);
  player.money = 55;
  game::CGame_App& app = game::game_instance();
  EXPECT_FALSE(app.start_level());
  EXPECT_EQ(app.current_scene, nullptr);
  EXPECT_EQ(player.money, 55);
  EXPECT_EQ(player.levels.at(7).score, 0);

  // The next level from a running one goes back to the menus.
  game_globals.level(6);
  ASSERT_TRUE(app.start_level());
  ASSERT_NE(app.current_level_scene(), nullptr);
  EXPECT_FALSE(app.next_level());
  EXPECT_EQ(app.current_scene, nullptr);
}

// The game's own HUD descriptions over a Resources folder that holds none
// of their pictures: every picture is the default texture, and the level
// plays, draws and takes clicks all the same.
TEST_F(SceneStart, ALevelWithoutItsHudPicturesStillPlays) {
  std::filesystem::copy(
      test_support::source_path("Resources/xml/Game"), sandbox.resources() / "xml" / "Game",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  player.destructionBonuses = 1;
  start(3);
  scene->load_resources();
  EXPECT_NE(scene->hud_windows().find("HUD_WATER_INDICATOR"), nullptr);
  EXPECT_NE(scene->bottom_windows().find("HUD_PRESS"), nullptr);
  for (int frame = 0; frame < 60; ++frame) {
    scene->update();
    scene->draw();
  }
  click_cell(3, 3);
  click_cell(3, 3);
  EXPECT_EQ(player.destructionBonuses, 0);
  scene->key_down(2);
  scene->release_resources();
}

// The press measures its drop area on "HUD_PRESS" and shows the crushing
// there; the piece it swallows counts twice for its trophy.
TEST_F(SceneStart, ThePressTakesItsAreaFromTheGamesHud) {
  use_game_hud(true);
  start(3);
  scene->load_resources();
  const KOR::KS_VECTOR2 at = scene->press->area_position;
  const KOR::KS_VECTOR2 size = scene->press->area_size;
  ASSERT_GT(size.x, 0.0f);
  ASSERT_GT(size.y, 0.0f);
  EXPECT_GT(at.y, 650.0f) << "the press lies below the board";
  hold(5);
  point_at(at.x + size.x / 2.0f, at.y + size.y / 2.0f);
  scene->key_down(1);
  EXPECT_EQ(scene->holding, 0);
  EXPECT_EQ(scene->result.press_uses, 1);
  for (int frame = 0; frame < 60 && scene->press_crushes == 0; ++frame) scene->update();
  EXPECT_EQ(scene->press_crushes, 1);
  EXPECT_EQ(player.trophy(game::TROPHY_PRESS_USES), 2);
}

// The countdown shows the whole seconds left, taken before each frame's
// time; the frame that ends the cooling empties it, also when a purchase
// has cut the cool-down below the time already cooled.
TEST_F(SceneStart, ThePressCountsDownWholeSecondsAndEndsEmpty) {
  set_config(
      "<baseSpeedOfCoolDownOfPressInSeconds text=\"3\"/><shop_9_upgrade1_value text=\"2\"/>"
      "<pressMovingTime text=\"0.5\"/><pressAnimationFrameTime text=\"0.1\"/>");
  use_game_hud(true);
  use_game_texts();
  start(3);
  KOR::KC_GUI_WLABEL* countdown =
      label_of(scene->bottom_windows(), "HUD_PRESS", game::HUD_PANEL_PRESS::kSecondsLabel);
  ASSERT_NE(countdown, nullptr);
  scene->load_resources();
  globals.step_time(0.25f);
  const auto crush_a_piece = [&] {
    const KOR::KS_VECTOR2 at = scene->press->area_position;
    hold(5);
    point_at(at.x + 1.0f, at.y + 1.0f);
    scene->key_down(1);
    for (int frame = 0; frame < 20 && scene->press->state() != game::CLevel_Press::COOLING;
         ++frame) {
      scene->update();
    }
    ASSERT_EQ(scene->press->state(), game::CLevel_Press::COOLING);
  };
  crush_a_piece();
  std::vector<std::wstring> shown;
  for (int frame = 0; frame < 12; ++frame) {
    scene->update();
    shown.push_back(countdown->text);
  }
  // Frames of 0.25 s: each whole second still to wait, rounded up, so no 0
  // while the press cools.
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"3", L"3", L"3", L"3", L"2", L"2", L"2", L"2", L"1",
                                              L"1", L"1", L""}));
  EXPECT_EQ(scene->press->state(), game::CLevel_Press::RETURNING);

  for (int frame = 0; frame < 4; ++frame) scene->update();
  crush_a_piece();
  // The label of the eighth frame is set with 1.25 s still to wait.
  for (int frame = 0; frame < 8; ++frame) scene->update();
  EXPECT_EQ(countdown->text, L"2");
  player.shop[game::SHOP_PRESS_COOLDOWN - 1] = 1;
  scene->on_shop_purchase(game::SHOP_PRESS_COOLDOWN);
  EXPECT_EQ(scene->press->cooldown(), 1.0f);
  scene->update();
  EXPECT_EQ(countdown->text, L"");
  EXPECT_EQ(scene->press->state(), game::CLevel_Press::RETURNING);
}

// The level's own file and the pieces of the board are given back when the
// scene goes; nothing else holds them.
TEST_F(SceneStart, DeletingTheSceneFreesWhatOnlyTheLevelHeld) {
  start(3);
  const KOR::KC_RESOURCE* file = manager->find("xml/Levels Levels/level_3.xml");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->loaded, 1);
  EXPECT_EQ(file->ref_count, 0);
  scene.reset();
  EXPECT_EQ(file->loaded, 0);
}

TEST_F(SceneStart, ALevelNumberStartsThroughTheApplication) {
  for (int n : {3, 4}) write_level(n, straight_level());
  mount();
  game::CGame_App& app = game::game_instance();
  CScene_Level::start_level_number(4);
  EXPECT_EQ(game::current_level_number, 4);
  CScene_Level* level = app.current_level_scene();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->level->level_number(), 4);
  CScene_Level::start_level_number(3);
  EXPECT_EQ(app.current_level_scene(), level) << "a running level restarts in place";
  EXPECT_EQ(level->level->level_number(), 3);
}

// Only a loose file below the current folder counts, not an archive entry.
TEST_F(SceneStart, ALevelFileExistsOnlyAsALooseFile) {
  const std::filesystem::path folder = sandbox.resources() / "xml" / "Levels";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "level_4.xml") << "<level/>";
  EXPECT_TRUE(CScene_Level::level_file_exists(4));
  EXPECT_FALSE(CScene_Level::level_file_exists(5));
  std::filesystem::remove_all(folder);
  write_level(4, straight_level());
  EXPECT_FALSE(CScene_Level::level_file_exists(4)) << "inside the packed repository";
}

TEST(SceneGeometry, APointInACentredRectangleCountsItsEdges) {
  struct CASE {
    float x, y;
    bool inside;
  };
  // A 40 x 20 rectangle around (100, 50): 80..120 across, 40..60 down.
  const CASE cases[] = {{100, 50, true},    {80, 40, true},      {120, 60, true},
                        {79.9f, 50, false}, {120.1f, 50, false}, {100, 39.9f, false},
                        {100, 60.1f, false}};
  for (const CASE& c : cases) {
    EXPECT_EQ(game::point_in_centered_rect(c.x, c.y, 100, 50, 40, 20), c.inside)
        << c.x << ", " << c.y;
  }
}

TEST_F(SceneStart, AWidthSwitchMovesTheTapeAndItsPiecesAlong) {
  use_game_hud(true);
  start(3);
  scene->load_resources();
  EXPECT_EQ(scene->tape->origin_x(), 138);
  const float piece_x = scene->tape->slots().begin()->second->position().x;
  globals.screen(1366);
  scene->relayout(KOR::layout_change_from(1024));
  EXPECT_EQ(scene->tape->origin_x(), 303);
  EXPECT_EQ(scene->tape->slots().begin()->second->position().x, piece_x + 165.0f);
  EXPECT_GT(scene->press->area_size.x, 0.0f);
}

// A restart shows the same windows at once: their pictures are not freed
// and read again in its frame. Leaving the level lets them go.
TEST_F(SceneStart, ARestartKeepsTheWindowsPicturesInsteadOfReadingThemAgain) {
  use_game_hud(true);
  write_level(3, straight_level());
  mount();
  register_app_windows({"Back", "WINDOW_MAIN_PANEL"});
  game::CGame_App& app = game::game_instance();
  ASSERT_TRUE(app.start_level());
  CScene_Level* level = app.current_level_scene();
  ASSERT_NE(level, nullptr);
  // The HUD's own pictures; its fonts are not in this folder.
  std::vector<std::string> pictures;
  for (const std::string& picture : level->window_pictures()) {
    const KOR::KC_RESOURCE* record = manager->find(picture);
    if (record != nullptr && record->loaded) pictures.push_back(picture);
  }
  ASSERT_GT(pictures.size(), 3u);
  std::vector<int32_t> holders;
  for (const std::string& picture : pictures) holders.push_back(manager->find(picture)->ref_count);
  const int made = gpu->textures_made;
  app.restart_level();
  EXPECT_EQ(gpu->textures_made, made) << "a picture was read again";
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(manager->find(pictures[i])->ref_count, holders[i])
        << pictures[i] << ": held by its windows alone, as before";
  }
  app.leave_level_to_main_panel();
  manager->unload_unused();
  for (const std::string& picture : pictures) {
    EXPECT_FALSE(manager->find(picture)->loaded) << picture;
  }
}

using SceneFrame = SceneFixture;

TEST_F(SceneFrame, TheWaterTimerFollowsTheFrameAndTheShopItem) {
  struct CASE {
    float frame_dt;
    int shop_level;
    const char* slowdown;  // percent, shop item 12 at level 1
    int expected_step;
  };
  const CASE cases[] = {
      {0.0004f, 0, "0", 0},   // 0.4 ms truncates to nothing
      {0.016f, 0, "0", 16},   // steady 16 ms frames
      {0.016f, 1, "25", 12},  // a quarter slower: 16 - 4
      {0.016f, 1, "100", 0},  // stopped
      {0.016f, 1, "150", 0},  // never backwards
  };
  for (const CASE& c : cases) {
    set_config(std::string("<shop_12_upgrade1_value text=\"") + c.slowdown + "\"/>");
    player.shop[game::SHOP_WATER_COUNTDOWN - 1] = c.shop_level;
    // The item next to it must not be read in its place.
    player.shop[game::SHOP_WATER_COUNTDOWN] = 1;
    start(3);
    globals.step_time(c.frame_dt);
    const int clock = scene->level_clock;
    scene->update();
    EXPECT_EQ(scene->water_timer, c.expected_step) << c.slowdown;
    EXPECT_EQ(scene->level_clock - clock, int(c.frame_dt * 1000.0f));
  }
}

TEST_F(SceneFrame, TheWaterStartsByItselfAtTheThreeStarTimeButNotWithoutOne) {
  start(3, straight_level(1, 2));
  globals.step_time(0.1f);
  for (int frame = 0; frame < 9; ++frame) scene->update();
  EXPECT_EQ(scene->water_timer, 900);
  EXPECT_EQ(scene->field->water_started, 0);
  scene->update();
  EXPECT_EQ(scene->field->water_started, 1);

  start(3, straight_level(0, 2));
  for (int frame = 0; frame < 50; ++frame) scene->update();
  EXPECT_EQ(scene->field->water_started, 0);
}

TEST_F(SceneFrame, TheWaterCanStartAtOnceWithTheEndScroll) {
  use_game_hud(false);
  start(3);
  auto* inscription = dynamic_cast<game::HUD_PANEL_WATER_INSCRIPTION*>(
      scene->hud_windows().find("HUD_WATER_INSCRIPTION"));
  ASSERT_NE(inscription, nullptr);
  EXPECT_EQ(inscription->state, game::HUD_PANEL_WATER_INSCRIPTION::IDLE);
  scene->start_water_with_end_scroll();
  EXPECT_EQ(scene->field->water_started, 1);
  EXPECT_EQ(scene->field->scroll_state, 2) << "scrolling to the end";
  EXPECT_NE(inscription->state, game::HUD_PANEL_WATER_INSCRIPTION::IDLE);
}

// Water that has filled all it reaches while an end stays open neither
// wins nor loses: the level goes on and the screen says so, again while
// the water stands; a piece laid on the end lets it flow on.
TEST_F(SceneFrame, WaterStandingAtAnOpenEndIsToldWhileItStands) {
  use_game_texts();
  use_game_hud(false);
  start(3, straight_level(1, 2));
  auto* inscription = dynamic_cast<game::HUD_PANEL_WATER_INSCRIPTION*>(
      scene->hud_windows().find("HUD_WATER_INSCRIPTION"));
  ASSERT_NE(inscription, nullptr);
  const auto* text = label_of(scene->hud_windows(), "HUD_WATER_INSCRIPTION",
                              game::HUD_PANEL_WATER_INSCRIPTION::kTextLabel);
  ASSERT_NE(text, nullptr);
  const std::wstring waiting = L"The water waits at\nan open end: build on!";
  globals.step_time(0.1f);
  // Frames until the inscription shows the words, or -1 past `limit`.
  const auto frames_until_told = [&](int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      scene->update();
      if (inscription->state != game::HUD_PANEL_WATER_INSCRIPTION::IDLE && text->text == waiting)
        return frame;
    }
    return -1;
  };
  ASSERT_GE(frames_until_told(100), 0) << "told when the water comes to rest";
  EXPECT_TRUE(scene->field->water_resting);
  EXPECT_EQ(scene->state, CScene_Level::STATE_PLAY);
  for (int frame = 0; frame < 100 && inscription->state != 0; ++frame) scene->update();
  ASSERT_EQ(inscription->state, game::HUD_PANEL_WATER_INSCRIPTION::IDLE);
  const int again = frames_until_told(200);
  EXPECT_GT(again, 50) << "not at once";
  EXPECT_GE(again, 0) << "told again while it stands";

  hold(5, 90);
  click_cell(2, 4);
  ASSERT_EQ(scene->holding, 0);
  scene->update();
  EXPECT_GT(scene->level->header()->cell_at(2, 4)->waterFill, 0.0f) << "it flows on";
  EXPECT_EQ(scene->state, CScene_Level::STATE_PLAY);
}

// Where the start's only open end leads into a cell no piece that goes on
// fits (rock above and beside it, a closed box on its other side), "build
// on" would be false: the words name the way that is left, a destruction
// bonus if the player holds one, else a restart. The final pipe's own end
// takes pieces, but none that bring the water on.
TEST_F(SceneFrame, WaterStandingWithNoWayOnSaysWhatIsLeft) {
  use_game_texts();
  use_game_hud(false);
  const std::string pocket =
      "<cell x=\"2\" y=\"3\" contentType=\"1\" obstacleType=\"1\" isDestructible=\"true\"/>"
      "<cell x=\"3\" y=\"4\" contentType=\"1\" obstacleType=\"1\" isDestructible=\"true\"/>";
  const struct {
    const char* what;
    std::string cells;
    int bonuses;
    const wchar_t* words;
  } cases[] = {
      {"an open cell above the start", "", 0, L"The water waits at\nan open end: build on!"},
      {"a pocket, a destruction bonus held", pocket, 1,
       L"No way on from the open end:\ndestroy a piece"},
      {"a pocket, no bonus", pocket, 0, L"No way on from the open end:\npause and restart"},
  };
  for (const auto& c : cases) {
    std::string xml = straight_level(1, 2);
    xml.insert(xml.rfind("</level>"), c.cells);
    player.destructionBonuses = c.bonuses;
    start(3, xml);
    const auto* text = label_of(scene->hud_windows(), "HUD_WATER_INSCRIPTION",
                                game::HUD_PANEL_WATER_INSCRIPTION::kTextLabel);
    ASSERT_NE(text, nullptr);
    globals.step_time(0.1f);
    for (int frame = 0; frame < 100 && !scene->field->water_resting; ++frame) scene->update();
    ASSERT_TRUE(scene->field->water_resting) << c.what;
    for (int frame = 0; frame < 100 && text->text.find(L"open end") == std::wstring::npos;
         ++frame) {
      scene->update();
    }
    EXPECT_EQ(text->text, c.words) << c.what;
  }
}

TEST_F(SceneFrame, PauseFreezesTheClocksTapeAndPress) {
  start(3);
  scene->update();
  const int clock = scene->level_clock;
  const int timer = scene->water_timer;
  const float first_x = scene->tape->slots().begin()->second->position().x;
  scene->pause();
  for (int frame = 0; frame < 20; ++frame) scene->update();
  EXPECT_EQ(scene->level_clock, clock);
  EXPECT_EQ(scene->water_timer, timer);
  EXPECT_EQ(scene->tape->slots().begin()->second->position().x, first_x);
  scene->resume();
  scene->update();
  EXPECT_GT(scene->level_clock, clock);
  EXPECT_LT(scene->tape->slots().begin()->second->position().x, first_x);
}

TEST_F(SceneFrame, AWonLevelWhoseWaterCannotStartEndsAtOnce) {
  register_app_windows({"WINDOW_FINISH"});
  start(3);
  // A board whose network has no starting pipe: its water cannot start.
  scene->level->header()->cell_at(2, 5)->isStarting = 0;
  scene->field->reinit(3);
  scene->level_won(true);
  EXPECT_EQ(scene->state, CScene_Level::STATE_WON);
  EXPECT_EQ(scene->paused, 1);
  EXPECT_EQ(scene->field->water_started, 0);
  EXPECT_TRUE(app_windows.is_open("WINDOW_FINISH"));
  EXPECT_EQ(player.levels.at(4).lock, 0);
}

// The close-up of the pack runs on the scene's update with the level clock
// and, when it has closed itself, the finish window opens.
TEST_F(SceneFrame, AFifthLevelShowsItsPacksCloseUpThenTheFinish) {
  write_pack_closeup();
  start(5);
  CScene_Level* level = scene.get();
  game_globals.scene(std::move(scene));
  level->state = CScene_Level::STATE_WON;
  level->pause();
  level->open_pack_closeup();
  ASSERT_EQ(level->state, CScene_Level::STATE_PACK_CLOSEUP);
  auto* closeup =
      dynamic_cast<game::CLOSE_UP_WINDOW*>(level->closeup_windows().find("CLOSE_UP_PACK_1"));
  ASSERT_NE(closeup, nullptr);
  EXPECT_EQ(closeup->pack, 1);
  for (int frame = 0; frame < 1000 && level->state == CScene_Level::STATE_PACK_CLOSEUP; ++frame) {
    level->update();
  }
  EXPECT_EQ(level->state, CScene_Level::STATE_WON);
  EXPECT_TRUE(app_windows.is_open("WINDOW_FINISH"));
}

TEST_F(SceneFrame, AFifthLevelWithoutItsCloseUpGoesStraightToTheFinish) {
  register_app_windows({"WINDOW_FINISH"});
  start(5);
  scene->state = CScene_Level::STATE_WON;
  scene->open_pack_closeup();
  EXPECT_EQ(scene->state, CScene_Level::STATE_WON);
  EXPECT_TRUE(app_windows.is_open("WINDOW_FINISH"));
}

}  // namespace
