/*
 * Tests CLevel_Data's XML level reader and its preparation steps. Levels come from fixture files
 * or are built with the level_xml, pipe, obstacle and equipment helpers, and every load uses level
 * number 7. The reader tests cover the header, cells and decor read back, and fallbacks for bad
 * attribute values. They also cover a table of refused files, each leaving an empty header and an
 * error that starts "level 7: ", and reloads after a failure. The preparation tests cover special
 * pipes, block rotation and obstacle randomizing with scripted draws.
 */
#include "puzzle/CLevel_Data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/CLevel_Cell.h"
#include "support/puzzle_fixture.h"

namespace {

using namespace game;
using puzzle_test::equipment;
using puzzle_test::fixture_text;
using puzzle_test::level_xml;
using puzzle_test::obstacle;
using puzzle_test::pipe;

// A start elbow at (2, 4) fed by closed equipment on its left and a final end
// piece at (2, 0): the smallest board the reader accepts, plus extra cells.
std::string playable(const std::string& extra, int width = 5, int height = 5) {
  // Extra cells come after the three fixed ones, so each case can add a single fault to an
  // otherwise acceptable board.
  return level_xml(width, height, 0,
                   equipment(0, 4, 13) + pipe(2, 4, 4, 0, 0, "isStarting=\"true\"") +
                       pipe(2, 0, 1, 270, 0, "isFinal=\"true\"") + extra);
}

// Always level number 7, which level_number and the error prefix checks expect.
bool load(CLevel_Data& data, const std::string& xml) {
  return data.load_bytes(7, xml.data(), xml.size());
}

TEST(LevelFile, ReadsTheHeaderCellsAndDecor) {
  CLevel_Data data;
  ASSERT_TRUE(load(data, fixture_text("straight_up.xml"))) << data.error();
  const CLevel_Header& h = *data.header();
  EXPECT_EQ(data.level_number(), 7);
  EXPECT_EQ(h.fieldWidth, 5);
  EXPECT_EQ(h.fieldHeight, 6);
  EXPECT_EQ(h.three_star_seconds, 200);
  EXPECT_EQ(h.stepOfWaterFlowingOut, 1.0f);
  EXPECT_EQ(h.availablePipes.size(), 16u);
  EXPECT_TRUE(h.availablePipes.at(5));
  EXPECT_FALSE(h.availablePipes.at(13));
  EXPECT_EQ(h.availablePipes.count(17), 0u);
  EXPECT_TRUE(h.additionalTasks.empty());

  const CLevel_Cell& start = *h.cell_at(2, 5);
  EXPECT_EQ(start.contentType, CONTENT_PIPE);
  EXPECT_EQ(start.pipeType, 4);
  EXPECT_TRUE(start.isStarting);
  EXPECT_FALSE(start.isDestructible);
  const CLevel_Cell& block = *h.cell_at(4, 0);
  EXPECT_EQ(block.obstacleType, 4);  // type 5 in the file
  EXPECT_EQ(block.obstaclePartNumber, 2);
  EXPECT_EQ(h.cell_at(0, 0)->contentType, CONTENT_EMPTY);
  EXPECT_EQ(h.cell_at(0, 0)->isDestructible, 1);

  ASSERT_EQ(h.decor.size(), 1u);
  EXPECT_EQ(h.decor.at(1).type, 2);
  EXPECT_EQ(h.decor.at(1).offsetX, 3.5f);
  EXPECT_EQ(h.decor.at(1).angle, 45.0f);

  // Loading the same file again still gives one decor entry, so a load replaces the old decor
  // rather than adding to it.
  ASSERT_TRUE(load(data, fixture_text("straight_up.xml")));
  EXPECT_EQ(h.decor.size(), 1u);
}

TEST(LevelFile, AttributeFallbacks) {
  CLevel_Data data;
  std::string xml = playable(obstacle(4, 4, 7, 0, 2) + obstacle(4, 1, 1, 0, 7) +
                             "<additionalTasks task2=\"9\"/>");
  // Each replace swaps exactly the 19 characters of the original attribute, giving a negative
  // two-star time and a zero three-star time.
  xml.replace(xml.find("timeFor2Stars=\"200\""), 19, "timeFor2Stars=\"-5\"");
  xml.replace(xml.find("timeFor3Stars=\"100\""), 19, "timeFor3Stars=\"0\"");
  ASSERT_TRUE(load(data, xml)) << data.error();
  const CLevel_Header& h = *data.header();
  // Neither invalid time survives: the reader yields 300 and 150, not the file's -5 and 0.
  EXPECT_EQ(h.three_star_seconds, 300);
  EXPECT_EQ(h.water_start_seconds, 150);
  ASSERT_EQ(h.additionalTasks.size(), 1u);
  EXPECT_EQ(h.additionalTasks.at(2), 9);
  EXPECT_FALSE(h.availablePipes.at(5));
  EXPECT_EQ(h.cell_at(4, 4)->obstaclePartNumber, 0);  // one-cell obstacle
  EXPECT_EQ(h.cell_at(4, 1)->obstaclePartNumber, 0);  // 7 is no part
}

// A case name for messages, the file text, and a fragment the error must contain.
struct BadLevel {
  const char* name;
  std::string xml;
  const char* says;
};

TEST(LevelFile, BadDataIsRefusedWithAClearError) {
  // Each case breaks one rule: unparsable text, a bad or oversized board, cells outside it,
  // unknown types or angles, multi-cell pieces missing parts, or a start or final pipe that is
  // missing or misplaced.
  const std::vector<BadLevel> cases = {
      {"truncated", fixture_text("straight_up.xml").substr(0, 900), "not a readable level file"},
      {"no level element", "<levels/>", "no \"level\" element"},
      {"zero size", level_xml(0, 5, 0, ""), "board size"},
      {"negative size", level_xml(5, -2, 0, ""), "board size"},
      {"huge board", level_xml(300, 300, 0, ""), "larger than the game allows"},
      {"unknown scrolling", level_xml(5, 5, 7, ""), "unknown scrolling type 7"},
      {"cell outside", playable(pipe(5, 1, 5, 0)), "outside the board"},
      {"negative cell", playable(pipe(1, -1, 5, 0)), "outside the board"},
      {"unknown content", playable("<cell x=\"1\" y=\"1\" contentType=\"4\"/>"),
       "unknown content type 4"},
      {"unknown pipe", playable(pipe(1, 1, 18, 0)), "unknown pipe type 18"},
      {"odd pipe angle", playable(pipe(1, 1, 5, 45)), "pipe angle 45"},
      {"odd pipe part", playable(pipe(1, 1, 5, 0, 1)), "pipe part 1"},
      {"unknown obstacle", playable(obstacle(1, 1, 9)), "unknown obstacle type 9"},
      {"odd obstacle angle", playable(obstacle(1, 1, 2, 30)), "obstacle angle 30"},
      {"half a two-cell pipe", playable(pipe(3, 2, 6, 0, 0)), "misses its part 1"},
      {"broken block", playable(obstacle(3, 2, 4, 0, 0) + obstacle(3, 1, 4, 0, 1)),
       "misses its part"},
      {"block over the edge", playable(obstacle(4, 2, 8, 0, 0)), "misses its part"},
      {"no start", level_xml(5, 5, 0, equipment(0, 4, 13) + pipe(2, 0, 1, 270, 0, "isFinal=\"1\"")),
       "no starting pipe"},
      {"no final",
       level_xml(5, 5, 0, equipment(0, 4, 13) + pipe(2, 4, 4, 0, 0, "isStarting=\"1\"")),
       "no final pipe"},
      {"start without equipment",
       level_xml(5, 5, 0,
                 pipe(2, 4, 4, 0, 0, "isStarting=\"1\"") + pipe(2, 0, 1, 270, 0, "isFinal=\"1\"")),
       "has no equipment beside it"},
      {"special start",
       level_xml(5, 5, 0,
                 equipment(0, 4, 13) + pipe(2, 4, 4, 0, 0, "isStarting=\"1\" isSpecial=\"1\"") +
                     pipe(2, 0, 1, 270, 0, "isFinal=\"1\"")),
       "is a special cell"},
  };
  for (const BadLevel& c : cases) {
    CLevel_Data data;
    EXPECT_FALSE(load(data, c.xml)) << c.name;
    EXPECT_NE(data.error().find(c.says), std::string::npos) << c.name << ": " << data.error();
    // An rfind from position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(data.error().rfind("level 7: ", 0), 0u) << c.name;
    EXPECT_TRUE(data.header()->cells.empty()) << c.name;
    EXPECT_EQ(data.header()->fieldWidth, 0) << c.name;
  }
}

TEST(LevelFile, AFailedLoadAfterAGoodOneLeavesNoCells) {
  CLevel_Data data;
  ASSERT_TRUE(load(data, fixture_text("straight_up.xml")));
  // The unclosed tag fails after a good load, and the checks below show the earlier board and
  // decor are cleared.
  EXPECT_FALSE(load(data, "<level fieldWidth=\"3\""));
  EXPECT_EQ(data.header()->cell_at(0, 0), nullptr);
  EXPECT_TRUE(data.header()->decor.empty());
  ASSERT_TRUE(load(data, playable("", 8, 9)));
  // An 8 by 9 board has cells up to (7, 8); x 8 is past the width, so cell_at gives null.
  EXPECT_NE(data.header()->cell_at(7, 8), nullptr);
  EXPECT_EQ(data.header()->cell_at(8, 8), nullptr);
}

TEST(LevelFile, TwoCellStartMayBeFedAtEitherPart) {
  // A horizontal two-cell start (type 6 at 0: part 1 to the right) whose
  // equipment touches only the part that is not the marked cell.
  for (const char* marked : {"0", "1"}) {
    // With "0", the start flag is on part 0 at (2, 4) and the equipment is at (4, 4), on part 1's
    // side. With "1", the flag is on part 1 at (3, 4) and the equipment is at (0, 4).
    const std::string start_part = std::string(marked) == "0" ? "isStarting=\"1\"" : "";
    const std::string other_part = std::string(marked) == "1" ? "isStarting=\"1\"" : "";
    const int fed_x = std::string(marked) == "0" ? 3 : 2;
    const std::string xml =
        level_xml(6, 5, 0,
                  pipe(2, 4, 6, 0, 0, start_part) + pipe(3, 4, 6, 0, 1, other_part) +
                      (fed_x == 3 ? equipment(4, 4, 14) : equipment(0, 4, 14)) +
                      pipe(2, 0, 1, 270, 0, "isFinal=\"1\""));
    CLevel_Data data;
    ASSERT_TRUE(load(data, xml)) << marked << ": " << data.error();
    int sx = 0;
    int sy = 0;
    ASSERT_TRUE(data.header()->find_start(sx, sy));
    int ix = 0;
    int iy = 0;
    EXPECT_GE(data.header()->water_inlet(sx, sy, ix, iy), 0);
    // The inlet must be the part the equipment feeds: x 3 in the first case, x 2 in the second.
    EXPECT_EQ(ix, fed_x == 3 ? 3 : 2);
  }
}

TEST(LevelPreparation, SpecialPipesBecomeExpectingEmptyCells) {
  CLevel_Data data;
  ASSERT_TRUE(load(data, fixture_text("straight_up.xml")));
  // The money stays at 10 before and after prepare_special_cells.
  EXPECT_EQ(data.special_cells_money(), 10);
  data.prepare_special_cells();
  // The prepared special cell holds no pipe but keeps the type 5, angle 90 and part 0 it expects
  // to receive.
  const CLevel_Cell& c = *data.header()->cell_at(2, 2);
  EXPECT_EQ(c.contentType, CONTENT_EMPTY);
  EXPECT_EQ(c.pipeType, 0);
  EXPECT_EQ(c.expectedPipeType, 5);
  EXPECT_EQ(c.expectedPipeAngle, 90);
  EXPECT_EQ(c.expectedPipePartNumber, 0);
  EXPECT_TRUE(c.isSpecial);
  EXPECT_EQ(c.givesMoney, 10);
  EXPECT_EQ(data.special_cells_money(), 10);
}

TEST(LevelPreparation, RotateBlockRenumbersItsParts) {
  CLevel_Data data;
  ASSERT_TRUE(load(data, playable(obstacle(3, 3, 4, 0, 0) + obstacle(3, 2, 4, 0, 1) +
                                      obstacle(4, 2, 4, 0, 2) + obstacle(4, 3, 4, 0, 3),
                                  6, 6)))
      << data.error();
  // Turning by 180 moves each part two places round the block (0 to 2, 1 to 3, 2 to 0, 3 to 1),
  // and all four cells take the new angle.
  data.rotate_block(3, 3, 180);
  const CLevel_Header& h = *data.header();
  EXPECT_EQ(h.cell_at(3, 3)->obstaclePartNumber, 2);
  EXPECT_EQ(h.cell_at(3, 2)->obstaclePartNumber, 3);
  EXPECT_EQ(h.cell_at(4, 2)->obstaclePartNumber, 0);
  EXPECT_EQ(h.cell_at(4, 3)->obstaclePartNumber, 1);
  for (const auto& [x, y] : {std::pair{3, 3}, {3, 2}, {4, 2}, {4, 3}}) {
    EXPECT_EQ(h.cell_at(x, y)->obstacleAngle, 180);
  }
  // Cut by the board's edge: nothing is touched, nothing outside is written.
  data.rotate_block(5, 0, 90);
  EXPECT_EQ(h.cell_at(5, 0)->obstacleAngle, 0);
}

// Draws come back in a cycle of four; draw_count both indexes them and counts the calls.
int fixed_draws[] = {5, 3, 2, 0};
int draw_count = 0;
int fixed_draw() { return fixed_draws[draw_count++ % 4]; }

TEST(LevelPreparation, RandomizeTurnsObstaclesWithOneDrawPerBlock) {
  CLevel_Data data;
  // Column order: (1, 1) type 1, the block at (3, 3), (4, 0) type 3, (4, 1) type 7.
  ASSERT_TRUE(
      load(data, playable(obstacle(1, 1, 1) + obstacle(3, 3, 8, 0, 0) + obstacle(3, 2, 8, 0, 1) +
                              obstacle(4, 2, 8, 0, 2) + obstacle(4, 3, 8, 0, 3) +
                              obstacle(4, 0, 3) + obstacle(4, 1, 7),
                          5, 5)))
      << data.error();
  // It is global, so it is reset here so that the final check counts only this call's draws.
  draw_count = 0;
  data.randomize_obstacles(fixed_draw);
  const CLevel_Header& h = *data.header();
  EXPECT_EQ(h.cell_at(1, 1)->obstacleAngle, 90);   // 5 % 4 = 1
  EXPECT_EQ(h.cell_at(3, 3)->obstacleAngle, 270);  // 3 % 4 = 3
  // The block's turn to 270 also renumbers its parts, so the cell at (3, 3) becomes part 1.
  EXPECT_EQ(h.cell_at(3, 3)->obstaclePartNumber, 1);
  EXPECT_EQ(h.cell_at(4, 0)->obstacleAngle, 0);    // type 3 keeps its angle
  EXPECT_EQ(h.cell_at(4, 1)->obstacleAngle, 180);  // 2 % 4 = 2
  // Three draws: one for (1, 1), one for the whole four-cell block and one for (4, 1); type 3 at
  // (4, 0) takes none.
  EXPECT_EQ(draw_count, 3);
}

}  // namespace
