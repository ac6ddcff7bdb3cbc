#include "level/CLevel_Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fieldview/CEffect_BonusList.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/screen_layout.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "harness/level_solution.h"
#include "level/CLevel_Hand.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/HUD_PANEL_TUTORIAL.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_STRING_TABLE.h"
#include "scene_fixture.h"

namespace {

using game::CLevel_Bonuses;
using game::CLevel_Tutorial;
using KOR::KS_VECTOR2;

constexpr unsigned kText = 3;
constexpr unsigned kCard = 2000;

using level_test::game_level;

// The game's levels 1 and 2 on the game's own HUD, played to the end of
// their intro, where the tutorial shows its first step.
class Tutorial : public level_test::SceneFixture {
 protected:
  void start_tutorial(int level) {
    use_game_hud(true);
    write_level(level == 1 ? 2 : 1, game_level(level == 1 ? 2 : 1));
    start(level, game_level(level));
    scene->load_resources();
  }

  CLevel_Tutorial& tutorial() { return *scene->tutorial; }
  // The board moves down by dy in one scroll step, as toward a target.
  void scroll_down(float dy) {
    scene->field->target_y = scene->field->origin_y + 10000.0f;
    scene->field->scroll_step(game::SCROLL_DOWN, dy / KOR::frame_dt);
  }
  game::CLevel_Tape& tape() { return *scene->tape; }

