/*
 * Tests for the main panel, run on a ROAD_SCENE fixture. They cover the money and star labels, the
 * star bar's width and its texture cut, the words shown on a locked world card, switching between
 * tabs, clicks held back while a tab window or a comic is busy, the Back button, and the trophy
 * marker. The helpers read the bar image by its id.
 */
#include "shell/SG_MAIN_PANEL.h"

#include <gtest/gtest.h>

#include "PRIMITIVES/KC_QUAD.h"
#include "gui/KC_GUI_IMAGE.h"
#include "road_scene.h"
#include "shell/SG_WINDOW_WORLDS.h"

namespace {

using game::SG_MAIN_PANEL;
using KOR::KC_GUI_BUTTON5;

class MainPanel : public ::testing::Test {
 protected:
  float bar_width() {
    auto* bar = scene.widget<KOR::KC_GUI_IMAGE>("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kStarsBar);
    return bar->width();
  }
  // The u of vertex 1 is the right edge of the bar's texture, so it equals the share of stars
  // shown.
  float bar_uv_right() {
    return scene.widget<KOR::KC_GUI_IMAGE>("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kStarsBar)
        ->quad->vertices[1]
        .u;
  }

  shell_test::ROAD_SCENE scene;
};

TEST_F(MainPanel, StarsOfAllWorldsOrOfTheChosenWorldWithTheBarCutToTheirShare) {
  scene.ann->money = 250;
  SG_MAIN_PANEL* panel = scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->stars_bar_width(), 64) << "the bar picture's own width";
  EXPECT_EQ(scene.label("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kMoneyLabel), L"Money 250");
  // 135 is 3 worlds of 45 stars each, and no star is won yet.
  EXPECT_EQ(scene.label("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kStarsLabel), L"0 of 135");
  EXPECT_EQ(bar_width(), 0.0f);

  struct CASE {
    int levels_won, stars, tab;
    const wchar_t* label;
    float width;
    float share;
  };
  // Stars above 3 from an edited file never push the bar past its picture.
  const CASE cases[] = {
      {15, 3, SG_MAIN_PANEL::TAB_LEVELS, L"45 of 45", 64.0f, 1.0f},
      {15, 3, SG_MAIN_PANEL::TAB_WORLDS, L"45 of 135", 21.0f, 1.0f / 3.0f},
      {3, 1, SG_MAIN_PANEL::TAB_LEVELS, L"3 of 45", 4.0f, 3.0f / 45.0f},
      {45, 9, SG_MAIN_PANEL::TAB_WORLDS, L"405 of 135", 64.0f, 1.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.label);
    // Progress is set before reopening, because the panel reads it when it opens.
    scene.win_levels(c.levels_won, c.stars);
    scene.manager.close_all();
    scene.settle();
    // The levels tab counts only the chosen world's 45 stars.
    scene.game_globals.world(1);
    scene.open_panel(c.tab);
    EXPECT_EQ(scene.label("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kStarsLabel), c.label)
        << "from the kept template";
    EXPECT_EQ(bar_width(), c.width);
    EXPECT_FLOAT_EQ(bar_uv_right(), c.share);
  }
}

// A press over a locked world's card says by the pointer which level opens
// it; a press over an open one says nothing.
TEST_F(MainPanel, APressOnALockedWorldSaysWhatOpensIt) {
  struct CASE {
    int levels_won, world;
    const wchar_t* words;  // null: none
  };
  // From the table, world 2 opens at level 15 and world 3 at level 30.
  const CASE cases[] = {
      {0, 1, nullptr},  {0, 2, L"Win level 15 to open"},  {0, 3, L"Win level 30 to open"},
      {15, 2, nullptr}, {15, 3, L"Win level 30 to open"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels_won << " won, world " << c.world);
    scene.win_levels(c.levels_won, 3);
    scene.manager.close_all();
    scene.settle();
    scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
    auto* worlds = dynamic_cast<game::SG_WINDOW_WORLDS*>(scene.manager.find("WINDOW_WORLDS"));
    ASSERT_NE(worlds, nullptr);
    auto* card = scene.widget<KC_GUI_BUTTON5>("WINDOW_WORLDS",
                                              game::SG_WINDOW_WORLDS::world_button(c.world));
    ASSERT_NE(card, nullptr);
    bool over = false;
    // The card's place is not known to the test, so the screen is searched in 4-px steps for a
    // pointer position over it.
    for (int y = 0; y < 768 && !over; y += 4) {
      for (int x = 0; x < 1024 && !over; x += 4) {
        scene.point(x, y);
        over = card->strip.contains_pointer(*card);
      }
    }
    ASSERT_TRUE(over) << "the card is nowhere on the screen";
    // The press goes to both the input state and the window manager; the words appear on the
    // press.
    scene.input.key_down(1);
    scene.manager.key_down(1);
    const auto& words = worlds->locked_words().effects();
    if (c.words == nullptr) {
      EXPECT_TRUE(words.empty());
    } else {
      ASSERT_EQ(words.size(), 1u);
      EXPECT_EQ(words.begin()->second->words, c.words);
    }
    // Release and move to the next frame, so no held key carries into the next case.
    scene.input.key_up(1);
    scene.manager.key_up(1);
    scene.next_frame();
  }
}

TEST_F(MainPanel, TabsSwitchTheirWindowsAndMarkTheirButtons) {
  SG_MAIN_PANEL* panel = scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_TRUE(scene.is_open("WINDOW_WORLDS"));
  EXPECT_EQ(scene.button_state("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kWorldsTab),
            KC_GUI_BUTTON5::SELECTED);

  // A world chosen leads to the levels tab, no tab button marked.
  scene.manager.find("WINDOW_WORLDS")->on_control(game::SG_WINDOW_WORLDS::world_button(1));
  scene.settle();
  EXPECT_EQ(panel->tab(), SG_MAIN_PANEL::TAB_LEVELS);
  EXPECT_TRUE(scene.is_open("WINDOW_LEVELS"));
  EXPECT_FALSE(scene.is_open("WINDOW_WORLDS"));
  EXPECT_EQ(scene.button_state("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kWorldsTab),
            KC_GUI_BUTTON5::NORMAL);

  // Worlds again: the levels window goes.
  panel->on_control(SG_MAIN_PANEL::kWorldsTab);
  scene.settle();
  EXPECT_EQ(panel->tab(), SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_TRUE(scene.is_open("WINDOW_WORLDS"));
  EXPECT_FALSE(scene.is_open("WINDOW_LEVELS"));
  // Opening the worlds window sets the world number back to 0.
  EXPECT_EQ(game::current_world_number, 0) << "the worlds window's opening";

  // No shop or trophies window in the game: their tabs change nothing.
  for (int id : {SG_MAIN_PANEL::kTrophiesTab, SG_MAIN_PANEL::kShopTab}) {
    panel->on_control(id);
    scene.settle();
    EXPECT_EQ(panel->tab(), SG_MAIN_PANEL::TAB_WORLDS) << id;
    EXPECT_TRUE(scene.is_open("WINDOW_WORLDS")) << id;
  }
}

TEST_F(MainPanel, ClicksWaitForTheTabWindowAndTheStoryComics) {
  SG_MAIN_PANEL* panel = scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  scene.manager.show("WINDOW_COMICS2");
  // While a comic is open, Back is dropped and last_control stays 0.
  panel->on_control(SG_MAIN_PANEL::kBackButton);
  scene.settle();
  EXPECT_TRUE(scene.is_open("WINDOW_MAIN_PANEL")) << "a comic stands open";
  EXPECT_EQ(panel->last_control(), 0);
  scene.manager.close("WINDOW_COMICS2");
  scene.settle();

  scene.manager.close("WINDOW_WORLDS");
  // A press while the worlds window is still closing is ignored as well.
  panel->on_control(SG_MAIN_PANEL::kBackButton);
  EXPECT_TRUE(scene.is_open("WINDOW_MAIN_PANEL")) << "the worlds window is closing";
  scene.settle();
  // After it has closed, the panel still reports the tab window as busy.
  EXPECT_TRUE(panel->tab_window_busy()) << "closed";
}

TEST_F(MainPanel, BackLeadsToTheTitleButALevelsCloseNever) {
  SG_MAIN_PANEL* panel = scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  // Closing the panel for a level shows no title.
  panel->close_for_level();
  scene.settle();
  EXPECT_FALSE(scene.is_open("WINDOW_MAIN_PANEL"));
  EXPECT_FALSE(scene.is_open("Title"));

  scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  // Back closes both the panel and the worlds window, opens Title and Logo, and resets
  // last_control to 0.
  panel->on_control(SG_MAIN_PANEL::kBackButton);
  scene.settle();
  EXPECT_FALSE(scene.is_open("WINDOW_MAIN_PANEL"));
  EXPECT_FALSE(scene.is_open("WINDOW_WORLDS"));
  EXPECT_TRUE(scene.is_open("Title"));
  EXPECT_TRUE(scene.is_open("Logo"));
  EXPECT_EQ(panel->last_control(), 0);
}

TEST_F(MainPanel, TheTrophyMarkerFollowsTheUnseenTrophies) {
  // The marker is read when the panel opens, so clearing the trophy shows only after a close and a
  // reopen.
  scene.ann->new_trophies[4] = 1;
  SG_MAIN_PANEL* panel = scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_TRUE(panel->trophy_marker());
  EXPECT_TRUE(scene.visible("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kTrophyBadge));
  scene.ann->new_trophies[4] = 0;
  panel->close();
  scene.settle();
  scene.open_panel(SG_MAIN_PANEL::TAB_WORLDS);
  EXPECT_FALSE(panel->trophy_marker());
  EXPECT_FALSE(scene.visible("WINDOW_MAIN_PANEL", SG_MAIN_PANEL::kTrophyBadge));
}

}  // namespace
