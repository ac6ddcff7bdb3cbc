// The game's own levels under the game's own HUD, at both layout widths:
// the opening shows the final pipe clear of every window, and in play no
// window covers the start, the final or a box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CEffect_BonusList.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/screen_layout.h"
#include "framework/G_WINDOW.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_OBJECT.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CScene_Level.h"
#include "level/CTrophy.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "level/HUD_PANEL_TROPHY.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "level/clear_place.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "scene_fixture.h"

namespace {

using level_test::game_level;
using level_test::SceneFixture;

constexpr int kLevels = 45;
constexpr float kCell = 50.0f;

std::string describe(const KOR::KS_SCREEN_RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
  return out.str();
}

class SceneCover : public SceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    use_game_hud(true);
    globals.screen(GetParam());
  }

  // Level n in play, its tutorial (and the tutorial's card) ended: the
  // cards and words placed here answer only to the HUD and the board.
  void play_level(int n) {
    start(n, game_level(n));
    if (HasFatalFailure()) return;
    scene->load_resources();
    scene->end_tutorial();
  }

  // The screen switched to the other width, as full screen turned on or off.
  void switch_width() {
    const int old = KOR::screen_layout().width;
    globals.screen(old == 1024 ? 1366 : 1024);
    scene->relayout(KOR::layout_change_from(old));
  }

  game::HUD_PANEL_WATER_INSCRIPTION* water_words() const {
    return dynamic_cast<game::HUD_PANEL_WATER_INSCRIPTION*>(
        scene->hud_windows().find("HUD_WATER_INSCRIPTION"));
  }
  // The rows the water's words fly along now, across the screen.
  KOR::KS_SCREEN_RECT water_row() const {
    const game::HUD_PANEL_WATER_INSCRIPTION& words = *water_words();
    const float y = KOR_GF::widget_position(
                        KOR_GF::find_widget(words, game::HUD_PANEL_WATER_INSCRIPTION::kTextLabel))
                        .y;
    return KOR::KS_SCREEN_RECT{0.0f, y - words.reach().x, float(GetParam()), y + words.reach().y};
  }

  // A trophy's card shown and opened; none where it does not open.
  const game::HUD_PANEL_TROPHY* open_trophy_card() {
    auto* popup = dynamic_cast<game::HUD_PANEL_TROPHY*>(scene->hud_windows().find("HUD_TROPHY"));
    if (popup == nullptr) return nullptr;
    scene->trophies().show_reward(game::TROPHY_PIECES_PLACED, 0, 1);
    for (int frame = 0; frame < 120 && popup->state() != KOR_GF::WINDOW_OPENED; ++frame) {
      scene->update();
    }
    return popup->state() == KOR_GF::WINDOW_OPENED ? popup : nullptr;
  }

  // Level n in play with a trophy's card open, the pointer off it (the
  // pointer shuts it); null where no card opens.
  const game::HUD_PANEL_TROPHY* play_with_trophy_card(int n) {
    play_level(n);
    if (HasFatalFailure()) return nullptr;
    point_at(float(GetParam()) - 1.0f, 767.0f);
    return open_trophy_card();
  }

  // A loose straight laid on the free cell and chosen for the destruction
  // bonus: whether the level offers to blast it.
  bool offer_blast(KOR::KS_IVECTOR2 cell) {
    game::CLevel_Cell& laid = *scene->level->header()->cell_at(cell.x, cell.y);
    laid.contentType = game::CONTENT_PIPE;
    laid.pipeType = 5;
    laid.isDestructible = true;
    scene->bonuses().choose_destruction_target(cell.x, cell.y);
    return scene->bonuses().destruction_target().x == cell.x &&
           scene->bonuses().destruction_target().y == cell.y;
  }

  // Where a bonus button shows (the destruction bonus's by default), less
  // its round picture's corners, which cover nothing.
  KOR::KS_SCREEN_RECT button_area(
      unsigned int id = game::HUD_BUTTON_DESTRUCTION::kDestroyButton) const {
    constexpr float kRim = 4.0f;
    auto* buttons =
        dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(scene->hud_windows().find("HUD_DESTRUCTION"));
    KOR::KC_GUI_OBJECT* button = KOR_GF::find_widget(*buttons, id);
    const KOR::KS_VECTOR2 at = KOR_GF::widget_position(button);
    const KOR::KS_VECTOR2 size = KOR_GF::widget_size(button);
    return KOR::KS_SCREEN_RECT{at.x - size.x / 2 + kRim, at.y - size.y / 2 + kRim,
                               at.x + size.x / 2 - kRim, at.y + size.y / 2 - kRim};
  }

  // The piece on the belt the area hides, as drawn, or an empty text.
  std::string belt_piece_under(const KOR::KS_SCREEN_RECT& area) const {
    for (const auto& [slot, piece] : scene->tape->slots()) {
      const KOR::KC_QUAD* quad = piece->sprite();
      if (quad == nullptr) continue;
      const int angle = piece->angle_degrees();
      const bool across = angle == 90 || angle == 270;
      const float w = (across ? quad->height() : quad->width()) * piece->scale();
      const float h = (across ? quad->width() : quad->height()) * piece->scale();
      const KOR::KS_VECTOR2 at = piece->position();
      const KOR::KS_SCREEN_RECT drawn{at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2};
      if (KOR::rects_overlap(area, drawn)) {
        return describe(area) + " over the belt's piece " + describe(drawn);
      }
    }
    return "";
  }

  // The water's words shown and flown to their rest: the rows they rest on.
  KOR::KS_SCREEN_RECT rest_water_words() {
    game::HUD_PANEL_WATER_INSCRIPTION* water = water_words();
    water->show_water_started();
    for (int frame = 0; frame < 600 && water->state != game::HUD_PANEL_WATER_INSCRIPTION::WAITING;
         ++frame) {
      scene->update();
    }
    EXPECT_EQ(water->state, game::HUD_PANEL_WATER_INSCRIPTION::WAITING);
    return water_row();
  }

  // The cell's square on the screen where the board stands now.
  KOR::KS_SCREEN_RECT cell_area(KOR::KS_IVECTOR2 cell) const {
    const KOR::KS_VECTOR2 c = scene->field->cell_center(cell.x, cell.y);
    return KOR::KS_SCREEN_RECT{c.x - kCell / 2, c.y - kCell / 2, c.x + kCell / 2, c.y + kCell / 2};
  }

  // The first of the laid cells the area hides, or an empty text.
  std::string pipe_under(const KOR::KS_SCREEN_RECT& area,
                         const std::vector<KOR::KS_IVECTOR2>& laid) const {
    for (const KOR::KS_IVECTOR2 cell : laid) {
      if (KOR::rects_overlap(area, cell_area(cell))) {
        return describe(area) + " over the pipe on (" + std::to_string(cell.x) + ", " +
               std::to_string(cell.y) + ")";
      }
    }
    return "";
  }

  // The window of the HUD that covers part of the cell, or an empty text.
  // With `in_play`, a window at the screen's edge the board scrolls in from
  // as the pipeline grows is passed by: the cells under it come out.
  std::string covered(KOR::KS_IVECTOR2 cell, bool in_play) const {
    const KOR::KS_SCREEN_RECT area = cell_area(cell);
    for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
      if (in_play && on_incoming_edge(window)) continue;
      if (KOR::rects_overlap(area, window)) return describe(area) + " under " + describe(window);
    }
    return "";
  }

  bool on_incoming_edge(const KOR::KS_SCREEN_RECT& window) const {
    const float middle_x = float(GetParam()) / 2;
    constexpr float kMiddleY = 384.0f;
    switch (scene->level->header()->scrollingType) {
      case game::SCROLL_UP:
        return window.bottom < kMiddleY;
      case game::SCROLL_RIGHT:
        return window.left > middle_x;
      case game::SCROLL_DOWN:
        return window.top > kMiddleY;
      case game::SCROLL_LEFT:
        return window.right < middle_x;
      default:
        return false;
    }
  }

  // The HUD window or the cell in play the area hides, or an empty text:
  // a cell in play is the start, the final pipe, a box, or an empty cell a
  // pipe opens into with the pipes beside it.
  std::string hidden_by(const KOR::KS_SCREEN_RECT& area) const {
    return window_under(area) + cell_under(area);
  }
  std::string window_under(const KOR::KS_SCREEN_RECT& area) const {
    for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
      if (KOR::rects_overlap(area, window)) return describe(area) + " over " + describe(window);
    }
    return "";
  }
  std::string cell_under(const KOR::KS_SCREEN_RECT& area) const {
    std::vector<KOR::KS_IVECTOR2> cells = cells_in_play();
    const game::CLevel_Field& field = *scene->field;
    for (int key = 1;; ++key) {
      const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
      if (open.x == -1) break;
      cells.push_back(open);
      const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      for (const auto& side : sides) {
        const KOR::KS_IVECTOR2 beside{open.x + side[0], open.y + side[1]};
        if (field.content_type_at(beside.x, beside.y) == game::CONTENT_PIPE)
          cells.push_back(beside);
      }
    }
    for (const KOR::KS_IVECTOR2 cell : cells) {
      if (KOR::rects_overlap(area, cell_area(cell))) {
        return describe(area) + " over the cell (" + std::to_string(cell.x) + ", " +
               std::to_string(cell.y) + ")";
      }
    }
    return "";
  }

  // The first cell with two free cells in view all around it; (-1, -1)
  // for none.
  KOR::KS_IVECTOR2 free_cell_with_room() const {
    const game::CLevel_Field& field = *scene->field;
    const auto fits = [&](KOR::KS_IVECTOR2 cell) {
      for (int x = cell.x - 2; x <= cell.x + 2; ++x) {
        for (int y = cell.y - 2; y <= cell.y + 2; ++y) {
          if (field.content_type_at(x, y) != game::CONTENT_EMPTY ||
              !in_view(KOR::KS_IVECTOR2{x, y})) {
            return false;
          }
        }
      }
      return true;
    };
    const game::CLevel_Header& header = *scene->level->header();
    for (int x = 0; x < header.fieldWidth; ++x) {
      for (int y = 0; y < header.fieldHeight; ++y) {
        if (fits(KOR::KS_IVECTOR2{x, y})) return KOR::KS_IVECTOR2{x, y};
      }
    }
    return KOR::KS_IVECTOR2{-1, -1};
  }

  // A pipe on a side of the open end's cell (where only one lies there,
  // the one that opens into it); (-1, -1) for none.
  KOR::KS_IVECTOR2 pipe_beside(KOR::KS_IVECTOR2 end) const {
    KOR::KS_IVECTOR2 laid{-1, -1};
    for (const KOR::KS_IVECTOR2 side : {KOR::KS_IVECTOR2{0, 1}, KOR::KS_IVECTOR2{-1, 0},
                                        KOR::KS_IVECTOR2{1, 0}, KOR::KS_IVECTOR2{0, -1}}) {
      if (scene->field->content_type_at(end.x + side.x, end.y + side.y) == game::CONTENT_PIPE) {
        laid = KOR::KS_IVECTOR2{end.x + side.x, end.y + side.y};
      }
    }
    return laid;
  }

  // From each open end up to three free cells straight on toward the final
  // pipe, along its longer way: where the player builds next.
  std::vector<KOR::KS_IVECTOR2> cells_ahead() const {
    const game::CLevel_Field& field = *scene->field;
    const KOR::KS_IVECTOR2 final = field.final_cell();
    std::vector<KOR::KS_IVECTOR2> ahead;
    for (int key = 1;; ++key) {
      const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
      if (open.x == -1) break;
      const int dx = final.x - open.x;
      const int dy = final.y - open.y;
      const KOR::KS_IVECTOR2 step = std::abs(dx) >= std::abs(dy)
                                        ? KOR::KS_IVECTOR2{dx > 0 ? 1 : -1, 0}
                                        : KOR::KS_IVECTOR2{0, dy > 0 ? 1 : -1};
      for (int k = 1; k <= 3; ++k) {
        const KOR::KS_IVECTOR2 cell{open.x + k * step.x, open.y + k * step.y};
        if (field.content_type_at(cell.x, cell.y) != game::CONTENT_EMPTY) break;
        ahead.push_back(cell);
      }
    }
    return ahead;
  }

  // The cell lies wholly on the screen under no window.
  bool in_view(KOR::KS_IVECTOR2 cell) const {
    const KOR::KS_SCREEN_RECT area = cell_area(cell);
    return area.left >= 0.0f && area.top >= 0.0f && area.right <= float(GetParam()) &&
           area.bottom <= 768.0f && covered(cell, false).empty();
  }

  // The start, the final and every cell of a box.
  std::vector<KOR::KS_IVECTOR2> cells_in_play() const {
    std::vector<KOR::KS_IVECTOR2> cells{scene->field->start_cell(), scene->field->final_cell()};
    const game::CLevel_Header& header = *scene->level->header();
    for (int x = 0; x < header.fieldWidth; ++x) {
      for (int y = 0; y < header.fieldHeight; ++y) {
        const game::CLevel_Cell* c = header.cell_at(x, y);
        if (c->contentType == game::CONTENT_PIPE && game::pipe_is_equipment(c->pipeType)) {
          cells.push_back(KOR::KS_IVECTOR2{x, y});
        }
      }
    }
    return cells;
  }
};

