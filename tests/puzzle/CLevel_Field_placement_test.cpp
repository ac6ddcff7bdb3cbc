#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/explosion_kind.h"
#include "support/puzzle_fixture.h"

namespace {

using namespace game;
using puzzle_test::equipment;
using puzzle_test::fixture_text;
using puzzle_test::level_xml;
using puzzle_test::obstacle;
using puzzle_test::pipe;

class PlacementTest : public puzzle_test::PlayFixture {};

// A 6 x 6 board of the given cells, beside the level it was made from.
struct SMALL_BOARD {
  explicit SMALL_BOARD(const std::string& cells) {
    const std::string xml = level_xml(6, 6, 0, cells);
    loaded = level.load_bytes(1, xml.data(), xml.size());
    if (!loaded) return;
    level.prepare_special_cells();
    board.init(level.header(), 1);
  }
  CLevel_Data level;
  CLevel_Field board;
  bool loaded = false;
};

struct RuleCase {
  const char* name;
  std::string extra;  // cells added to the base level
  int type, angle, x, y;
  float ox, oy;
  bool fits;
};

// Base: closed equipment at (0..1, 4..5) feeds the start elbow at (2, 5),
// which opens up into (2, 4); the final end piece at (5, 0) opens down.
TEST_F(PlacementTest, RuleTable) {
  const std::string base = equipment(0, 5, 13) + pipe(2, 5, 4, 0, 0, "isStarting=\"1\"") +
                           pipe(5, 0, 1, 270, 0, "isFinal=\"1\"");
  const std::vector<RuleCase> cases = {
      {"straight joins the start", "", 5, 90, 2, 4, 25, 25, true},
      {"open toward closed equipment", "", 5, 0, 2, 4, 25, 25, false},
      {"closed toward closed equipment", "", 1, 270, 2, 4, 25, 25, true},
      {"no real connection", "", 5, 90, 4, 2, 25, 25, false},
      {"open toward an obstacle", obstacle(2, 3, 1), 5, 90, 2, 4, 25, 25, false},
      {"closed toward an obstacle", obstacle(2, 3, 1), 1, 270, 2, 4, 25, 25, true},
      {"closed toward a pipe opening at it", pipe(3, 4, 5, 0), 5, 90, 2, 4, 25, 25, false},
      {"open toward a pipe opening at it", pipe(3, 4, 5, 0), 2, 0, 2, 4, 25, 25, true},
      {"closed toward the start's opening", pipe(3, 4, 5, 0), 4, 90, 2, 4, 25, 25, false},
      {"open toward the board edge", "", 4, 90, 5, 1, 25, 25, false},
      {"closed toward the board edge", "", 4, 0, 5, 1, 25, 25, true},
      {"closed toward bonus equipment", equipment(3, 4, 15), 5, 90, 2, 4, 25, 25, true},
      {"open toward bonus equipment only", equipment(3, 3, 15), 1, 180, 2, 3, 25, 25, true},
      {"open toward closed equipment 14", equipment(3, 3, 14), 1, 180, 2, 3, 25, 25, false},
      {"two-cell joined through part 1", "", 6, 0, 5, 1, 10, 25, true},
      {"two-cell held on its other half", "", 6, 0, 4, 1, 30, 25, true},
      {"two-cell alone: inner sides are no connection", "", 6, 0, 3, 2, 30, 25, false},
      {"two-cell over the edge", "", 6, 0, 5, 1, 30, 25, false},
      {"cell not empty", "", 5, 90, 2, 5, 25, 25, false},
      {"four-cell piece", "", 15, 0, 2, 4, 25, 25, false},
  };
  for (const RuleCase& c : cases) {
    SMALL_BOARD made(base + c.extra);
    ASSERT_TRUE(made.loaded) << c.name << made.level.error();
    CLevel_Field& board = made.board;
    const puzzle_test::TestPiece p = piece(c.type, c.angle);
    const float sx = board.origin_x + 50.0f * float(c.x) + c.ox;
    const float sy = board.origin_y + 50.0f * float(c.y) + c.oy;
    EXPECT_EQ(board.can_place_piece(&p, sx, sy), c.fits) << c.name;
  }
}

// Base as in the rule table. A drop tries every quarter turn and names the
// refusal nearest to a lay: a piece that joins a pipe is told what its
// other sides meet; one that joins none is told that.
TEST_F(PlacementTest, ARefusalNamesItsCause) {
  const std::string base = equipment(0, 5, 13) + pipe(2, 5, 4, 0, 0, "isStarting=\"1\"") +
                           pipe(5, 0, 1, 270, 0, "isFinal=\"1\"");
  // Two loose straights open into (3, 1), from below and from the right.
  const std::string crossing = pipe(3, 2, 5, 90) + pipe(4, 1, 5, 0);
  struct CASE {
    const char* what;
    std::string extra;
    int type, x, y;
    int outcome;
  };
  const CASE cases[] = {
      {"a straight joining the start", "", 5, 2, 4, DROP_LAID},
      {"a straight in the open", "", 5, 4, 3, DROP_JOINS_NOTHING},
      {"a cross joining the start, open into rock", obstacle(2, 3, 1), 3, 2, 4, DROP_INTO_ROCK},
      {"a cross joining the start, open into the closed box", "", 3, 2, 4, DROP_INTO_CLOSED},
      {"a cross joining the final, open over the edge", "", 3, 5, 1, DROP_LEAVES_BOARD},
      {"a straight joining one pipe, its side on the other's end", crossing, 5, 3, 1,
       DROP_SHUTS_PIPE},
      {"an end piece shutting the start's pipes", "", 1, 2, 4, DROP_CLOSES_START},
      {"a straight on the start pipe", "", 5, 2, 5, DROP_BLOCKED},
  };
  for (const CASE& c : cases) {
    SMALL_BOARD made(base + c.extra);
    ASSERT_TRUE(made.loaded) << c.what << made.level.error();
    CLevel_Field& board = made.board;
    const puzzle_test::TestPiece p = piece(c.type, 0);
    const CLevel_Drop drop = board.drop_outcome(&p, board.origin_x + 50.0f * float(c.x) + 25.0f,
                                                board.origin_y + 50.0f * float(c.y) + 25.0f);
    EXPECT_EQ(drop.outcome, c.outcome) << c.what;
  }
}

// The start elbow at (2, 5), fed by the closed tank, opens up into (2, 4),
// its only open end: the final pipe opens into a bonus box, which makes no
// open end. A piece that
// leaves no open end while the start's pipes reach neither the final nor a
// box is laid, as the rule has it, and warned of; the board then says the
// pipeline is sealed.
TEST_F(PlacementTest, APieceThatSealsThePipelineIsLaidAndWarnedOf) {
  const std::string start_and_final = equipment(0, 5, 13) +
                                      pipe(2, 5, 4, 0, 0, "isStarting=\"1\"") +
                                      pipe(5, 0, 1, 270, 0, "isFinal=\"1\"");
  const std::string boxed_final = start_and_final + equipment(4, 2, 15);
  struct CASE {
    const char* what;
    std::string cells;
    int type, angle;
    int outcome;
    bool seals;
  };
  const CASE cases[] = {
      {"an end piece on the last open end", boxed_final, 1, 270, DROP_LAID, true},
      {"a straight leading on from it", boxed_final, 5, 90, DROP_LAID, false},
      {"an end piece while the final's end is open", start_and_final, 1, 270, DROP_CLOSES_START,
       false},
  };
  for (const CASE& c : cases) {
    SMALL_BOARD made(c.cells);
    ASSERT_TRUE(made.loaded) << c.what << made.level.error();
    CLevel_Field& board = made.board;
    ASSERT_FALSE(board.pipeline_sealed()) << c.what;
    const puzzle_test::TestPiece p = piece(c.type, c.angle);
    const float sx = board.origin_x + 125.0f;
    const float sy = board.origin_y + 225.0f;
    const CLevel_Drop drop = board.drop_outcome(&p, sx, sy);
    EXPECT_EQ(drop.outcome, c.outcome) << c.what;
    EXPECT_EQ(drop.seals, c.seals) << c.what;
    if (drop.outcome != DROP_LAID) continue;
    ASSERT_TRUE(board.lay(drop).laid) << c.what;
    EXPECT_FALSE(board.lay(drop).laid) << c.what << ": a decision laid once lays nothing more";
    EXPECT_EQ(board.pipeline_sealed(), c.seals) << c.what;
    EXPECT_FALSE(board.is_pipeline_complete()) << c.what;
    if (!c.seals) continue;
    board.clear_cell(2, 4, false);
    EXPECT_FALSE(board.pipeline_sealed()) << c.what << ": the blasted piece opens it again";
  }
}

TEST_F(PlacementTest, PointsOffTheBoardAndNoPiece) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml"))) << data.error();
  const puzzle_test::TestPiece p = piece(5, 90);
  EXPECT_FALSE(field.can_place_piece(nullptr, at_x(2), at_y(4)));
  EXPECT_FALSE(field.can_place_piece(&p, at_x(2), at_y(-3)));
  EXPECT_FALSE(field.can_place_piece(&p, 1.0e30f, 5.0f));
  EXPECT_FALSE(field.can_place_piece(&p, std::nanf(""), 5.0f));
  EXPECT_FALSE(field.drop_piece(&p, at_x(9), at_y(4)));
}

