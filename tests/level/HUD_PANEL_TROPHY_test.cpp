#include "level/HUD_PANEL_TROPHY.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/window_widgets.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "level/level_window_factory.h"
#include "puzzle/CGame_Config.h"
#include "support/hud_scene.h"

namespace {

using game::HUD_PANEL_TROPHY;

// Trophy 4 has three ranks, 5 one, 6 two, 7 claims nine; 8 has none.
constexpr const char* kConfig =
    "<config><timeOfShowingTrophyWindow text=\"2.7\"/>"
    "<trophy_4_numberOfRanks text=\"3\"/>"
    "<trophy_4_rank1_condition text=\"10\"/><trophy_4_rank1_reward text=\"100\"/>"
    "<trophy_4_rank2_condition text=\"50\"/><trophy_4_rank2_reward text=\"200\"/>"
    "<trophy_4_rank3_condition text=\"100\"/><trophy_4_rank3_reward text=\"300\"/>"
    "<trophy_5_numberOfRanks text=\"1\"/>"
    "<trophy_5_rank1_condition text=\"7\"/><trophy_5_rank1_reward text=\"40\"/>"
    "<trophy_6_numberOfRanks text=\"2\"/>"
    "<trophy_6_rank1_condition text=\"5\"/><trophy_6_rank1_reward text=\"11\"/>"
    "<trophy_6_rank2_condition text=\"9\"/><trophy_6_rank2_reward text=\"22\"/>"
    "<trophy_7_numberOfRanks text=\"9\"/>"
    "<trophy_7_rank3_condition text=\"30\"/><trophy_7_rank3_reward text=\"33\"/>"
    "</config>";

class TrophyPopUp : public ::testing::Test {
 protected:
  void SetUp() override {
    config.load_string(kConfig);
    game::CGame_Config::instance().set_document(&config);
    windows.load_list("xml/Windows trophy_list.xml");
    popup = dynamic_cast<HUD_PANEL_TROPHY*>(windows.find("HUD_TROPHY"));
    ASSERT_NE(popup, nullptr);
    windows.enable("HUD_TROPHY");
  }
  void TearDown() override { game::CGame_Config::instance().set_document(nullptr); }
  KOR::KC_GUI_IMAGE* image(unsigned int id) const {
    return dynamic_cast<KOR::KC_GUI_IMAGE*>(popup->gui()->find(id));
  }
  std::wstring label(unsigned int id) const {
    return dynamic_cast<KOR::KC_GUI_WLABEL*>(popup->gui()->find(id))->text;
  }
  std::set<int> shown() const {
    std::set<int> ids;
    for (int id : {11, 12, 13, 111, 112, 113, 114, 115, 116}) {
      if (image(id)->visible) ids.insert(id);
    }
    return ids;
  }