TEST_P(SceneCover, EveryOpeningShowsTheFinalPipeClearOfTheWindows) {
  const float width = float(GetParam());
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    begin(n, game_level(n));
    ASSERT_FALSE(HasFatalFailure());
    scene->load_resources();
    const KOR::KS_SCREEN_RECT final = cell_area(scene->field->final_cell());
    EXPECT_TRUE(final.left >= 0.0f && final.right <= width && final.top >= 0.0f &&
                final.bottom <= 768.0f)
        << "the final pipe's cell " << describe(final) << " lies off the screen";
    EXPECT_EQ(covered(scene->field->final_cell(), false), "");
  }
}

// A vertical board's top edge below the screen's top, at the opening's far
// end or where play begins, leaves a band above it that shows nothing
// (players saw one at 1024 on every level). It is kept only while the
// board's rows run on under the panel if a pixel higher would put the
// start, the final pipe or a box under a window.
TEST_P(SceneCover, TheBoardFillsTheScreenAboveThePanelWhereItHasRowsToShow) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    begin(n, game_level(n));
    ASSERT_FALSE(HasFatalFailure());
    scene->load_resources();
    game::CLevel_Field& field = *scene->field;
    const int type = scene->level->header()->scrollingType;
    if (type != game::SCROLL_UP && type != game::SCROLL_DOWN) continue;
    const std::pair<const char*, float> ends[] = {{"the opening's far end", field.intro_y},
                                                  {"the play position", field.play_y}};
    for (const auto& [end, y] : ends) {
      field.origin_y = y;
      field.place_board();
      const float band = cell_area(KOR::KS_IVECTOR2{0, 0}).top;
      if (band <= 0.0f || band + float(field.board_height) <= game::kBoardScreenBottom) continue;
      field.origin_y = y - 1.0f;
      field.place_board();
      std::string hidden;
      for (const KOR::KS_IVECTOR2 cell : cells_in_play()) hidden += covered(cell, false);
      EXPECT_NE(hidden, "") << "a band of " << band << " px above the board at " << end;
    }
  }
}

