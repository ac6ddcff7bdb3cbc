#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CEffect_BonusList.h"
#include "foundation/KC_RANDOM.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CPipe_Sprite.h"
#include "level/HUD_PANEL_MONEY.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "scene_fixture.h"

namespace {

using game::CLevel_Bonuses;
using game::CScene_Level;
using level_test::SceneFixture;

using SceneInput = SceneFixture;

TEST_F(SceneInput, APieceIsTurnedUntilItFitsAndPlacedInOneClick) {
  for (const int angle : {0, 90, 180, 270}) {
    start(3);
    hold(5, angle);
    const int placed = game::placed_piece_count;
    click_cell(2, 4);
    EXPECT_EQ(scene->holding, 0) << angle;
    EXPECT_EQ(scene->held_piece, nullptr);
    EXPECT_EQ(scene->field->content_type_at(2, 4), game::CONTENT_PIPE);
    EXPECT_EQ(game::placed_piece_count, placed + 1);
    EXPECT_EQ(scene->result.score, 10);
    EXPECT_EQ(player.trophy(game::TROPHY_PIECES_PLACED), 1);
    player.trophies.assign(size_t(game::gPlayer_Flumo::kTrophyCount), 0);
  }
}

TEST_F(SceneInput, APieceThatFitsNowhereStaysInTheHandAsItWas) {
  start(3);
  hold(5, 90);
  click_cell(3, 3);  // the obstacle
  ASSERT_NE(scene->held_piece, nullptr);
  EXPECT_EQ(scene->holding, 1);
  EXPECT_EQ(scene->held_piece->angle_degrees(), 90);
  EXPECT_EQ(scene->result.score, 0);
}

TEST_F(SceneInput, TheRightButtonTurnsTheHeldPieceAtOnce) {
  start(3);
  hold(5, 0);
  point_at_cell(3, 3);
  scene->key_down(2);
  EXPECT_EQ(scene->held_piece->angle_degrees(), 90);
  EXPECT_EQ(scene->held_piece->color(), game::CPipe_Sprite::kRefusedOver) << "over the obstacle";
  EXPECT_EQ(scene->held_piece->position().x, float(pointer.x)) << "under the pointer";
}

// At a cell each right click steps the hand to the next turn a click would
// lay there, starting a quarter on from the turn shown, and a left click
// then lays exactly the turn shown. Where one turn fits, or a cell lays
// nothing, or the pointer is off the board, the hand still swings round
// before the player's eyes.
TEST_F(SceneInput, EachRightClickShowsTheNextTurnAClickLays) {
  start(3);
  struct CASE {
    const char* where;
    int type, angle;
    int x, y;                // a cell, or x = -1 for a point on the belt below the board
    std::vector<int> shown;  // the turn shown after pointing, then after each right click
  };
  const CASE cases[] = {
      {"a straight above the start, both upright turns fit", 5, 0, 2, 4, {90, 270, 90, 270}},
      {"a straight above the start at a turn that fits", 5, 270, 2, 4, {270, 90, 270}},
      {"an elbow above the start, one turn fits", 4, 0, 2, 4, {180, 180, 180}},
      {"a straight on the obstacle, it lays nothing", 5, 0, 3, 3, {0, 90, 180, 270, 0}},
      {"a straight over the belt", 5, 0, -1, 0, {0, 90, 180}},
  };
  for (const CASE& c : cases) {
    hold(c.type, c.angle);
    if (c.x < 0) {
      point_at(float(scene->tape->origin_x() + 200), 700.0f);
    } else {
      point_at_cell(c.x, c.y);
    }
    scene->mouse_move();
    std::vector<int> shown{scene->held_piece->shown_angle()};
    for (size_t click = 1; click < c.shown.size(); ++click) {
      const int before = scene->held_piece->shown_angle();
      scene->key_down(2);
      shown.push_back(scene->held_piece->shown_angle());
      EXPECT_TRUE(scene->held_piece->is_turning()) << c.where;
      EXPECT_FLOAT_EQ(std::fmod(scene->held_piece->drawn_degrees() + 720.0f, 360.0f), float(before))
          << c.where << ": the swing starts at the turn shown before";
      for (int frame = 0; frame < 20; ++frame) scene->update();
      EXPECT_FALSE(scene->held_piece->is_turning()) << c.where;
      EXPECT_FLOAT_EQ(scene->held_piece->drawn_degrees(), float(shown.back())) << c.where;
    }
    EXPECT_EQ(shown, c.shown) << c.where;
    if (c.x < 0 || c.x == 3) continue;
    scene->key_down(1);
    ASSERT_EQ(scene->holding, 0) << c.where;
    EXPECT_EQ(scene->level->header()->cell_at(c.x, c.y)->pipeAngle, c.shown.back()) << c.where;
    scene->field->clear_cell(c.x, c.y, false);
  }
}

// The hand shows the turn a click would lay the piece at, and a click turns
// it so: as the pointer brings it to a cell, or on to one that wants
// another turn, the picture swings there from the turn it showed, clockwise
// as the click turns it, and not where the shown turn stays.
TEST_F(SceneInput, TheTurnAClickWouldMakeIsSeenMade) {
  start(3);
  struct STEP {
    const char* where;
    int x, y;  // a cell, or x = -1 for a point on the belt
    int shown;
    bool swings;
  };
  const STEP steps[] = {
      {"over the belt, lying as taken", -1, 0, 0, false},
      {"above the start, where it stands upright", 2, 4, 90, true},
      {"moved within the same cell", 2, 4, 90, false},
      {"on the obstacle, which lays nothing", 3, 3, 0, true},
      {"back over the belt", -1, 0, 0, false},
  };
  hold(5, 0);
  for (const STEP& step : steps) {
    const int before = scene->held_piece->shown_angle();
    if (step.x < 0) {
      point_at(float(scene->tape->origin_x() + 200), 700.0f);
    } else {
      const KOR::KS_VECTOR2 centre = scene->field->cell_center(step.x, step.y);
      point_at(centre.x + float(pointer.x % 2) * 5.0f, centre.y);
    }
    scene->mouse_move();
    EXPECT_EQ(scene->held_piece->shown_angle(), step.shown) << step.where;
    EXPECT_EQ(scene->held_piece->is_turning(), step.swings) << step.where;
    if (step.swings) {
      EXPECT_FLOAT_EQ(std::fmod(scene->held_piece->drawn_degrees() + 720.0f, 360.0f), float(before))
          << step.where << ": the swing starts at the turn shown before";
      scene->update();
      const float drawn = std::fmod(scene->held_piece->drawn_degrees() + 720.0f, 360.0f);
      EXPECT_NE(drawn, float(before)) << step.where << ": it turns";
      EXPECT_NE(drawn, float(step.shown)) << step.where << ": not at once";
    }
    for (int frame = 0; frame < 20; ++frame) scene->update();
    EXPECT_FALSE(scene->held_piece->is_turning()) << step.where;
    EXPECT_FLOAT_EQ(scene->held_piece->drawn_degrees(), float(step.shown)) << step.where;
  }
}

// A piece taken off the belt stays under the pointer, where it lay among
// pieces of its size: drawn raised, larger and over a shadow further off,
// it is seen at once to be in the hand; on the board's cells it is laid at
// the size of a cell.
TEST_F(SceneInput, APieceTakenFromTheBeltIsSeenRaisedOverIt) {
  use_game_pieces();
  start(3);
  game::CLevel_Tape& tape = *scene->tape;
  for (int frame = 0; frame < 3000 && tape.slots().empty(); ++frame) scene->update();
  ASSERT_FALSE(tape.slots().empty()) << "no piece came";
  // The middles and sizes of the quads drawn, in order.
  struct QUAD {
    KOR::KS_VECTOR2 middle;
    float width;
  };
  const auto drawn = [this](const auto& draw) {
    render.begin_frame();
    gpu->draws.clear();
    draw();
    render.flush();
    std::vector<QUAD> quads;
    for (const auto& d : gpu->draws) {
      for (size_t v = 0; v + 3 < d.positions.size(); v += 4) {
        float left = 1e9f, right = -1e9f;
        QUAD q{};
        for (size_t k = v; k < v + 4; ++k) {
          left = std::min(left, d.positions[k][0]);
          right = std::max(right, d.positions[k][0]);
          q.middle.x += d.positions[k][0] / 4.0f;
          q.middle.y += d.positions[k][1] / 4.0f;
        }
        q.width = right - left;
        quads.push_back(q);
      }
    }
    return quads;
  };
  game::CPipe_Sprite& lying = *tape.slots().begin()->second;
  const std::vector<QUAD> on_belt = drawn([&lying] { lying.draw(); });
  ASSERT_EQ(on_belt.size(), 1u);
  point_at(lying.position().x, lying.position().y);
  scene->mouse_move();
  scene->key_down(1);
  ASSERT_EQ(scene->held_piece.get(), &lying);
  const std::vector<QUAD> held = drawn([this] { scene->hand().draw_piece(); });
  ASSERT_EQ(held.size(), 2u) << "a shadow and the piece";
  EXPECT_GE(held[1].width, on_belt[0].width * 1.25f) << "larger than on the belt";
  EXPECT_NEAR(held[1].middle.x, float(pointer.x), 1.0f) << "under the pointer";
  EXPECT_GE(held[0].middle.y - held[1].middle.y, 12.0f) << "its shadow well below it";

  point_at_cell(2, 4);
  scene->mouse_move();
  const std::vector<QUAD> on_cells = drawn([this] { scene->hand().draw_piece(); });
  ASSERT_GE(on_cells.size(), 2u);
  EXPECT_NEAR(on_cells[1].width, scene->held_piece->sprite()->width(), 0.5f)
      << "a cell's size on the board";
}

// The piece in the hand says whether a click on the cell under it lays it
// (turned to fit where it must). Over a free cell that refuses it, it stays
// nearly opaque and light, so its shape and turn still read: red over the
// picture, not a dim grey square. Over a cell something lies on (a player
// once took an end cap hidden under it for grass) it is faint, so what
// blocks the cell shows through.
TEST_F(SceneInput, TheHeldPieceShowsWhetherTheCellUnderItTakesItAndStaysReadable) {
  start(3);
  struct CASE {
    const char* where;
    int angle;
    int x, y;  // a cell, or (-1, -1) for a point on the tape below the board
    uint32_t color;
  };
  const CASE cases[] = {
      {"above the start pipe, turned to join it", 90, 2, 4, game::CPipe_Sprite::kWhite},
      {"above the start pipe, lying across it: a click turns it to join", 0, 2, 4,
       game::CPipe_Sprite::kWhite},
      {"joining nothing", 90, 0, 0, game::CPipe_Sprite::kRefused},
      {"on the obstacle", 90, 3, 3, game::CPipe_Sprite::kRefusedOver},
      {"on the start pipe", 90, 2, 5, game::CPipe_Sprite::kRefusedOver},
      {"below the board", 0, -1, -1, game::CPipe_Sprite::kWhite},
  };
  for (const CASE& c : cases) {
    hold(5, c.angle);
    if (c.x < 0) {
      point_at(float(scene->tape->origin_x() + 200), 700.0f);
    } else {
      point_at_cell(c.x, c.y);
    }
    scene->mouse_move();
    EXPECT_EQ(scene->held_piece->color(), c.color) << c.where;
  }
  const uint32_t refused = game::CPipe_Sprite::kRefused;
  const auto channel = [refused](int shift) { return int((refused >> shift) & 0xFFu); };
  EXPECT_GE(channel(24), 0xD0) << "nearly opaque";
  EXPECT_GE(std::min(channel(8), channel(0)), 0x60) << "light enough to show the picture";
  EXPECT_GE(channel(16) - std::max(channel(8), channel(0)), 0x60) << "clearly red";
  EXPECT_LE(game::CPipe_Sprite::kRefusedOver >> 24, 0x80u) << "what lies on the cell shows through";
  EXPECT_EQ(game::CPipe_Sprite::kRefusedOver & 0x00FFFFFFu, refused & 0x00FFFFFFu)
      << "the same red";
}

// The preview and the click answer from one rule: on the board, wherever
// the held piece is drawn red a click lays nothing and says why by the
// pointer, and wherever it is drawn in its own colour a click lays it at
// the turn it is drawn at. Over the belt red would say "does not fit": a
// belt with no room says so in words only. The rows cover every kind of
// refusal; the closing rule's rows are the cells where a piece fits its
// neighbours yet would shut a system (a player's level 1 and level 5
// cells), the turned row a piece whose own turn does not fit (a player's
// level 3 bend). A straight standing up in the top row would lead off the
// board; a belt of eleven pieces shows room at its end, which it keeps for
// the next piece to come in.
TEST_F(SceneInput, ThePreviewShowsWhatTheClickDoes) {
  use_game_texts();
  start(3);
  scene->press->area_position = KOR::KS_VECTOR2{900.0f, 660.0f};
  scene->press->area_size = KOR::KS_VECTOR2{100.0f, 100.0f};
  game::CLevel_Cell& below_top = *scene->level->header()->cell_at(4, 1);
  below_top.contentType = game::CONTENT_PIPE;
  below_top.pipeType = 5;
  below_top.pipeAngle = 90;
  struct CASE {
    const char* what;
    int type, angle;
    int x, y;              // a cell, or x = -1 for the press and x = -2 for the belt
    const wchar_t* words;  // null where the click lays the piece
    int laid_angle;
    int on_belt = 0;  // pieces lying on the belt
  };
  const CASE cases[] = {
      {"a straight joining the start", 5, 90, 2, 4, nullptr, 90},
      {"a straight lying across the start: drawn and laid turned", 5, 0, 2, 4, nullptr, 90},
      {"an end piece shutting the start's pipes while the final is open", 1, 0, 2, 4,
       L"Would shut the start's pipes", 0},
      {"an end piece closing the final pipe on itself", 1, 0, 2, 1,
       L"Would cut a pipe off from the water", 0},
      {"a straight joining nothing", 5, 0, 0, 0, L"Joins no open pipe end here", 0},
      {"a straight leading up off the board", 5, 90, 4, 0, L"Would leave the board", 0},
      {"a straight on the obstacle", 5, 90, 3, 3, L"Blocked", 0},
      {"a straight on the start pipe", 5, 90, 2, 5, L"Blocked", 0},
      {"the press while it cools", 5, 0, -1, 0, L"The press is cooling", 0},
      {"the belt with no room", 5, 0, -2, 0, L"The belt is full: crush it in the press", 0, 12},
      {"the belt with its end kept", 5, 0, -2, 0,
       L"The belt's end is kept for new pieces: crush it in the press", 0, 11},
  };
  scene->press->take_piece(std::make_unique<game::CPipe_Sprite>());
  for (const CASE& c : cases) {
    scene->tape->clear();
    for (int n = 0; n < c.on_belt; ++n) {
      scene->tape->new_piece();
      scene->tape->slots().rbegin()->second->set_position(173.0f + 60.0f * float(n), 711.0f);
    }
    hold(c.type, c.angle);
    if (c.x == -1) {
      point_at(950.0f, 700.0f);
    } else if (c.x == -2) {
      point_at(500.0f, 700.0f);
    } else {
      point_at_cell(c.x, c.y);
    }
    scene->mouse_move();
    const bool drawn_refused = scene->held_piece->shows_refused();
    const int drawn_angle = scene->held_piece->shown_angle();
    scene->refusal_words_->clear();
    scene->key_down(1);
    const bool laid = scene->holding == 0;
    EXPECT_EQ(drawn_refused, !laid && c.x != -2) << c.what;
    EXPECT_EQ(laid, c.words == nullptr) << c.what;
    if (laid) {
      EXPECT_EQ(drawn_angle, c.laid_angle) << c.what;
      EXPECT_EQ(scene->level->header()->cell_at(c.x, c.y)->pipeAngle, drawn_angle) << c.what;
      scene->field->clear_cell(c.x, c.y, false);
      continue;
    }
    EXPECT_EQ(drawn_angle, c.angle) << c.what << ": refused, it keeps its own turn";
    EXPECT_TRUE(scene->held_piece->is_refusing()) << c.what;
    ASSERT_EQ(scene->refusal_words_->count(), 1) << c.what << ": words by the pointer";
    EXPECT_EQ(scene->refusal_words_->effects().rbegin()->second->words, c.words) << c.what;
  }
}

// The hand answers for what a click would do now, not when the pointer last
// moved: a piece held still over the cooling press turns from red to its
// own colour as the press becomes ready. A still pointer over the board
// stays aimed at the cell it came to rest on: when the board moves a row
// under it, the piece goes with that cell and a click lays it there.
TEST_F(SceneInput, AStillPointerSeesWhatAClickWouldDoNow) {
  start(3);
  scene->press->area_position = KOR::KS_VECTOR2{900.0f, 660.0f};
  scene->press->area_size = KOR::KS_VECTOR2{100.0f, 100.0f};
  scene->press->take_piece(std::make_unique<game::CPipe_Sprite>());
  hold(5);
  point_at(950.0f, 700.0f);
  scene->mouse_move();
  ASSERT_EQ(scene->held_piece->color(), game::CPipe_Sprite::kRefused);
  globals.step_time(0.1f);
  for (int frame = 0; frame < 2000 && scene->press->state() != game::CLevel_Press::READY; ++frame) {
    scene->update();
  }
  ASSERT_EQ(scene->press->state(), game::CLevel_Press::READY);
  scene->update();
  EXPECT_NE(scene->held_piece->color(), game::CPipe_Sprite::kRefused)
      << "the ready press takes it, yet it is drawn refused";

  // Over the start's neighbour a straight is laid, also once the board has
  // moved a row under the still pointer.
  point_at_cell(2, 4);
  scene->mouse_move();
  ASSERT_NE(scene->held_piece->color(), game::CPipe_Sprite::kRefused);
  scene->field->target_y = scene->field->origin_y + 10000.0f;
  scene->field->scroll_step(game::SCROLL_DOWN, 50.0f / KOR::frame_dt);
  scene->update();
  globals.step_time(0.016f);
  const KOR::KS_VECTOR2 cell = scene->field->cell_at_point(pointer.x, pointer.y);
  ASSERT_NE(cell.y, 4.0f) << "the board did not move under the pointer";
  EXPECT_NE(scene->held_piece->color(), game::CPipe_Sprite::kRefused);
  EXPECT_FLOAT_EQ(scene->held_piece->position().y, scene->field->cell_center(2, 4).y)
      << "the piece left the cell it was aimed at";
  scene->key_down(1);
  EXPECT_EQ(scene->holding, 0);
  EXPECT_EQ(scene->field->content_type_at(2, 4), game::CONTENT_PIPE) << "laid off the aimed cell";
}

// The belt's pieces roll on under a still pointer, while they come in and
// when the row moves up after a take: a quick click takes the piece the
// pointer came to rest on, wherever it has rolled since, not the one that
// came under the pointer after it. With nothing under the pointer when it
// came to rest, or long after, the click takes what lies there now.
TEST_F(SceneInput, AStillPointerOnTheBeltTakesThePieceItCameToRestOn) {
  start(3);
  game::CLevel_Tape& tape = *scene->tape;
  constexpr float kBelt = 711.0f;
  const auto run_until = [this](const auto& holds) {
    for (int frame = 0; frame < 3000 && !holds(); ++frame) scene->update();
    return holds();
  };
  const auto slot_of = [&tape](const game::CPipe_Sprite* piece) {
    for (const auto& [slot, p] : tape.slots()) {
      if (p.get() == piece) return slot;
    }
    return -1;
  };
  const auto under_pointer = [&] { return tape.piece_at(float(pointer.x), float(pointer.y)); };
  // The pointer comes to rest on the piece's trailing edge, where it soon
  // slides out from under it.
  const auto rest_on_trailing_edge = [&](const game::CPipe_Sprite* piece) {
    float x = piece->position().x;
    while (tape.piece_at(x + 1.0f, kBelt) == slot_of(piece)) x += 1.0f;
    point_at(x - 2.0f, kBelt);
    scene->mouse_move();
  };
  const auto empty_hand = [this] {
    scene->held_piece.reset();
    scene->holding = 0;
  };

  point_at(float(tape.origin_x() + 500), kBelt);
  scene->mouse_move();
  ASSERT_EQ(under_pointer(), -1);
  ASSERT_TRUE(run_until([&] { return under_pointer() != -1; })) << "no piece rolled in";
  const game::CPipe_Sprite* rolled_in = tape.slots().at(under_pointer()).get();
  scene->key_down(1);
  EXPECT_EQ(scene->held_piece.get(), rolled_in) << "resting on bare belt";
  empty_hand();

  ASSERT_TRUE(run_until([&] { return tape.slots().size() >= 2; }));
  const game::CPipe_Sprite* coming_in = tape.slots().rbegin()->second.get();
  rest_on_trailing_edge(coming_in);
  ASSERT_TRUE(run_until([&] { return under_pointer() != slot_of(coming_in); }))
      << "the piece never rolled on";
  scene->update();
  scene->key_down(1);
  EXPECT_EQ(scene->held_piece.get(), coming_in) << "a piece rolling in";
  empty_hand();

  ASSERT_TRUE(run_until([&] {
    return tape.slots().size() >= 3 && tape.slots().begin()->second->position().x < tape.park_x();
  })) << "no row parked";
  const game::CPipe_Sprite* second = std::next(tape.slots().begin())->second.get();
  point_at(tape.slots().begin()->second->position().x, kBelt);
  scene->mouse_move();
  scene->key_down(1);
  ASSERT_EQ(scene->holding, 1);
  empty_hand();
  rest_on_trailing_edge(second);
  ASSERT_TRUE(run_until([&] { return under_pointer() != slot_of(second); }))
      << "the row never moved up";
  scene->update();
  scene->key_down(1);
  EXPECT_EQ(scene->held_piece.get(), second) << "the row moving up after a take";
  empty_hand();

  // Long after the pointer came to rest the player has watched the belt
  // roll on: a click takes the piece drawn under the pointer now.
  ASSERT_TRUE(run_until([&] { return tape.slots().rbegin()->second->position().x > 600.0f; }));
  const game::CPipe_Sprite* rested_on = tape.slots().rbegin()->second.get();
  rest_on_trailing_edge(rested_on);
  const int rested_at = scene->level_clock;
  ASSERT_TRUE(run_until([&] {
    return scene->level_clock - rested_at > 1000 && under_pointer() != -1 &&
           tape.slots().at(under_pointer()).get() != rested_on;
  })) << "no other piece came under the pointer";
  const game::CPipe_Sprite* drawn_there = tape.slots().at(under_pointer()).get();
  scene->key_down(1);
  EXPECT_EQ(scene->held_piece.get(), drawn_there) << "a click a second after the pointer stopped";
}

// Near a cell's edge the piece in the hand stands on the cell a click
// there is judged at, red or not, never straddling the neighbour: a
// two-cell piece on the pair the pointer's half of the cell chooses. Off
// the board it follows the pointer.
TEST_F(SceneInput, TheHeldPieceStandsOnTheCellsAClickIsJudgedAt) {
  start(3);
  struct CASE {
    const char* what;
    int type, angle;
    int x, y;      // the cell pointed at, or x = -1 for the belt
    float dx, dy;  // the pointer's offset from the cell's centre
    float mx, my;  // where the piece is drawn, from the cell's centre
    bool laid;
  };
  const CASE cases[] = {
      {"refused on the obstacle, just below its top edge", 5, 90, 3, 3, 0.0f, -22.0f, 0.0f, 0.0f,
       false},
      {"refused on the obstacle, just left of its right edge", 5, 90, 3, 3, 22.0f, 0.0f, 0.0f, 0.0f,
       false},
      {"joining nothing, in a corner", 5, 0, 0, 1, -22.0f, 22.0f, 0.0f, 0.0f, false},
      {"laid above the start, in its lower left corner", 5, 90, 2, 4, -22.0f, 22.0f, 0.0f, 0.0f,
       true},
      {"laid above the start, just below its top edge", 5, 0, 2, 4, 20.0f, -23.0f, 0.0f, 0.0f,
       true},
      {"a two-cell piece, pointer in the left half", 11, 0, 1, 2, -20.0f, -20.0f, -25.0f, 0.0f,
       false},
      {"a two-cell piece upright, pointer in the lower half", 11, 270, 1, 2, 20.0f, 20.0f, 0.0f,
       25.0f, false},
      {"over the belt", 5, 0, -1, 0, 0.0f, 0.0f, 0.0f, 0.0f, false},
  };
  for (const CASE& c : cases) {
    hold(c.type, c.angle);
    KOR::KS_VECTOR2 centre{float(scene->tape->origin_x() + 200), 700.0f};
    if (c.x >= 0) centre = scene->field->cell_center(c.x, c.y);
    point_at(centre.x + c.dx, centre.y + c.dy);
    scene->mouse_move();
    const bool drawn_refused = scene->held_piece->shows_refused();
    EXPECT_EQ(drawn_refused, c.x >= 0 && !c.laid) << c.what;
    const KOR::KS_VECTOR2 drawn = scene->held_piece->position();
    const KOR::KS_VECTOR2 expected = c.x >= 0 ? KOR::KS_VECTOR2{centre.x + c.mx, centre.y + c.my}
                                              : KOR::KS_VECTOR2{float(pointer.x), float(pointer.y)};
    EXPECT_FLOAT_EQ(drawn.x, expected.x) << c.what;
    EXPECT_FLOAT_EQ(drawn.y, expected.y) << c.what;
    if (!c.laid) continue;
    scene->key_down(1);
    ASSERT_EQ(scene->holding, 0) << c.what;
    EXPECT_EQ(scene->field->content_type_at(c.x, c.y), game::CONTENT_PIPE)
        << c.what << ": laid on the cell it stood on";
    scene->field->clear_cell(c.x, c.y, false);
  }
}

// 5 x 30, grows up from a start elbow at (2, 29) fed by equipment: the
// board scrolls down after every piece laid upward.
std::string tall_level() {
  return "<level fieldWidth=\"5\" fieldHeight=\"30\" scrollingType=\"0\" "
         "percentOfBonusPipesOnTape=\"0\" timeFor2Stars=\"200\" timeFor3Stars=\"100\" "
         "stepOfWaterFlowingOut=\"1.0\"><availablePipes pipe5=\"true\"/>"
         "<cell x=\"0\" y=\"29\" contentType=\"2\" pipeType=\"13\" pipePartNumber=\"0\"/>"
         "<cell x=\"0\" y=\"28\" contentType=\"2\" pipeType=\"13\" pipePartNumber=\"1\"/>"
         "<cell x=\"1\" y=\"28\" contentType=\"2\" pipeType=\"13\" pipePartNumber=\"2\"/>"
         "<cell x=\"1\" y=\"29\" contentType=\"2\" pipeType=\"13\" pipePartNumber=\"3\"/>"
         "<cell x=\"2\" y=\"29\" contentType=\"2\" pipeType=\"4\" isStarting=\"true\"/>"
         "<cell x=\"2\" y=\"0\" contentType=\"2\" pipeType=\"1\" pipeAngle=\"270\" "
         "isFinal=\"true\"/></level>";
}

// The board follows the open end after a lay, but never moves the cell a
// player aims a piece at from under the pointer: while a held piece is over
// the board, near the open end it follows or far from it, at rest or moving
// slowly, the scroll waits; with the hand empty, the pointer sweeping past,
// or once it goes to the belt, it goes on to where it was going.
TEST_F(SceneInput, TheBoardWaitsWhileAPieceIsAimedAtIt) {
  start(3, tall_level());
  game::CLevel_Field& field = *scene->field;
  const auto run = [this](int frames) {
    for (int frame = 0; frame < frames; ++frame) scene->update();
  };
  hold(5, 90);
  click_cell(2, 28);
  ASSERT_EQ(scene->holding, 0);
  ASSERT_EQ(field.scroll_state, 2) << "the board follows the open end at (2, 27)";

  hold(5, 90);
  point_at_cell(2, 27);
  scene->mouse_move();
  const float aimed_at = field.origin_y;
  run(30);
  EXPECT_EQ(field.origin_y, aimed_at) << "the board stands while the piece is aimed";
  EXPECT_EQ(field.scroll_state, 2);
  scene->key_down(1);
  ASSERT_EQ(scene->holding, 0);
  EXPECT_EQ(field.content_type_at(2, 27), game::CONTENT_PIPE) << "laid where it was aimed";

  const float laid_at = field.origin_y;
  run(1);
  EXPECT_GT(field.origin_y, laid_at) << "with the hand empty the board moves on";

  hold(5, 90);
  point_at_cell(4, 24);
  scene->mouse_move();
  const float aimed_again = field.origin_y;
  run(30);
  EXPECT_EQ(field.origin_y, aimed_again) << "aimed two columns from the open end it follows";
  // Swept across the board, as a hand brings it from the belt, the piece is
  // not aimed: the board goes on meanwhile. Slowed to an aim, it stands at
  // once.
  for (int frame = 0; frame <= 10; ++frame) {
    point_at(300.0f + float(frame % 2) * 100.0f, 300.0f);
    scene->mouse_move();
    run(1);
  }
  EXPECT_GT(field.origin_y, aimed_again) << "the board stood under a sweeping pointer";
  ASSERT_EQ(field.scroll_state, 2);
  point_at(302.0f, 301.0f);
  scene->mouse_move();
  const float slowed_at = field.origin_y;
  run(30);
  EXPECT_EQ(field.origin_y, slowed_at) << "the board moved under a slow aim";
  point_at(float(scene->tape->origin_x() + 200), 700.0f);
  scene->mouse_move();
  run(60);
  EXPECT_EQ(field.scroll_state, 0) << "the pointer on the belt lets the board go on";
  EXPECT_FLOAT_EQ(field.cell_center(2, 26).y, 550.0f);
}

// The straight level with its final pipe moved to (4, 0), opening into a
// bonus box at (3..4, 1..2): the start's end at (2, 4) is the only open end.
std::string boxed_final_level() {
  std::string xml = level_test::straight_level();
  const std::string final_pipe =
      "<cell x=\"2\" y=\"0\" contentType=\"2\" pipeType=\"1\" pipeAngle=\"270\" "
      "isFinal=\"true\"/>";
  std::string boxed =
      "<cell x=\"4\" y=\"0\" contentType=\"2\" pipeType=\"1\" pipeAngle=\"270\" "
      "isFinal=\"true\"/>";
  const int parts[4][2] = {{3, 2}, {3, 1}, {4, 1}, {4, 2}};
  for (int part = 0; part < 4; ++part) {
    boxed +=
        "<cell x=\"" + std::to_string(parts[part][0]) + "\" y=\"" + std::to_string(parts[part][1]) +
        "\" contentType=\"2\" pipeType=\"15\" pipePartNumber=\"" + std::to_string(part) + "\"/>";
  }
  xml.replace(xml.find(final_pipe), final_pipe.size(), boxed);
  return xml;
}

// An end piece on the last open end short of the final pipe is laid, as
// the rule has it, but the hand warns of it first: amber, with a few words
// once on the cell. Once laid, the screen says the pipeline is sealed and
// how to go on: a destruction bonus while the player holds one, else a
// restart.
TEST_F(SceneInput, APieceThatSealsThePipelineIsWarnedOfAndTheSealTold) {
  use_game_texts();
  use_game_hud(false);
  const struct {
    int bonuses;
    const wchar_t* told;
  } cases[] = {
      {1, L"Sealed short of the final pipe:\nblast a piece to open it again"},
      {0, L"Sealed short of the final pipe:\npause and restart"},
  };
  for (const auto& c : cases) {
    player.destructionBonuses = c.bonuses;
    start(3, boxed_final_level());
    hold(5, 90);
    point_at_cell(2, 4);
    scene->mouse_move();
    EXPECT_EQ(scene->held_piece->color(), game::CPipe_Sprite::kWhite) << "a straight leads on";
    scene->refusal_words_->clear();
    hold(1, 270);
    scene->mouse_move();
    EXPECT_EQ(scene->held_piece->color(), game::CPipe_Sprite::kWarning);
    ASSERT_EQ(scene->refusal_words_->count(), 1);
    EXPECT_EQ(scene->refusal_words_->effects().rbegin()->second->words,
              L"This closes your pipeline");
    scene->refusal_words_->clear();
    scene->mouse_move();
    EXPECT_EQ(scene->refusal_words_->count(), 0) << "the words come once on the cell";
    scene->key_down(1);
    ASSERT_EQ(scene->holding, 0) << "laid, as the rule has it";
    EXPECT_TRUE(scene->field->pipeline_sealed());
    const auto* text = label_of(scene->hud_windows(), "HUD_WATER_INSCRIPTION",
                                game::HUD_PANEL_WATER_INSCRIPTION::kTextLabel);
    ASSERT_NE(text, nullptr);
    for (int frame = 0; frame < 100 && text->text != c.told; ++frame) scene->update();
    EXPECT_EQ(text->text, c.told) << c.bonuses << " destruction bonuses";
    EXPECT_EQ(scene->state, CScene_Level::STATE_PLAY);
  }
}

// The view follows the lowest open end. Where no pipe opening into that end
// is the player's doing (laid by the last drop, or joined by it to the
// start's pipes), the end is marked and a few words say why the view holds,
// once in a play of the level and above the belt, off the cells aimed at.
// A straight (or first a T, its arm to the right) is laid above the start
// on rows 28 and 27; the T's upper end may be capped instead, which leaves
// its arm the only open end: the pipeline's way on, which holds nothing.
TEST_F(SceneInput, AnOpenEndHoldingTheViewIsMarkedAndToldOnce) {
  use_game_texts();
  const struct {
    const char* what;
    KOR::KS_IVECTOR2 first;  // type and angle of the first piece
    std::string extra;
    KOR::KS_IVECTOR2 holder[2];  // after each lay
    KOR::KS_IVECTOR2 second{5, 90};
  } cases[] = {
      {"the laid piece's own end", {5, 90}, "", {{-1, -1}, {-1, -1}}},
      {"a loose straight's end beside the start",
       {5, 90},
       "<cell x=\"4\" y=\"29\" contentType=\"2\" pipeType=\"5\" pipeAngle=\"0\"/>",
       {{3, 29}, {3, 29}}},
      {"the arm of the T laid before", {2, 0}, "", {{-1, -1}, {3, 28}}},
      {"the arm of the T, its other end capped", {2, 0}, "", {{-1, -1}, {-1, -1}}, {1, 270}},
      {"the far end of a lying straight the lay joins",
       {5, 90},
       "<cell x=\"2\" y=\"26\" contentType=\"2\" pipeType=\"5\" pipeAngle=\"90\"/>",
       {{-1, -1}, {-1, -1}}},
  };
  for (const auto& c : cases) {
    std::string xml = tall_level();
    xml.insert(xml.rfind("</level>"), c.extra);
    start(3, xml);
    std::vector<std::wstring> said;
    bool held = false;
    for (const int lay : {0, 1}) {
      scene->refusal_words_->clear();
      hold(lay == 0 ? c.first.x : c.second.x, lay == 0 ? c.first.y : c.second.y);
      click_cell(2, 28 - lay);
      ASSERT_EQ(scene->holding, 0) << c.what;
      EXPECT_EQ(scene->hand().view_holder().x, c.holder[lay].x) << c.what << ", lay " << lay;
      EXPECT_EQ(scene->hand().view_holder().y, c.holder[lay].y) << c.what << ", lay " << lay;
      held = held || c.holder[lay].x >= 0;
      for (const auto& [key, words] : scene->refusal_words_->effects()) {
        said.push_back(words->words);
        const KOR::KS_SCREEN_RECT area = words->words_area();
        EXPECT_LE(area.bottom, CScene_Level::kBoardBottom) << c.what << ": words over the belt";
        if (c.holder[lay].x >= 0) {
          const KOR::KS_VECTOR2 end = scene->field->cell_center(c.holder[lay].x, c.holder[lay].y);
          EXPECT_FALSE(KOR::rects_overlap(
              area, KOR::KS_SCREEN_RECT{end.x - 25, end.y - 25, end.x + 25, end.y + 25}))
              << c.what << ": words over the end that holds the view";
        }
      }
      scene->update();
    }
    const std::vector<std::wstring> told =
        held ? std::vector<std::wstring>{L"The framed open end holds the view: join or close it"}
             : std::vector<std::wstring>{};
    EXPECT_EQ(said, told) << c.what << ": said once";
  }
}

// Once the start's pipes reach a box and go on only from its free sides,
// the view stays by the box: a piece laid elsewhere, off the start's pipes,
// is told once why, naming the box's sides; the lay that joins the box is
// not. The fountain stands at (2..3, 26..27) over the start's way up; a
// lying straight at (4, 20) is joined below by the pieces laid elsewhere.
TEST_F(SceneInput, AViewKeptByAJoinedBoxIsToldOnceNamingItsSides) {
  use_game_texts();
  std::string xml = tall_level();
  const int parts[4][2] = {{2, 27}, {2, 26}, {3, 26}, {3, 27}};
  std::string cells = "<cell x=\"4\" y=\"20\" contentType=\"2\" pipeType=\"5\" pipeAngle=\"90\"/>";
  for (int part = 0; part < 4; ++part) {
    cells +=
        "<cell x=\"" + std::to_string(parts[part][0]) + "\" y=\"" + std::to_string(parts[part][1]) +
        "\" contentType=\"2\" pipeType=\"15\" pipePartNumber=\"" + std::to_string(part) + "\"/>";
  }
  xml.insert(xml.rfind("</level>"), cells);
  start(3, xml);
  const struct {
    const char* what;
    KOR::KS_IVECTOR2 cell;
    bool told;
  } lays[] = {
      {"the straight that joins the box", {2, 28}, false},
      {"a piece laid elsewhere", {4, 21}, true},
      {"another piece laid elsewhere", {4, 22}, false},
  };
  for (const auto& lay : lays) {
    scene->refusal_words_->clear();
    hold(5, 90);
    click_cell(lay.cell.x, lay.cell.y);
    ASSERT_EQ(scene->holding, 0) << lay.what;
    std::vector<std::wstring> said;
    for (const auto& [key, words] : scene->refusal_words_->effects()) said.push_back(words->words);
    const std::vector<std::wstring> told =
        lay.told ? std::vector<
                       std::wstring>{L"The water goes on from the box's dashed sides: build there"}
                 : std::vector<std::wstring>{};
    EXPECT_EQ(said, told) << lay.what;
    scene->update();
  }
}

// The final pipe's inlet can be the lowest open end too: the view holds
// there and is marked, but the words name the goal rather than ask the
// player to close it. The final stands at (4, 29), opening up into (4, 28).
TEST_F(SceneInput, TheFinalPipesInletHoldingTheViewIsToldAsTheGoal) {
  use_game_texts();
  std::string xml = tall_level();
  const std::string top =
      "<cell x=\"2\" y=\"0\" contentType=\"2\" pipeType=\"1\" pipeAngle=\"270\" "
      "isFinal=\"true\"/>";
  xml.replace(xml.find(top), top.size(),
              "<cell x=\"4\" y=\"29\" contentType=\"2\" pipeType=\"1\" pipeAngle=\"90\" "
              "isFinal=\"true\"/>");
  start(3, xml);
  std::vector<std::wstring> said;
  for (const int lay : {0, 1}) {
    scene->refusal_words_->clear();
    hold(5, 90);
    click_cell(2, 28 - lay);
    ASSERT_EQ(scene->holding, 0);
    EXPECT_EQ(scene->hand().view_holder().x, 4) << "lay " << lay;
    EXPECT_EQ(scene->hand().view_holder().y, 28) << "lay " << lay;
    for (const auto& [key, words] : scene->refusal_words_->effects()) said.push_back(words->words);
    scene->update();
  }
  EXPECT_EQ(said, std::vector<std::wstring>{L"The framed cell leads into the final pipe: join it"});
}

TEST_F(SceneInput, BelowTheBoardThePieceGoesToTheTapeOrAReadyPress) {
  start(3);
  scene->press->area_position = KOR::KS_VECTOR2{900.0f, 660.0f};
  scene->press->area_size = KOR::KS_VECTOR2{100.0f, 100.0f};
  // Onto the tape.
  hold(5);
  const size_t on_tape = scene->tape->slots().size();
  point_at(float(scene->tape->origin_x() + 700), 700.0f);
  scene->held_piece->set_position(float(pointer.x), float(pointer.y));
  scene->key_down(1);
  EXPECT_EQ(scene->holding, 0);
  EXPECT_EQ(scene->tape->slots().size(), on_tape + 1);
  // Into the press, once; a busy press leaves the next piece in the hand.
  for (int round = 0; round < 2; ++round) {
    hold(5);
    point_at(950.0f, 700.0f);
    scene->key_down(1);
  }
  EXPECT_EQ(scene->result.press_uses, 1);
  EXPECT_EQ(player.trophy(game::TROPHY_PRESS_USES), 1);
  EXPECT_EQ(scene->holding, 1);
  // A press that was never measured has no area, even at its corner.
  scene->press->area_position = KOR::KS_VECTOR2{0.0f, 0.0f};
  scene->press->area_size = KOR::KS_VECTOR2{0.0f, 0.0f};
  scene->press->reset();
  point_at(0.0f, 0.0f);
  scene->key_down(1);
  EXPECT_EQ(scene->holding, 1);
  EXPECT_EQ(scene->result.press_uses, 1);
}

// Every click that leaves the piece in the hand shows it on the piece:
// a busy press, a belt with no room and a cell that will not take it.
// The piece shakes red for a moment and is then drawn as before.
TEST_F(SceneInput, ARefusedClickShowsOnThePieceInTheHand) {
  set_config("<baseSpeedOfCoolDownOfPressInSeconds text=\"60\"/>");  // busy throughout
  start(3);
  scene->press->area_position = KOR::KS_VECTOR2{900.0f, 660.0f};
  scene->press->area_size = KOR::KS_VECTOR2{100.0f, 100.0f};
  hold(5);
  point_at(950.0f, 700.0f);
  scene->key_down(1);
  ASSERT_EQ(scene->holding, 0) << "the ready press takes the first piece";
  scene->tape->clear();
  for (int n = 0; n < 12; ++n) {
    scene->tape->new_piece();
    scene->tape->slots().rbegin()->second->set_position(173.0f + 60.0f * float(n), 711.0f);
  }
  const struct {
    const char* where;
    float x, y;
  } cases[] = {{"the busy press", 950, 700}, {"the full belt", 500, 700}, {"the obstacle", -1, -1}};
  for (const auto& c : cases) {
    hold(5, 90);
    if (c.x < 0) {
      point_at_cell(3, 3);
    } else {
      point_at(c.x, c.y);
    }
    scene->mouse_move();
    const uint32_t own = scene->held_piece->color();
    scene->key_down(1);
    ASSERT_EQ(scene->holding, 1) << c.where;
    EXPECT_TRUE(scene->held_piece->is_refusing()) << c.where;
    for (int frame = 0; frame < 4; ++frame) scene->update();
    EXPECT_NE(scene->held_piece->refusal_offset(), 0.0f) << c.where << ": it shakes";
    for (int frame = 0; frame < 40; ++frame) scene->update();
    EXPECT_FALSE(scene->held_piece->is_refusing()) << c.where << ": only for a moment";
    EXPECT_EQ(scene->held_piece->refusal_offset(), 0.0f) << c.where;
    EXPECT_EQ(scene->held_piece->color(), own) << c.where << ": its own colour again";
  }
}

// A piece still shaking from a refused click, or swinging from a right
// click, goes onto the belt or into
// the press with the next click: there it lies still, in its own colour.
TEST_F(SceneInput, APieceLeavingTheHandLeavesTheRefusalSignBehind) {
  start(3);
  scene->press->area_position = KOR::KS_VECTOR2{900.0f, 660.0f};
  scene->press->area_size = KOR::KS_VECTOR2{100.0f, 100.0f};
  scene->tape->clear();
  for (int n = 0; n < 12; ++n) {
    scene->tape->new_piece();
    scene->tape->slots().rbegin()->second->set_position(173.0f + 60.0f * float(n), 711.0f);
  }
  const auto refused_on_the_full_belt = [&] {
    hold(5, 90);
    point_at(500.0f, 700.0f);
    scene->mouse_move();
    scene->key_down(1);
    ASSERT_TRUE(scene->held_piece && scene->held_piece->is_refusing());
  };
  refused_on_the_full_belt();
  scene->key_down(2);
  ASSERT_TRUE(scene->held_piece->is_turning());
  // Two pieces leave the belt's middle: the gap takes the piece now.
  scene->tape->take_piece(6, true);
  scene->tape->take_piece(6, true);
  scene->key_down(1);
  ASSERT_EQ(scene->holding, 0);
  for (const auto& [slot, piece] : scene->tape->slots()) {
    EXPECT_FALSE(piece->is_refusing()) << "slot " << slot;
    EXPECT_FALSE(piece->is_turning()) << "slot " << slot << ": it lies at its own turn";
  }
  refused_on_the_full_belt();
  point_at(950.0f, 700.0f);
  scene->mouse_move();
  scene->key_down(1);
  ASSERT_EQ(scene->holding, 0);
  ASSERT_NE(scene->press->piece(), nullptr);
  EXPECT_FALSE(scene->press->piece()->is_refusing()) << "in the press";
}

TEST_F(SceneInput, TheLastPieceWinsAfterItsPointsAreCounted) {
  start(3);
  for (int y = 4; y >= 1; --y) {
    hold(5);
    click_cell(2, y);
  }
  EXPECT_EQ(scene->state, CScene_Level::STATE_WON);
  EXPECT_EQ(scene->paused, 1);
  EXPECT_EQ(scene->field->water_started, 1);
  EXPECT_EQ(scene->result.stars, 3);
  // Four pieces and the seconds left (none are paid without the key).
  EXPECT_EQ(scene->result.score, 40);
  EXPECT_EQ(player.level_score(3), 40);
  EXPECT_EQ(player.levels.at(4).lock, 0);
}

// A bonus piece's reward rises from its cell as what was given: points,
// or the icon of the bonus won; a bonus the player holds the most of is not
// given, and words say so rather than its icon.
TEST_F(SceneInput, ABonusPieceRewardsByItsRoll) {
  use_game_texts();
  const int roll = KOR::KC_RANDOM::owned(7).draw() % 100;
  ASSERT_GT(roll, 0);
  using game::CEffect_Bonus;
  struct CASE {
    int for_points;
    int for_completion;
    int held;  // of each bonus before the piece is laid; 3 is the most
    int points;
    int completion;
    int destruction;
    int shown;  // the pop-up's kind
    const wchar_t* words;
  };
  const CASE cases[] = {
      // below the points share
      {roll + 1, 0, 1, 25, 1, 1, CEffect_Bonus::KIND_NUMBER, L""},
      {roll + 1, 0, 3, 25, 3, 3, CEffect_Bonus::KIND_NUMBER, L""},
      // first and last roll of the completion share
      {roll, 1, 1, 0, 2, 1, CEffect_Bonus::KIND_COMPLETION_ICON, L""},
      {0, roll + 1, 1, 0, 2, 1, CEffect_Bonus::KIND_COMPLETION_ICON, L""},
      {0, roll + 1, 3, 0, 3, 3, CEffect_Bonus::KIND_WORDS, L"Completion bonuses full"},
      // the rest: destruction
      {0, roll, 1, 0, 1, 2, CEffect_Bonus::KIND_DESTRUCTION_ICON, L""},
      {0, roll, 3, 0, 3, 3, CEffect_Bonus::KIND_WORDS, L"Destruction bonuses full"},
  };
  for (const CASE& c : cases) {
    set_config("<specialPipe_getScoreProbability text=\"" + std::to_string(c.for_points) +
               "\"/><specialPipe_getCompletionBonusProbability text=\"" +
               std::to_string(c.for_completion) +
               "\"/><specialPipe_getScoreProbability_scoreValue text=\"25\"/>");
    player.completionBonuses = player.destructionBonuses = c.held;
    start(3);
    hold(5);
    scene->held_piece->set_bonus(1);
    scene->random.set_seed(7);
    click_cell(2, 4);
    const std::string what = std::to_string(c.for_points) + " " + std::to_string(c.for_completion) +
                             " " + std::to_string(c.held);
    EXPECT_EQ(scene->result.score, c.points) << what;
    EXPECT_EQ(player.completionBonuses, c.completion) << what;
    EXPECT_EQ(player.destructionBonuses, c.destruction) << what;
    EXPECT_EQ(player.trophy(game::TROPHY_BONUS_PIECES), 1) << what;
    ASSERT_EQ(scene->popups->count(), 1) << what;
    const CEffect_Bonus& shown = *scene->popups->effects().begin()->second;
    EXPECT_EQ(shown.kind, c.shown) << what;
    EXPECT_EQ(shown.words, c.words) << what;
    player.trophies.assign(size_t(game::gPlayer_Flumo::kTrophyCount), 0);
  }
}

// The field's drop pays a special cell's coins; the scene pays nothing more.
// The board's sum counts each cell as it pays, Lucky Coins included, so the
// coins taken never pass what the board held.
TEST_F(SceneInput, ASpecialCellPaysItsCoinsOnce) {
  set_config("<shop_5_upgrade1_value text=\"25\"/><shop_5_upgrade2_value text=\"55\"/>");
  std::string level = level_test::straight_level();
  level.insert(level.find("</level>"),
               "<cell x=\"2\" y=\"2\" contentType=\"2\" pipeType=\"5\" pipeAngle=\"90\" "
               "isSpecial=\"true\" givesMoney=\"10\"/>");
  struct CASE {
    int lucky_coins;
    int paid;
  };
  for (const CASE& c : {CASE{0, 10}, CASE{1, 12}, CASE{2, 15}}) {
    player.shop[game::SHOP_COIN_BONUS - 1] = c.lucky_coins;
    player.money = 0;
    start(3, level);
    EXPECT_EQ(scene->result.money_total, c.paid) << c.lucky_coins;
    for (const int y : {4, 3, 2}) {
      hold(5);
      click_cell(2, y);
    }
    EXPECT_EQ(scene->field->content_type_at(2, 2), game::CONTENT_PIPE) << c.lucky_coins;
    EXPECT_EQ(player.money, c.paid) << c.lucky_coins;
    EXPECT_EQ(scene->result.money_collected, c.paid) << c.lucky_coins;
  }
}

// The preview of completion mode and a piece taken off the tape never
// share the hand.
TEST_F(SceneInput, TakingAPieceLeavesCompletionMode) {
  player.completionBonuses = 1;
  start(3);
  leave_gap_above_start();
  scene->bonuses().bonus_command(CLevel_Bonuses::BONUS_COMPLETION);
  ASSERT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_COMPLETION);
  const game::CPipe_Sprite* on_tape = scene->tape->slots().begin()->second.get();
  point_at(on_tape->position().x, on_tape->position().y);
  scene->key_down(1);
  EXPECT_EQ(scene->bonuses().mode(), CLevel_Bonuses::BONUS_NONE);
  EXPECT_EQ(scene->holding, 1);
  EXPECT_EQ(scene->held_piece.get(), on_tape);
  EXPECT_EQ(scene->bonuses().preview(), nullptr);
}