  KOR::KC_GUI_OBJECT* card_widget(unsigned id) {
    KOR_GF::G_WINDOW* window = scene->hud_windows().find("HUD_TUTORIAL");
    return window != nullptr ? KOR_GF::find_widget(*window, id) : nullptr;
  }
  KS_VECTOR2 card() { return KOR_GF::widget_position(card_widget(kCard)); }
  // Half the card's size, which keeps it inside the screen.
  KS_VECTOR2 card_half() {
    const auto* window =
        dynamic_cast<game::HUD_PANEL_TUTORIAL*>(scene->hud_windows().find("HUD_TUTORIAL"));
    return window != nullptr ? window->card_size() * 0.5f : KS_VECTOR2{};
  }
  std::wstring text() {
    auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(card_widget(kText));
    return label != nullptr ? label->text : L"<none>";
  }
  KS_VECTOR2 before_cell(int x, int y) {
    return scene->field->cell_center(x, y) - KS_VECTOR2{20.0f, 20.0f};
  }
  std::string locks() {
    return std::string() + (scene->bonuses().destruction_locked() ? "D" : "-") +
           (scene->bonuses().completion_locked() ? "C" : "-") + (scene->press_lock ? "P" : "-") +
           (scene->tape_lock ? "T" : "-");
  }
  std::string switches() {
    std::string s;
    for (int n = 1; n <= 4; ++n) s += tape().restriction(n) ? char('0' + n) : '-';
    return s + (tape().frozen() ? "F" : "-");
  }
};

// Each step sets its tape switch and the level's locks, shows its own
// text, and puts the arrows where its layout says.
TEST_F(Tutorial, EachStepSetsTheTapeTheLocksTheTextAndTheArrows) {
  start_tutorial(1);
  struct CASE {
    int step;
    const char* switches;  // restrictions 1..4 and frozen, after entering
    const char* locks;     // destruction, completion, press, tape
    float card_x, card_y;
  };
  const float a = 272.0f;
  const CASE cases[] = {
      {1, "1----", "DCP-", a + 310, 530}, {2, "12---", "DCP-", a + 220, 360},
      {3, "12---", "DCP-", a + 220, 360}, {4, "12-4-", "-CP-", a + 350, 250},
      {5, "12-4-", "--PT", a, 360},       {6, "12-4F", "D---", a, 140},
      {7, "12-4F", "----", a, 140},       {8, "--3--", "DC--", a - 50, 0},
      {9, "1-3--", "DCP-", a + 310, 530}, {10, "1-3--", "----", 0, 0},
      {11, "1-3--", "----", a, 140},
  };
  for (const CASE& c : cases) {
    tutorial().enter_step(c.step);
    SCOPED_TRACE("step " + std::to_string(c.step));
    EXPECT_EQ(switches(), c.switches);
    EXPECT_EQ(locks(), c.locks);
    EXPECT_EQ(text(), KOR::string_table_instance().get_wide("tutorial_text_task_" +
                                                            std::to_string(c.step)));
    const game::TUTORIAL_LAYOUT& at = tutorial().current_layout();
    if (c.card_y != 0) {
      EXPECT_EQ(at.text_x, c.card_x);
      EXPECT_EQ(at.text_y, c.card_y);
    }
    // A point arrow is kept whole on the screen (step 8's press arrow).
    const KS_VECTOR2 half = tutorial().arrow_size() * 0.5f;
    for (int arrow = 1; arrow <= 2; ++arrow) {
      const game::TUTORIAL_ARROW& laid_out = at.arrow[arrow - 1];
      KS_VECTOR2 expected{laid_out.x, laid_out.y};
      if (laid_out.at_cell) {
        expected = before_cell(laid_out.cell_x, laid_out.cell_y);
      } else if (laid_out.x != -500.0f) {
        expected = {std::clamp(laid_out.x, half.x, 1024.0f - half.x),
                    std::clamp(laid_out.y, half.y, 768.0f - half.y)};
      }
      EXPECT_EQ(tutorial().arrow_position(arrow).x, expected.x) << "arrow " << arrow;
      EXPECT_EQ(tutorial().arrow_position(arrow).y, expected.y) << "arrow " << arrow;
      EXPECT_EQ(tutorial().arrow_rotation(arrow),
                c.step == 4 && arrow == 1 ? 270.0f * 0.017453292f : 0.0f);
    }
  }
  // The cells the steps point at.
  const struct {
    int step, arrow, x, y;
  } cells[] = {{1, 2, 7, 18}, {2, 1, 7, 17}, {3, 1, 7, 17}, {4, 2, 14, 14},
               {5, 1, 9, 21}, {6, 2, 6, 14}, {9, 2, 9, 24}, {11, 1, 11, 2}};
  for (const auto& c : cells) {
    tutorial().enter_step(c.step);
    const game::TUTORIAL_ARROW& arrow = tutorial().current_layout().arrow[c.arrow - 1];
    EXPECT_TRUE(arrow.at_cell && arrow.cell_x == c.x && arrow.cell_y == c.y) << c.step;
  }

  // No step: the card and both arrows leave the screen, the text stays.
  const std::wstring last = text();
  tutorial().clear_step();
  EXPECT_EQ(card().x, -1000.0f);
  EXPECT_EQ(card().y, -1000.0f);
  EXPECT_EQ(tutorial().arrow_position(1).x, -500.0f);
  EXPECT_EQ(tutorial().arrow_position(2).y, -500.0f);
  EXPECT_EQ(text(), last);
  EXPECT_EQ(locks(), "----");
}

// The wide screen moves every card 11 pixels right, and the arrows at the
// belt (its end, its call button) as far as the belt moves, 165 pixels:
// moved by the layouts' half difference, 171, they pointed 6 pixels right
// of the belt's pieces.
TEST_F(Tutorial, TheWideScreenMovesTheCardsAndThePanelArrows) {
  start_tutorial(2);
  const int steps[] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
  std::map<int, game::TUTORIAL_LAYOUT> narrow;
  for (int step : steps) {
    tutorial().enter_step(step);
    narrow[step] = tutorial().current_layout();
  }
  const int belt_before = tape().origin_x();
  globals.screen(1366);
  scene->relayout(KOR::layout_change_from(1024));
  const float belt_moved = float(tape().origin_x() - belt_before);
  ASSERT_EQ(belt_moved, 165.0f);
  for (int step : steps) {
    tutorial().enter_step(step);
    const game::TUTORIAL_LAYOUT& wide = tutorial().current_layout();
    if (step == 10) {
      EXPECT_EQ(wide.arrow[1].x - narrow[step].arrow[1].x, belt_moved);
      EXPECT_EQ(wide.text_x - narrow[step].text_x, belt_moved) << "it stands by its arrow";
    } else {
      EXPECT_EQ(wide.text_x - narrow[step].text_x, 11.0f) << step;
    }
    if (step == 8) {
      EXPECT_EQ(wide.arrow[1].x - narrow[step].arrow[1].x, belt_moved);
    }
  }
}

// An arrow that points at something on the screen (a tape piece, the water
// clock, the completion button, the press, the call button) stands whole
// on the screen at both widths; at 1024 the press is at the left edge.
TEST_F(Tutorial, EveryArrowAtAScreenPointStandsWholeOnTheScreen) {
  start_tutorial(2);
  const KS_VECTOR2 half = tutorial().arrow_size() * 0.5f;
  ASSERT_GT(half.x, 0.0f);
  for (const int width : {1024, 1366}) {
    globals.screen(width);
    for (int step = 1; step <= 10; ++step) {
      tutorial().enter_step(step);
      for (int arrow = 1; arrow <= 2; ++arrow) {
        const game::TUTORIAL_ARROW& a = tutorial().current_layout().arrow[arrow - 1];
        if (a.at_cell || a.x == -500.0f) continue;
        const KS_VECTOR2 at = tutorial().arrow_position(arrow);
        EXPECT_GE(at.x - half.x, 0.0f) << width << " step " << step << " arrow " << arrow;
        EXPECT_LE(at.x + half.x, float(width)) << width << " step " << step << " arrow " << arrow;
        EXPECT_GE(at.y - half.y, 0.0f) << width << " step " << step << " arrow " << arrow;
        EXPECT_LE(at.y + half.y, 768.0f) << width << " step " << step << " arrow " << arrow;
      }
    }
  }
}

// While the board scrolls, the arrows at cells and the card go with it,
// the card no further than the screen's edge; a scroll of nothing moves
// nothing.
TEST_F(Tutorial, ArrowsAndCardFollowTheBoard) {
  start_tutorial(1);
  const KS_VECTOR2 half = card_half();
  ASSERT_GT(half.x, 0.0f);
  const struct {
    int step, arrow;
  } cases[] = {{1, 2}, {3, 1}, {4, 2}, {6, 2}, {7, 1}, {CLevel_Tutorial::kGoalStep, 1}};
  for (const auto& c : cases) {
    tutorial().enter_step(c.step);
    const game::TUTORIAL_ARROW& a = tutorial().current_layout().arrow[c.arrow - 1];
    ASSERT_TRUE(a.at_cell);
    const KS_VECTOR2 card_before = card();
    const KS_VECTOR2 centre_before = scene->field->cell_center(a.cell_x, a.cell_y);
    tutorial().update(0.0f, false);
    EXPECT_EQ(card().x, card_before.x) << c.step;
    scroll_down(30.0f);
    const KS_VECTOR2 centre = scene->field->cell_center(a.cell_x, a.cell_y);
    EXPECT_EQ(tutorial().arrow_position(c.arrow).y, centre.y - 20.0f) << c.step;
    const KS_VECTOR2 moved = card_before + (centre - centre_before);
    // The card's place is kept as an offset from its cell: float sums.
    EXPECT_NEAR(card().x, std::clamp(moved.x, half.x, 1024.0f - half.x), 0.01f) << c.step;
    EXPECT_NEAR(card().y, std::clamp(moved.y, half.y, 768.0f - half.y), 0.01f) << c.step;
  }
  tutorial().clear_step();
  tutorial().update(30.0f, true);
  EXPECT_EQ(card().x, -1000.0f);
}

// Full screen turned off and on again: the card ends where the step puts
// it on the board as it stands, whether or not the board had taken it
// along.
TEST_F(Tutorial, AWidthSwitchAndBackLeavesTheCardWhereTheStepPutsIt) {
  start_tutorial(1);
  const auto switch_to = [&](int width) {
    const int old = KOR::screen_layout().width;
    globals.screen(width);
    scene->relayout(KOR::layout_change_from(old));
  };
  for (const bool scrolled : {false, true}) {
    tutorial().enter_step(2);
    if (scrolled) scroll_down(30.0f);
    tutorial().enter_step(2);
    const KS_VECTOR2 narrow = card();
    switch_to(1366);
    const game::TUTORIAL_ARROW& a = tutorial().current_layout().arrow[0];
    ASSERT_TRUE(a.at_cell);
    const KS_VECTOR2 centre = scene->field->cell_center(a.cell_x, a.cell_y);
    EXPECT_EQ(tutorial().arrow_position(1).x, centre.x - 20.0f) << scrolled;
    switch_to(1024);
    EXPECT_EQ(card().x, narrow.x) << scrolled;
    EXPECT_EQ(card().y, narrow.y) << scrolled;
  }
}

class TutorialCover : public Tutorial, public ::testing::WithParamInterface<int> {
 protected:
  static KOR::KS_SCREEN_RECT around(KS_VECTOR2 centre, KS_VECTOR2 half) {
    return KOR::KS_SCREEN_RECT{centre.x - half.x, centre.y - half.y, centre.x + half.x,
                               centre.y + half.y};
  }
  KOR::KS_SCREEN_RECT cell_square(int x, int y) {
    return around(scene->field->cell_center(x, y), KS_VECTOR2{25.0f, 25.0f});
  }
  // What the card must leave in view: the cells the step points at, its
  // arrows, every empty cell a pipe opens into and the pipe opening into
  // it, and the HUD's windows, the belt's among them.
  std::string hidden_by(const KOR::KS_SCREEN_RECT& card) {
    const game::CLevel_Field& field = *scene->field;
    for (const game::TUTORIAL_ARROW& a : tutorial().current_layout().arrow) {
      if (a.at_cell && KOR::rects_overlap(card, cell_square(a.cell_x, a.cell_y))) {
        return "the marked cell";
      }
    }
    for (int arrow = 1; arrow <= 2; ++arrow) {
      const KS_VECTOR2 at = tutorial().arrow_position(arrow);
      if (at.x != -500.0f && KOR::rects_overlap(card, around(at, tutorial().arrow_size() * 0.5f))) {
        return "arrow " + std::to_string(arrow);
      }
    }
    for (int key = 1;; ++key) {
      const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
      if (open.x == -1) break;
      const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      for (const auto& side : sides) {
        const int x = open.x + side[0], y = open.y + side[1];
        if (field.content_type_at(x, y) != game::CONTENT_PIPE) continue;
        if (KOR::rects_overlap(card, cell_square(x, y)) ||
            KOR::rects_overlap(card, cell_square(open.x, open.y))) {
          return "the open end at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
    }
    for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
      if (KOR::rects_overlap(card, window)) return "a HUD window";
    }
    return "";
  }
  // Level 1 at the width under test, played by the solution's pieces until
  // step 7 comes; `laid` counts the pieces it took.
  void play_to_step_7(const std::vector<test_support::LEVEL_ACTION>& solution, size_t& laid) {
    globals.screen(GetParam());
    start_tutorial(1);
    play_through_intro();
    tutorial().clear_step();
    ASSERT_FALSE(solution.empty());
    for (laid = 0; laid < solution.size() && tutorial().step != 7; ++laid) {
      const test_support::LEVEL_ACTION& a = solution[laid];
      ASSERT_FALSE(a.destroy);
      hold(a.type, a.angle);
      click_cell(a.x, a.y);
      ASSERT_EQ(scene->field->content_type_at(a.x, a.y), game::CONTENT_PIPE) << laid;
      for (int frame = 0; frame < 2000 && scene->field->scroll_state != 0; ++frame) {
        scene->update();
      }
      scene->update();
    }
    ASSERT_EQ(tutorial().step, 7);
  }
};

// Players found step 2's card over the open end of the pipes they were to
// build on. Every step of both levels, as it begins and where a scroll
// ends, shows its card wholly on the screen and hiding nothing in play.
TEST_P(TutorialCover, EachCardLeavesTheCellsInPlayInView) {
  globals.screen(GetParam());
  const float width = float(GetParam());
  for (const int level : {1, 2}) {
    start_tutorial(level);
    const KS_VECTOR2 half = card_half();
    ASSERT_GT(half.x, 0.0f);
    const std::vector<int> steps =
        level == 1 ? std::vector<int>{1, 2, 3, 4, 6, 7, CLevel_Tutorial::kGoalStep}
                   : std::vector<int>{9, 5, 8, 10};
    for (const int step : steps) {
      for (const bool scrolled : {false, true}) {
        tutorial().enter_step(step);
        if (scrolled) {
          scroll_down(50.0f);
          tutorial().update(0.0f, true);
        }
        const KOR::KS_SCREEN_RECT at = around(card(), half);
        SCOPED_TRACE("level " + std::to_string(level) + " step " + std::to_string(step) +
                     (scrolled ? " after a scroll" : ""));
        EXPECT_TRUE(at.left >= 0.0f && at.top >= 0.0f && at.right <= width && at.bottom <= 768.0f)
            << "off the screen";
        EXPECT_EQ(hidden_by(at), "");
      }
    }
  }
}

// A player found step 7's card, beside the final pipe, standing over the
// column the pipeline had yet to climb. Level 1 played by its stored
// solution until step 7 comes: the card hides no cell the rest of the
// solution lays a piece on.
TEST_P(TutorialCover, StepSevensCardLeavesTheWayToTheFinalPipeInView) {
  const std::vector<test_support::LEVEL_ACTION> solution = test_support::stored_solution(1);
  size_t laid = 0;
  play_to_step_7(solution, laid);
  if (HasFatalFailure()) return;
  ASSERT_LT(laid + 3, solution.size()) << "a way is left to climb";
  const KOR::KS_SCREEN_RECT at = around(card(), card_half());
  for (size_t rest = laid; rest < solution.size(); ++rest) {
    const test_support::LEVEL_ACTION& a = solution[rest];
    EXPECT_FALSE(KOR::rects_overlap(at, cell_square(a.x, a.y)))
        << "the card hides (" << a.x << ", " << a.y << "), laid " << rest - laid + 1
        << " pieces on";
  }
}

// The tester's pipeline climbed the column under the final pipe, a way the
// card's first rule never kept clear. Level 1 played by its stored solution
// until step 7 comes; from every open end then, whichever way a pipeline
// goes on to the final pipe's inlet (up or along first, or in steps between
// the two), the card hides none of its empty cells.
TEST_P(TutorialCover, StepSevensCardLeavesEveryWayToTheFinalPipeInView) {
  size_t laid = 0;
  play_to_step_7(test_support::stored_solution(1), laid);
  if (HasFatalFailure()) return;
  const game::CLevel_Field& field = *scene->field;
  const KOR::KS_IVECTOR2 final_pipe = field.final_cell();
  const KOR::KS_IVECTOR2 inlet{final_pipe.x, final_pipe.y + 1};
  const KOR::KS_SCREEN_RECT at = around(card(), card_half());
  // Each way as the steps it takes: 'v' toward the inlet's row, 'h' toward
  // its column, repeated while it has cells to go that way.
  struct WAY {
    const char* name;
    const char* steps;
  };
  const WAY ways[] = {
      {"up, then across", "vh"},
      {"across, then up", "hv"},
      {"in steps", "vhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvhvh"},
  };
  int ends = 0;
  for (int key = 1;; ++key) {
    const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
    if (open.x == -1) break;
    ++ends;
    for (const WAY& way : ways) {
      KOR::KS_IVECTOR2 c = open;
      const bool long_steps = std::string(way.steps).size() == 2;
      for (const char* s = way.steps; *s != '\0'; ++s) {
        do {
          if (field.content_type_at(c.x, c.y) == game::CONTENT_EMPTY) {
            EXPECT_FALSE(KOR::rects_overlap(at, cell_square(c.x, c.y)))
                << way.name << " from (" << open.x << ", " << open.y << "): the card hides (" << c.x
                << ", " << c.y << ")";
          }
          if (*s == 'v' && c.y != inlet.y)
            c.y += inlet.y > c.y ? 1 : -1;
          else if (*s == 'h' && c.x != inlet.x)
            c.x += inlet.x > c.x ? 1 : -1;
          else
            break;
        } while (long_steps);
      }
    }
  }
  EXPECT_GT(ends, 0);
}

// The goal card came up with "Skip tutorial" under the pointer resting on
// the gap just filled, where the click that goes on would skip the
// tutorial. A card shown where the pointer rests comes up clear of it.
TEST_P(TutorialCover, ACardComesUpClearOfTheRestingPointer) {
  globals.screen(GetParam());
  start_tutorial(1);
  play_through_intro();
  for (const int step : {2, 7, CLevel_Tutorial::kGoalStep}) {
    SCOPED_TRACE("step " + std::to_string(step));
    tutorial().clear_step();
    point_at(-100.0f, -100.0f);
    tutorial().enter_step(step);
    const KS_VECTOR2 away = card();
    tutorial().clear_step();
    point_at(away.x, away.y);
    tutorial().enter_step(step);
    EXPECT_FALSE(
        KOR::rects_overlap(around(card(), card_half()), around(away, KS_VECTOR2{1.0f, 1.0f})))
        << "the card came up under the pointer at " << away.x << ", " << away.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, TutorialCover, ::testing::Values(1024, 1366));

// The start pipe under the first step's mark lies there like any pipe: a
// click on it, or on the start's tank, with the piece in the hand says the
// cell is taken, and the piece stays faint over it. A player was told to
// follow the hint there, as if the start were a place for the piece. The
// hint holds back only a piece that would go elsewhere.
TEST_F(Tutorial, OnTheFirstStepACellSomethingLiesOnSaysSo) {
  start_tutorial(1);
  play_through_intro();
  ASSERT_EQ(tutorial().step, 1);
  hold(5, 90);
  const struct {
    const char* what;
    int x, y;
    int outcome;
  } cases[] = {
      {"the marked cell", 7, 18, game::DROP_LAID},
      {"the start pipe", 7, 19, game::DROP_BLOCKED},
      {"the start's tank", 8, 18, game::DROP_BLOCKED},
      {"a pipe laid before", 6, 16, game::DROP_BLOCKED},
      {"free grass off the hint", 4, 18, game::CLevel_Hand::HAND_TUTORIAL},
  };
  for (const auto& c : cases) {
    const KS_VECTOR2 at = scene->field->cell_center(c.x, c.y);
    EXPECT_EQ(scene->hand().click_outcome(at.x, at.y).outcome, c.outcome) << c.what;
  }
}

// A player's "Blocked" stayed where it was written while the board
// scrolled, and ended over the next card's "Skip tutorial". Words said
// about a cell end when the board moves under them (words above the belt
// say nothing about a cell and stay), and words a card comes over end.
TEST_F(Tutorial, WordsAboutACellEndWhenTheBoardMovesOrACardComesOverThem) {
  set_config("<fadeEffectTotalTime text=\"100\"/>");
  start_tutorial(1);
  play_through_intro();
  tutorial().clear_step();
  game::CEffect_BonusList& words = *scene->refusal_words_;
  hold(5, 90);
  click_cell(7, 16);  // the wall above the T's cell
  ASSERT_EQ(words.count(), 1) << "a refusal by the cell";
  scroll_down(30.0f);
  EXPECT_EQ(words.count(), 0) << "words left by another cell";

  scene->say_at_belt(words, "belt_full_hint");
  ASSERT_EQ(words.count(), 1) << "words above the belt";
  scroll_down(30.0f);
  EXPECT_EQ(words.count(), 1) << "the belt's words need no cell";

  for (const int step : {2, 7, CLevel_Tutorial::kGoalStep}) {
    SCOPED_TRACE("step " + std::to_string(step));
    tutorial().enter_step(step);
    const KS_VECTOR2 at = card();
    tutorial().clear_step();
    words.add_words(at.x, at.y, L"Blocked", false);
    scene->update();
    ASSERT_EQ(words.count(), 1) << "no card, the words stand";
    tutorial().enter_step(step);
    ASSERT_EQ(card().x, at.x);
    scene->update();
    EXPECT_EQ(words.count(), 0) << "words under the card";
    tutorial().clear_step();
  }
}

// A player took the piece in step 1 and the card still said "Click the
// pipe piece on the belt". The first steps' words follow the piece into
// the hand at once, and the next step's words find the hand empty.
TEST_F(Tutorial, TheFirstStepsWordsFollowThePieceInTheHand) {
  use_game_texts();
  const auto words = [](int step, bool held) {
    return KOR::string_table_instance().get_wide("tutorial_text_task_" + std::to_string(step) +
                                                 (held ? "_held" : ""));
  };
  const auto take_first_piece = [&] {
    for (int frame = 0; frame < 600 && tape().piece_at(tape().first_piece_position().x,
                                                       tape().first_piece_position().y) == -1;
         ++frame) {
      scene->update();
    }
    const KS_VECTOR2 piece = tape().first_piece_position();
    point_at(piece.x, piece.y);
    scene->key_down(1);
  };
  for (const int level : {1, 2}) {
    const int step = level == 1 ? 1 : 9;
    SCOPED_TRACE("step " + std::to_string(step));
    start_tutorial(level);
    ASSERT_EQ(tutorial().step, step);
    EXPECT_EQ(text(), words(step, false));
    take_first_piece();
    ASSERT_EQ(scene->holding, 1);
    EXPECT_EQ(text(), words(step, true));
    EXPECT_NE(words(step, true), words(step, false));
  }
  start_tutorial(1);
  take_first_piece();
  scene->held_piece->set_angle_degrees(90.0f);
  click_cell(7, 18);
  ASSERT_EQ(tutorial().step, 2);
  EXPECT_EQ(text(), words(2, false));
  take_first_piece();
  ASSERT_EQ(scene->holding, 1);
  EXPECT_EQ(text(), words(2, true));
}

// Every step gives each arrow a new bounce in place of its old one, so
// the arrows never gather bounces however long the tutorial runs.
TEST_F(Tutorial, EachArrowKeepsOneBounce) {
  start_tutorial(1);
  for (int round = 0; round < 50; ++round) {
    tutorial().enter_step(1 + round % 10);
    tutorial().update(0.0f, true);
    tutorial().start_arrow_bot(1);
  }
  EXPECT_EQ(tutorial().arrow_loops(), 2);
  // The bounce swings an arrow no more than 5 pixels from its place.
  tutorial().enter_step(2);
  const KS_VECTOR2 place = tutorial().arrow_position(1);
  for (int frame = 0; frame < 100; ++frame) {
    tutorial().update_bots();
    EXPECT_LE(tutorial().arrow_position(1).distance(place), 5.01f);
  }
}

// Level 1: the steps follow what the player does, and a piece goes only
// where the arrow points.
TEST_F(Tutorial, LevelOneMovesOnWithThePlayer) {
  start_tutorial(1);
  ASSERT_EQ(tutorial().step, 1);
  EXPECT_EQ(switches(), "1----");
  ASSERT_EQ(tape().slots().size(), 1u);
  EXPECT_EQ(tape().slots().begin()->second->type(), 5);
  hold(5, 90);
  click_cell(7, 18);
  ASSERT_EQ(scene->holding, 0);
  EXPECT_EQ(tutorial().step, 2);
  EXPECT_TRUE(tutorial().is_step_done(1));
  EXPECT_EQ(switches(), "-2---");

  hold(2, 0);
  click_cell(7, 17);
  EXPECT_EQ(scene->holding, 1) << "step 2 waits for the turn";
  scene->key_down(2);
  EXPECT_EQ(tutorial().step, 3);
  click_cell(7, 17);
  ASSERT_EQ(scene->holding, 0);
  EXPECT_EQ(tutorial().step, 4);
  EXPECT_EQ(switches(), "---4-");
  hold(5, 90);
  click_cell(14, 14);
  ASSERT_EQ(scene->holding, 0);
  EXPECT_EQ(tutorial().step, 6);
  EXPECT_EQ(switches(), "----F");
  EXPECT_EQ(locks(), "D---");

  // The completion bonus fills the gap; the board then goes to the final
  // pipe, far up, and the card below it names it as the goal.
  const auto board_at_rest = [&] {
    for (int frame = 0; frame < 2000 && scene->field->scroll_state != 0; ++frame) scene->update();
    return scene->field->scroll_state == 0;
  };
  player.completionBonuses = 1;
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
  ASSERT_TRUE(board_at_rest());
  click_cell(6, 14);
  ASSERT_EQ(scene->field->content_type_at(6, 14), game::CONTENT_PIPE);
  ASSERT_EQ(tutorial().step, CLevel_Tutorial::kGoalStep);
  EXPECT_EQ(switches(), "-----");
  EXPECT_EQ(locks(), "----");
  const KOR::KS_IVECTOR2 final_pipe = scene->field->final_cell();
  ASSERT_FALSE(scene->field->final_below_top()) << "out of view when the step begins";
  ASSERT_TRUE(board_at_rest());
  const KS_VECTOR2 goal = scene->field->cell_center(final_pipe.x, final_pipe.y);
  EXPECT_TRUE(goal.y > 50.0f && goal.y < 500.0f) << "the final pipe in view at " << goal.y;
  EXPECT_EQ(tutorial().arrow_position(1).x, before_cell(final_pipe.x, final_pipe.y).x);
  EXPECT_EQ(tutorial().arrow_position(1).y, before_cell(final_pipe.x, final_pipe.y).y);
  const KS_VECTOR2 half = card_half() + KS_VECTOR2{25.0f, 25.0f};
  EXPECT_TRUE(std::abs(card().x - goal.x) >= half.x || std::abs(card().y - goal.y) >= half.y)
      << "the card hides the final pipe";
  EXPECT_LE(card().y + card_half().y, 768.0f);

  // The next key ends it and the board turns back to the open ends; step
  // 7 waits for a piece laid after that.
  scene->key_down(' ');
  EXPECT_TRUE(tutorial().is_idle());
  EXPECT_TRUE(tutorial().is_step_done(CLevel_Tutorial::kGoalStep));
  ASSERT_TRUE(board_at_rest());
  EXPECT_FALSE(scene->field->final_below_top());
  EXPECT_TRUE(tutorial().is_idle());
  EXPECT_EQ(tutorial().pieces_before_final_step(), game::placed_piece_count);
}

// A player new to the game ended level 1's tutorial with the T's right end
// open, led the water wheel's pipe on to the final pipe and, holding a
// piece, looked about the top of the board for a way on. The water came to
// rest at that one open end; the view, held by the aiming pointer, stayed
// at the top with the start out of sight, and no end was marked (the frame
// marked an end only while another stood open). The view must bring that
// end into sight and frame it.
TEST_F(Tutorial, TheEndTheWaterWaitsAtIsMarkedAndInView) {
  start_tutorial(1);
  hold(5, 90);
  click_cell(7, 18);
  hold(2, 0);
  scene->key_down(2);
  click_cell(7, 17);
  hold(5, 90);
  click_cell(14, 14);
  const auto board_at_rest = [&] {
    for (int frame = 0; frame < 2000 && scene->field->scroll_state != 0; ++frame) scene->update();
  };
  player.completionBonuses = 1;
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
  board_at_rest();
  click_cell(6, 14);
  ASSERT_EQ(tutorial().step, CLevel_Tutorial::kGoalStep);
  board_at_rest();
  scene->key_down(' ');
  ASSERT_TRUE(tutorial().is_idle());
  // Up the wheel's column, along to the final pipe's inlet.
  const struct {
    int x, y, type, angle;
  } wheel_to_final[] = {{14, 13, 5, 90}, {14, 12, 5, 90}, {14, 11, 5, 90}, {14, 10, 5, 90},
                        {14, 9, 5, 90},  {14, 8, 5, 90},  {14, 7, 5, 90},  {14, 6, 5, 90},
                        {14, 5, 5, 90},  {14, 4, 5, 90},  {14, 3, 4, 0},   {13, 3, 5, 0},
                        {12, 3, 5, 0},   {11, 3, 4, 0}};
  for (const auto& p : wheel_to_final) {
    board_at_rest();
    hold(p.type, p.angle);
    for (int turn = 0; turn < 4 && scene->holding; ++turn) {
      click_cell(p.x, p.y);
      if (scene->holding) scene->key_down(2);
    }
    ASSERT_EQ(scene->holding, 0) << "not laid on (" << p.x << ", " << p.y << ")";
  }
  const KOR::KS_IVECTOR2 open_end{8, 17};
  ASSERT_EQ(scene->field->open_connection_count(), 1);
  ASSERT_NE(scene->field->find_open_connection(open_end.x, open_end.y), 0);

  // The view up by the final pipe, where the player built last; a piece
  // in the hand aimed there while the clock runs out and the water comes
  // to rest.
  const KOR::KS_IVECTOR2 final_pipe = scene->field->final_cell();
  scene->field->scroll_to_cell(final_pipe.x, final_pipe.y);
  board_at_rest();
  ASSERT_GT(scene->field->cell_center(open_end.x, open_end.y).y, 768.0f) << "the view is up top";
  hold(5, 90);
  point_at_cell(13, 5);
  scene->water_timer = 1000000;
  for (int frame = 0; frame < 1500; ++frame) scene->update();
  ASSERT_TRUE(scene->field->water_resting);
  ASSERT_TRUE(scene->hand().aiming());
  const KS_VECTOR2 end = scene->field->cell_center(open_end.x, open_end.y);
  EXPECT_TRUE(end.y > 25.0f && end.y < game::kBoardScreenBottom - 25.0f)
      << "the water's end at y " << end.y;
  EXPECT_LT(scene->field->cell_center(7, 19).y, 768.0f) << "the start in sight";
  EXPECT_EQ(scene->hand().view_holder().x, open_end.x);
  EXPECT_EQ(scene->hand().view_holder().y, open_end.y);
  EXPECT_GE(frame_bars_around(drawn_quad_middles(), end), 4) << "the end is framed";
}

// The card after the turn offers an end cap for the T's free end, and the
// belt brings one then; the next step's straight still comes behind it.
TEST_F(Tutorial, TheBeltBringsTheEndCapItsCardNames) {
  use_game_texts();
  start_tutorial(1);
  const auto belt_types = [&] {
    std::vector<int> types;
    for (const auto& [slot, piece] : tape().slots()) types.push_back(piece->type());
    return types;
  };
  const auto run = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) scene->update();
  };
  const auto take = [&](int type) {
    for (const auto& [slot, piece] : tape().slots()) {
      if (piece->type() != type) continue;
      scene->held_piece = tape().take_piece(slot, false);
      scene->holding = 1;
      tutorial().piece_taken();
      return;
    }
    FAIL() << "no piece of type " << type << " on the belt";
  };
  take(5);
  click_cell(7, 18);
  run(100);
  take(2);
  scene->key_down(2);
  ASSERT_EQ(tutorial().step, 3);
  EXPECT_NE(text().find(L"end cap"), std::wstring::npos) << "the card names it";
  run(100);
  EXPECT_EQ(belt_types(), (std::vector<int>{1}));
  click_cell(7, 17);
  ASSERT_EQ(tutorial().step, 4);
  run(1500);
  EXPECT_EQ(belt_types(), (std::vector<int>{1, 5}));
  take(5);
  click_cell(14, 14);
  EXPECT_EQ(tutorial().step, 6);
}

// The cell a step asks for is framed on the board, and the piece in the
// hand is drawn over the arrow pointing there, so its shape shows where it
// is to be laid.
TEST_F(Tutorial, TheMarkedCellIsFramedAndTheHeldPieceShowsOverTheArrow) {
  start_tutorial(1);
  using CELLS = std::vector<KOR::KS_IVECTOR2>;
  const std::map<int, CELLS> marked = {{1, {{7, 18}}}, {3, {{7, 17}}},  {4, {{14, 14}}},
                                       {5, {{9, 21}}}, {9, {{9, 24}}},  {8, {}},
                                       {10, {}},       {11, {{11, 2}}}, {100, {}}};
  for (const auto& [step, cells] : marked) {
    tutorial().enter_step(step);
    const CELLS got = tutorial().marked_cells();
    ASSERT_EQ(got.size(), cells.size()) << step;
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(got[i].x, cells[i].x) << step;
      EXPECT_EQ(got[i].y, cells[i].y) << step;
    }
  }