// A long board stands still at its far end for the first second and more
// of the opening, then scrolls to its start.
TEST_P(SceneCover, TheOpeningHoldsTheFinalPipeInViewBeforeItScrolls) {
  begin(8, game_level(8));
  ASSERT_FALSE(HasFatalFailure());
  const game::CLevel_Field& field = *scene->field;
  ASSERT_NE(field.intro_y, field.play_y) << "level 8 scrolls in its opening";
  while (scene->level_clock < 1200) {
    scene->update();
    ASSERT_EQ(scene->state, game::CScene_Level::STATE_INTRO);
    ASSERT_EQ(field.origin_y, field.intro_y) << "moved at " << scene->level_clock << " ms";
  }
  play_through_intro();
  EXPECT_EQ(field.origin_y, field.play_y);
}

// Cells a window covers at the play position stay covered unless the
// board's scroll brings them out from under it: the start's end of the
// board, and rows a board never scrolls to.
TEST_P(SceneCover, NoWindowCoversTheStartTheFinalOrABoxInPlay) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    start(n, game_level(n));
    ASSERT_FALSE(HasFatalFailure());
    scene->load_resources();
    for (const KOR::KS_IVECTOR2 cell : cells_in_play()) {
      EXPECT_EQ(covered(cell, true), "") << "cell (" << cell.x << ", " << cell.y << ")";
    }
  }
}

// A trophy reached in play stands wholly on the screen over no HUD window
// (the belt's pieces and the press lie in the bottom one) and no cell in
// play (players found it over the top third of the board, where the final
// pipe lay, and then over the belt). The tutorial's card is ended.
TEST_P(SceneCover, TheTrophyPopUpCoversNoWindowAndNoCellInPlay) {
  set_config("<timeOfShowingTrophyWindow text=\"5\"/>");
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    scene->trophies().show_reward(game::TROPHY_PIECES_PLACED, 0, 1);
    auto* popup = dynamic_cast<game::HUD_PANEL_TROPHY*>(scene->hud_windows().find("HUD_TROPHY"));
    ASSERT_NE(popup, nullptr);
    for (int frame = 0; frame < 120 && popup->state() != KOR_GF::WINDOW_OPENED; ++frame) {
      scene->update();
    }
    ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENED);
    const KOR::KS_SCREEN_RECT area = popup->panel_area();
    EXPECT_GT(area.right - area.left, 0.0f) << "no panel";
    EXPECT_TRUE(area.left >= 0.0f && area.right <= float(GetParam()) && area.top >= 0.0f &&
                area.bottom <= 768.0f)
        << describe(area) << " leaves the screen";
    EXPECT_EQ(hidden_by(area), "");
  }
}

// The water's words, one line or two, fly and rest where they hide no HUD
// window and no cell in play; players found them, and the word of a
// pipeline sealed short of the final pipe, over the board's middle, and
// flying over the water dial and the pause button. (The tutorial's
// card, which they keep off, is ended: its own placement is tested apart.)
TEST_P(SceneCover, TheWaterWordsRestWhereNothingIsInPlay) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    auto* words = water_words();
    ASSERT_NE(words, nullptr);
    for (const bool sealed : {false, true}) {
      if (sealed) {
        words->show_water_waiting(game::HUD_PANEL_WATER_INSCRIPTION::SEALED_RESTART);
      } else {
        words->show_water_started();
      }
      for (int frame = 0; frame < 600 && words->state != game::HUD_PANEL_WATER_INSCRIPTION::WAITING;
           ++frame) {
        scene->update();
      }
      ASSERT_EQ(words->state, game::HUD_PANEL_WATER_INSCRIPTION::WAITING);
      // The whole row it flies along, from one edge of the screen to the
      // other.
      const KOR::KS_SCREEN_RECT rows = water_row();
      SCOPED_TRACE(sealed ? "sealed" : "water started");
      EXPECT_EQ(window_under(rows), "");
      EXPECT_EQ(cell_under(rows), "");
      words->reset();
    }
  }
}