TEST_F(PlacementTest, FieldOfARefusedLevelIsInert) {
  EXPECT_FALSE(load(level_xml(4, 4, 0, "")));  // no start, no final
  field.init(data.header(), level_number);
  const puzzle_test::TestPiece p = piece(5, 90);
  EXPECT_FALSE(field.can_place_piece(&p, 10.0f, 10.0f));
  EXPECT_FALSE(field.is_pipeline_complete());
  field.start_water();
  EXPECT_FALSE(field.water_started);
  EXPECT_EQ(field.clear_cell(0, 0, true), CONTENT_EMPTY);
}

TEST_F(PlacementTest, AnchorFollowsThePointersHalfOfTheCell) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  struct Row {
    int angle;
    float offset;
    int dx, dy;
  };
  const Row rows[] = {{0, 10, -1, 0},  {0, 25, 0, 0},   {0, 26, 0, 0},   {90, 10, 0, -1},
                      {90, 25, 0, 0},  {90, 26, 0, 0},  {180, 10, 0, 0}, {180, 25, 0, 0},
                      {180, 26, 1, 0}, {270, 10, 0, 0}, {270, 25, 0, 0}, {270, 26, 0, 1}};
  for (const Row& r : rows) {
    const KOR::KS_VECTOR2 a = field.anchor_cell(8, r.angle, 3, 3, r.offset, r.offset);
    EXPECT_EQ(a.x, float(3 + r.dx)) << r.angle << " " << r.offset;
    EXPECT_EQ(a.y, float(3 + r.dy)) << r.angle << " " << r.offset;
  }
  EXPECT_EQ(field.anchor_cell(5, 0, 3, 3, 10, 10).x, 3.0f);
}

