#include "level/CLevel_Tape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "foundation/KS_AUTO_POSITION.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "harness/paths.h"
#include "level/CPipe_Sprite.h"
#include "level/HUD_PANEL_TAPE.h"
#include "render/gpu_null.h"
#include "tape_fixture.h"

namespace {

using game::CLevel_Tape;
using game::CPipe_Sprite;
using level_test::ScriptedRand;

// At width 1024: origin 138, entry 863, left end 173; new pieces appear at
// 833 and the entry zone is x > 773.
class TapeTest : public level_test::TapeFixture {
 protected:
  void SetUp() override {
    TapeFixture::SetUp();
    header.availablePipes = {{1, true}, {2, true}, {3, false}};
    header.percentOfBonusPipesOnTape = 0;
  }

  // The tape after setup, holding one piece of `type` at each x.
  void lay(const std::vector<float>& xs, int type = 1) {
    for (float x : xs) {
      ScriptedRand::values = {0, 0, 0, 0};
      tape.new_piece();
      CPipe_Sprite* p = tape.slots().rbegin()->second.get();
      if (p->type() != type) p->set_type(type);
      p->set_position(x, 711);
    }
    ScriptedRand::reset();
  }

  std::vector<float> xs() const {
    std::vector<float> out;
    for (const auto& [slot, p] : tape.slots()) out.push_back(p->position().x);
    return out;
  }

  // How wide the piece is drawn along the belt.
  static float drawn_width(const CPipe_Sprite& p) {
    const bool across = p.angle_degrees() == 90 || p.angle_degrees() == 270;
    return (across ? p.sprite()->height() : p.sprite()->width()) * p.scale();
  }

  CLevel_Tape tape{&ScriptedRand::draw, &owner};
};

struct DrawCase {
  const char* name;
  std::vector<int> script;  // rand values of the type draw
  int type;
};

// Types 1 and 2 with weights 1 and 3: type 1 below 2500, type 2 from 2500.
TEST_F(TapeTest, WeightedDrawUsesItsExactCallPattern) {
  use_config(
      "<probability_pipe1 text=\"1\"/><probability_pipe2 text=\"3\"/>"
      "<probability_pipe3 text=\"50\"/><probability_pipe_step text=\"0.5\"/>");
  const std::vector<DrawCase> cases = {
      {"k 0, just under the boundary", {0, 2499, 0}, 1},
      {"k 0, on the boundary (strict)", {20, 12500, 0}, 2},
      {"k 0, flipped", {40, 7500, 1}, 1},
      {"k 3", {3, 9999, 5, 5, 2499, 7, 5, 5, 2}, 1},
      {"k 3, flipped", {23, 9999, 5, 5, 2499, 7, 5, 5, 3}, 2},
  };
  for (const DrawCase& c : cases) {
    tape.setup(&header);
    ScriptedRand::reset();
    ScriptedRand::values.assign(c.script.begin(), c.script.end());
    ScriptedRand::values.push_back(99);  // the bonus draw
    tape.new_piece();
    ASSERT_EQ(tape.slots().size(), 1u) << c.name;
    const CPipe_Sprite* p = tape.slots().at(1).get();
    EXPECT_EQ(p->type(), c.type) << c.name;
    EXPECT_EQ(ScriptedRand::calls, int(c.script.size()) + 1) << c.name;
    EXPECT_TRUE(ScriptedRand::values.empty()) << c.name;
    EXPECT_EQ(p->position().x, 833.0f) << c.name;
    EXPECT_EQ(p->position().y, 711.0f) << c.name;
  }
  // The dealt type's weight drops by the step, but only while above it.
  EXPECT_EQ(tape.weight(2), 2.5);
  tape.setup(&header);
  ScriptedRand::values = {0, 0, 0, 0};
  tape.new_piece();
  EXPECT_EQ(tape.weight(1), 0.5);
  ScriptedRand::values = {0, 0, 0, 0};
  tape.new_piece();
  EXPECT_EQ(tape.weight(1), 0.5);
  EXPECT_EQ(tape.slots().size(), 2u);
}

TEST_F(TapeTest, NoCandidateOrNoWeightDealsTypeOne) {
  use_config("<probability_pipe2 text=\"0\"/><probability_pipe7 text=\"5\"/>");
  for (const auto& available : std::vector<std::map<int32_t, bool>>{{}, {{2, true}}}) {
    header.availablePipes = available;
    tape.setup(&header);
    ScriptedRand::values = {0, 9000, 0, 99};
    tape.new_piece();
    EXPECT_EQ(tape.slots().at(1)->type(), 1);
    EXPECT_EQ(ScriptedRand::calls, 4);
    ScriptedRand::reset();
  }
}

TEST_F(TapeTest, BonusPiecesByLevelShareAndShopItem10) {
  use_config("<probability_pipe1 text=\"1\"/><shop_10_upgrade1_value text=\"5\"/>");
  header.percentOfBonusPipesOnTape = 30;
  struct Case {
    int shop10, roll;
    bool bonus;
  };
  for (const Case& c : std::vector<Case>{
           {0, 29, true}, {0, 30, false}, {1, 34, true}, {1, 35, false}, {2, 34, false}}) {
    owner.shop[game::SHOP_BONUS_PIECES] = c.shop10;
    tape.setup(&header);
    ScriptedRand::values = {0, 0, 0, c.roll};
    tape.new_piece();
    EXPECT_EQ(tape.slots().at(1)->is_bonus(), c.bonus ? 1 : 0) << c.shop10 << " " << c.roll;
  }
}

TEST_F(TapeTest, TutorialTypesAndRefusals) {
  use_config("<probability_pipe1 text=\"1\"/>");
  struct Case {
    uint8_t r1, r2, r3, r4;
    int type;
  };
  for (const Case& c : std::vector<Case>{
           {1, 0, 0, 0, 5}, {1, 1, 0, 0, 2}, {1, 1, 1, 0, 7}, {1, 1, 1, 1, 5}, {0, 1, 1, 0, 7}}) {
    tape.setup(&header);
    tape.reset_restrictions(c.r3);
    tape.set_restriction1(c.r1);
    tape.set_restriction2(c.r2);
    tape.set_restriction4(c.r4);
    tape.new_piece();
    EXPECT_EQ(tape.slots().at(1)->type(), c.type);
  }

  // Restriction 2: no third piece after two takes, even on an empty tape.
  tape.setup(&header);
  tape.set_restriction2(1);
  tape.new_piece();
  tape.new_piece();
  EXPECT_EQ(tape.take_piece(1, true), nullptr);
  EXPECT_EQ(tape.take_piece(1, true), nullptr);
  EXPECT_TRUE(tape.slots().empty());
  const int calls = ScriptedRand::calls;
  tape.new_piece();
  EXPECT_TRUE(tape.slots().empty());
  EXPECT_EQ(ScriptedRand::calls, calls);
}

TEST_F(TapeTest, RestrictionStopsTheTapeWhileItHoldsAPiece) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"1\"/>");
  tape.setup(&header);
  tape.set_restriction1(1);
  tape.start();
  for (int frame = 1; frame <= 5; ++frame) tape.update(1000 + 100 * frame);
  EXPECT_EQ(tape.slots().at(1)->position().x, 833.0f);
  EXPECT_EQ(tape.belt_phase(), 0.0);
  ASSERT_NE(tape.take_piece(1, false), nullptr);
  // Empty again, the tape runs, but restriction 1 refuses a second piece.
  tape.update(2000);
  EXPECT_GT(tape.belt_phase(), 0.0);
  EXPECT_TRUE(tape.slots().empty());
}