// Words that answer the player stand wholly on the screen where they hide
// nothing in play and keep off every other text shown with them: a
// trophy's card, the water's words and the words of the other list. Players
// found a refusal written over the open end they worked on, "bonuses full"
// over the cells beside the golden piece just laid, and the words about the
// belt and the console (the full belt's, the destruction bonus's offer, the
// completion button's "No gap to fill") on the panel's bar reaching over
// the bottom row's start box and pipes, and before that over the tops of
// the belt's pieces.
TEST_P(SceneCover, WordsThatAnswerThePlayerRestWhereNothingIsInPlay) {
  use_game_texts();
  set_config(
      "<timeOfShowingTrophyWindow text=\"60\"/><specialPipe_getScoreProbability text=\"0\"/>"
      "<specialPipe_getCompletionBonusProbability text=\"100\"/><fadeEffectDistance text=\"60\"/>");
  enum CASE {
    BELT_FULL,
    BONUS_FULL_BESIDE_THE_END,
    REFUSED_BELOW_THE_END,
    NO_COMPLETION_BONUS_LEFT,
    NO_GAP_TO_FILL,
    DESTRUCTION_OFFER
  };
  int refused = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    player.completionBonuses = player.destructionBonuses = 1000;
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    point_at(float(GetParam()) - 1.0f, 767.0f);  // off the trophy's card, which the pointer shuts
    scene->trophies().show_reward(game::TROPHY_PIECES_PLACED, 0, 1);
    auto* popup = dynamic_cast<game::HUD_PANEL_TROPHY*>(scene->hud_windows().find("HUD_TROPHY"));
    game::HUD_PANEL_WATER_INSCRIPTION* water = water_words();
    ASSERT_TRUE(popup != nullptr && water != nullptr);
    for (int frame = 0; frame < 120 && popup->state() != KOR_GF::WINDOW_OPENED; ++frame) {
      scene->update();
    }
    water->show_water_started();
    for (int frame = 0; frame < 600 && water->state != game::HUD_PANEL_WATER_INSCRIPTION::WAITING;
         ++frame) {
      scene->update();
    }
    ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENED);
    ASSERT_EQ(water->state, game::HUD_PANEL_WATER_INSCRIPTION::WAITING);
    const KOR::KS_SCREEN_RECT water_rows = water_row();
    game::CLevel_Field& field = *scene->field;
    // An open end in view, and the pipe that opens into it.
    KOR::KS_IVECTOR2 end{-1, -1};
    for (int key = 1; end.x == -1; ++key) {
      const KOR::KS_IVECTOR2 open = field.open_connection_cell(key);
      if (open.x == -1) break;
      if (in_view(open)) end = open;
    }
    if (end.x == -1) continue;
    const KOR::KS_IVECTOR2 laid = pipe_beside(end);
    // Last, as it lays a pipe of its own.
    for (const CASE c : {NO_COMPLETION_BONUS_LEFT, NO_GAP_TO_FILL, BELT_FULL,
                         BONUS_FULL_BESIDE_THE_END, REFUSED_BELOW_THE_END, DESTRUCTION_OFFER}) {
      game::CEffect_BonusList* list = scene->refusal_words_.get();
      if (c == DESTRUCTION_OFFER) {
        const KOR::KS_IVECTOR2 cell = free_cell_with_room();
        list->clear();
        if (cell.x == -1 || !offer_blast(cell)) continue;
      } else if (c == NO_COMPLETION_BONUS_LEFT || c == NO_GAP_TO_FILL) {
        player.completionBonuses = c == NO_COMPLETION_BONUS_LEFT ? 0 : 1000;
        list->clear();
        const bool started = scene->bonuses().completion_can_start();
        player.completionBonuses = 1000;
        if (started) continue;  // a gap the bonus fills
      } else if (c == BELT_FULL) {
        scene->tape->clear();
        for (int piece = 0; piece < 12; ++piece) {
          scene->tape->new_piece();
          scene->tape->slots().rbegin()->second->set_position(
              float(scene->tape->origin_x()) + 35.0f + 60.0f * float(piece), 711.0f);
        }
        hold(5);
        point_at(scene->tape->belt_middle().x, scene->tape->belt_middle().y);
        scene->key_down(1);
      } else if (c == BONUS_FULL_BESIDE_THE_END) {
        if (!in_view(laid)) continue;
        list = scene->popups.get();
        game::CPipe_Sprite golden;
        golden.load_sprite(5);
        golden.set_bonus(1);
        const KOR::KS_VECTOR2 at = field.cell_center(laid.x, laid.y);
        scene->reward_piece(golden, at.x, at.y);
      } else {
        const KOR::KS_IVECTOR2 below{end.x, end.y + 1};
        if (!field.is_inside(below.x, below.y) || !in_view(below)) continue;
        hold(5);
        point_at_cell(below.x, below.y);
        scene->mouse_move();
        scene->refusal_words_->clear();
        scene->key_down(1);
        if (scene->holding == 0) {
          field.clear_cell(below.x, below.y, false);
          continue;  // it joined another end
        }
        if (list->count() == 0) continue;  // a click that does nothing says nothing
        ++refused;
      }
      const char* const names[] = {"the full belt",  "bonuses full",
                                   "refused",        "no completion bonus left",
                                   "no gap to fill", "blast offered"};
      SCOPED_TRACE(names[c]);
      const std::vector<KOR::KS_SCREEN_RECT> areas = list->words_areas();
      ASSERT_EQ(areas.size(), 1u) << "no words";
      const KOR::KS_SCREEN_RECT area = areas.front();
      EXPECT_TRUE(area.left >= 0.0f && area.right <= float(GetParam()) && area.top >= 0.0f &&
                  area.bottom <= 768.0f)
          << describe(area) << " cut by the screen's edge";
      EXPECT_EQ(window_under(area), "");
      EXPECT_EQ(cell_under(area), "");
      EXPECT_EQ(belt_piece_under(area), "");
      if (popup->is_open()) {
        EXPECT_FALSE(KOR::rects_overlap(area, popup->panel_area())) << describe(area);
      }
      EXPECT_FALSE(KOR::rects_overlap(area, water_rows)) << describe(area) << " over the water's";
      game::CEffect_BonusList* other =
          list == scene->popups.get() ? scene->refusal_words_.get() : scene->popups.get();
      for (const KOR::KS_SCREEN_RECT& words : other->words_areas()) {
        EXPECT_FALSE(KOR::rects_overlap(area, words))
            << describe(area) << " over " << describe(words);
      }
    }
  }
  EXPECT_GT(refused, 0) << "no level refused a piece below its open end";
}