TEST_F(PlacementTest, DropWritesTheCellsAndFollowsTheOpenEnd) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  ASSERT_TRUE(place(5, 90, 2, 4));
  EXPECT_EQ(cell(2, 4).contentType, CONTENT_PIPE);
  EXPECT_EQ(cell(2, 4).pipeType, 5);
  EXPECT_EQ(cell(2, 4).pipeAngle, 90);
  EXPECT_EQ(field.last_drop_cell(false).x, 2.0f);
  EXPECT_EQ(field.last_drop_cell(false).y, 4.0f);
  EXPECT_NE(field.find_open_connection(2, 3), 0);
  EXPECT_EQ(field.scroll_state, 2);
}

// A decision is laid as it was made, at the turn it found; one the board
// has overtaken since (its cell taken) lays nothing and leaves the board.
TEST_F(PlacementTest, ADropIsLaidAsDecidedUnlessItsCellWasTaken) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  const puzzle_test::TestPiece lying = piece(5, 0);
  const CLevel_Drop drop = field.drop_outcome(&lying, at_x(2), at_y(4));
  ASSERT_EQ(drop.outcome, DROP_LAID);
  EXPECT_EQ(drop.angle, 90) << "a lying straight turns upright to join the start";
  EXPECT_EQ(drop.cell.x, 2);
  EXPECT_EQ(drop.cell.y, 4);
  const CLevel_Drop again = field.drop_outcome(&lying, at_x(2), at_y(4));
  const CLevel_Laid laid = field.lay(drop);
  ASSERT_TRUE(laid.laid);
  EXPECT_FALSE(laid.complete);
  EXPECT_EQ(cell(2, 4).pipeAngle, 90);
  EXPECT_FALSE(field.lay(again).laid);
  EXPECT_EQ(cell(2, 4).pipeType, 5);
  EXPECT_EQ(cell(2, 4).pipeAngle, 90);
}