// The piece a tutorial card names comes though the switches refuse any
// other, and does not hold up the piece the next switch deals: the tape
// runs past it and stands once that piece lies there. A named piece is
// dealt once.
TEST_F(TapeTest, ANamedPieceComesOnceAndHoldsUpNoSwitchedPiece) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"1\"/>");
  tape.setup(&header);
  tape.set_restriction2(1);
  tape.start();
  for (int take = 0; take < 2; ++take) {
    ASSERT_EQ(tape.slots().size(), 1u);
    tape.take_piece(1, true);
    tape.new_piece();
  }
  ASSERT_TRUE(tape.slots().empty()) << "restriction 2 refuses a third piece";

  tape.deal_named(1);
  tape.new_piece();
  ASSERT_EQ(tape.slots().size(), 1u);
  EXPECT_EQ(tape.slots().at(1)->type(), 1);
  tape.new_piece();
  EXPECT_EQ(tape.slots().size(), 1u) << "named once";

  tape.set_restriction2(0);
  tape.set_restriction4(1);
  std::vector<int> types;
  for (int now = 1000; now < 20000; now += 100) tape.update(now);
  for (const auto& [slot, piece] : tape.slots()) types.push_back(piece->type());
  EXPECT_EQ(types, (std::vector<int>{1, 5}));
  const float x = tape.slots().at(2)->position().x;
  tape.update(20100);
  EXPECT_EQ(tape.slots().at(2)->position().x, x) << "the switched piece stands";
}

// Speed 1: 60 px per second, 6 px per 0.1-s frame.
TEST_F(TapeTest, FirstThreePiecesComeWithoutDelayTheFourthWaits) {
  use_config(
      "<probability_pipe1 text=\"1\"/><speedOfTape text=\"1\"/>"
      "<minimumTimeDelayBeforeAddingNewPipeOnTape text=\"2000\"/>"
      "<maximumTimeDelayBeforeAddingNewPipeOnTape text=\"2000\"/>");
  tape.setup(&header);
  tape.start();
  std::vector<int> dealt_at;
  size_t count = 1;
  for (int frame = 1; frame <= 60; ++frame) {
    tape.update(1000 + 100 * frame);
    if (tape.slots().size() != count) {
      count = tape.slots().size();
      dealt_at.push_back(frame);
    }
  }
  // A piece needs 10 frames to leave the 60-px entry zone, one more when
  // the piece ahead holds it back for a frame (closer than 10 px); the
  // fourth waits for the 2-s delay scheduled when the third moved.
  EXPECT_EQ(dealt_at, (std::vector<int>{10, 21, 42}));
  // Equal delays take no rand call: only the deals drew.
  EXPECT_EQ(ScriptedRand::calls, 4 * 4);
  // Parked pieces stand 60 px apart from the left end.
  tape.clear();
  EXPECT_EQ(tape.park_x(), 173.0f);
}