  tutorial().enter_step(1);
  hold(5, 0);
  const KS_VECTOR2 cell = scene->field->cell_center(7, 18);
  point_at(cell.x, cell.y);
  scene->mouse_move();
  const KS_VECTOR2 arrow = tutorial().arrow_position(2);
  const std::vector<KS_VECTOR2> middles = drawn_quad_middles();
  const auto near = [](KS_VECTOR2 a, KS_VECTOR2 b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
  };
  int arrow_draw = -1, piece_draw = -1;
  for (size_t i = 0; i < middles.size(); ++i) {
    if (near(middles[i], arrow)) arrow_draw = int(i);
    if (near(middles[i], cell)) piece_draw = int(i);
  }
  EXPECT_GE(frame_bars_around(middles, cell), 4) << "the cell is framed";
  ASSERT_NE(arrow_draw, -1);
  EXPECT_GT(piece_draw, arrow_draw) << "the piece in the hand is drawn over the arrow";
}

// Level 2's destruction step ends on whatever the bonus clears from its
// cell, a pipe too; the press step takes no piece on the board; any key
// ends the last step, which completes the tutorial.
TEST_F(Tutorial, LevelTwoClearsThePressesAndEnds) {
  player.destructionBonuses = 2;
  start_tutorial(2);
  ASSERT_EQ(tutorial().step, 9);
  // Its first arrow points at the tape's first piece, as on level 1.
  ASSERT_EQ(tape().slots().size(), 1u);
  const KS_VECTOR2 half = tutorial().arrow_size() * 0.5f;
  EXPECT_EQ(tutorial().arrow_position(1).x, tape().first_piece_position().x - half.x);
  EXPECT_EQ(tutorial().arrow_position(1).y, tape().first_piece_position().y - half.y);
  // It goes with the piece.
  const KS_VECTOR2 piece = tape().first_piece_position();
  point_at(piece.x, piece.y);
  scene->key_down(1);
  ASSERT_EQ(scene->holding, 1);
  EXPECT_EQ(tutorial().arrow_position(1).x, -500.0f);
  scene->held_piece->set_angle_degrees(90.0f);
  click_cell(9, 24);
  ASSERT_EQ(tutorial().step, 5);
  EXPECT_EQ(switches(), "----F");
  EXPECT_EQ(locks(), "--PT");

  // A pipe on the step's cell in place of the shrub.
  game::CLevel_Cell& cell = *scene->level->header()->cell_at(9, 21);
  cell.contentType = game::CONTENT_PIPE;
  cell.pipeType = 5;
  cell.pipeAngle = 90;
  cell.isDestructible = 1;
  click_cell(9, 21);
  click_cell(9, 21);
  EXPECT_EQ(scene->field->content_type_at(9, 21), game::CONTENT_EMPTY);
  ASSERT_EQ(tutorial().step, 8);
  EXPECT_EQ(switches(), "--3--");

  hold(5, 90);
  click_cell(9, 23);
  EXPECT_EQ(scene->holding, 1) << "the press step's piece goes into the press";
  EXPECT_EQ(scene->field->content_type_at(9, 23), game::CONTENT_EMPTY);

  const KS_VECTOR2 press = scene->press->area_position + scene->press->area_size * 0.5f;
  point_at(press.x, press.y);
  scene->key_down(1);
  EXPECT_EQ(scene->holding, 0);
  ASSERT_EQ(tutorial().step, 10);
  EXPECT_EQ(game::placed_piece_count, 0);
  EXPECT_EQ(switches(), "-----");
  scene->key_down(' ');
  EXPECT_TRUE(tutorial().is_idle());
  EXPECT_EQ(tutorial().finished, 1);
  EXPECT_EQ(player.tutorialCompleted, 1);
  EXPECT_EQ(game::level_tutorial_active, 0);
}