TEST_F(PlacementTest, ClosingTheStartsSystemIsTakenBack) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  ASSERT_TRUE(place(5, 90, 2, 4));
  ASSERT_TRUE(fits(1, 270, 2, 3));
  EXPECT_FALSE(place(1, 270, 2, 3));
  EXPECT_EQ(cell(2, 3).contentType, CONTENT_EMPTY);
  EXPECT_EQ(cell(2, 3).pipeType, 0);
  EXPECT_NE(field.find_open_connection(2, 3), 0);
  EXPECT_NE(field.find_open_connection(2, 1), 0);
}

TEST_F(PlacementTest, RefusedDropKeepsTheCoinCell) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  ASSERT_TRUE(place(5, 90, 2, 4));
  ASSERT_TRUE(place(5, 90, 2, 3));
  EXPECT_FALSE(place(1, 270, 2, 2));
  const CLevel_Cell& c = cell(2, 2);
  EXPECT_EQ(c.contentType, CONTENT_EMPTY);
  EXPECT_TRUE(c.isSpecial);
  EXPECT_EQ(c.givesMoney, 10);
  EXPECT_EQ(c.expectedPipeType, 5);
  EXPECT_EQ(c.expectedPipeAngle, 90);
  EXPECT_EQ(owner.money, 0);
  ASSERT_TRUE(place(5, 90, 2, 2));
  EXPECT_EQ(owner.money, 10);
}

TEST_F(PlacementTest, BranchesEndingInBonusEquipmentMayClose) {
  ASSERT_TRUE(load(fixture_text("bonus_branch.xml"))) << data.error();
  // Only the bonus block answers this end piece: its system has no open end
  // but reaches equipment 15, so it stays.
  EXPECT_TRUE(place(1, 180, 3, 4));
  // An end piece under the final pipe closes a system that ends nowhere.
  EXPECT_FALSE(place(1, 90, 2, 1));
  EXPECT_EQ(cell(2, 1).contentType, CONTENT_EMPTY);
}

TEST_F(PlacementTest, CoinsArePaidOnceWithTheShopBonus) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  owner.shop[SHOP_COIN_BONUS] = 1;  // "shop_5_upgrade1_value" is 15 percent
  ASSERT_TRUE(place(5, 90, 2, 4));
  ASSERT_TRUE(place(5, 90, 2, 3));
  // A straight turned the other way round looks the same and matches.
  ASSERT_TRUE(place(5, 270, 2, 2));
  EXPECT_EQ(owner.money, 11);
  EXPECT_FALSE(cell(2, 2).isSpecial);
  ASSERT_EQ(owner.coins.size(), 1u);
  EXPECT_EQ(owner.coins[0].x, 2);
  EXPECT_EQ(owner.coins[0].y, 2);
  ASSERT_EQ(owner.effects.size(), 1u);
  const puzzle_test::RecordingOwner::Effect& burst = owner.effects[0];
  EXPECT_EQ(burst.kind, unsigned(KIND_COIN_BURST));
  EXPECT_EQ(burst.x, field.cell_center(2, 2).x);
  EXPECT_EQ(burst.y, field.cell_center(2, 2).y);
  const puzzle_test::TestPiece turned = piece(5, 270);
  EXPECT_TRUE(field.piece_matches_expected(&turned, at_x(2), at_y(2)));
}