// Dealt as fast as room allows, the belt fills to twelve pieces, the last
// at rest in the entry zone: from then on it stands full, dealing nothing,
// until a piece is taken off and the rest move up. Eleven pieces leave the
// end free; pieces still on their way are not a full belt.
TEST_F(TapeTest, ABeltStandsFullFromItsTwelfthPieceUntilOneIsTaken) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"1\"/>");
  tape.setup(&header);
  tape.start();
  int now = 1000;
  const auto fill = [&] {
    for (const int until = now + 60000; now < until && tape.full_since() < 0; now += 100) {
      tape.update(now);
      if (tape.full_since() < 0) {
        ASSERT_LT(tape.slots().size(), 13u) << now;
      }
    }
  };
  fill();
  const int since = tape.full_since();
  ASSERT_GE(since, 0) << "never full";
  EXPECT_EQ(tape.slots().size(), 12u);
  EXPECT_TRUE(tape.end_taken());
  for (int frame = 0; frame < 50; ++frame) tape.update(now += 100);
  globals.step_time(0.0f);
  tape.update(now);
  globals.step_time(0.1f);
  EXPECT_EQ(tape.slots().size(), 12u) << "a full belt deals nothing";
  EXPECT_EQ(tape.full_since(), since) << "full since it filled, a frame of no time between";
  tape.take_piece(1, true);
  EXPECT_EQ(tape.full_since(), -1) << "a piece taken makes room";
  tape.update(now += 100);
  EXPECT_EQ(tape.full_since(), -1) << "the others move up";
  fill();
  EXPECT_GT(tape.full_since(), since) << "full again, from the new piece on";
  EXPECT_EQ(tape.slots().size(), 12u);
  tape.clear();
  std::vector<float> eleven;
  for (int n = 0; n < 11; ++n) eleven.push_back(173.0f + 60.0f * float(n));
  lay(eleven);
  EXPECT_FALSE(tape.end_taken());
  lay({833});
  EXPECT_TRUE(tape.end_taken());
}

TEST_F(TapeTest, DelayTable) {
  struct Case {
    const char* name;
    int lo, hi, shop7, percent, roll, delay;
  };
  for (const Case& c : std::vector<Case>{{"range", 1000, 3000, 0, 0, 4321, 1000 + 321},
                                         {"minimum above maximum", 3000, 1000, 0, 0, -1, 1000},
                                         {"equal", 1500, 1500, 0, 0, -1, 1500},
                                         {"shop item 7 at level 2", 1500, 1500, 2, 50, -1, 2250}}) {
    use_config("<speedOfTape text=\"1\"/><minimumTimeDelayBeforeAddingNewPipeOnTape text=\"" +
               std::to_string(c.lo) + "\"/><maximumTimeDelayBeforeAddingNewPipeOnTape text=\"" +
               std::to_string(c.hi) + "\"/><shop_7_upgrade2_value text=\"" +
               std::to_string(c.percent) + "\"/>");
    owner.shop[game::SHOP_TAPE_DELAY] = c.shop7;
    tape.setup(&header);
    tape.start();
    lay({700, 640});  // three deals: the next one waits for a delay
    if (c.roll >= 0) ScriptedRand::values = {c.roll};
    tape.update(10000);
    EXPECT_EQ(tape.next_piece_time(), 10000 + c.delay) << c.name;
    EXPECT_EQ(ScriptedRand::calls, c.roll >= 0 ? 1 : 0) << c.name;
  }
}

struct GapCase {
  const char* name;
  std::vector<float> pieces;
  float drop;
  bool accepted;
  float x;
  int slot;
};

TEST_F(TapeTest, PutBackFindsTheGap) {
  use_config("<probability_pipe1 text=\"10\"/><probability_pipe_step text=\"0.5\"/>");
  std::vector<float> full;
  for (int i = 0; i < 12; ++i) full.push_back(173.0f + 60.0f * float(i));
  const std::vector<GapCase> cases = {
      {"empty tape", {}, 400, true, 518, 1},
      {"right of the last piece", {173, 233}, 300, true, 548, 3},
      {"right of the last, end gap narrow", {173, 353, 773}, 800, true, 563, 3},
      {"left of the first", {353, 413}, 200, true, 263, 1},
      {"between, in a wide gap", {173, 353}, 200, true, 263, 2},
      {"between, nearer on the left (tie)", {323, 383, 443, 503, 653}, 420, true, 248, 1},
      {"between, nearer on the right", {323, 383, 443, 503, 633}, 420, true, 568, 5},
      {"full tape", full, 500, false, 0, 0},
      {"on a piece", {173, 233}, 173, false, 0, 0},
  };
  for (const GapCase& c : cases) {
    tape.setup(&header);
    lay(c.pieces);
    auto owned = std::make_unique<CPipe_Sprite>();
    CPipe_Sprite* held = owned.get();
    held->load_sprite(1);
    held->set_position(c.drop, 700);
    const double weight = tape.weight(1);
    EXPECT_EQ(tape.put_back(owned), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(xs(), c.pieces) << c.name;
      EXPECT_EQ(tape.weight(1), weight) << c.name;
      continue;
    }
    ASSERT_EQ(tape.slots().at(c.slot).get(), held) << c.name;
    EXPECT_EQ(held->position().x, c.x) << c.name;
    EXPECT_EQ(held->position().y, 711.0f) << c.name;
    EXPECT_EQ(tape.slots().size(), c.pieces.size() + 1) << c.name;
    EXPECT_EQ(tape.slots().rbegin()->first, int(c.pieces.size()) + 1) << c.name;
  }
}