// "Completion bonuses full" and "Destruction bonuses full", for a golden
// piece on the pipe beside each open end, keep off the cells the pipeline
// grows into next and a box's exits as the cards and the water's words do
// (players found them on a cell three rows ahead of the open end in level
// 2, and across a water wheel's ports in level 22): wherever some place on
// the screen passes those, the windows, the cells in play, the cell acted
// on and every pipe.
TEST_P(SceneCover, BonusesFullKeepsOffTheCellsOnTheWayAndTheBoxExits) {
  use_game_texts();
  struct CASE {
    const char* name;
    const char* completion_chance;  // of a golden piece's bonus, in percent
  };
  const CASE cases[] = {{"completion bonuses full", "100"}, {"destruction bonuses full", "0"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    set_config(std::string("<specialPipe_getScoreProbability text=\"0\"/>"
                           "<specialPipe_getCompletionBonusProbability text=\"") +
               c.completion_chance + "\"/>");
    int placed = 0;
    for (int n = 1; n <= kLevels; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      player.completionBonuses = player.destructionBonuses = 1000;
      play_level(n);
      ASSERT_FALSE(HasFatalFailure());
      const game::CLevel_Field& field = *scene->field;
      std::vector<KOR::KS_SCREEN_RECT> keep_off = game::box_exit_cells(field);
      for (const KOR::KS_IVECTOR2 cell : cells_ahead()) keep_off.push_back(cell_area(cell));
      std::vector<KOR::KS_SCREEN_RECT> passed = game::cells_in_play(field);
      for (const auto& more : {game::laid_pipes(field), scene->hud_cover(), keep_off}) {
        passed.insert(passed.end(), more.begin(), more.end());
      }
      const auto hides_any = [](const KOR::KS_SCREEN_RECT& r,
                                const std::vector<KOR::KS_SCREEN_RECT>& under) {
        return std::any_of(under.begin(), under.end(),
                           [&](const KOR::KS_SCREEN_RECT& u) { return KOR::rects_overlap(r, u); });
      };
      for (int key = 1;; ++key) {
        const KOR::KS_IVECTOR2 end = field.open_connection_cell(key);
        if (end.x == -1) break;
        const KOR::KS_IVECTOR2 laid = pipe_beside(end);
        if (!in_view(end) || laid.x == -1 || !in_view(laid)) continue;
        scene->popups->clear();
        game::CPipe_Sprite golden;
        golden.load_sprite(5);
        golden.set_bonus(1);
        const KOR::KS_VECTOR2 at = field.cell_center(laid.x, laid.y);
        scene->reward_piece(golden, at.x, at.y);
        const std::vector<KOR::KS_SCREEN_RECT> areas = scene->popups->words_areas();
        ASSERT_EQ(areas.size(), 1u) << "no words";
        const KOR::KS_SCREEN_RECT area = areas.front();
        // Only where a place of the words' size passes them all.
        const float w = area.right - area.left;
        const float h = area.bottom - area.top;
        const KOR::KS_SCREEN_RECT acted{at.x - kCell, at.y - kCell, at.x + kCell, at.y + kCell};
        bool room = false;
        for (float x = 0.0f; x + w <= float(GetParam()) && !room; x += 10.0f) {
          for (float y = 0.0f; y + h <= 768.0f && !room; y += 10.0f) {
            const KOR::KS_SCREEN_RECT other{x, y, x + w, y + h};
            room = !KOR::rects_overlap(other, acted) && !hides_any(other, passed);
          }
        }
        if (!room) continue;
        ++placed;
        for (const KOR::KS_SCREEN_RECT& cell : keep_off) {
          EXPECT_FALSE(KOR::rects_overlap(area, cell))
              << "for the pipe on (" << laid.x << ", " << laid.y << ") " << describe(area)
              << " over " << describe(cell);
        }
      }
    }
    EXPECT_GT(placed, 0) << "no level had room for the words";
  }
}

// A refused click among pipes laid earlier: the words keep off the pipes
// around the clicked cell, which the player reads to see why (players
// found "Blocked" over the pipeline beside the refused cell). Straights
// are laid on a block of empty cells in view, none in play, and the
// block's middle is clicked with a piece in the hand.
TEST_P(SceneCover, ARefusalLeavesThePipesAroundTheClickInView) {
  use_game_texts();
  constexpr int kReach = 2;
  int refused = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    game::CLevel_Field& field = *scene->field;
    const game::CLevel_Header& header = *scene->level->header();
    const auto free_block = [&](int cx, int cy) {
      for (int x = cx - kReach; x <= cx + kReach; ++x) {
        for (int y = cy - kReach; y <= cy + kReach; ++y) {
          const KOR::KS_IVECTOR2 cell{x, y};
          if (!field.is_inside(x, y) || field.content_type_at(x, y) != game::CONTENT_EMPTY ||
              !in_view(cell) || !cell_under(cell_area(cell)).empty()) {
            return false;
          }
        }
      }
      return true;
    };
    KOR::KS_IVECTOR2 middle{-1, -1};
    for (int x = 0; x < header.fieldWidth && middle.x == -1; ++x) {
      for (int y = 0; y < header.fieldHeight && middle.x == -1; ++y) {
        if (free_block(x, y)) middle = KOR::KS_IVECTOR2{x, y};
      }
    }
    if (middle.x == -1) continue;
    std::vector<KOR::KS_IVECTOR2> laid;
    for (int x = middle.x - kReach; x <= middle.x + kReach; ++x) {
      for (int y = middle.y - kReach; y <= middle.y + kReach; ++y) {
        game::CLevel_Cell& c = *scene->level->header()->cell_at(x, y);
        c.contentType = game::CONTENT_PIPE;
        c.pipeType = 5;
        c.pipeAngle = 0;
        laid.push_back(KOR::KS_IVECTOR2{x, y});
      }
    }
    field.rebuild_open_connections();
    hold(5);
    point_at_cell(middle.x, middle.y);
    scene->mouse_move();
    scene->refusal_words_->clear();
    scene->key_down(1);
    const std::vector<KOR::KS_SCREEN_RECT> areas = scene->refusal_words_->words_areas();
    if (areas.empty()) continue;
    ++refused;
    const KOR::KS_SCREEN_RECT area = areas.front();
    EXPECT_TRUE(area.left >= 0.0f && area.right <= float(GetParam()) && area.top >= 0.0f &&
                area.bottom <= 768.0f)
        << describe(area) << " cut by the screen's edge";
    EXPECT_EQ(window_under(area), "");
    EXPECT_EQ(cell_under(area), "");
    EXPECT_EQ(pipe_under(area, laid), "");
  }
  EXPECT_GT(refused, 0) << "no level had room for the block";
}

// The water's words come to rest clear of words standing in either list
// (placed anew each frame, they came to rest on them). Standing words
// outrank the cells in play: where only the words' row passes the cells,
// the water's crosses a cell for the seconds they stand, not the words.
TEST_P(SceneCover, TheWaterWordsPassTheWordsStanding) {
  use_game_texts();
  set_config("<fadeEffectTotalTime text=\"100\"/>");
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    game::HUD_PANEL_WATER_INSCRIPTION* water = water_words();
    ASSERT_NE(water, nullptr);
    // Where the water's words rest on their own.
    const KOR::KS_SCREEN_RECT alone = rest_water_words();
    water->reset();
    for (game::CEffect_BonusList* list : {scene->popups.get(), scene->refusal_words_.get()}) {
      SCOPED_TRACE(list == scene->popups.get() ? "the pop-ups' words" : "a refusal's words");
      list->add_words(float(GetParam()) / 2, (alone.top + alone.bottom) / 2, L"Blocked", false);
      const KOR::KS_SCREEN_RECT row = rest_water_words();
      const std::vector<KOR::KS_SCREEN_RECT> standing = list->words_areas();
      ASSERT_EQ(standing.size(), 1u) << "the words went";
      EXPECT_FALSE(KOR::rects_overlap(row, standing.front()))
          << describe(row) << " over " << describe(standing.front());
      list->clear();
      water->reset();
    }
  }
}