TEST_F(PlacementTest, TwoCellPiecePaysBothCellsOnce) {
  ASSERT_TRUE(load(fixture_text("two_cell_coins.xml"))) << data.error();
  const puzzle_test::TestPiece p = piece(11, 90);
  // Pointer in the lower half of (2, 2): part 0 there, part 1 below it.
  EXPECT_EQ(field.take_coins(&p, at_x(2), at_y(2, 30)), 30);
  EXPECT_EQ(cell(2, 2).givesMoney, 0);
  EXPECT_EQ(cell(2, 3).givesMoney, 0);
  EXPECT_EQ(field.take_coins(&p, at_x(2), at_y(2, 30)), 0);
}

TEST_F(PlacementTest, TwoCellDropPaysEachSpecialCell) {
  ASSERT_TRUE(load(fixture_text("two_cell_coins.xml"))) << data.error();
  ASSERT_TRUE(place(11, 90, 2, 2, 25, 30));
  EXPECT_EQ(cell(2, 2).pipePartNumber, 0);
  EXPECT_EQ(cell(2, 3).pipePartNumber, 1);
  EXPECT_EQ(owner.money, 30);
  EXPECT_EQ(owner.coins.size(), 2u);
  const puzzle_test::TestPiece p = piece(11, 90);
  EXPECT_TRUE(field.piece_matches_expected(&p, at_x(2), at_y(2, 30)));
}

TEST_F(PlacementTest, ClearCellRemovesWholePiecesAndKeepsEquipment) {
  ASSERT_TRUE(load(fixture_text("two_cell_coins.xml")));
  ASSERT_TRUE(place(11, 90, 2, 2, 25, 30));
  EXPECT_EQ(field.clear_cell(2, 3, true), CONTENT_PIPE);
  for (int y : {2, 3}) {
    EXPECT_EQ(cell(2, y).contentType, CONTENT_EMPTY);
    EXPECT_FALSE(cell(2, y).isSpecial);  // paid when dropped
  }
  ASSERT_EQ(owner.effects.size(), 3u);  // two coin bursts, one explosion
  EXPECT_EQ(owner.effects[2].kind, unsigned(KIND_FRAME_EXPLOSION));
  EXPECT_EQ(field.clear_cell(1, 4, true), CONTENT_PIPE);  // closed equipment stays
  EXPECT_EQ(cell(1, 4).contentType, CONTENT_PIPE);
  EXPECT_EQ(field.clear_cell(0, 0, true), CONTENT_EMPTY);
  EXPECT_EQ(field.clear_cell(-1, 9, true), CONTENT_EMPTY);
}

TEST_F(PlacementTest, ClearedSpecialPipeLeavesAnEmptySpecialCell) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  CLevel_Cell& c = cell(2, 2);
  c.contentType = CONTENT_PIPE;
  c.pipeType = 5;
  c.pipeAngle = 90;
  EXPECT_EQ(field.clear_cell(2, 2, false), CONTENT_PIPE);
  EXPECT_EQ(c.contentType, CONTENT_EMPTY);
  EXPECT_TRUE(c.isSpecial);
  EXPECT_EQ(c.givesMoney, 0);
  EXPECT_EQ(c.expectedPipeType, 0);
}

TEST_F(PlacementTest, ClearingOneBlockCellEmptiesTheBlock) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  data.rotate_block(3, 1, 90);
  EXPECT_EQ(field.clear_cell(4, 0, false), CONTENT_OBSTACLE);
  for (const auto& [x, y] : {std::pair{3, 1}, {3, 0}, {4, 0}, {4, 1}}) {
    EXPECT_EQ(cell(x, y).contentType, CONTENT_EMPTY);
  }
  EXPECT_EQ(cell(1, 2).contentType, CONTENT_OBSTACLE);
  field.clear_all_cells();
  EXPECT_EQ(cell(1, 2).contentType, CONTENT_EMPTY);
  EXPECT_EQ(cell(2, 5).contentType, CONTENT_EMPTY);  // the start is a plain pipe
  EXPECT_EQ(cell(0, 5).contentType, CONTENT_PIPE);   // equipment stays
  EXPECT_EQ(field.last_drop_cell(true).x, 0.0f);
}