TEST_F(TapeTest, RefusedPutBackRaisesAWeightAtOrBelowTheStep) {
  use_config("<probability_pipe1 text=\"0.25\"/><probability_pipe_step text=\"0.5\"/>");
  tape.setup(&header);
  std::vector<float> full;
  for (int i = 0; i < 12; ++i) full.push_back(173.0f + 60.0f * float(i));
  lay(full, 2);
  auto held = std::make_unique<CPipe_Sprite>();
  held->load_sprite(1);
  held->set_position(500, 700);
  EXPECT_FALSE(tape.put_back(held));
  EXPECT_EQ(tape.weight(1), 0.75);
  tape.set_restriction4(1);
  EXPECT_FALSE(tape.put_back(held));
  EXPECT_EQ(tape.weight(1), 0.75);
}

TEST_F(TapeTest, PutBackPieceShowsWhenItsCopyLands) {
  use_config("<probability_pipe1 text=\"1\"/>");
  tape.setup(&header);
  tape.start();  // running, nothing moves at speed 0
  tape.slots().at(1)->set_position(173, 711);
  lay({653});
  auto owned = std::make_unique<CPipe_Sprite>();
  CPipe_Sprite* held = owned.get();
  held->load_sprite(7);  // a two-cell piece lying at 0 degrees
  held->set_position(400, 650);
  ASSERT_TRUE(tape.put_back(owned));
  ASSERT_EQ(tape.slots().at(2).get(), held);
  EXPECT_FALSE(held->is_visible());
  EXPECT_EQ(held->angle_degrees(), 90);
  ASSERT_NE(tape.flying_copy(), nullptr);
  EXPECT_EQ(tape.flying_copy()->angle_degrees(), 90);
  EXPECT_TRUE(tape.flying_copy()->is_visible());

  // Taking the first piece renumbers the tape during the flight; the copy
  // still lands on the piece it flies to.
  EXPECT_EQ(tape.take_piece(1, true), nullptr);
  ASSERT_EQ(tape.slots().at(1).get(), held);
  globals.step_time(0.1f);
  tape.update(1000);
  ASSERT_NE(tape.flying_copy(), nullptr);
  EXPECT_FALSE(held->is_visible());
  tape.update(1100);
  EXPECT_EQ(tape.flying_copy(), nullptr);
  EXPECT_TRUE(held->is_visible());
  for (const auto& [slot, p] : tape.slots()) EXPECT_TRUE(p->is_visible()) << slot;
}

// The belt as the game's own window "HUD_TAPE" lays it out at a screen
// width: its picture's upper-left corner and size.
KOR::KS_SCREEN_RECT belt_lane(int width) {
  const std::string resources = test_support::runtime_dir() + "/Resources/";
  pugi::xml_document window;
  EXPECT_TRUE(window.load_file((resources + "xml/Game/HUD_TAPE.xml").c_str()));
  const pugi::xml_node belt = window.child("window").child("GUI").find_child_by_attribute(
      "IMAGE", "ID", std::to_string(game::HUD_PANEL_TAPE::kBelt).c_str());
  const char* transform = width == 1366 ? "TRANSFORM_1366" : "TRANSFORM";
  std::istringstream at(belt.child_value(transform));
  float x = 0.0f;
  float y = 0.0f;
  at >> x >> y;
  // A PNG's height is the big-endian word at byte 20 of its header.
  std::ifstream png(resources + "graphics/main/interface/belt.png", std::ios::binary);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  const float height =
      float((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]);
  return KOR::KS_SCREEN_RECT{x, y, x + 748.0f, y + height};
}