// Level 1 never completes the tutorial, even past a step 10.
TEST_F(Tutorial, OnLevelOneTheLastStepCompletesNothing) {
  start_tutorial(1);
  tutorial().enter_step(10);
  scene->key_down(' ');
  EXPECT_TRUE(tutorial().is_step_done(10));
  EXPECT_EQ(tutorial().finished, 0);
  EXPECT_EQ(player.tutorialCompleted, 0);
  EXPECT_EQ(game::level_tutorial_active, 1);
}

// Step 7 comes once a play, when the final pipe is in view and pieces lie
// on the board; a restart brings it back.
TEST_F(Tutorial, StepSevenComesOncePerPlay) {
  start_tutorial(1);
  game_globals.pieces_laid(3);
  tutorial().clear_step();
  const KOR::KS_IVECTOR2 final_pipe = scene->field->final_cell();
  scroll_down(300.0f - scene->field->cell_center(final_pipe.x, final_pipe.y).y);
  ASSERT_TRUE(scene->field->final_below_top());
  scene->update();
  ASSERT_EQ(tutorial().step, 7);
  tutorial().piece_pressed();
  EXPECT_TRUE(tutorial().is_idle());
  scene->update();
  EXPECT_TRUE(tutorial().is_idle()) << "done for this play";
  scene->restart();
  play_through_intro();
  EXPECT_EQ(tutorial().step, 1);
  EXPECT_FALSE(tutorial().is_step_done(7));
}