TEST_F(PlacementTest, FadingMarksWholePieces) {
  ASSERT_TRUE(load(fixture_text("two_cell_coins.xml")));
  ASSERT_TRUE(place(11, 90, 2, 2, 25, 30));
  EXPECT_EQ(field.mark_fading(2, 3), CONTENT_PIPE);
  EXPECT_TRUE(cell(2, 2).fading);
  EXPECT_EQ(cell(2, 2).fadeAlpha, 255.0f);
  EXPECT_TRUE(cell(2, 3).fading);
  EXPECT_EQ(cell(2, 3).contentType, CONTENT_PIPE);  // marked, not removed
  EXPECT_EQ(field.mark_fading(0, 0), CONTENT_EMPTY);
}

TEST_F(PlacementTest, CompletionPreviewFitsTheOpenings) {
  ASSERT_TRUE(load(fixture_text("straight_up.xml")));
  ASSERT_TRUE(place(5, 90, 2, 4));
  ASSERT_TRUE(place(5, 90, 2, 3));
  ASSERT_TRUE(place(5, 90, 2, 2));
  puzzle_test::TestPiece preview = piece(1, 0);
  // (2, 1) lies between the straight below and the final pipe above.
  field.fit_piece_preview(2, 1, &preview);
  EXPECT_EQ(preview.type(), 5);
  EXPECT_EQ(preview.angle_degrees(), 90);
  EXPECT_EQ(preview.at, field.cell_center(2, 1));
  EXPECT_TRUE(preview.shown);
  puzzle_test::TestPiece lonely = piece(1, 0);
  field.fit_piece_preview(4, 4, &lonely);
  EXPECT_FALSE(lonely.shown);
  EXPECT_EQ(lonely.type(), 1);
}

// The completion bonus offers a gap only where its piece would stay: a gap
// whose fill the drop's rule takes back is flagged, so it is neither marked
// nor filled. The pieces are laid in order; then the gap's flag is read.
TEST_F(PlacementTest, GapsWhoseFillWouldBeTakenBackAreFlagged) {
  struct LAID {
    int type, angle, x, y;
  };
  struct CASE {
    const char* name;
    const char* fixture;
    std::vector<LAID> laid;
    int gap_x, gap_y;
    bool flagged;
  };
  const CASE cases[] = {
      {"an end cap would close the start's pipes while the final's gap stays open",
       "straight_up.xml",
       {{5, 90, 2, 4}},
       2,
       3,
       true},
      {"an end cap under the final pipe would close pipes that end nowhere",
       "straight_up.xml",
       {{5, 90, 2, 4}},
       2,
       1,
       true},
      {"the last gap, between the straights and the final pipe",
       "straight_up.xml",
       {{5, 90, 2, 4}, {5, 90, 2, 3}, {5, 90, 2, 2}},
       2,
       1,
       false},
      {"a branch closed onto bonus equipment", "bonus_branch.xml", {{4, 180, 3, 3}}, 3, 4, false},
  };
  for (const CASE& c : cases) {
    ASSERT_TRUE(load(fixture_text(c.fixture))) << c.name << data.error();
    for (const LAID& p : c.laid) ASSERT_TRUE(place(p.type, p.angle, p.x, p.y)) << c.name;
    const int key = field.find_open_connection(c.gap_x, c.gap_y);
    ASSERT_NE(key, 0) << c.name;
    EXPECT_EQ(field.open_connection_flag(key), c.flagged) << c.name;
    // The flag tells the truth: the fill is taken back exactly where flagged.
    puzzle_test::TestPiece fill = piece(1, 0);
    field.fit_piece_preview(c.gap_x, c.gap_y, &fill);
    ASSERT_TRUE(fill.shown) << c.name;
    const KOR::KS_VECTOR2 centre = field.cell_center(c.gap_x, c.gap_y);
    EXPECT_EQ(field.drop_piece(&fill, centre.x, centre.y), !c.flagged) << c.name;
  }
}

