#include "fieldview/CEffect_BonusList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "fieldview/CEffect_ExplosionList.h"
#include "fieldview/CEffect_Particle.h"
#include "foundation/screen_layout.h"
#include "harness/paths.h"
#include "level/CScene_Level.h"
#include "support/bot_harness.h"
#include "support/field_graphics_fixture.h"

namespace {

using game::CEffect_Bonus;
using game::CEffect_BonusList;

class BonusTest : public puzzle_test::FieldGraphicsFixture {
 protected:
  void SetUp() override {
    FieldGraphicsFixture::SetUp();
    config_.load_string(
        "<config><fadeEffectTotalTime text=\"1\"/><fadeEffectDistance text=\"50\"/></config>");
  }

  // The game's orange number font on a page of the recording renderer.
  KOR::KC_FONT* orange_font() {
    description_.load_file(
        (test_support::runtime_dir() + "/Resources/fonts/font_cg_25_orange.xml").c_str());
    font_ = new KOR::KC_FONT(description_.document_element(), render.texture(256, 256), 600);
    return font_;
  }

  void TearDown() override {
    delete font_;
    FieldGraphicsFixture::TearDown();
  }

  pugi::xml_document description_;
  KOR::KC_FONT* font_ = nullptr;
};

TEST_F(BonusTest, APopUpRisesAndFadesOverItsTimeThenGoes) {
  bots_test::FrameTime dt(0.25f);
  CEffect_BonusList list;
  list.add(CEffect_Bonus::KIND_DESTRUCTION_ICON, 200.0f, 300.0f, 0);
  const CEffect_Bonus& icon = *list.effects().at(1);
  list.update(0);
  list.update(0);
  EXPECT_EQ(icon.current_x, 200.0f);
  EXPECT_EQ(icon.current_y, 275.0f);
  EXPECT_EQ(icon.color.a, 127);
  list.draw();
  const auto points = render.drawn();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR((points[0][1] + points[1][1] + points[2][1] + points[3][1]) / 4.0f, 275.0f, 0.01f);
  list.update(0);
  EXPECT_EQ(list.count(), 1);
  list.update(0);  // p reaches 1: gone before it could be drawn spent
  EXPECT_EQ(list.count(), 0);
}

TEST_F(BonusTest, IconsComeFromTheirPicturesAndGiveTheirReferencesBack) {
  const std::string destruction = "graphics/main/interface destruction_icon.png";
  const std::string completion = "graphics/main/interface completion_icon.png";
  {
    CEffect_BonusList list;
    list.add(CEffect_Bonus::KIND_DESTRUCTION_ICON, 1.0f, 2.0f, 0);
    list.add(CEffect_Bonus::KIND_COMPLETION_ICON, 1.0f, 2.0f, 0);
    list.add(CEffect_Bonus::KIND_NUMBER, 1.0f, 2.0f, 5);
    list.add_words(1.0f, 2.0f, L"Blocked");
    EXPECT_EQ(references(destruction), 1);
    EXPECT_EQ(references(completion), 1);
    EXPECT_EQ(list.effects().at(3)->icon_sprite, nullptr);
    EXPECT_EQ(list.effects().at(4)->icon_sprite, nullptr) << "words are text, no picture";
  }
  EXPECT_EQ(references(destruction), 0);
  EXPECT_EQ(references(completion), 0);
}

TEST_F(BonusTest, NumbersStartRightOfThePointByTheirLengthAndLeaveTheFontAsItWas) {
  KOR::KC_FONT* font = orange_font();
  ASSERT_GT(font->glyph_count, 0);
  font->anchor = 1;
  font->set_color(0xFF123456u);
  struct Case {
    int value;
    int offset;
  } cases[] = {{7, 10}, {42, 15}, {150, 25}, {1200, 35}, {12345, 10}, {-5, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CEffect_BonusList list;
    list.add(CEffect_Bonus::KIND_NUMBER, 100.6f, 200.7f, c.value);
    CEffect_Bonus& pop = *list.effects().at(1);
    pop.font = font;
    pop.color.a = 200;
    pop.draw();
    const auto drawn = render.drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(font->anchor, 1u);
    EXPECT_EQ(font->page()->vertex_color(0), 0xFF123456u);

    // The same text printed straight, centred, at the expected place.
    font->anchor = 0;
    font->print(100 + c.offset, 200, "%i", c.value);
    font->anchor = 1;
    EXPECT_EQ(drawn, render.drawn());
  }
}

// Words stand centred on their point, as the pointer's refusal and the
// chosen target's offer are meant to, moved in whole where the point is by
// the screen's edge (a button in its corner).
TEST_F(BonusTest, WordsAreCentredOnTheirPointAndStayOnTheScreen) {
  KOR::KC_FONT* font = orange_font();
  ASSERT_GT(font->glyph_count, 0);
  const float width = float(KOR::screen_layout().width);
  const struct {
    float x;
    const char* where;
  } cases[] = {
      {300.0f, "mid-screen"}, {width - 20.0f, "by the right edge"}, {15.0f, "by the left"}};
  for (const auto& c : cases) {
    CEffect_BonusList list;
    list.add_words(c.x, 200.0f, L"Does not fit here");
    CEffect_Bonus& pop = *list.effects().at(1);
    pop.font = font;
    pop.color.a = 255;
    pop.draw();
    const auto drawn = render.drawn();
    ASSERT_FALSE(drawn.empty()) << c.where;
    float left = drawn[0][0], right = drawn[0][0];
    for (const auto& p : drawn) {
      left = std::min(left, p[0]);
      right = std::max(right, p[0]);
    }
    EXPECT_GT(right - left, 100.0f) << c.where;
    EXPECT_GE(left, 0.0f) << c.where;
    EXPECT_LE(right, width) << c.where;
    if (c.x == 300.0f) {
      EXPECT_NEAR((left + right) / 2.0f, 300.0f, 12.0f);
    }
  }
}

// A reason takes longer to read than a number: words stand whole for a
// pop-up's time, rising at its pace, then fade and go at twice its time,
// while the number beside them fades at once and goes after one.
TEST_F(BonusTest, WordsStandWholeLongerThanAPopUpThenFade) {
  bots_test::FrameTime dt(0.25f);
  CEffect_BonusList list;
  list.add(CEffect_Bonus::KIND_NUMBER, 100.0f, 300.0f, 5);
  list.add_words(100.0f, 300.0f, L"Blocked");
  const CEffect_Bonus& words = *list.effects().at(2);
  const struct {
    int step;  // of a quarter second
    int alpha;
    float y;
    int count;
  } cases[] = {{1, 255, 287.5f, 2}, {3, 255, 262.5f, 2}, {4, 255, 250.0f, 1},
               {6, 127, 225.0f, 1}, {7, 63, 212.5f, 1},  {8, -1, 0.0f, 0}};
  int step = 0;
  for (const auto& c : cases) {
    while (step < c.step) {
      list.update(0);
      ++step;
    }
    SCOPED_TRACE(c.step);
    ASSERT_EQ(list.count(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(words.color.a, c.alpha);
    EXPECT_EQ(words.current_y, c.y);
  }
}

// A list shows one line of words: a click repeated on a refused cell, or
// a second refusal soon after the first, starts the line again from the
// pointer with the new words rather than stacking lines over one another.
// Numbers rise beside the words.
TEST_F(BonusTest, NewWordsTakeThePlaceOfThoseShowing) {
  bots_test::FrameTime dt(0.25f);
  CEffect_BonusList list;
  list.add_words(100.0f, 300.0f, L"Blocked");
  const struct {
    float x;
    float y;
    const wchar_t* words;
  } cases[] = {{140.0f, 320.0f, L"Blocked"},
               {180.0f, 340.0f, L"Does not fit here"},
               {60.0f, 200.0f, L"The belt is full"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.words)));
    list.update(0);
    list.update(0);
    list.add_words(c.x, c.y, c.words);
    ASSERT_EQ(list.count(), 1);
    const CEffect_Bonus& line = *list.effects().begin()->second;
    EXPECT_EQ(line.words, c.words);
    EXPECT_EQ(line.x, c.x);
    EXPECT_EQ(line.y, c.y);
    EXPECT_EQ(line.elapsed, 0.0f) << "its time starts again";
  }

  list.add(CEffect_Bonus::KIND_NUMBER, 140.0f, 320.0f, 5);
  list.add_words(140.0f, 320.0f, L"Blocked");
  EXPECT_EQ(list.count(), 2);
}

TEST_F(BonusTest, NoTimeOrNoFontNeverDrawsAndNothingOverflows) {
  bots_test::FrameTime dt(0.0f);
  config_.load_string("<config/>");
  CEffect_BonusList list;
  list.add(CEffect_Bonus::KIND_NUMBER, 1.0f, 2.0f, 10);
  list.add(CEffect_Bonus::KIND_COMPLETION_ICON, 1.0f, 2.0f, 0);
  list.draw();  // no font: nothing
  list.update(0);
  EXPECT_EQ(list.count(), 0);
}

// A damaged rise distance carries a pop-up far off the screen: it is not
// written there, where its place would overflow the font's arithmetic.
TEST_F(BonusTest, APopUpRisenFarOffTheScreenIsNotWritten) {
  bots_test::FrameTime dt(0.5f);
  config_.load_string(
      "<config><fadeEffectTotalTime text=\"1\"/><fadeEffectDistance text=\"1e30\"/></config>");
  KOR::KC_FONT* font = orange_font();
  CEffect_BonusList list;
  list.add(CEffect_Bonus::KIND_NUMBER, 100.0f, 200.0f, 5);
  list.add_words(100.0f, 200.0f, L"Blocked");
  for (const auto& [id, pop] : list.effects()) pop->font = font;
  list.update(0);
  list.draw();
  EXPECT_TRUE(render.drawn().empty());
}

// Points and icons stay by the cell they rose from as the board scrolls
// (players saw them over other cells); words keep the place chosen for
// them on the screen.
TEST_F(BonusTest, TheBoardsScrollMovesExplosionsAndPopUpsButNotWords) {
  bots_test::FrameTime dt(0.25f);
  game::CScene_Level scene;
  scene.explosions->add(0, 10.0f, 20.0f);
  scene.popups->add(CEffect_Bonus::KIND_NUMBER, 10.0f, 20.0f, 3);
  scene.popups->add(CEffect_Bonus::KIND_COMPLETION_ICON, 10.0f, 20.0f, 0);
  scene.popups->add_words(100.0f, 200.0f, L"Blocked", false);
  const float y = scene.explosions->effects().at(1)->particles.at(1)->y;
  const KOR::KS_SCREEN_RECT words = scene.popups->words_areas().front();
  scene.spawn_effects(5.0f, 40.0f);
  EXPECT_EQ(scene.explosions->effects().at(1)->particles.at(1)->y, y + 40.0f);
  for (const int id : {1, 2}) {
    SCOPED_TRACE(id == 1 ? "number" : "icon");
    const CEffect_Bonus& pop = *scene.popups->effects().at(id);
    EXPECT_EQ(pop.current_x, 15.0f);
    EXPECT_EQ(pop.current_y, 60.0f);
  }
  scene.popups->update(0);  // still rising from the shifted point
  EXPECT_EQ(scene.popups->effects().at(1)->current_x, 15.0f);
  EXPECT_EQ(scene.popups->effects().at(1)->current_y, 60.0f - 12.5f);
  const KOR::KS_SCREEN_RECT stood = scene.popups->words_areas().front();
  EXPECT_EQ(stood.left, words.left);
  EXPECT_EQ(stood.top, words.top);
}

}  // namespace