// Every kind of piece, plain or bonus, dealt or put back, at either screen
// width, is drawn wholly inside the belt's lane and inside its 60-pixel
// slot: nothing reaches onto the housing or a neighbour. Pieces are drawn
// as large as on the board: a one-cell piece 50 pixels, a two-cell piece
// upright in its true shape, 50 by 100, its cells as large as a one-cell
// piece and crossed by nothing drawn over it. Off the tape every piece is
// drawn full size again.
TEST_F(TapeTest, EveryPieceIsDrawnWholeInsideItsLaneAndSlot) {
  // Everything drawn within a slot's reach of x: another piece dealt
  // meanwhile stands far off at the belt's entry.
  const auto drawn_box = [this](float x) {
    render.render.flush();
    KOR::KS_SCREEN_RECT box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const KOR::GPU_NULL::DRAW& d : render.gpu->draws) {
      for (const auto& p : d.positions) {
        if (std::abs(p[0] - x) > 100.0f) continue;
        box = KOR::KS_SCREEN_RECT{std::min(box.left, p[0]), std::min(box.top, p[1]),
                                  std::max(box.right, p[0]), std::max(box.bottom, p[1])};
      }
    }
    render.gpu->draws.clear();
    return box;
  };
  for (const int width : {1024, 1366}) {
    globals.screen(width);
    const KOR::KS_SCREEN_RECT lane = belt_lane(width);
    for (const bool put_back : {false, true}) {
      for (int type = 1; type <= 17; ++type) {
        const std::string name = std::to_string(width) + (put_back ? ", put back" : ", dealt") +
                                 ", type " + std::to_string(type);
        header.percentOfBonusPipesOnTape = type % 2 == 0 ? 100 : 0;
        header.availablePipes = {{type, true}};
        use_config("<probability_pipe" + std::to_string(type) + " text=\"1\"/>");
        tape.setup(&header);
        tape.start();
        if (put_back) {
          tape.take_piece(1, true);
          auto held = std::make_unique<CPipe_Sprite>();
          held->load_sprite(type);  // lying as dealt to the hand, at full size
          held->set_position(lane.left + 300.0f, 650.0f);
          ASSERT_TRUE(tape.put_back(held)) << name;
          for (int frame = 0; frame < 10; ++frame) tape.update(1000 + 50 * frame);
          ASSERT_EQ(tape.flying_copy(), nullptr) << name << ": the copy has landed";
        }
        const CPipe_Sprite& piece = *tape.slots().at(1);
        ASSERT_EQ(piece.type(), type) << name;
        const KOR::KS_VECTOR2 at = piece.position();
        drawn_box(at.x);
        tape.draw();
        const KOR::KS_SCREEN_RECT box = drawn_box(at.x);
        EXPECT_GE(box.top, lane.top) << name;
        EXPECT_LE(box.bottom, lane.bottom) << name;
        EXPECT_GE(box.left, std::max(lane.left, at.x - 30.0f)) << name;
        EXPECT_LE(box.right, std::min(lane.right, at.x + 30.0f)) << name;
        const float w = box.right - box.left;
        const float h = box.bottom - box.top;
        if (type >= 6 && type <= 12) {
          EXPECT_EQ(w, 50.0f) << name << " as wide as a cell";
          EXPECT_EQ(h, 100.0f) << name << " upright, two cells tall";
        } else if (type <= 5) {
          EXPECT_EQ(std::max(w, h), 50.0f) << name << " at full size";
        }
        tape.draw();
        render.render.flush();
        size_t quads = 0;
        for (const KOR::GPU_NULL::DRAW& d : render.gpu->draws) quads += d.positions.size() / 4;
        render.gpu->draws.clear();
        EXPECT_EQ(quads, tape.slots().size())
            << name << ": each piece's picture and nothing over it";
        EXPECT_EQ(tape.take_piece(1, false)->scale(), 1.0f) << name << " in the hand";
      }
    }
  }
}

// A parked row of every size of piece: a click on any pixel a piece is
// drawn on takes that piece, and a click takes a piece only within three
// pixels beside its picture, in its slot's height, never its neighbour.
TEST_F(TapeTest, AClickTakesThePieceDrawnUnderItAndNoNeighbour) {
  use_config("<probability_pipe1 text=\"1\"/>");
  tape.setup(&header);
  const std::vector<std::pair<int, float>> row = {{1, 173},  {7, 233},  {8, 293}, {2, 353},
                                                  {12, 413}, {13, 473}, {6, 533}};
  for (const auto& [type, x] : row) {
    ScriptedRand::values = {0, 0, 0, 99};
    tape.new_piece();
    CPipe_Sprite& p = *tape.slots().rbegin()->second;
    p.set_type(type);
    if (type >= 6 && type <= 12) p.rotate_90();
    CLevel_Tape::fit_to_slot(p);
    p.set_position(x, 711);
  }
  render.gpu->draws.clear();
  tape.draw();
  render.render.flush();
  std::vector<KOR::KS_SCREEN_RECT> drawn;
  for (const KOR::GPU_NULL::DRAW& d : render.gpu->draws) {
    for (size_t v = 0; v + 3 < d.positions.size(); v += 4) {
      KOR::KS_SCREEN_RECT box{1e9f, 1e9f, -1e9f, -1e9f};
      for (size_t k = v; k < v + 4; ++k) {
        box = KOR::KS_SCREEN_RECT{
            std::min(box.left, d.positions[k][0]), std::min(box.top, d.positions[k][1]),
            std::max(box.right, d.positions[k][0]), std::max(box.bottom, d.positions[k][1])};
      }
      drawn.push_back(box);
    }
  }
  ASSERT_EQ(drawn.size(), row.size()) << "one picture a piece";
  for (size_t n = 0; n < row.size(); ++n) {
    const KOR::KS_SCREEN_RECT& box = drawn[n];
    EXPECT_LE(box.right - box.left, CLevel_Tape::kSlotWidth) << "type " << row[n].first;
    for (float x = box.left; x <= box.right; x += 1.0f) {
      for (float y = box.top; y <= box.bottom; y += 1.0f) {
        ASSERT_EQ(tape.piece_at(x, y), int(n) + 1)
            << "type " << row[n].first << " drawn at " << x << ", " << y;
      }
    }
  }
  for (float x = 100.0f; x <= 620.0f; x += 0.5f) {
    for (float y = 640.0f; y <= 780.0f; y += 2.0f) {
      const int slot = tape.piece_at(x, y);
      if (slot == -1) continue;
      const KOR::KS_SCREEN_RECT& box = drawn[size_t(slot - 1)];
      ASSERT_TRUE(x >= box.left - 3.0f && x <= box.right + 3.0f && y >= 661.0f && y <= 761.0f)
          << "slot " << slot << " taken at " << x << ", " << y;
    }
  }
}