// The water standing at the start's open ends has a way on where some
// cell they lead into takes a piece that goes on: rock, the board's edge,
// laid pieces and closed boxes all around make a pocket. An end fits into
// a pocket but only closes it; the final pipe's end takes pieces that do not
// bring the water on. The free sides of a bonus box the start's pipes reach
// are ends too. Base: closed equipment at (0..1, 4..5) feeds the start elbow
// at (2, 5), which opens up into (2, 4); the final end piece in the top
// right corner opens down.
TEST_F(PlacementTest, AWayOnIsAPieceThatGoesOnFromTheStartsOpenEnds) {
  const std::string base = equipment(0, 5, 13) + pipe(2, 5, 4, 0, 0, "isStarting=\"1\"");
  // A bonus box over (2..3, 2..3), joined to the start by a straight at
  // (2, 4); its free sides lie at (1, 2..3), (2..3, 1), (4, 2..3), (3, 4).
  const std::string box = equipment(2, 3, 15) + pipe(2, 4, 5, 90);
  const std::string box_shut = box + obstacle(1, 2, 1) + obstacle(1, 3, 1) + obstacle(2, 1, 1) +
                               obstacle(3, 1, 1) + obstacle(4, 2, 1) + obstacle(4, 3, 1) +
                               obstacle(3, 4, 1);
  const struct {
    const char* name;
    int width;
    std::string extra;
    bool way_on;
  } cases[] = {
      {"an open cell above the start", 6, "", true},
      {"rock above and beside it", 6, obstacle(2, 3, 1) + obstacle(3, 4, 1), false},
      {"rock above, the board's edge beside it", 3, obstacle(2, 3, 1), false},
      {"rock above, a laid straight beside it", 6, obstacle(2, 3, 1) + pipe(3, 4, 5, 90), false},
      {"a laid straight beside it that opens toward it", 6, obstacle(2, 3, 1) + pipe(3, 4, 5, 0),
       true},
      {"a joined bonus box with free sides", 6, box, true},
      {"a joined bonus box shut in", 6, box_shut, false},
      {"a joined bonus box with one free side", 6,
       box + obstacle(1, 2, 1) + obstacle(1, 3, 1) + obstacle(2, 1, 1) + obstacle(3, 1, 1) +
           obstacle(4, 2, 1) + obstacle(4, 3, 1),
       true},
  };
  for (const auto& c : cases) {
    const std::string final_pipe = pipe(c.width - 1, 0, 1, 270, 0, "isFinal=\"1\"");
    ASSERT_TRUE(load(level_xml(c.width, 6, 0, base + final_pipe + c.extra)))
        << c.name << data.error();
    EXPECT_EQ(field.way_on_remains(), c.way_on) << c.name;
  }
  ASSERT_TRUE(load(level_xml(
      6, 6, 0,
      base + pipe(5, 0, 1, 270, 0, "isFinal=\"1\"") + obstacle(2, 3, 1) + obstacle(3, 4, 1))));
  EXPECT_TRUE(fits(1, 270, 2, 4)) << "an end fits the pocket";
  EXPECT_TRUE(fits(5, 90, 5, 1)) << "a straight fits under the final pipe";
}

