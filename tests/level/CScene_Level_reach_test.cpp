// The game's own levels under the game's own HUD, at both layout widths:
// every cell the pipeline may need comes out from under the HUD's windows
// somewhere along the board's scroll. Players found the last two rows of
// the boards that grow to the left under the bottom panel all level long.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
constexpr float kRim = 5.0f;

class SceneReach : public SceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    use_game_hud(true);
    globals.screen(GetParam());
  }

  // Level n in play on the game's HUD.
  void play_level(int n) {
    start(n, game_level(n));
    if (HasFatalFailure()) return;
    scene->load_resources();
  }

  // The cell's face with the board moved by `shift` from where it stands.
  // Its rim is left out: the bottom panel's picture reaches 4 pixels above
  // the board's lowest line, over a rim of the last row that is still seen
  // and clicked.
  KOR::KS_SCREEN_RECT face(int x, int y, KOR::KS_VECTOR2 shift) const {
    const KOR::KS_VECTOR2 c = scene->field->cell_center(x, y);
    constexpr float kFace = kCell / 2 - kRim;
    return KOR::KS_SCREEN_RECT{c.x + shift.x - kFace, c.y + shift.y - kFace, c.x + shift.x + kFace,
                               c.y + shift.y + kFace};
  }

  // The pause button and the water dial: the windows in the top corners.
  std::vector<KOR::KS_SCREEN_RECT> top_corners() const {
    std::vector<KOR::KS_SCREEN_RECT> found;
    for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
      if (window.bottom < 300.0f) found.push_back(window);
    }
    return found;
  }

  // Level n in play, with its two top corners taken for under_corner.
  void play_corner_level(int n) {
    play_level(n);
    if (HasFatalFailure()) return;
    corners = top_corners();
    ASSERT_EQ(corners.size(), 2u);
  }

  bool scrolls_vertically() const {
    const int type = scene->level->header()->scrollingType;
    return type == game::SCROLL_UP || type == game::SCROLL_DOWN;
  }

  // Whether the cell's face, with the board moved by `shift`, lies under
  // either top corner of the level played.
  bool under_corner(int x, int y, KOR::KS_VECTOR2 shift) const {
    return covered_by(face(x, y, shift), corners);
  }

  std::vector<KOR::KS_SCREEN_RECT> corners;

  static bool covered_by(const KOR::KS_SCREEN_RECT& area,
                         const std::vector<KOR::KS_SCREEN_RECT>& windows) {
    return std::any_of(windows.begin(), windows.end(), [&](const KOR::KS_SCREEN_RECT& window) {
      return KOR::rects_overlap(area, window);
    });
  }

  // Whether the cell, with the board moved by `shift`, lies on the screen
  // under no window.
  bool clear_at(int x, int y, KOR::KS_VECTOR2 shift) const {
    const KOR::KS_SCREEN_RECT area = face(x, y, shift);
    if (area.left < 0.0f || area.top < 0.0f || area.right > float(GetParam()) ||
        area.bottom > 768.0f) {
      return false;
    }
    for (const KOR::KS_SCREEN_RECT& window : scene->hud_cover()) {
      if (KOR::rects_overlap(area, window)) return false;
    }
    return true;
  }
};

// A cell the pipeline may need is any but a rock no blast takes away. The
// board scrolls between its play position and its far end, and for a cell
// under the dial or the pause button a little further; somewhere on
// the way each such cell stands clear of the pause button, the water dial
// and the bottom panel with the belt, the press and the buttons.
TEST_P(SceneReach, EveryCellThePipelineMayNeedComesOutFromUnderTheWindows) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_level(n);
    ASSERT_FALSE(HasFatalFailure());
    const game::CLevel_Field& field = *scene->field;
    const game::CLevel_Header& header = *scene->level->header();
    const bool vertical = scrolls_vertically();
    const float now = vertical ? field.origin_y : field.origin_x;
    const float play = vertical ? field.play_y : field.play_x;
    const float far = vertical ? field.intro_y : field.intro_x;
    const float from = std::min(play, far) - now;
    // A vertical board goes down past its ends only as far as brings its
    // top row out from under the corners.
    const float to = std::max({play, far, vertical ? field.corner_top : far}) - now;
    int hidden = 0;
    std::ostringstream first;
    for (int x = 0; x < header.fieldWidth; ++x) {
      for (int y = 0; y < header.fieldHeight; ++y) {
        const game::CLevel_Cell* c = header.cell_at(x, y);
        if (c->contentType == game::CONTENT_OBSTACLE && !c->isDestructible) continue;
        bool seen = false;
        for (float s = from; s <= to + 5.0f && !seen; s += 5.0f) {
          const float d = std::min(s, to);
          seen = clear_at(x, y, vertical ? KOR::KS_VECTOR2{0.0f, d} : KOR::KS_VECTOR2{d, 0.0f});
        }
        if (!seen && hidden++ < 4) first << " (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(hidden, 0) << "cells never clear of the windows, among them" << first.str();
  }
}