TEST_F(TapeTest, TakingAPiece) {
  use_config("<probability_pipe1 text=\"2\"/><probability_pipe_step text=\"0.5\"/>");
  tape.setup(&header);
  lay({173, 233, 293});
  EXPECT_EQ(tape.weight(1), 0.5);
  tape.clear();
  lay({173, 233, 293});
  const double before = tape.weight(1);
  EXPECT_EQ(tape.take_piece(9, false), nullptr);
  EXPECT_EQ(tape.weight(1), before);
  ASSERT_NE(tape.take_piece(1, false), nullptr);
  // Taking raises the weight even when dealing never lowered it.
  EXPECT_EQ(tape.weight(1), before + 0.5);
  EXPECT_EQ(tape.park_x(), 173.0f);
  EXPECT_EQ(tape.first_piece_position().x, 0.0f);
  tape.renumber(0);
  EXPECT_EQ(tape.first_piece_position().x, 233.0f);
}

TEST_F(TapeTest, GeometryAndScreenSwitch) {
  use_config("<probability_pipe1 text=\"1\"/>");
  tape.setup(&header);
  EXPECT_EQ(tape.origin_x(), 138);
  lay({173, 400});
  globals.screen(1366);
  tape.relayout(KOR::layout_change_from(1024));
  EXPECT_EQ(tape.origin_x(), 303);
  EXPECT_EQ(xs(), (std::vector<float>{338, 565}));
  EXPECT_EQ(tape.park_x(), 173.0f + 165.0f);
  globals.screen(1024);
  tape.relayout(KOR::layout_change_from(1366));
  EXPECT_EQ(xs(), (std::vector<float>{173, 400}));
}

// Pieces on the belt through a width switch, either way, keep the slots of
// the belt they stood in (from its left end, 60 pixels apart), and the belt
// then fills its twelve slots, the last wholly on the belt. Moved by the
// layouts' half difference, 171 pixels, they stood 6 pixels off their
// slots, and a belt gone wide stood full with eleven.
TEST_F(TapeTest, AWidthSwitchKeepsThePiecesInTheBeltsSlots) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"1\"/>");
  for (const int from : {1024, 1366}) {
    SCOPED_TRACE("from " + std::to_string(from));
    globals.screen(from);
    tape.setup(&header);
    const float left = float(tape.origin_x() + 35);
    lay({left, left + 60.0f, left + 120.0f});
    for (int frame = 0; frame < 3; ++frame) tape.update(1000);
    globals.screen(from == 1024 ? 1366 : 1024);
    tape.relayout(KOR::layout_change_from(from));
    const float slot1 = float(tape.origin_x() + 35);
    EXPECT_EQ(xs(), (std::vector<float>{slot1, slot1 + 60.0f, slot1 + 120.0f}));
    tape.start();
    for (int now = 1000; now < 120000 && tape.full_since() < 0; now += 100) tape.update(now);
    ASSERT_GE(tape.full_since(), 0) << "never full";
    ASSERT_EQ(tape.slots().size(), 12u);
    const CPipe_Sprite& last = *tape.slots().rbegin()->second;
    EXPECT_EQ(last.position().x, slot1 + 11.0f * 60.0f);
    EXPECT_LE(last.position().x + drawn_width(last) / 2, float(tape.origin_x() + 748))
        << "off the belt's end";
  }
}