// A width switch while a trophy's card shows places it anew in the switch
// itself: it stands where a card shown at the new width stands, not where
// the switch put its window back (over the belt) until the level's next
// update.
TEST_P(SceneCover, AWidthSwitchPlacesTheTrophyCardAnew) {
  set_config("<timeOfShowingTrophyWindow text=\"60\"/>");
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    globals.screen(GetParam());
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    point_at(0.0f, 767.0f);  // off the card, which the pointer shuts
    auto* popup = dynamic_cast<game::HUD_PANEL_TROPHY*>(scene->hud_windows().find("HUD_TROPHY"));
    ASSERT_NE(popup, nullptr);
    scene->trophies().show_reward(game::TROPHY_PIECES_PLACED, 0, 1);
    for (int frame = 0; frame < 120 && popup->state() != KOR_GF::WINDOW_OPENED; ++frame) {
      scene->update();
    }
    ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENED);
    switch_width();
    const KOR::KS_SCREEN_RECT switched = popup->panel_area();
    scene->trophies().show_reward(game::TROPHY_PIECES_PLACED, 0, 1);
    scene->update();
    for (int frame = 0; frame < 120 && popup->state() != KOR_GF::WINDOW_OPENED; ++frame) {
      scene->update();
    }
    ASSERT_EQ(popup->state(), KOR_GF::WINDOW_OPENED);
    const KOR::KS_SCREEN_RECT shown = popup->panel_area();
    EXPECT_EQ(describe(switched), describe(shown));
  }
}

// The destruction bonus's button for a piece laid beside the final pipe,
// with the final in view, covers no pipe and stands on the screen clear of
// the windows (a player found it over the final pipe in level 5).
TEST_P(SceneCover, TheBlastButtonBesideTheFinalPipeCoversNoPipe) {
  constexpr float kRim = 4.0f;  // the round picture's corners cover nothing
  player.destructionBonuses = 3;
  int offered = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    start(n, game_level(n));
    ASSERT_FALSE(HasFatalFailure());
    scene->load_resources();
    game::CLevel_Field& field = *scene->field;
    field.origin_x = field.intro_x;
    field.origin_y = field.intro_y;
    field.place_board();
    auto* buttons =
        dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(scene->hud_windows().find("HUD_DESTRUCTION"));
    ASSERT_NE(buttons, nullptr);
    KOR::KC_GUI_OBJECT* button =
        KOR_GF::find_widget(*buttons, game::HUD_BUTTON_DESTRUCTION::kDestroyButton);
    ASSERT_NE(button, nullptr);
    const KOR::KS_IVECTOR2 final = field.final_cell();
    const KOR::KS_IVECTOR2 beside[] = {{final.x, final.y - 1},
                                       {final.x + 1, final.y},
                                       {final.x, final.y + 1},
                                       {final.x - 1, final.y}};
    for (const KOR::KS_IVECTOR2 cell : beside) {
      const KOR::KS_SCREEN_RECT square = cell_area(cell);
      if (field.content_type_at(cell.x, cell.y) != game::CONTENT_EMPTY ||
          !covered(cell, false).empty() || square.left < 0.0f || square.top < 0.0f ||
          square.right > float(GetParam()) || square.bottom > 768.0f) {
        continue;
      }
      if (!offer_blast(cell)) {
        field.clear_cell(cell.x, cell.y, false);
        continue;  // the level keeps its bonuses locked
      }
      ++offered;
      const KOR::KS_VECTOR2 at = KOR_GF::widget_position(button);
      const KOR::KS_VECTOR2 size = KOR_GF::widget_size(button);
      const KOR::KS_SCREEN_RECT area{at.x - size.x / 2 + kRim, at.y - size.y / 2 + kRim,
                                     at.x + size.x / 2 - kRim, at.y + size.y / 2 - kRim};
      const std::string which = "for cell (" + std::to_string(cell.x) + ", " +
                                std::to_string(cell.y) + ") at " + describe(area);
      EXPECT_TRUE(area.left >= 0.0f && area.right <= float(GetParam()) && area.top >= 0.0f &&
                  area.bottom <= 768.0f)
          << which << " leaves the screen";
      for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
        EXPECT_FALSE(KOR::rects_overlap(area, window)) << which << " under " << describe(window);
      }
      for (int x = cell.x - 2; x <= cell.x + 2; ++x) {
        for (int y = cell.y - 2; y <= cell.y + 2; ++y) {
          if (field.content_type_at(x, y) != game::CONTENT_PIPE) continue;
          EXPECT_FALSE(KOR::rects_overlap(area, cell_area(KOR::KS_IVECTOR2{x, y})))
              << which << " covers the pipe on (" << x << ", " << y << ")";
        }
      }
      scene->bonuses().reset_destruction_target();
      field.clear_cell(cell.x, cell.y, false);
    }
  }
  EXPECT_GT(offered, 0) << "no final pipe has a free cell beside it";
}

// Pipes laid on the free cells under a trophy's card's middle move the
// card off them (players found cards over the pipeline
// mid-board); it still hides no window and no cell in play.
TEST_P(SceneCover, ATrophyCardLeavesTheLaidPipesInView) {
  set_config("<timeOfShowingTrophyWindow text=\"60\"/>");
  int moved = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const game::HUD_PANEL_TROPHY* popup = play_with_trophy_card(n);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(popup, nullptr);
    const KOR::KS_SCREEN_RECT first = popup->panel_area();
    // The cells under the card's middle.
    const float cx = (first.left + first.right) / 2;
    const float cy = (first.top + first.bottom) / 2;
    const KOR::KS_SCREEN_RECT middle{cx - kCell / 2, cy - kCell / 2, cx + kCell / 2,
                                     cy + kCell / 2};
    game::CLevel_Field& field = *scene->field;
    const game::CLevel_Header& header = *scene->level->header();
    std::vector<KOR::KS_IVECTOR2> laid;
    for (int x = 0; x < header.fieldWidth; ++x) {
      for (int y = 0; y < header.fieldHeight; ++y) {
        const KOR::KS_IVECTOR2 cell{x, y};
        if (field.content_type_at(x, y) != game::CONTENT_EMPTY ||
            !KOR::rects_overlap(middle, cell_area(cell)) || !cell_under(cell_area(cell)).empty()) {
          continue;
        }
        game::CLevel_Cell& c = *scene->level->header()->cell_at(x, y);
        c.contentType = game::CONTENT_PIPE;
        c.pipeType = 5;
        laid.push_back(cell);
      }
    }
    if (laid.empty()) continue;
    scene->update();
    const KOR::KS_SCREEN_RECT area = popup->panel_area();
    EXPECT_EQ(hidden_by(area), "");
    // Only where some place on the screen passes the windows, the cells in
    // play and those pipes.
    const float w = first.right - first.left;
    const float h = first.bottom - first.top;
    const std::vector<KOR::KS_SCREEN_RECT> in_play = game::cells_in_play(field);
    const auto hides_any = [](const KOR::KS_SCREEN_RECT& r,
                              const std::vector<KOR::KS_SCREEN_RECT>& under) {
      return std::any_of(under.begin(), under.end(),
                         [&](const KOR::KS_SCREEN_RECT& u) { return KOR::rects_overlap(r, u); });
    };
    std::vector<KOR::KS_SCREEN_RECT> pipes;
    for (const KOR::KS_IVECTOR2 cell : laid) pipes.push_back(cell_area(cell));
    bool room = false;
    for (float x = 0.0f; x + w <= float(GetParam()) && !room; x += 10.0f) {
      for (float y = 0.0f; y + h <= 768.0f && !room; y += 10.0f) {
        const KOR::KS_SCREEN_RECT other{x, y, x + w, y + h};
        room =
            window_under(other).empty() && !hides_any(other, in_play) && !hides_any(other, pipes);
      }
    }
    if (!room) continue;
    ++moved;
    EXPECT_EQ(pipe_under(area, laid), "");
  }
  EXPECT_GT(moved, 0) << "no card stood over free cells";
}

