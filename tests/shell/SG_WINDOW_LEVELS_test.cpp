/*
 * Tests for the worlds and levels windows, run on ROAD_SCENE. The helpers encode what is visible
 * as strings: packs() gives one character per pack and rows() one per level row. The tests check
 * that rows, packs and labels follow the progress, that a saved file with out-of-range values is
 * clamped, and which world buttons are enabled and what they say. They also cover loading the
 * level tile early, choosing a level, the comic band, due comics, and the developer key that opens
 * every level.
 */
#include "shell/SG_WINDOW_LEVELS.h"

#include <gtest/gtest.h>

#include <chrono>
#include <pugixml.hpp>
#include <thread>

#include "PRIMITIVES/KC_QUAD.h"
#include "gui/KC_GUI_IMAGE.h"
#include "road_scene.h"
#include "shell/SG_WINDOW_WORLDS.h"
#include "shell/star_images.h"

namespace {

using game::SG_MAIN_PANEL;
using game::SG_WINDOW_LEVELS;
using game::SG_WINDOW_WORLDS;
using KOR::KC_GUI_BUTTON5;

class WorldsAndLevels : public ::testing::Test {
 protected:
  // The world must be set before the panel opens on the levels tab, which reads it.
  SG_WINDOW_LEVELS* open_levels(int world) {
    scene.game_globals.world(world);
    scene.open_panel(SG_MAIN_PANEL::TAB_LEVELS);
    return game::levels_window();
  }
  void close_levels() {
    scene.manager.close_all();
    scene.settle();
  }
  // Which of the packs 1..9 show open ('o'), locked ('x') or not at all.
  std::string packs() {
    std::string shown;
    for (int p = 1; p <= 9; ++p) {
      const bool open = scene.visible("WINDOW_LEVELS", SG_WINDOW_LEVELS::open_pack_picture(p));
      const bool locked = scene.visible("WINDOW_LEVELS", SG_WINDOW_LEVELS::locked_pack_picture(p));
      // '?' marks both pictures showing at once, which no case expects.
      shown += open && locked ? '?' : open ? 'o' : locked ? 'x' : '.';
    }
    return shown;
  }
  // Per row: '-' locked, else the stars shown.
  std::string rows() {
    std::string shown;
    for (int i = 1; i <= 15; ++i) {
      const unsigned int button = SG_WINDOW_LEVELS::level_button(i);
      // A row counts as open only when its button shows and is NORMAL. Its lock must show exactly
      // on the other rows.
      const bool open = scene.visible("WINDOW_LEVELS", button) &&
                        scene.button_state("WINDOW_LEVELS", button) == KC_GUI_BUTTON5::NORMAL;
      EXPECT_NE(open, scene.visible("WINDOW_LEVELS", SG_WINDOW_LEVELS::level_lock(i)))
          << "the lock of row " << i;
      int stars = 0;
      for (int k = 1; k <= 3; ++k)
        stars += scene.visible("WINDOW_LEVELS", game::star_picture(i, k));
      // '!' flags stars shown on a locked row.
      shown += open ? char('0' + stars) : stars == 0 ? '-' : '!';
    }
    return shown;
  }