  test_support::HUD_SCENE scene;
  pugi::xml_document config;
  KOR_GF::G_WINDOW_MANAGER windows{&game::level_hud_window_factory};
  HUD_PANEL_TROPHY* popup = nullptr;
};

// The reward shown is the money paid, which the scene gives: two ranks
// climbed at once pay both.
TEST_F(TrophyPopUp, TextsShowTheRanksConditionAsReachedAndTheMoneyPaid) {
  popup->show_trophy(4, 2, 300);
  EXPECT_EQ(label(1), L"Wrecker");
  EXPECT_EQ(label(2), L"Use 50 blasts");
  EXPECT_EQ(label(4), L"50 of 50");
  EXPECT_EQ(label(3), L"Reward 300");
}

TEST_F(TrophyPopUp, ThreeRankTrophyShowsItsRankPictureAndMarks) {
  struct CASE {
    int rank;
    std::set<int> shown;
  };
  const CASE cases[] = {
      {1, {11, 111, 113, 115, 112}},
      {2, {12, 111, 113, 115, 112, 114}},
      {3, {13, 111, 113, 115, 112, 114, 116}},
      {1, {11, 111, 113, 115, 112}},  // a lower rank after a higher one
  };
  for (const CASE& c : cases) {
    popup->show_trophy(4, c.rank, 0);
    EXPECT_EQ(shown(), c.shown) << c.rank;
  }
}

// A trophy with fewer ranks than the rank asked for shows its own last
// rank's condition, not the empty one of a missing rank.
TEST_F(TrophyPopUp, FewerRanksKeepTheMarksAndShowTheLastRealRank) {
  struct CASE {
    int n;
    int rank;
    std::set<int> shown;
    std::wstring condition;
  };
  const std::set<int> marks = {111, 113, 115, 112, 114};
  const CASE cases[] = {
      {5, 1, {13, 111, 113, 115, 112, 114}, L"Reach 7"},
      {5, 3, {13, 111, 113, 115, 112, 114}, L"Reach 7"},
      {6, 3, marks, L"Reach 9"},
      {6, 1, marks, L"Reach 5"},
      {8, 2, marks, L"Reach 0"},  // no ranks in the table: 0, no picture
  };
  for (const CASE& c : cases) {
    popup->show_trophy(4, 2, 0);
    popup->show_trophy(c.n, c.rank, 0);
    EXPECT_EQ(shown(), c.shown) << c.n << " " << c.rank;
    EXPECT_EQ(label(2), c.condition) << c.n << " " << c.rank;
  }
}

TEST_F(TrophyPopUp, OutOfBoundsTrophiesAndRanksStayInside) {
  popup->show_trophy(7, 5, 0);  // nine ranks claimed, rank 5 asked: rank 3
  EXPECT_EQ(shown(), (std::set<int>{13, 111, 113, 115, 112, 114, 116}));
  EXPECT_EQ(label(2), L"Reach 30");
  popup->show_trophy(4, 0, 0);
  EXPECT_EQ(shown(), (std::set<int>{11, 111, 113, 115, 112}));
  const std::wstring title = label(1);
  for (int n : {0, -1, 19}) {
    popup->show_trophy(n, 1, 0);
    EXPECT_EQ(label(1), title) << n;
    EXPECT_EQ(shown(), (std::set<int>{11, 111, 113, 115, 112})) << n;
  }
}

TEST_F(TrophyPopUp, WithoutMarksOnlyExistingFilledMarksCountTheRank) {
  std::unique_ptr<HUD_PANEL_TROPHY> bare(scene.make<HUD_PANEL_TROPHY>(
      R"(<window _name="HUD_TROPHY"><GUI>
           <IMAGE ID="13" TEXTURE="graphics page.png"/>
           <IMAGE ID="111" TEXTURE="graphics page.png"/>
           <IMAGE ID="114" VISIBLE="0" TEXTURE="graphics page.png"/>
           <IMAGE ID="116" VISIBLE="0" TEXTURE="graphics page.png"/>
         </GUI></window>)"));
  bare->enable();
  bare->show_trophy(4, 1, 0);
  // Mark 114 is the first filled one there is, so rank 1 fills it.
  const auto visible = [&](unsigned int id) {
    return dynamic_cast<KOR::KC_GUI_IMAGE*>(bare->gui()->find(id))->visible;
  };
  EXPECT_EQ(visible(13), 0);
  EXPECT_EQ(visible(111), 1);
  EXPECT_EQ(visible(114), 1);
  EXPECT_EQ(visible(116), 0);
}

// "timeOfShowingTrophyWindow" is read in whole seconds: 2.7 keeps the pop-up
// for 2000 ms after its first update once open.
TEST_F(TrophyPopUp, ClosesOnceItsWholeSecondsHavePassed) {
  popup->show_trophy(4, 1, 0);
  windows.show("HUD_TROPHY");
  for (int i = 0; i < 4; ++i) windows.update();
  ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENED);
  EXPECT_EQ(popup->show_time, 2.0f);
  popup->update_timeout(-1);  // no time yet: not the start
  popup->update_timeout(5000);
  popup->update_timeout(7000);
  EXPECT_TRUE(popup->is_open());
  popup->update_timeout(7001);
  EXPECT_FALSE(popup->is_open());
  // A new opening counts from its own first update.
  windows.show("HUD_TROPHY");
  for (int i = 0; i < 4; ++i) windows.update();
  popup->update_timeout(20000);
  popup->update_timeout(21999);
  EXPECT_TRUE(popup->is_open());
  popup->update_timeout(22001);
  EXPECT_FALSE(popup->is_open());
}

// A pop-up left standing must not outlive its time: neither a trophy shown
// over the last one nor a restart, whose level clock starts again from 0,
// may keep the last showing's start.
TEST_F(TrophyPopUp, EachTrophyAndEachRestartCountsItsOwnTime) {
  popup->show_trophy(4, 1, 0);
  windows.show("HUD_TROPHY");
  for (int i = 0; i < 4; ++i) windows.update();
  popup->update_timeout(90000);
  ASSERT_TRUE(popup->is_open());

  // The level restarted: its clock runs from the start again.
  popup->update_timeout(500);
  popup->update_timeout(2400);
  EXPECT_TRUE(popup->is_open());
  popup->update_timeout(2600);
  EXPECT_FALSE(popup->is_open()) << "stood on the time of the try before the restart";

  popup->show_trophy(4, 1, 0);
  windows.show("HUD_TROPHY");
  for (int i = 0; i < 4; ++i) windows.update();
  popup->update_timeout(10000);
  popup->update_timeout(11500);
  // A second trophy arrives while the first still stands.
  popup->show_trophy(5, 1, 0);
  popup->update_timeout(11600);
  popup->update_timeout(13000);
  EXPECT_TRUE(popup->is_open()) << "the second trophy closed on the first one's time";
  popup->update_timeout(13700);
  EXPECT_FALSE(popup->is_open());
}

// The pop-up steps aside as soon as the pointer comes over its panel, so it
// never stands over the cell the player is about to build on.
TEST_F(TrophyPopUp, ClosesWhenThePointerComesOverItsPanel) {
  popup->show_trophy(4, 1, 0);
  windows.show("HUD_TROPHY");
  for (int i = 0; i < 4; ++i) windows.update();
  ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENED);
  const KOR::KS_VECTOR2 at = KOR_GF::widget_position(image(HUD_PANEL_TROPHY::kPanel));
  const KOR::KS_VECTOR2 centre{popup->shown().position.x + at.x, popup->shown().position.y + at.y};
  const float half_width = image(HUD_PANEL_TROPHY::kPanel)->width() / 2.0f;
  ASSERT_GT(half_width, 0.0f);
  EXPECT_TRUE(popup->covers(centre.x, centre.y));
  EXPECT_FALSE(popup->covers(centre.x + half_width + 1.0f, centre.y));

  scene.point(static_cast<int>(centre.x + half_width) + 2, static_cast<int>(centre.y));
  popup->update_timeout(1000);
  EXPECT_TRUE(popup->is_open());
  scene.point(static_cast<int>(centre.x), static_cast<int>(centre.y));
  popup->update_timeout(1100);
  EXPECT_FALSE(popup->is_open());

  // Already while it slides in, its time counted from this showing.
  popup->show_trophy(4, 2, 0);
  windows.show("HUD_TROPHY");
  windows.update();
  ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENING);
  scene.point(static_cast<int>(centre.x + half_width) + 2, static_cast<int>(centre.y));
  popup->update_timeout(9000);
  EXPECT_TRUE(popup->is_open()) << "the last showing's time is not this one's";
  scene.point(static_cast<int>(centre.x), static_cast<int>(centre.y));
  popup->update_timeout(9100);
  EXPECT_FALSE(popup->is_open());
}

}  // namespace