// A click comes a reaction after the look that aimed it, and a piece rolls
// on meanwhile: a click on any part of its picture as it was drawn then
// takes it, while a piece drawn at the point now, or a picture seen too
// long ago, does not lend it the click.
TEST_F(TapeTest, AClickOnAMovingPiecesPictureAsSeenTakesIt) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"0.8\"/>");
  globals.step_time(0.016f);
  enum SPOT { TRAILING_EDGE, MIDDLE, LEADING_EDGE };
  struct CASE {
    const char* name;
    SPOT spot;
    int later_ms;
    bool taken;
  };
  const CASE cases[] = {
      {"trailing edge a moment later", TRAILING_EDGE, 64, true},
      {"trailing edge a reaction later", TRAILING_EDGE, 240, true},
      {"middle a reaction later", MIDDLE, 240, true},
      {"leading edge a reaction later", LEADING_EDGE, 240, true},
      {"trailing edge long after", TRAILING_EDGE, 800, false},
  };
  for (const int width : {1024, 1366}) {
    for (const CASE& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at width " + std::to_string(width));
      globals.screen(width);
      tape.setup(&header);
      tape.start();
      tape.take_piece(1, true);
      lay({float(tape.origin_x() + 600)});
      const CPipe_Sprite* rolling = tape.slots().begin()->second.get();
      int now = 1000;
      for (int frame = 0; frame < 30; ++frame) tape.update(now += 16);
      const float half = drawn_width(*rolling) / 2.0f;
      const float seen_x = rolling->position().x;
      const float click_x = c.spot == TRAILING_EDGE ? seen_x + half - 1.0f
                            : c.spot == MIDDLE      ? seen_x
                                                    : seen_x - half + 1.0f;
      for (int frame = 0; frame < c.later_ms / 16; ++frame) tape.update(now += 16);
      ASSERT_LT(rolling->position().x, seen_x - 4.0f) << "the piece did not roll";
      const int slot = tape.piece_at(click_x, 711.0f);
      const bool taken = slot != -1 && tape.slots().at(slot).get() == rolling;
      EXPECT_EQ(taken, c.taken) << "slot " << slot;
    }
  }
  globals.screen(1024);
}

// Two pieces roll one close behind the other: where the second is drawn
// now, the click is its own, though the first stood there a moment ago.
TEST_F(TapeTest, APieceDrawnAtThePointNowKeepsItsClick) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"0.8\"/>");
  globals.step_time(0.016f);
  tape.setup(&header);
  tape.start();
  tape.take_piece(1, true);
  lay({400.0f, 452.0f});
  const CPipe_Sprite* behind = tape.slots().rbegin()->second.get();
  int now = 1000;
  for (int frame = 0; frame < 15; ++frame) tape.update(now += 16);
  const float leading_edge = behind->position().x - drawn_width(*behind) / 2.0f;
  for (const float x : {leading_edge + 1.0f, leading_edge + 6.0f}) {
    const int slot = tape.piece_at(x, 711.0f);
    ASSERT_NE(slot, -1) << x;
    EXPECT_EQ(tape.slots().at(slot).get(), behind) << x;
  }
}

TEST_F(TapeTest, HitTestTreatsBothQuarterTurnsAlike) {
  use_config("<probability_pipe1 text=\"1\"/>");
  tape.setup(&header);
  lay({400}, 7);  // 100 x 50
  struct Case {
    int angle, x, y, slot;
  };
  for (const Case& c : std::vector<Case>{{0, 347, 711, 1},
                                         {0, 346, 711, -1},
                                         {0, 400, 761, 1},
                                         {0, 400, 762, -1},
                                         {90, 372, 711, 1},
                                         {90, 371, 711, -1},
                                         {270, 371, 711, -1},
                                         {270, 428, 700, 1}}) {
    tape.slots().at(1)->set_angle_degrees(float(c.angle));
    EXPECT_EQ(tape.piece_at(float(c.x), float(c.y)), c.slot) << c.angle << " " << c.x << " " << c.y;
  }
}

// A step of a belt's life: pieces laid where they travel, a piece taken
// into the hand, the hand put back where it is dropped, or frames run.
struct BELT_STEP {
  enum KIND { LAY, TAKE, PUT, RUN } kind;
  std::vector<float> at;  // LAY: the pieces' x; PUT: the drop's x
  int type_or_slot = 1;   // LAY: the type; TAKE: the slot
  int frames = 0;         // RUN: 50-ms frames
};