// Ending the tutorial (its card's button) frees the tape and every lock
// and hides it; a restart brings it back.
TEST_F(Tutorial, EndingItFreesTheLevelAndARestartBringsItBack) {
  start_tutorial(1);
  scene->end_tutorial();
  EXPECT_EQ(game::level_tutorial_active, 0);
  EXPECT_EQ(switches(), "-----");
  EXPECT_EQ(locks(), "----");
  EXPECT_TRUE(tutorial().hidden);
  EXPECT_EQ(tutorial().arrow_position(1).x, -500.0f);
  scene->restart();
  EXPECT_EQ(game::level_tutorial_active, 1);
  play_through_intro();
  EXPECT_EQ(tutorial().step, 1);
  EXPECT_EQ(switches(), "1----");
}

// "Next" from level 2 leaves the tutorial behind: level 3 has no
// tutorial, no card and a free tape.
TEST_F(Tutorial, LevelThreeHasNone) {
  write_level(3, level_test::straight_level());
  start_tutorial(2);
  game_globals.level(3);
  scene->restart();
  EXPECT_EQ(scene->tutorial, nullptr);
  EXPECT_EQ(game::level_tutorial_active, 0);
  ASSERT_NE(scene->hud_windows().find("HUD_TUTORIAL"), nullptr);
  EXPECT_FALSE(scene->hud_windows().find("HUD_TUTORIAL")->is_open()) << "the card goes";
  play_through_intro();
  EXPECT_EQ(scene->tape->slots().size(), 1u);
  EXPECT_EQ(switches(), "-----");
}

}  // namespace