// The water's words keep off the free cells just ahead of each open end
// on its way to the final pipe, where the player builds next (players
// found the words flying over them) where a row passes them and the cells
// in play, as well as the cells in play.
TEST_P(SceneCover, TheWaterWordsKeepOffTheCellsOnTheWayOn) {
  use_game_texts();
  int passed = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(water_words(), nullptr);
    const KOR::KS_SCREEN_RECT row = rest_water_words();
    const game::CLevel_Field& field = *scene->field;
    const std::vector<KOR::KS_IVECTOR2> ahead = cells_ahead();
    const auto crosses_ahead = [&](const KOR::KS_SCREEN_RECT& r) {
      return std::any_of(ahead.begin(), ahead.end(), [&](KOR::KS_IVECTOR2 cell) {
        return KOR::rects_overlap(r, cell_area(cell));
      });
    };
    // Only where some row passes them all, the HUD's windows, the cells in
    // play and a box's exits.
    bool room = false;
    for (float top = 0.0f; top + row.bottom - row.top <= 768.0f && !room; top += 10.0f) {
      const KOR::KS_SCREEN_RECT other{row.left, top, row.right, top + row.bottom - row.top};
      // A box's exits the words also keep off where they can.
      std::vector<KOR::KS_SCREEN_RECT> in_play = game::cells_in_play(field);
      for (const KOR::KS_SCREEN_RECT& exit : game::box_exit_cells(field)) in_play.push_back(exit);
      room = window_under(other).empty() && !crosses_ahead(other) &&
             std::none_of(in_play.begin(), in_play.end(), [&](const KOR::KS_SCREEN_RECT& c) {
               return KOR::rects_overlap(other, c);
             });
    }
    if (room) {
      ++passed;
      EXPECT_FALSE(crosses_ahead(row)) << describe(row) << " over the cells on the way";
    }
    EXPECT_EQ(cell_under(row), "");
  }
  EXPECT_GT(passed, 0) << "no level had room for the words off the way";
}