// The view follows an open end: it brings that end, and the cell a piece
// laid there leads on into, out from under the pause button and the water
// dial. Players found the dial over the cell just above the open end the
// view kept, on boards growing down at 1024. Every empty cell is made an
// open end by a straight beside it, from below on a board that scrolls up
// or down, from either side on one that scrolls sideways.
TEST_P(SceneReach, TheFollowedEndAndTheCellItLeadsIntoStandClearOfTheCorners) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_corner_level(n);
    ASSERT_FALSE(HasFatalFailure());
    game::CLevel_Field& field = *scene->field;
    game::CLevel_Header& header = *scene->level->header();
    const bool vertical = scrolls_vertically();
    const auto usable = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= header.fieldWidth || y >= header.fieldHeight) return false;
      const game::CLevel_Cell* c = header.cell_at(x, y);
      return !(c->contentType == game::CONTENT_OBSTACLE && !c->isDestructible);
    };
    // A straight on (px, py) leads into the empty cell (x, y) and on beyond it.
    const std::vector<std::array<int, 2>> froms =
        vertical ? std::vector<std::array<int, 2>>{{0, 1}}
                 : std::vector<std::array<int, 2>>{{-1, 0}, {1, 0}};
    int hidden = 0;
    std::ostringstream first;
    for (int x = 0; x < header.fieldWidth; ++x) {
      for (int y = 0; y < header.fieldHeight; ++y) {
        if (header.cell_at(x, y)->contentType != game::CONTENT_EMPTY) continue;
        for (const auto& from : froms) {
          const int px = x + from[0], py = y + from[1];
          if (!usable(px, py) || header.cell_at(px, py)->contentType != game::CONTENT_EMPTY)
            continue;
          game::CLevel_Cell& pipe = *header.cell_at(px, py);
          pipe.contentType = game::CONTENT_PIPE;
          pipe.pipeType = 5;
          pipe.pipeAngle = vertical ? 90 : 0;
          field.rebuild_open_connections();
          field.scroll_to_cell(x, y);
          // Where the scroll ends: a vertical board keeps its x.
          const KOR::KS_VECTOR2 moved =
              vertical ? KOR::KS_VECTOR2{0.0f, field.target_y - field.origin_y}
                       : KOR::KS_VECTOR2{field.target_x - field.origin_x, 0.0f};
          const int bx = x - from[0], by = y - from[1];
          if (under_corner(x, y, moved) || (usable(bx, by) && under_corner(bx, by, moved))) {
            if (hidden++ < 4)
              first << " (" << x << ", " << y << ") from (" << px << ", " << py << ")";
          }
          pipe.contentType = game::CONTENT_EMPTY;
          pipe.pipeType = 0;
          pipe.pipeAngle = 0;
        }
      }
    }
    field.rebuild_open_connections();
    EXPECT_EQ(hidden, 0) << "followed ends left under a corner, among them" << first.str();
  }
}