  shell_test::ROAD_SCENE scene;
};

TEST_F(WorldsAndLevels, LevelsPacksAndStarsFollowTheProgress) {
  struct CASE {
    int won, stars, world;
    const char* rows;
    const char* packs;
    const wchar_t* first_label;
  };
  // Worked case: 4 won with 2 stars shows four rows of "2", then an open fifth row. Winning 5
  // opens pack 2, so each pack holds five levels. World 2 uses packs 4 to 6, and with 14 won all
  // of them stay locked.
  const CASE cases[] = {
      {0, 0, 1, "0--------------", "oxx......", L"1"},
      {4, 2, 1, "22220----------", "oxx......", L"1"},
      {5, 3, 1, "333330---------", "oox......", L"1"},
      {15, 1, 2, "0--------------", "...oxx...", L"16"},
      // World 1's stars never stand beside world 2's locked rows.
      {16, 3, 1, "333333333333333", "ooo......", L"1"},
      {16, 3, 2, "30-------------", "...oxx...", L"16"},
      {14, 3, 2, "---------------", "...xxx...", L"16"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + " world " + std::to_string(c.world));
    scene.win_levels(c.won, c.stars);
    open_levels(c.world);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(packs(), c.packs);
    EXPECT_EQ(scene.label("WINDOW_LEVELS", SG_WINDOW_LEVELS::level_number_label(1)), c.first_label);
    // The last row's number is 15 × world: 15, 30 or 45.
    EXPECT_EQ(scene.label("WINDOW_LEVELS", SG_WINDOW_LEVELS::level_number_label(15)),
              std::to_wstring(15 * c.world));
    close_levels();
  }
}

TEST_F(WorldsAndLevels, AFileWithTooManyStarsAndLevelsShowsSaneValues) {
  // 47 entries with 7 stars each and negative money. The shown values are clamped: money 0, 3
  // stars a level, 45 levels, so 135 of 135.
  std::string text = "<player name='Ann' money='-40'><levels>";
  for (int n = 1; n <= 47; ++n) text += "<level id='1' lock='false' stars='7' score='5'/>";
  pugi::xml_document file;
  file.load_string((text + "</levels></player>").c_str());
  scene.ann->load(file.document_element());
  SG_MAIN_PANEL* panel = scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_EQ(scene.label("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kMoneyLabel), L"Money 0");
  EXPECT_EQ(scene.label("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kStarsLabel), L"135 of 135");
  scene.manager.find("WINDOW_WORLDS")->on_control(SG_WINDOW_WORLDS::world_button(3));
  scene.settle();
  EXPECT_EQ(panel->tab(), SG_MAIN_PANEL::TAB_LEVELS);
  EXPECT_EQ(rows(), "333333333333333");
  // World 3 shows packs 7 to 9.
  EXPECT_EQ(packs(), "......ooo");
  EXPECT_EQ(scene.label("WINDOW_LEVELS", SG_WINDOW_LEVELS::level_number_label(15)), L"45");
  EXPECT_EQ(scene.label("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kStarsLabel), L"45 of 45");
}

TEST_F(WorldsAndLevels, OnlyTheButtonOfAnOpenWorldChoosesIt) {
  scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  auto* worlds = dynamic_cast<game::SG_WINDOW_WORLDS*>(scene.manager.find("WINDOW_WORLDS"));
  EXPECT_EQ(scene.button_state("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_button(1)),
            KC_GUI_BUTTON5::NORMAL);
  EXPECT_EQ(scene.button_state("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_button(2)),
            KC_GUI_BUTTON5::DISABLED);
  EXPECT_EQ(scene.button_state("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_button(3)),
            KC_GUI_BUTTON5::DISABLED);
  // Under each card: the stars earned of all the world holds, or what opens it.
  EXPECT_EQ(scene.label("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_caption(1)), L"0 of 45 stars");
  EXPECT_EQ(scene.label("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_caption(2)),
            L"Win level 15 to open");
  EXPECT_EQ(scene.label("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_caption(3)),
            L"Win level 30 to open");
  // A picture's event (its id 50 or a star's 112) and a locked world's id
  // are no world to go to.
  for (int id : {50, 112, 2, 3, 0, -1}) {
    worlds->on_control(id);
    scene.settle();
    EXPECT_TRUE(scene.is_open("WINDOW_WORLDS")) << id;
    EXPECT_EQ(game::current_world_number, 0) << id;
  }

  // Winning 30 levels opens world 3 and fills the rating stars of worlds 1 and 2.
  scene.win_levels(30, 3);
  worlds->refresh();
  EXPECT_EQ(scene.button_state("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_button(3)),
            KC_GUI_BUTTON5::NORMAL);
  for (int world : {1, 2}) {
    for (int k = 1; k <= 3; ++k) {
      EXPECT_TRUE(scene.visible("WINDOW_WORLDS", game::star_picture(world, k))) << world << k;
    }
  }
  EXPECT_FALSE(scene.visible("WINDOW_WORLDS", game::star_picture(3, 1)));
  EXPECT_EQ(scene.label("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_caption(1)), L"45 of 45 stars");
  EXPECT_EQ(scene.label("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_caption(3)), L"0 of 45 stars");

  // Stars that make no whole star of the world's rating are still counted.
  scene.win_levels(4, 3);
  worlds->refresh();
  EXPECT_FALSE(scene.visible("WINDOW_WORLDS", game::star_picture(1, 1)));
  EXPECT_EQ(scene.label("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_caption(1)), L"12 of 45 stars");
  scene.win_levels(30, 3);
  worlds->refresh();
  worlds->on_control(SG_WINDOW_WORLDS::world_button(3));
  scene.settle();
  EXPECT_EQ(game::current_world_number, 3);
  EXPECT_TRUE(scene.is_open("WINDOW_LEVELS"));
  // World 3's first row is level 31.
  EXPECT_EQ(scene.label("WINDOW_LEVELS", SG_WINDOW_LEVELS::level_number_label(1)), L"31");
}

// The level choice's pictures are made while the worlds stand, so that a
// world card opens it without reading any; once open it holds them alone,
// and worlds closed for another screen let them go.
TEST_F(WorldsAndLevels, TheLevelChoiceIsMadeWhileTheWorldsStand) {
  const char* const tile = "graphics level_tile.png";
  // Polls the resource manager for up to 30 s, advancing preparation and yielding when there is
  // nothing to advance.
  const auto made = [&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!scene.res.is_loaded(tile) && std::chrono::steady_clock::now() < give_up) {
      if (!scene.res.manager.advance_preparation()) std::this_thread::yield();
    }
    return scene.res.is_loaded(tile);
  };
  scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_TRUE(made());
  scene.manager.find("WINDOW_WORLDS")->on_control(SG_WINDOW_WORLDS::world_button(1));
  scene.settle();
  ASSERT_TRUE(scene.is_open("WINDOW_LEVELS"));
  EXPECT_EQ(scene.res.references(tile), 1) << "held by the level choice alone";

  close_levels();
  // Frees the resources held by closed windows.
  scene.release_closed();
  ASSERT_FALSE(scene.res.is_loaded(tile));
  scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_TRUE(made());
  scene.manager.close_all();
  scene.settle();
  scene.release_closed();
  EXPECT_FALSE(scene.res.is_loaded(tile)) << "still held after the worlds closed";
}

TEST_F(WorldsAndLevels, AnOpenLevelIsChosenALockedOneSendsNothing) {
  scene.win_levels(17, 2);
  SG_WINDOW_LEVELS* levels = open_levels(2);
  // None of these ids is an open level's button, so the window stays open and the level stays at
  // 1.
  for (int id : {4, 15, 0, 16, 10003, 212}) {
    levels->on_control(id);
    EXPECT_TRUE(scene.is_open("WINDOW_LEVELS")) << id;
  }
  EXPECT_EQ(game::current_level_number, 1);

  // While a comic stands open the level waits.
  scene.manager.show("WINDOW_COMICS2");
  levels->on_control(SG_WINDOW_LEVELS::level_button(3));
  EXPECT_TRUE(scene.is_open("WINDOW_LEVELS"));
  scene.manager.close("WINDOW_COMICS2");
  scene.settle();

  levels->on_control(SG_WINDOW_LEVELS::level_button(3));
  // Button 3 in world 2 is level 15 + 3 = 18.
  EXPECT_EQ(game::current_level_number, 18);
  EXPECT_EQ(levels->chosen_button(), 3);
  EXPECT_EQ(levels->state(), KOR_GF::WINDOW_CLOSING) << "the level starts when it has closed";
  EXPECT_FALSE(scene.is_open("WINDOW_MAIN_PANEL"));
  EXPECT_EQ(scene.panel()->last_control(), 0);
}

TEST_F(WorldsAndLevels, TheComicBandShowsTheWorldsComicAndTheClickStillReachesTheWidgets) {
  SG_WINDOW_LEVELS* levels = open_levels(1);
  auto* band = scene.widget<KOR::KC_GUI_IMAGE>("WINDOW_LEVELS", SG_WINDOW_LEVELS::kComicBand);
  ASSERT_NE(band, nullptr);
  // The band lies at (-200, -250) from the middle of the 1024 × 768 screen.
  struct CASE {
    int x, y;
    bool comic;
  };
  // Left and right of the band at its height: the main panel's buttons
  // lie there.
  const CASE cases[] = {{312, 134, true}, {0, 134, false}, {1023, 100, false}, {312, 500, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    scene.click_down(c.x, c.y);
    levels->key_down(1);
    EXPECT_EQ(scene.is_open("WINDOW_COMICS1"), c.comic);
    scene.manager.close("WINDOW_COMICS1");
    scene.settle();
  }
  // A right click, or one while a comic stands open, shows none.
  scene.click_down(312, 134);
  // Key 2 is the right button.
  levels->key_down(2);
  EXPECT_FALSE(scene.is_open("WINDOW_COMICS1"));
  scene.manager.show("WINDOW_COMICS3");
  levels->key_down(1);
  EXPECT_FALSE(scene.is_open("WINDOW_COMICS1"));
}

TEST_F(WorldsAndLevels, ADueComicShowsWhenTheLevelsHaveOpened) {
  struct CASE {
    int level;
    const char* comic;
  };
  // c.level / 15 + 1 gives world 2 for level 15 and world 3 for level 30.
  for (const CASE& c : {CASE{15, "WINDOW_COMICS2"}, CASE{30, "WINDOW_COMICS3"}}) {
    SCOPED_TRACE(c.comic);
    scene.game_globals.level(c.level);
    game::levels_window()->set_comic_pending(true);
    open_levels(c.level / 15 + 1);
    EXPECT_TRUE(scene.is_open(c.comic));
    EXPECT_TRUE(game::levels_window()->comic_pending()) << "until the comic closes";
    scene.manager.close(c.comic);
    scene.settle();
    EXPECT_FALSE(game::levels_window()->comic_pending());
    EXPECT_TRUE(scene.is_open("WINDOW_LEVELS")) << "back at the levels";
    close_levels();
  }
  // Without the pending flag, no comic opens.
  scene.game_globals.level(15);
  open_levels(2);
  EXPECT_FALSE(scene.is_open("WINDOW_COMICS2")) << "no comic due";
}

// The developer switch shows at once on the worlds or levels on screen.
TEST_F(WorldsAndLevels, TheOpenAllLevelsKeyShowsAtOnce) {
  game::CGame_App& app = game::game_instance();
  scene.game_globals.developer_mode(true);
  scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_EQ(scene.button_state("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_button(3)),
            KC_GUI_BUTTON5::DISABLED);
  // 'O' opens every world and level at once; the second press at 946 brings the real progress
  // back.
  app.on_key_down('O');
  EXPECT_EQ(scene.button_state("WINDOW_WORLDS", SG_WINDOW_WORLDS::world_button(3)),
            KC_GUI_BUTTON5::NORMAL);
  close_levels();
  open_levels(1);
  EXPECT_EQ(rows(), "000000000000000");
  app.on_key_down('O');
  EXPECT_EQ(rows(), "0--------------");
}

}  // namespace