TEST_F(SceneInput, DeveloperKeysWorkOnlyInDeveloperModeUpToTheLimits) {
  set_config("<maximumNumberOfCompletionBonus text=\"3\"/><shop_8_upgrade1_value text=\"2\"/>");
  player.shop[game::SHOP_BONUS_LIMIT - 1] = 1;
  player.completionBonuses = 4;
  start(3);
  scene->key_down('B');
  EXPECT_EQ(player.completionBonuses, 4);
  game_globals.developer_mode(true);
  scene->key_down('B');
  game_globals.developer_mode(false);
  EXPECT_EQ(player.completionBonuses, 5);
}

// The application's money key reaches the running level's HUD at once.
TEST_F(SceneInput, TheDeveloperMoneyKeyShowsInTheHudAtOnce) {
  use_game_hud(false);
  use_game_texts();
  start(3);
  KOR::KC_GUI_WLABEL* label =
      label_of(scene->hud_windows(), "HUD_MONEY", game::HUD_PANEL_MONEY::kMoneyLabel);
  ASSERT_NE(label, nullptr);
  scene->load_resources();
  player.money = 7;
  game::CGame_App& app = game::game_instance();
  game_globals.scene(std::move(scene));
  game_globals.developer_mode(true);
  app.on_key_down('M');
  game_globals.developer_mode(false);
  EXPECT_EQ(label->text, L"5007");
}

}  // namespace