// Players found the pause button over the cell a branch led into on level
// 18 at 1366, while the view stayed with an end further behind. Every empty
// cell is made an open end by a loose straight beside it, from each side,
// and the view follows its rule (the end furthest behind): the cell the
// straight leads into then stands clear of the pause button and the water
// dial wherever some stop within the board's ends keeps it clear while the
// followed end stays in view, clear of every window.
TEST_P(SceneReach, EveryCellAPieceCanBeLaidOnComesOutFromUnderTheCorners) {
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    play_corner_level(n);
    ASSERT_FALSE(HasFatalFailure());
    game::CLevel_Field& field = *scene->field;
    game::CLevel_Header& header = *scene->level->header();
    const bool vertical = scrolls_vertically();
    const KOR::KS_VECTOR2 stands{field.origin_x, field.origin_y};
    const auto shift_to = [&](float stop) {
      return vertical ? KOR::KS_VECTOR2{0.0f, stop - stands.y}
                      : KOR::KS_VECTOR2{stop - stands.x, 0.0f};
    };
    // The whole cell on the screen above the bottom panel, under neither
    // corner, with the board moved by `shift`.
    const auto wholly_clear = [&](KOR::KS_IVECTOR2 cell, KOR::KS_VECTOR2 shift) {
      const KOR::KS_VECTOR2 c = field.cell_center(cell.x, cell.y);
      const KOR::KS_SCREEN_RECT square{c.x + shift.x - kCell / 2, c.y + shift.y - kCell / 2,
                                       c.x + shift.x + kCell / 2, c.y + shift.y + kCell / 2};
      return square.left >= 0.0f && square.top >= 0.0f && square.right <= float(GetParam()) &&
             square.bottom <= game::CScene_Level::kBoardBottom && !covered_by(square, corners);
    };
    // Some stop of the board between its ends shows the cell and the
    // followed end wholly clear.
    const auto can_clear = [&](KOR::KS_IVECTOR2 cell, float target) {
      const float play = vertical ? field.play_y : field.play_x;
      const float far = vertical ? field.intro_y : field.intro_x;
      const float from = std::min({play, far, target});
      const float to = std::max({play, far, target});
      for (float s = from; s <= to + 1.0f; s += 1.0f) {
        const KOR::KS_VECTOR2 shift = shift_to(std::min(s, to));
        if (wholly_clear(cell, shift) && wholly_clear(field.followed_cell, shift)) return true;
      }
      return false;
    };
    // Only a cell in the columns (or, on a sideways board, the rows) the
    // corners cover can come under one.
    const auto in_corner_lines = [&](int x, int y) {
      const KOR::KS_SCREEN_RECT area = face(x, y, KOR::KS_VECTOR2{0.0f, 0.0f});
      return std::any_of(corners.begin(), corners.end(), [&](const KOR::KS_SCREEN_RECT& corner) {
        return vertical ? area.left < corner.right && corner.left < area.right
                        : area.top < corner.bottom && corner.top < area.bottom;
      });
    };
    const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    int hidden = 0;
    std::ostringstream first;
    for (int x = 0; x < header.fieldWidth; ++x) {
      for (int y = 0; y < header.fieldHeight; ++y) {
        if (header.cell_at(x, y)->contentType != game::CONTENT_EMPTY || !in_corner_lines(x, y))
          continue;
        for (const auto& side : sides) {
          const int px = x + side[0], py = y + side[1];
          if (!field.is_inside(px, py) ||
              header.cell_at(px, py)->contentType != game::CONTENT_EMPTY) {
            continue;
          }
          game::CLevel_Cell& pipe = *header.cell_at(px, py);
          const game::CLevel_Cell before = pipe;
          pipe.contentType = game::CONTENT_PIPE;
          pipe.pipeType = 5;
          pipe.pipeAngle = side[0] != 0 ? 0 : 90;
          field.rebuild_open_connections();
          field.target_x = stands.x;
          field.target_y = stands.y;
          field.update_scroll_target();
          const float target = vertical ? field.target_y : field.target_x;
          if (under_corner(x, y, shift_to(target)) && can_clear({x, y}, target)) {
            if (hidden++ < 4)
              first << " (" << x << ", " << y << ") from (" << px << ", " << py << ")";
          }
          pipe = before;
        }
      }
    }
    field.rebuild_open_connections();
    EXPECT_EQ(hidden, 0) << "cells an open end leads into left under a corner, among them"
                         << first.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, SceneReach, ::testing::Values(1024, 1366));

}  // namespace
