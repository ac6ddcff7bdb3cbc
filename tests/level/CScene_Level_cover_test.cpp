// The game's own levels under the game's own HUD, at both layout widths:
// the opening shows the final pipe clear of every window, and in play no
// window covers the start, the final or a box.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/KS_SCREEN_RECT.h"
#include "level/CScene_Level.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "scene_fixture.h"

namespace {

using level_test::game_level;
using level_test::SceneFixture;

constexpr int kLevels = 45;
constexpr float kCell = 50.0f;

bool overlap(const KOR::KS_SCREEN_RECT& a, const KOR::KS_SCREEN_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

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

  // The cell's square on the screen where the board stands now.
  KOR::KS_SCREEN_RECT cell_area(KOR::KS_IVECTOR2 cell) const {
    const KOR::KS_VECTOR2 c = scene->field->cell_center(cell.x, cell.y);
    return KOR::KS_SCREEN_RECT{c.x - kCell / 2, c.y - kCell / 2, c.x + kCell / 2, c.y + kCell / 2};
  }

  // The window of the HUD that covers part of the cell, or an empty text.
  // With `in_play`, a window at the screen's edge the board scrolls in from
  // as the pipeline grows is passed by: the cells under it come out.
  std::string covered(KOR::KS_IVECTOR2 cell, bool in_play) const {
    const KOR::KS_SCREEN_RECT area = cell_area(cell);
    for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
      if (in_play && on_incoming_edge(window)) continue;
      if (overlap(area, window)) return describe(area) + " under " + describe(window);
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

INSTANTIATE_TEST_SUITE_P(Widths, SceneCover, ::testing::Values(1024, 1366));

}  // namespace