// A bend beside a water wheel's top-left cell, fed from the left: the wheel
// takes it like any pipe end, and the start's pipes then go on from the
// wheel's free sides. A held turn that fits is laid as it is (a bend held
// upward stays upward, the wheel left unjoined); only a turn that does not
// fit is turned on, to the first that does. Base: the start at (2, 0), fed
// by the closed tank at (0..1, 0..1), opens down into a preset bend at
// (2, 1), which opens right into (3, 1); the wheel covers (3..4, 2..3); the
// final pipe in the top right corner opens down.
TEST_F(PlacementTest, ABendBesideAWheelIsLaidAtTheFirstTurnThatFits) {
  const std::string board = equipment(0, 1, 13) + pipe(2, 0, 4, 270, 0, "isStarting=\"1\"") +
                            pipe(2, 1, 4, 90) + equipment(3, 3, 15) +
                            pipe(5, 0, 1, 270, 0, "isFinal=\"1\"");
  const struct {
    const char* name;
    int held, laid;
    bool joins_wheel;
  } cases[] = {
      {"held left and down, into the wheel", 270, 270, true},
      {"held up and left: it fits, so it stays up", 0, 0, false},
      {"held up and right: turned on to left and down", 90, 270, true},
      {"held right and down: turned on to left and down", 180, 270, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(load(level_xml(6, 6, 0, board))) << c.name << data.error();
    const puzzle_test::TestPiece bend = piece(4, c.held);
    const CLevel_Drop drop = field.drop_outcome(&bend, at_x(3), at_y(1));
    ASSERT_EQ(drop.outcome, DROP_LAID) << c.name;
    EXPECT_EQ(drop.angle, c.laid) << c.name;
    ASSERT_TRUE(field.lay(drop).laid) << c.name;
    EXPECT_EQ(field.check_equipment_connection() != 0, c.joins_wheel) << c.name;
    EXPECT_FALSE(field.pipeline_sealed()) << c.name;
    EXPECT_TRUE(field.way_on_remains()) << c.name;
  }
}

// Once the start's pipes reach a bonus box, each free side of it is marked,
// facing the box, so the player sees where to go on; the mark says it is a
// box's side, which may stay free, not an end to close. Those cells are no
// open connection, so the completion bonus, the closing rule and the solved
// test pass them by. A box not yet joined shows none.
TEST_F(PlacementTest, TheFreeSidesOfAJoinedBonusBoxAreMarked) {
  ASSERT_TRUE(load(level_xml(6, 6, 0,
                             equipment(0, 5, 13) + pipe(2, 5, 4, 0, 0, "isStarting=\"1\"") +
                                 pipe(5, 0, 1, 270, 0, "isFinal=\"1\"") + equipment(2, 3, 15))));
  const auto marks = [&] {
    // cell -> bit per side it is marked from, and whether a box's side
    std::map<std::pair<int, int>, int> sides;
    for (const CLevel_OpenConnection& m : display.marked) {
      for (int side = 0; side < 4; ++side) {
        if (m.opens_from[side]) sides[{m.x, m.y}] |= 1 << side | (m.box_side ? 1 << 4 : 0);
      }
    }
    return sides;
  };
  const int box = 1 << 4;
  const int up = 1 << SIDE_UP;
  const int right = 1 << SIDE_RIGHT;
  const int down = 1 << SIDE_DOWN;
  const int left = 1 << SIDE_LEFT;
  const std::map<std::pair<int, int>, int> before = {{{2, 4}, down}, {{5, 1}, up}};
  EXPECT_EQ(marks(), before) << "the box is not joined yet";

  ASSERT_TRUE(place(5, 90, 2, 4));
  const std::map<std::pair<int, int>, int> after = {
      {{5, 1}, up},         {{1, 2}, box | right}, {{1, 3}, box | right}, {{2, 1}, box | down},
      {{3, 1}, box | down}, {{4, 2}, box | left},  {{4, 3}, box | left},  {{3, 4}, box | up}};
  EXPECT_EQ(marks(), after);
  EXPECT_EQ(field.open_connection_count(), 1) << "only the final pipe's end";
  EXPECT_EQ(field.find_open_connection(3, 4), 0);
  EXPECT_TRUE(field.way_on_remains());

  // Led on from the box's right side to the final pipe, the pipeline is
  // whole and the water goes home: no free side of the box is marked any
  // more (a player saw them stay while the water flowed after the win).
  ASSERT_TRUE(place(4, 0, 4, 2));
  ASSERT_TRUE(place(4, 180, 4, 1));
  ASSERT_FALSE(field.is_pipeline_complete());
  EXPECT_EQ(marks().count({1, 2}), 1u) << "marked while the pipeline goes on";
  ASSERT_TRUE(place(4, 0, 5, 1));
  ASSERT_TRUE(field.is_pipeline_complete());
  EXPECT_TRUE(marks().empty());
}

}  // namespace