// Takes, put-backs and deals in turn: after every step no two pieces on
// the belt stand over one another as they are drawn (a piece waiting for
// its copy at its own place), and a click at the drawn centre of every
// piece, the flying copy's for the piece it flies to, takes that piece.
TEST_F(TapeTest, NoTwoPiecesOverlapAndAClickTakesThePieceDrawnThere) {
  using S = BELT_STEP;
  use_config(
      "<probability_pipe1 text=\"1\"/><probability_pipe7 text=\"1\"/><speedOfTape text=\"1\"/>"
      "<minimumTimeDelayBeforeAddingNewPipeOnTape text=\"500\"/>"
      "<maximumTimeDelayBeforeAddingNewPipeOnTape text=\"500\"/>");
  header.availablePipes = {{1, true}, {7, true}};
  const std::vector<float> row = {353, 413, 473, 533, 593, 653, 713, 773};
  struct CASE {
    const char* name;
    std::vector<BELT_STEP> steps;
    float frame_seconds = 0.05f;
  };
  const CASE cases[] = {
      {"dropped at the right end, the piece goes to the left gap and its copy flies over the row",
       {{S::LAY, row},
        {S::TAKE, {}, 8},
        {S::PUT, {850}},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 40}}},
      {"taken from the middle of a parked row and put back into the gap",
       {{S::LAY, {173, 233, 293, 353, 413, 473, 533}},
        {S::TAKE, {}, 4},
        {S::TAKE, {}, 5},
        {S::PUT, {380}},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 60}}},
      {"two-cell pieces among one-cell ones, one put back lying flat",
       {{S::LAY, {173, 233}, 7},
        {S::LAY, {293, 353}, 1},
        {S::LAY, {533, 593}, 7},
        {S::TAKE, {}, 2},
        {S::PUT, {700}},
        {S::RUN, {}, 0, 2},
        {S::TAKE, {}, 1},
        {S::PUT, {180}},
        {S::RUN, {}, 0, 80}}},
      {"a full belt refuses the hand, then takes it where a piece left",
       {{S::LAY, {173, 233, 293, 353, 413, 473, 533, 593, 653, 713, 773, 833}},
        {S::TAKE, {}, 12},
        {S::TAKE, {}, 5},
        {S::PUT, {500}},
        {S::RUN, {}, 0, 30},
        {S::PUT, {840}},
        {S::RUN, {}, 0, 30}}},
      {"frames far apart on a busy machine: the row slides up in long steps",
       {{S::LAY, {173, 233, 293, 353, 413, 473, 533}},
        {S::TAKE, {}, 1},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 1},
        {S::RUN, {}, 0, 30}},
       0.4f},
  };
  for (const CASE& c : cases) {
    globals.step_time(c.frame_seconds);
    tape.setup(&header);
    tape.start();
    tape.take_piece(1, true);  // the start's own deal: the row is the case's
    std::vector<std::unique_ptr<CPipe_Sprite>> hand;
    int now = 1000;
    for (size_t n = 0; n < c.steps.size(); ++n) {
      const BELT_STEP& step = c.steps[n];
      switch (step.kind) {
        case S::LAY:
          for (float x : step.at) {
            ScriptedRand::values = {0, 0, 0, 99};
            tape.new_piece();
            CPipe_Sprite& p = *tape.slots().rbegin()->second;
            p.set_type(step.type_or_slot);
            if (step.type_or_slot >= 6) p.rotate_90();
            CLevel_Tape::fit_to_slot(p);
            p.set_position(x, 711);
          }
          break;
        case S::TAKE:
          hand.push_back(tape.take_piece(step.type_or_slot, false));
          ASSERT_NE(hand.back(), nullptr) << c.name << ", step " << n;
          hand.back()->set_angle_degrees(0.0f);
          break;
        case S::PUT:
          ASSERT_FALSE(hand.empty()) << c.name;
          hand.back()->set_position(step.at[0], 700);
          if (tape.put_back(hand.back())) hand.pop_back();
          break;
        case S::RUN:
          for (int f = 0; f < step.frames; ++f) tape.update(now += 50);
          break;
      }
      std::vector<std::pair<int, const CPipe_Sprite*>> drawn;
      for (const auto& [slot, p] : tape.slots()) {
        const bool flying_to = tape.flying_copy() != nullptr && !p->is_visible();
        drawn.push_back({slot, flying_to ? tape.flying_copy() : p.get()});
        for (const auto& [other_slot, other] : tape.slots()) {
          if (other_slot <= slot) continue;
          const float apart = std::abs(p->position().x - other->position().x);
          EXPECT_GE(apart, (drawn_width(*p) + drawn_width(*other)) / 2.0f)
              << c.name << ", step " << n << ": slots " << slot << " and " << other_slot;
        }
      }
      for (const auto& [slot, shown] : drawn) {
        const KOR::KS_VECTOR2 at{float(int(shown->position().x)), float(int(shown->position().y))};
        EXPECT_EQ(tape.piece_at(at.x, at.y), slot)
            << c.name << ", step " << n << ": the click at " << at.x << ", " << at.y;
      }
    }
  }
}

TEST_F(TapeTest, RestartEmptiesTheTapeAndClearsTheSwitches) {
  use_config("<probability_pipe1 text=\"1\"/><speedOfTape text=\"1\"/>");
  tape.setup(&header);
  tape.start();
  for (int frame = 1; frame <= 25; ++frame) tape.update(1000 + 100 * frame);
  tape.set_frozen(1);
  tape.reset();
  EXPECT_TRUE(tape.slots().empty());
  EXPECT_EQ(tape.park_x(), 173.0f);
  tape.start();
  tape.update(5000);
  EXPECT_LT(tape.slots().at(1)->position().x, 833.0f);
}

// "Next" and "restart" reuse the tape: it must deal with the level's own
// odds, not with those the pieces of earlier levels left behind.
TEST_F(TapeTest, ARestartDealsWithTheStartingOdds) {
  use_config(
      "<probability_pipe1 text=\"2\"/><probability_pipe2 text=\"6\"/>"
      "<probability_pipe_step text=\"1\"/>");
  tape.setup(&header);
  lay({173, 233, 293}, 2);
  tape.take_piece(1, true);
  ASSERT_EQ(tape.weight(1), 1.0);
  ASSERT_EQ(tape.weight(2), 7.0);
  tape.reset();
  EXPECT_EQ(tape.weight(1), 2.0);
  EXPECT_EQ(tape.weight(2), 6.0);
}

}  // namespace
