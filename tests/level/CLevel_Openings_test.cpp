#include "level/CLevel_Openings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "level/CLevel_Tape.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "puzzle/CLevel_Cell.h"
#include "scene_fixture.h"
#include "shell/CGame_App.h"
#include "shell/damaged_files.h"

namespace {

using game::CLevel_Opening;
using level_test::SceneFixture;

// Where a side lies from a cell's centre, by side code.
constexpr int kSideX[4] = {0, 1, 0, -1};
constexpr int kSideY[4] = {-1, 0, 1, 0};

// An opening rounded to whole pixels and degrees, for comparing sets.
using ROUNDED = std::tuple<long, long, long>;

std::vector<ROUNDED> rounded(const std::vector<CLevel_Opening>& openings) {
  std::vector<ROUNDED> out;
  for (const CLevel_Opening& o : openings) {
    out.emplace_back(std::lround(o.at.x), std::lround(o.at.y), std::lround(o.degrees) % 360);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The openings of a piece of `type` laid at `angle` with its middle at
// `middle`, as the board's own rule joins them: the open sides of each cell
// the piece covers, but for the side one of its cells shares with the other.
std::vector<ROUNDED> board_openings(int type, int angle, KOR::KS_VECTOR2 middle) {
  const int count = game::pipe_cell_count(type);
  int cells[2][2] = {{0, 0}, {0, 0}};
  if (count == 2) {
    const KOR::KS_VECTOR2 other = game::pipe_part_cell(type, angle, 0, 0, 0, 1);
    cells[1][0] = int(other.x);
    cells[1][1] = int(other.y);
  }
  const float mean_x = float(cells[0][0] + cells[count - 1][0]) / 2.0f;
  const float mean_y = float(cells[0][1] + cells[count - 1][1]) / 2.0f;
  std::vector<CLevel_Opening> out;
  for (int part = 0; part < count; ++part) {
    const int mask = game::pipe_open_mask(type, part, angle);
    for (int side = 0; side < 4; ++side) {
      const int nx = cells[part][0] + kSideX[side];
      const int ny = cells[part][1] + kSideY[side];
      const bool inside = count == 2 && nx == cells[1 - part][0] && ny == cells[1 - part][1];
      if (((mask >> side) & 1) == 0 || inside) continue;
      const float cx = middle.x + (float(cells[part][0]) - mean_x) * 50.0f;
      const float cy = middle.y + (float(cells[part][1]) - mean_y) * 50.0f;
      out.push_back(CLevel_Opening{
          {cx + 25.0f * float(kSideX[side]), cy + 25.0f * float(kSideY[side])}, float(side * 90)});
    }
  }
  return rounded(out);
}

// Every kind of piece at every turn shows the openings the board joins when
// it is laid so, and no other: the picture turned on screen must agree with
// the board's turned openings and with the cell a two-cell piece takes.
TEST(PieceOpenings, EveryKindAndTurnShowsExactlyTheOpeningsTheBoardJoins) {
  const KOR::KS_VECTOR2 middle{300.0f, 200.0f};
  for (int type = 1; type <= 12; ++type) {
    for (const int angle : {0, 90, 180, 270}) {
      const std::vector<ROUNDED> shown = rounded(game::piece_openings(type, float(angle), middle));
      EXPECT_EQ(shown, board_openings(type, angle, middle)) << "type " << type << " at " << angle;
      EXPECT_FALSE(shown.empty()) << "type " << type << " at " << angle;
    }
  }
  // As a player reads them: a bend turned a quarter opens up and right; the
  // arch turned a quarter opens left from both its cells, the second below
  // the first; a cross opens every way.
  EXPECT_EQ(rounded(game::piece_openings(4, 90.0f, middle)),
            (std::vector<ROUNDED>{{300, 175, 0}, {325, 200, 90}}));
  EXPECT_EQ(rounded(game::piece_openings(8, 90.0f, middle)),
            (std::vector<ROUNDED>{{275, 175, 270}, {275, 225, 270}}));
  EXPECT_EQ(game::piece_openings(3, 0.0f, middle).size(), 4u);
  // What is no pipe piece has none.
  EXPECT_TRUE(game::piece_openings(13, 0.0f, middle).empty());
  EXPECT_TRUE(game::piece_openings(0, 0.0f, middle).empty());
}

// Through a swing the openings turn with the picture about its middle.
TEST(PieceOpenings, MidwayThroughATurnTheyTurnWithThePicture) {
  const std::vector<CLevel_Opening> half = game::piece_openings(5, 45.0f, {100.0f, 100.0f});
  ASSERT_EQ(half.size(), 2u);
  for (const CLevel_Opening& o : half) {
    EXPECT_NEAR(std::hypot(o.at.x - 100.0f, o.at.y - 100.0f), 25.0f, 0.01f);
    const float way = o.degrees * 0.017453292f;
    EXPECT_NEAR(o.at.x - 100.0f, 25.0f * std::sin(way), 0.01f) << o.degrees;
    EXPECT_NEAR(o.at.y - 100.0f, -25.0f * std::cos(way), 0.01f) << o.degrees;
  }
}

// A quad the scene drew: its corners in the order of the picture's upper
// left, upper right, lower right, lower left.
struct QUAD {
  KOR::KS_VECTOR2 corner[4];
  KOR::KS_VECTOR2 middle() const {
    return {(corner[0].x + corner[2].x) / 2.0f, (corner[0].y + corner[2].y) / 2.0f};
  }
  float diagonal() const {
    return std::hypot(corner[2].x - corner[0].x, corner[2].y - corner[0].y);
  }
  // The way its picture's top faces, in degrees clockwise from up.
  long facing() const {
    const float dx = (corner[0].x + corner[1].x - corner[2].x - corner[3].x) / 2.0f;
    const float dy = (corner[0].y + corner[1].y - corner[2].y - corner[3].y) / 2.0f;
    return (std::lround(std::atan2(dx, -dy) * 57.29578f) + 360) % 360;
  }
};

class HeldPieceArrows : public SceneFixture {
 protected:
  // The game's own pieces, so the piece in the hand is drawn as in play.
  void SetUp() override {
    SceneFixture::SetUp();
    use_game_hud(true);
    use_game_pieces();
    start(3);
  }

  KOR::KS_VECTOR2 pause_button_middle() const {
    const auto* button =
        dynamic_cast<const game::HUD_BUTTON_PAUSE*>(scene->hud_windows().find("HUD_PAUSE"));
    if (button == nullptr) return {-100.0f, -100.0f};
    const KOR::KS_SCREEN_RECT area = button->button_area();
    return {(area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f};
  }

  // Quads of the piece in the hand drawn where it stands, and of its
  // shadow: the picture's size, the piece's own colour or its shadow's.
  int held_piece_quads() {
    const KOR::KS_VECTOR2 at = scene->held_piece->position();
    int found = 0;
    render.begin_frame();
    gpu->draws.clear();
    scene->draw();
    render.flush();
    for (const auto& draw : gpu->draws) {
      for (size_t q = 0; q + 4 <= draw.positions.size() && q < draw.colors.size(); q += 4) {
        const float x = (draw.positions[q][0] + draw.positions[q + 2][0]) / 2.0f;
        const float y = (draw.positions[q][1] + draw.positions[q + 2][1]) / 2.0f;
        const bool piece = std::abs(x - at.x) < 0.5f && std::abs(y - at.y) < 0.5f &&
                           draw.colors[q] == scene->held_piece->color();
        const bool shadow = std::abs(x - at.x - game::CPipe_Sprite::kLiftX) < 0.5f &&
                            std::abs(y - at.y - game::CPipe_Sprite::kLiftY) < 0.5f &&
                            (draw.colors[q] & 0x00FFFFFFu) == 0u;
        if (piece || shadow) ++found;
      }
    }
    return found;
  }

  std::vector<QUAD> drawn_quads() {
    render.begin_frame();
    gpu->draws.clear();
    scene->draw();
    render.flush();
    std::vector<QUAD> quads;
    for (const auto& draw : gpu->draws) {
      for (size_t q = 0; q + 4 <= draw.positions.size(); q += 4) {
        QUAD quad;
        for (size_t k = 0; k < 4; ++k) {
          quad.corner[k] = {draw.positions[q + k][0], draw.positions[q + k][1]};
        }
        quads.push_back(quad);
      }
    }
    return quads;
  }

  // The arrows drawn, by the size of their picture, as openings.
  std::vector<ROUNDED> drawn_arrows() {
    const float diagonal = std::hypot(26.0f, 34.0f);
    std::vector<ROUNDED> arrows;
    for (const QUAD& q : drawn_quads()) {
      if (std::abs(q.diagonal() - diagonal) > 0.5f) continue;
      arrows.emplace_back(std::lround(q.middle().x), std::lround(q.middle().y), q.facing());
    }
    std::sort(arrows.begin(), arrows.end());
    return arrows;
  }
};

// On the board, the arrows stand on the openings of the piece as a click
// would lay it, where it is drawn; wherever the piece is not aimed at the
// board's cells there are none, and the pointer is drawn.
TEST_F(HeldPieceArrows, StandOnTheOpeningsOfTheTurnAClickLays) {
  const auto at_cell = [this](int x, int y) { return scene->field->cell_center(x, y); };
  struct CASE {
    const char* where;
    int type, angle;
    int x, y;     // a cell, or x = -1 for the belt, -2 for the pause button
    int laid_at;  // the turn shown, -1 for no arrows
  };
  const CASE cases[] = {
      {"an elbow above the start: one turn fits, not the one held", 4, 0, 2, 4, 180},
      {"a straight joining nothing: red at its own turn", 5, 90, 0, 0, 90},
      {"a straight on the obstacle: faint at its own turn", 5, 0, 3, 3, 0},
      {"a two-cell piece joining nothing", 8, 90, 0, 1, 90},
      {"over the belt", 4, 0, -1, 0, -1},
      {"over the pause button", 4, 0, -2, 0, -1},
  };
  for (const CASE& c : cases) {
    hold(c.type, c.angle);
    if (c.x == -1) {
      point_at(float(scene->tape->origin_x() + 200), 700.0f);
    } else if (c.x == -2) {
      const KOR::KS_VECTOR2 button = pause_button_middle();
      point_at(button.x, button.y);
    } else {
      point_at_cell(c.x, c.y);
    }
    scene->mouse_move();
    // The picture, its arrows with it, swings to the turn a click lays.
    for (int frame = 0; frame < 30 && scene->held_piece->is_turning(); ++frame) scene->update();
    const std::vector<ROUNDED> arrows = drawn_arrows();
    EXPECT_EQ(scene->hand().aims_at_cells(), c.laid_at >= 0) << c.where;
    if (c.laid_at < 0) {
      EXPECT_TRUE(arrows.empty()) << c.where;
      EXPECT_FALSE(scene->held_piece->shows_refused()) << c.where << ": a click lays nothing there";
      EXPECT_EQ(scene->held_piece->position().x, float(pointer.x)) << c.where;
      continue;
    }
    EXPECT_EQ(scene->held_piece->shown_angle(), c.laid_at) << c.where;
    const std::vector<ROUNDED> expected =
        rounded(game::piece_openings(c.type, float(c.laid_at), scene->held_piece->position()));
    EXPECT_EQ(arrows, expected) << c.where;
    // The piece stands on the cell under the pointer (a two-cell piece on
    // it and a neighbour), so the arrows are the board's openings there.
    const KOR::KS_VECTOR2 cell = at_cell(c.x, c.y);
    const std::vector<ROUNDED> on_cell =
        board_openings(c.type, c.laid_at, scene->held_piece->position());
    EXPECT_EQ(arrows, on_cell) << c.where;
    EXPECT_LE(std::abs(scene->held_piece->position().x - cell.x), 25.0f) << c.where;
    EXPECT_LE(std::abs(scene->held_piece->position().y - cell.y), 25.0f) << c.where;
  }
}

// A player pausing with a piece in the hand saw it as a red ghost through
// the pause window's veil: it was aimed at the cell under the pause button.
// Over the button the piece is not aimed at the board; while the level is
// paused it is not drawn at all, and the pointer stands for it again; on
// resuming, the same piece is in the hand, aimed where the pointer is.
TEST_F(HeldPieceArrows, ThePauseShowsNoPieceInTheHandAndKeepsIt) {
  hold(5, 90);
  point_at_cell(0, 0);
  scene->mouse_move();
  ASSERT_TRUE(scene->held_piece->shows_refused()) << "joining nothing";
  ASSERT_EQ(held_piece_quads(), 2) << "the piece and its shadow";
  const game::CPipe_Sprite* held = scene->held_piece.get();
  scene->pause();
  EXPECT_EQ(held_piece_quads(), 0);
  EXPECT_TRUE(drawn_arrows().empty());
  EXPECT_FALSE(scene->hand().aims_at_cells());
  scene->resume();
  scene->update();
  EXPECT_EQ(scene->held_piece.get(), held);
  EXPECT_EQ(scene->holding, 1);
  EXPECT_EQ(held_piece_quads(), 2);
  EXPECT_EQ(drawn_arrows().size(), 2u);
}

// The application's pointer is not drawn over a piece aimed at the board's
// cells, which shows where the click goes; paused, it is drawn again.
TEST_F(HeldPieceArrows, ThePointerGivesWayToAPieceAimedAtTheCells) {
  hold(5);
  const KOR::KS_VECTOR2 cell = scene->field->cell_center(0, 0);
  const float belt_x = float(scene->tape->origin_x() + 200);
  // The pictures this sandbox lacks were told of at the start already.
  game::take_damaged_files_message(manager.get());
  game_globals.scene(std::move(scene));
  game::CGame_App& app = game::game_instance();
  point_at(cell.x, cell.y);
  app.update();
  EXPECT_TRUE(app.cursor.stood_in()) << "aimed at a cell";
  point_at(belt_x, 700.0f);
  app.update();
  EXPECT_FALSE(app.cursor.stood_in()) << "over the belt";
  point_at(cell.x, cell.y);
  app.update();
  app.pause_level();
  app.update();
  EXPECT_FALSE(app.cursor.stood_in()) << "paused";
  app.resume_level();
  app.update();
  EXPECT_TRUE(app.cursor.stood_in()) << "resumed";
  game_globals.scene(nullptr);
  app.update();
  EXPECT_FALSE(app.cursor.stood_in()) << "the level left";
}

}  // namespace
