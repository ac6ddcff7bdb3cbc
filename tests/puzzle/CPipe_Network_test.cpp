/*
 * Checks how `CPipe_Network` reads a loaded board. `init` takes a level header and a field and
 * records their start and final cells. `is_closed_system` searches out a tree of nodes from one
 * cell, joining two neighbours only when both open toward each other. `build_from_start` fills a
 * water list that later searches, `partition` and `clear_trees` leave untouched. The fixture
 * builds a fresh network for each test and initialises it after every load, because the network
 * reads both the header and the field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/puzzle_fixture.h"

namespace {

using namespace game;
using puzzle_test::equipment;
using puzzle_test::fixture_text;
using puzzle_test::level_xml;
using puzzle_test::obstacle;
using puzzle_test::pipe;

// Equipment at (0, 5) feeds a start at (2, 5), and the final pipe stands at (5, 0) turned 270.
// `load_with` places these on a 6 × 6 board under the cells each test adds.
const std::string kStartAndFinal = equipment(0, 5, 13) + pipe(2, 5, 4, 0, 0, "isStarting=\"1\"") +
                                   pipe(5, 0, 1, 270, 0, "isFinal=\"1\"");

class NetworkTest : public puzzle_test::PlayFixture {
 protected:
  // The network is made after the fixture is set up and deleted before the fixture is torn down.
  void SetUp() override {
    PlayFixture::SetUp();
    network = new CPipe_Network();
  }
  void TearDown() override {
    delete network;
    PlayFixture::TearDown();
  }
  // On a failed load this returns false without calling `init`, so the network never reads a
  // header that did not load.
  bool load_with(const std::string& cells) {
    if (!load(level_xml(6, 6, 0, kStartAndFinal + cells))) return false;
    network->init(data.header(), &field);
    return true;
  }

  CPipe_Network* network = nullptr;
};

// Four elbows turned to close a square. The search from (1, 1) visits right, down and left,
// numbering nodes in that order. The last node links back up to the root, giving one tree that
// never reaches the start.
TEST_F(NetworkTest, SquareOfElbowsIsOneLoop) {
  ASSERT_TRUE(
      load_with(pipe(1, 1, 4, 180) + pipe(2, 1, 4, 270) + pipe(2, 2, 4, 0) + pipe(1, 2, 4, 90)))
      << data.error();
  EXPECT_TRUE(network->is_closed_system(1, 1));
  const CPipe_Node* ul = network->tree_root_at(1);
  ASSERT_NE(ul, nullptr);
  const CPipe_Node* ur = ul->links[SIDE_RIGHT];
  ASSERT_NE(ur, nullptr);
  const CPipe_Node* lr = ur->links[SIDE_DOWN];
  ASSERT_NE(lr, nullptr);
  const CPipe_Node* ll = lr->links[SIDE_LEFT];
  ASSERT_NE(ll, nullptr);
  // Visited up, right, down, left: upper right, lower right, lower left.
  EXPECT_EQ(ur->id, ul->id + 1);
  EXPECT_EQ(lr->id, ul->id + 2);
  EXPECT_EQ(ll->id, ul->id + 3);
  EXPECT_EQ(ll->x, 1);
  EXPECT_EQ(ll->y, 2);
  EXPECT_EQ(ll->links[SIDE_UP], ul);
  EXPECT_EQ(ul->links[SIDE_DOWN], ll);
  EXPECT_EQ(network->tree_count(), 1);
  EXPECT_FALSE(network->closes_with_start(1, 1));
}

// An end piece at (1, 1) sits above a straight at (1, 2) that does not open toward it.
TEST_F(NetworkTest, PipesJoinOnlyWhenBothOpen) {
  ASSERT_TRUE(load_with(pipe(1, 1, 1, 270) + pipe(1, 2, 5, 0)));
  network->is_closed_system(1, 1);
  const CPipe_Node* end = network->tree_root_at(1);
  for (const CPipe_Node* link : end->links) EXPECT_EQ(link, nullptr);
  // The end piece's opening faces a pipe that does not open back: no open end.
  EXPECT_EQ(network->open_end_count(1), 0);
  // The straight opens into the empty cells on both sides.
  EXPECT_FALSE(network->is_closed_system(1, 2));
  EXPECT_EQ(network->open_end_count(1), 2);
}

TEST_F(NetworkTest, CrossBetweenObstaclesAndEdgeClosesTheStart) {
  // Start elbow at (0, 4) fed from the right; the cross above it faces an
  // obstacle up, an obstacle right and the board's edge left.
  const std::string xml =
      level_xml(4, 6, 0,
                equipment(1, 5, 13) + pipe(0, 4, 4, 90, 0, "isStarting=\"1\"") + pipe(0, 3, 3, 0) +
                    obstacle(0, 2, 1) + obstacle(1, 3, 2) + pipe(3, 0, 1, 270, 0, "isFinal=\"1\""));
  ASSERT_TRUE(load(xml)) << data.error();
  network->init(data.header(), &field);
  EXPECT_TRUE(network->is_closed_system(0, 3));
  EXPECT_TRUE(network->closes_with_start(0, 3));
  EXPECT_FALSE(network->touches_bonus_equipment());
}

// A second start is marked at (3, 4), after the shared one at (2, 5), and `start_cell` reports the
// later one; the final cell stays in column 5.
TEST_F(NetworkTest, TheLastMarkedStartWins) {
  ASSERT_TRUE(load_with(equipment(3, 3, 14) + pipe(3, 4, 4, 0, 0, "isStarting=\"1\"")));
  EXPECT_EQ(network->start_cell().x, 3);
  EXPECT_EQ(network->start_cell().y, 4);
  EXPECT_EQ(network->final_cell().x, 5);
}

// Three pipes above the start form a path, and the water list holds four nodes, numbered from 1
// and beginning with the start.
TEST_F(NetworkTest, WaterOrderOutlivesLaterSearches) {
  ASSERT_TRUE(load_with(pipe(2, 4, 5, 90) + pipe(2, 3, 2, 0) + pipe(3, 3, 5, 0)));
  ASSERT_TRUE(network->build_from_start());
  ASSERT_EQ(network->water_node_count(), 4);
  std::vector<std::pair<int, int>> cells;
  for (int i = 1; i <= 4; ++i)
    cells.emplace_back(network->water_node(i)->x, network->water_node(i)->y);
  EXPECT_EQ(cells[0], std::make_pair(2, 5));
  EXPECT_EQ(cells[1], std::make_pair(2, 4));
  network->is_closed_system(3, 3);
  network->partition();
  network->clear_trees();
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(network->water_node(i)->x, cells[size_t(i - 1)].first);
    EXPECT_EQ(network->water_node(i)->y, cells[size_t(i - 1)].second);
  }
  // Indexes outside 1 to 4 give null rather than a node.
  EXPECT_EQ(network->water_node(0), nullptr);
  EXPECT_EQ(network->water_node(5), nullptr);
  network->clear_water_list();
  EXPECT_EQ(network->water_node_count(), 0);
}

// Re-initialising on another level drops the old water list and trees and takes the new level's
// start at (2, 4).
TEST_F(NetworkTest, ANewLevelStartsFromNothing) {
  ASSERT_TRUE(load_with(pipe(2, 4, 5, 90)));
  ASSERT_TRUE(network->build_from_start());
  network->partition();
  CLevel_Data smaller;
  const std::string xml = puzzle_test::fixture_text("two_cell_coins.xml");
  ASSERT_TRUE(smaller.load_bytes(2, xml.data(), xml.size()));
  CLevel_Field other;
  other.init(smaller.header(), 1);
  network->init(smaller.header(), &other);
  EXPECT_EQ(network->water_node_count(), 0);
  EXPECT_EQ(network->tree_count(), 0);
  EXPECT_EQ(network->start_cell().x, 2);
  EXPECT_EQ(network->start_cell().y, 4);
}

// One straight joins the start, while (4, 2) and (5, 1) stand apart, so three trees result. Tree 9
// does not exist, so asking whether it contains a cell gives false.
TEST_F(NetworkTest, PartitionFindsTheStartsSystemAndTheRest) {
  ASSERT_TRUE(load_with(pipe(2, 4, 5, 90) + pipe(4, 2, 5, 0) + pipe(5, 1, 5, 90)));
  network->partition();
  EXPECT_EQ(network->tree_count(), 3);
  EXPECT_TRUE(network->tree_contains(1, 2, 4));
  EXPECT_FALSE(network->tree_contains(1, 4, 2));
  EXPECT_FALSE(network->tree_contains(9, 2, 4));
  EXPECT_FALSE(network->is_connected());
}

// A 2 × 2 header of default cells has no start, so `start_cell` gives x -1, nothing can be built,
// and partitioning leaves the board unconnected.
TEST_F(NetworkTest, LevelWithoutStartBuildsNoWater) {
  CLevel_Header header;
  header.fieldWidth = 2;
  header.fieldHeight = 2;
  header.cells.assign(2, std::vector<CLevel_Cell>(2));
  CLevel_Field bare;
  bare.init(&header, 1);
  network->init(&header, &bare);
  EXPECT_EQ(network->start_cell().x, -1);
  EXPECT_FALSE(network->build_from_start());
  EXPECT_EQ(network->water_node_count(), 0);
  network->partition();
  EXPECT_FALSE(network->is_connected());
}

class EquipmentTest : public puzzle_test::PlayFixture {};

// Two pipes join the four-cell equipment block. The first check reports 3 and a new connection,
// and repeating it with nothing changed reports 0.
TEST_F(EquipmentTest, BlockStartsOnceAndStopsWhenCutOff) {
  ASSERT_TRUE(load(fixture_text("bonus_branch.xml"))) << data.error();
  ASSERT_TRUE(place(2, 0, 2, 4));
  ASSERT_TRUE(place(5, 0, 3, 4));
  EXPECT_EQ(field.check_equipment_connection(), 3);
  EXPECT_TRUE(field.equipment_newly_connected());
  for (const auto& [x, y] : {std::pair{4, 4}, {4, 3}, {5, 3}, {5, 4}}) {
    EXPECT_TRUE(cell(x, y).equipmentAnimating);
    EXPECT_TRUE(cell(x, y).equipmentConnected);
  }
  EXPECT_EQ(field.check_equipment_connection(), 0);
  EXPECT_FALSE(field.equipment_newly_connected());

  // The frame is set to 1 so that its reset to 0 on the cut shows. The cut stops the animation but
  // keeps the block marked connected, so joining it again is not a new connection.
  cell(4, 4).equipmentFrame = 1;
  EXPECT_EQ(field.clear_cell(3, 4, false), CONTENT_PIPE);
  EXPECT_FALSE(cell(4, 4).equipmentAnimating);
  EXPECT_EQ(cell(4, 4).equipmentFrame, 0);
  EXPECT_TRUE(cell(4, 4).equipmentConnected);

  // Joined again: the animation restarts, but it is no new connection.
  ASSERT_TRUE(place(5, 0, 3, 4));
  EXPECT_EQ(field.check_equipment_connection(), 3);
  EXPECT_FALSE(field.equipment_newly_connected());
  EXPECT_EQ(field.pipe_network()->blocks().size(), 1u);
}

// A pipeline that runs into a water wheel goes on from the wheel's free
// sides: joining the wheel closes nothing, though no pipe of the start's
// is left open. Refused, a player could join a wheel only after laying the
// piece beyond it first, which nothing on the board tells him.
TEST_F(EquipmentTest, APipelineGoesOnFromAWheelsFreeSides) {
  ASSERT_TRUE(load(fixture_text("bonus_branch.xml"))) << data.error();
  // `pipe_fit_one_cell` writes the fitting type and angle into these, and that piece is then
  // placed at (2, 4).
  int32_t type = 0;
  float angle = 0.0f;
  ASSERT_TRUE(pipe_fit_one_cell(0, 1, 1, 0, type, angle));
  ASSERT_TRUE(place(type, int(angle), 2, 4));
  EXPECT_TRUE(place(5, 0, 3, 4));
  EXPECT_EQ(field.check_equipment_connection(), 3);
}

}  // namespace