// A loose straight chosen for the destruction bonus, its open end pointing
// into the first spot beside it that hides no pipe (above it, or right of
// it where a pipe stands above): the button stands off that cell, clear of
// the windows (players found it there, over where the next piece goes).
TEST_P(SceneCover, ABonusButtonLeavesTheCellAnOpenEndPointsInto) {
  struct CASE {
    const char* name;
    int angle;               // of the straight chosen
    bool pipe_above;         // an upright straight on the cell above it
    KOR::KS_IVECTOR2 aimed;  // from the chosen cell, where its end points
  };
  const CASE cases[] = {{"its end up", 90, false, {0, -1}},
                        {"a pipe above, its end right", 0, true, {1, 0}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    int offered = 0;
    for (int n = 1; n <= kLevels; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      player.destructionBonuses = 3;
      play_level(n);
      ASSERT_FALSE(HasFatalFailure());
      game::CLevel_Field& field = *scene->field;
      game::CLevel_Header& header = *scene->level->header();
      const KOR::KS_IVECTOR2 cell = free_cell_with_room();
      if (cell.x == -1) continue;
      if (c.pipe_above) {
        game::CLevel_Cell& above = *header.cell_at(cell.x, cell.y - 1);
        above.contentType = game::CONTENT_PIPE;
        above.pipeType = 5;
        above.pipeAngle = 90;
      }
      // Laid as a drop lays it: the open ends are found anew.
      game::CLevel_Cell& chosen = *header.cell_at(cell.x, cell.y);
      chosen.contentType = game::CONTENT_PIPE;
      chosen.pipeType = 5;
      chosen.pipeAngle = c.angle;
      field.rebuild_open_connections();
      const KOR::KS_IVECTOR2 aimed{cell.x + c.aimed.x, cell.y + c.aimed.y};
      ASSERT_GT(field.find_open_connection(aimed.x, aimed.y), 0);
      if (!offer_blast(cell)) continue;  // the level keeps its bonuses locked
      ++offered;
      const KOR::KS_SCREEN_RECT area = button_area();
      EXPECT_EQ(window_under(area), "");
      EXPECT_FALSE(KOR::rects_overlap(area, cell_area(aimed)))
          << "the button for (" << cell.x << ", " << cell.y << ") at " << describe(area)
          << " over the cell (" << aimed.x << ", " << aimed.y << ") its end points into";
    }
    EXPECT_GT(offered, 0) << "no level had room around a free cell";
  }
}

// An open end chosen for the completion bonus, with a loose straight's end
// pointing into the spot above it (the button's first): the place button,
// or with no bonus left the buy button, stands off the chosen cell and the
// cell that end points into, clear of the windows.
TEST_P(SceneCover, ACompletionButtonLeavesTheCellsOpenEndsPointInto) {
  struct CASE {
    const char* name;
    int bonuses;  // the player holds
    unsigned int button;
  };
  const CASE cases[] = {{"the place button", 3, game::HUD_BUTTON_DESTRUCTION::kPlaceButton},
                        {"the buy button", 0, game::HUD_BUTTON_DESTRUCTION::kBuyButton}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    int offered = 0;
    for (int n = 1; n <= kLevels; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      play_level(n);
      ASSERT_FALSE(HasFatalFailure());
      player.completionBonuses = c.bonuses;
      game::CLevel_Field& field = *scene->field;
      game::CLevel_Header& header = *scene->level->header();
      const KOR::KS_IVECTOR2 chosen = free_cell_with_room();
      if (chosen.x == -1) continue;
      // A level straight on the left opens into the chosen cell; an upright
      // one two rows above it opens into the cell above it.
      const auto lay = [&](KOR::KS_IVECTOR2 at, int angle) {
        game::CLevel_Cell& laid = *header.cell_at(at.x, at.y);
        laid.contentType = game::CONTENT_PIPE;
        laid.pipeType = 5;
        laid.pipeAngle = angle;
      };
      lay(KOR::KS_IVECTOR2{chosen.x - 1, chosen.y}, 0);
      lay(KOR::KS_IVECTOR2{chosen.x, chosen.y - 2}, 90);
      field.rebuild_open_connections();
      const KOR::KS_IVECTOR2 above{chosen.x, chosen.y - 1};
      ASSERT_GT(field.find_open_connection(chosen.x, chosen.y), 0);
      ASSERT_GT(field.find_open_connection(above.x, above.y), 0);
      if (scene->bonuses().completion_locked()) continue;
      ++offered;
      scene->bonuses().choose_completion_target(chosen.x, chosen.y);
      // As chosen, and once the board the choice scrolls has come to rest.
      for (const int frames : {0, 120}) {
        for (int frame = 0; frame < frames; ++frame) scene->update();
        const KOR::KS_SCREEN_RECT area = button_area(c.button);
        const std::string which = "after " + std::to_string(frames) + " frames the button for (" +
                                  std::to_string(chosen.x) + ", " + std::to_string(chosen.y) +
                                  ") at " + describe(area);
        EXPECT_TRUE(area.left >= 0.0f && area.right <= float(GetParam()) && area.top >= 0.0f &&
                    area.bottom <= 768.0f)
            << which << " leaves the screen";
        EXPECT_EQ(window_under(area), "");
        for (const KOR::KS_IVECTOR2 cell : {chosen, above}) {
          EXPECT_FALSE(KOR::rects_overlap(area, cell_area(cell)))
              << which << " over the cell (" << cell.x << ", " << cell.y << ")";
        }
      }
    }
    EXPECT_GT(offered, 0) << "no level had room around a free cell";
  }
}

// The belt's words through level 1's tutorial: they keep off the card,
// the windows and the cells in play, and stand in the two rows above the
// panel wherever those rows leave room beside the card (the card counted
// as a band across the screen, and sent them over the board's pipes and
// hedges, or to its top).
TEST_P(SceneCover, TheBeltsWordsStandBesideTheTutorialsCard) {
  use_game_texts();
  start(1, game_level(1));
  ASSERT_FALSE(HasFatalFailure());
  scene->load_resources();
  float panel_top = 768.0f;
  for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
    if (window.left <= 0.0f && window.bottom >= 768.0f) panel_top = window.top;
  }
  int beside = 0;
  for (int step = 1; step <= game::CLevel_Tutorial::kGoalStep; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    scene->tutorial->enter_step(step);
    const KOR::KS_SCREEN_RECT card = scene->tutorial->card_area();
    game::CEffect_BonusList& list = *scene->refusal_words_;
    list.clear();
    scene->say_at_belt(list, "belt_full_hint");
    const std::vector<KOR::KS_SCREEN_RECT> areas = list.words_areas();
    ASSERT_EQ(areas.size(), 1u) << "no words";
    const KOR::KS_SCREEN_RECT area = areas.front();
    EXPECT_TRUE(area.left >= 0.0f && area.right <= float(GetParam()) && area.top >= 0.0f &&
                area.bottom <= panel_top)
        << describe(area) << " off the board's screen";
    EXPECT_FALSE(KOR::rects_overlap(area, card)) << describe(area) << " over the card";
    EXPECT_EQ(hidden_by(area), "");
    // Room in the rows above the panel beside the card.
    const float w = area.right - area.left;
    const float h = area.bottom - area.top;
    bool room = false;
    for (float x = 0.0f; x + w <= float(GetParam()) && !room; x += 10.0f) {
      for (float top = panel_top - 2.0f * kCell; top + h <= panel_top && !room; top += 10.0f) {
        const KOR::KS_SCREEN_RECT other{x, top, x + w, top + h};
        room = !KOR::rects_overlap(other, card) && hidden_by(other).empty();
      }
    }
    if (!room) continue;
    ++beside;
    EXPECT_GE(area.top, panel_top - 2.0f * kCell) << describe(area) << " far from the belt";
  }
  EXPECT_GT(beside, 0) << "no card left room beside it";
}

// A trophy's card stands off the cells between the open ends and the final
// pipe wherever some place on the screen passes them, the windows, the
// cells in play, the laid pipes and a box's exits (players found it over
// the top rows of level 31, where the pipeline climbs to the final pipe).
TEST_P(SceneCover, ATrophyCardLeavesTheWayToTheFinalPipe) {
  set_config("<timeOfShowingTrophyWindow text=\"60\"/>");
  int passed = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const game::HUD_PANEL_TROPHY* popup = play_with_trophy_card(n);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(popup, nullptr);
    const KOR::KS_SCREEN_RECT area = popup->panel_area();
    const game::CLevel_Field& field = *scene->field;
    const std::vector<KOR::KS_SCREEN_RECT> way = game::cells_to_final(field);
    std::vector<KOR::KS_SCREEN_RECT> passed_by = game::cells_in_play(field);
    for (const auto& more : {way, game::laid_pipes(field), game::box_exit_cells(field)}) {
      passed_by.insert(passed_by.end(), more.begin(), more.end());
    }
    const auto hides_any = [&](const KOR::KS_SCREEN_RECT& r) {
      return std::any_of(passed_by.begin(), passed_by.end(),
                         [&](const KOR::KS_SCREEN_RECT& u) { return KOR::rects_overlap(r, u); });
    };
    const float w = area.right - area.left;
    const float h = area.bottom - area.top;
    bool room = false;
    for (float x = 0.0f; x + w <= float(GetParam()) && !room; x += 10.0f) {
      for (float y = 0.0f; y + h <= 768.0f && !room; y += 10.0f) {
        const KOR::KS_SCREEN_RECT other{x, y, x + w, y + h};
        room = window_under(other).empty() && !hides_any(other);
      }
    }
    if (!room) continue;
    ++passed;
    EXPECT_EQ(hidden_by(area), "");
    for (const KOR::KS_SCREEN_RECT& cell : way) {
      EXPECT_FALSE(KOR::rects_overlap(area, cell))
          << describe(area) << " over " << describe(cell) << " on the way to the final pipe";
    }
  }
  EXPECT_GT(passed, 0) << "no level had room for the card off the way";
}

INSTANTIATE_TEST_SUITE_P(Widths, SceneCover, ::testing::Values(1024, 1366));

}  // namespace
