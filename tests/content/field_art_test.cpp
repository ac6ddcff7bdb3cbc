// The field's art as the game finds it in the assembled Resources folder:
// every atlas item the board, the effects and the pieces ask for, with the
// size their drawing geometry needs; the part offsets; and the stand-alone
// pictures, looked up by resource name through the repositories the game
// mounts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/game_resources.h"
#include "puzzle/CLevel_Cell.h"
#include "render/gpu_picture.h"

namespace {

struct Size {
  int w = 0;
  int h = 0;
};

struct Rect {
  double x, y, w, h;
};

class FieldArt : public ::testing::Test {
 protected:
  // The size of the picture a resource name resolves to, decoded as the
  // renderer decodes it; false when the name resolves to no picture.
  bool picture(const std::string& name, Size& size) {
    const KOR::KC_TEXTURE* texture = pictures.decode(resources.bytes(name));
    if (texture == nullptr) return false;
    size = {texture->size().x, texture->size().y};
    return true;
  }

  // An atlas description read as the field reads it: a plain file below
  // Resources, items by "id", the first one winning.
  static std::map<std::string, Rect> atlas(const std::string& path,
                                           std::vector<std::string>* duplicates) {
    std::map<std::string, Rect> items;
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) return items;
    for (pugi::xml_node item : document.child("images").children()) {
      const std::string id = item.attribute("id").as_string();
      Rect rect{item.attribute("aX").as_double(), item.attribute("aY").as_double(),
                item.attribute("aW").as_double(), item.attribute("aH").as_double()};
      if (!items.emplace(id, rect).second && duplicates != nullptr) duplicates->push_back(id);
    }
    return items;
  }

  content_test::GameResources resources;
  content_test::Pictures pictures;
};

void expect_inside(const std::map<std::string, Rect>& items, Size image,
                   const std::string& atlas_name) {
  for (const auto& [id, r] : items) {
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= image.w &&
                r.y + r.h <= image.h)
        << atlas_name << ": " << id << " lies outside its " << image.w << "x" << image.h
        << " image";
  }
}

// An item that exists with exactly this size; w or h 0 means any positive.
void expect_item(const std::map<std::string, Rect>& items, const std::string& id, int w, int h) {
  auto at = items.find(id);
  ASSERT_NE(at, items.end()) << "missing atlas item " << id;
  EXPECT_GT(at->second.w, 0) << id;
  EXPECT_GT(at->second.h, 0) << id;
  if (w > 0) {
    EXPECT_EQ(static_cast<int>(at->second.w), w) << id << " width";
  }
  if (h > 0) {
    EXPECT_EQ(static_cast<int>(at->second.h), h) << id << " height";
  }
}

const char* kElements = "xml/atlas/game_elements_atlas.xml";

TEST_F(FieldArt, GameElementsAtlasItemsLieInsideTheImageAndAreUnique) {
  Size image;
  ASSERT_TRUE(picture("graphics/main game_elements_atlas.png", image));
  EXPECT_LE(image.w, 2048);
  EXPECT_LE(image.h, 2048);
  std::vector<std::string> duplicates;
  const auto items = atlas(kElements, &duplicates);
  ASSERT_FALSE(items.empty());
  EXPECT_TRUE(duplicates.empty()) << "first of several: " << duplicates.front();
  expect_inside(items, image, kElements);
}

TEST_F(FieldArt, PipesFillTheirCellsWithRimsAndBonusPicturesOfTheSameSize) {
  const auto items = atlas(kElements, nullptr);
  for (int t = 1; t <= 17; ++t) {
    // One cell, two cells side by side (part 1 right of part 0), or 2x2.
    const int w = t <= 5 ? 50 : 100;
    const int h = t <= 12 ? 50 : 100;
    const std::string base = "main_elements_pipes_pipe" + std::to_string(t);
    expect_item(items, base, w, h);
    expect_item(items, base + "_bonus", w, h);
    if (t <= 12) expect_item(items, base + "_frame", w, h);
  }
  // The final pipe, an end piece of its own.
  expect_item(items, "main_elements_pipes_final", 50, 50);
  expect_item(items, "main_elements_pipes_final_frame", 50, 50);
  for (const char* id : {"pipe14_active1", "pipe15_active1", "pipe16_active1", "pipe16_active2",
                         "pipe17_active1", "pipe17_active2", "pipe17_active3"}) {
    expect_item(items, std::string("main_elements_pipes_") + id, 100, 100);
  }
}

TEST_F(FieldArt, WaterFramesHaveTheSizesTheWaterLayerCutsFrom) {
  const auto items = atlas(kElements, nullptr);
  // Strips span the cell across a 24-px channel; the end cap reaches 21 px
  // in; an elbow spans from the cell's edge to 11 px past its centre.
  const std::map<int, Size> sizes = {{1, {24, 50}}, {2, {50, 24}}, {3, {24, 21}}, {4, {36, 36}},
                                     {5, {36, 36}}, {6, {36, 36}}, {7, {36, 36}}};
  for (const auto& [kind, size] : sizes) {
    for (int frame = 1; frame <= 16; ++frame) {
      expect_item(items,
                  "main_elements_water_" + std::to_string(kind) + "_" + std::to_string(frame),
                  size.w, size.h);
    }
  }
}

TEST_F(FieldArt, ObstaclesWallPiecesAndShadowsExistForEveryWallLook) {
  const auto items = atlas(kElements, nullptr);
  for (int k : {1, 2, 7})
    expect_item(items, "main_elements_obstacles_obstacle" + std::to_string(k) + "_1", 50, 50);
  for (int k : {4, 5, 6, 8}) {
    expect_item(items, "main_elements_obstacles_obstacle" + std::to_string(k) + "_1", 100, 100);
  }
  for (const char* prefix :
       {"main_elements_obstacles_obstacle3_", "main_elements_obstacles_2obstacle3_",
        "main_elements_obstacles_3obstacle3_"}) {
    for (int v = 2; v <= 23; ++v) {
      // The four corner shadows are anchored 31 px apart and must meet.
      const int side = v >= 14 && v <= 17 ? 31 : 0;
      expect_item(items, std::string(prefix) + std::to_string(v), side, side);
    }
  }
}

TEST_F(FieldArt, MarksCoinsTilesAndAnimationsFitTheBoard) {
  const auto items = atlas(kElements, nullptr);
  // The mark is turned about the cell's centre: it must be cell-sized.
  expect_item(items, "main_elements_open_connection", 50, 50);
  for (int n = 1; n <= 3; ++n)
    expect_item(items, "main_elements_open_connection_glow" + std::to_string(n), 50, 50);
  for (int n = 1; n <= 4; ++n) {
    const std::string id = "main_elements_coin" + std::to_string(n);
    expect_item(items, id, 0, 0);
    EXPECT_LE(items.at(id).w, 50);
    EXPECT_LE(items.at(id).h, 50);
  }
  // The tile layout steps by whole cells.
  for (int t = 1; t <= 7; ++t) {
    const std::string id = "main_elements_tiles_tile" + std::to_string(t) + "_1";
    expect_item(items, id, 0, 0);
    EXPECT_EQ(static_cast<int>(items.at(id).w) % 50, 0) << id;
    EXPECT_EQ(static_cast<int>(items.at(id).h) % 50, 0) << id;
  }
  for (int n = 1; n <= 9; ++n) {
    expect_item(items, "main_animations_explosion_" + std::to_string(n),
                items.at("main_animations_explosion_1").w,
                items.at("main_animations_explosion_1").h);
  }
  // Eight copies 172 px apart must touch.
  for (int n = 1; n <= 15; ++n) {
    const std::string id = "main_animations_water_" + std::to_string(n);
    expect_item(items, id, 0, items.at("main_animations_water_1").h);
    EXPECT_GE(items.at(id).w, 172) << id;
  }
}

TEST_F(FieldArt, DecorAtlasesHoldEighteenItemsPerSet) {
  const std::map<std::string, std::vector<int>> sets = {
      {"decor_1_2", {1, 2}}, {"decor_3_4", {3}}, {"decor_5_6", {5}}, {"decor_7", {7}}};
  for (const auto& [name, numbers] : sets) {
    Size image;
    ASSERT_TRUE(picture("graphics/main " + name + "_atlas.png", image)) << name;
    const std::string path = "xml/atlas/" + name + "_atlas.xml";
    const auto items = atlas(path, nullptr);
    expect_inside(items, image, path);
    for (int d : numbers) {
      for (int i = 1; i <= 18; ++i) {
        expect_item(items, "main_elements_decor_" + std::to_string(d) + "_" + std::to_string(i), 0,
                    0);
      }
    }
  }
}

// Every piece of a wall mass, where the board draws it, paints only cells
// that are surely wall when it is drawn: a free cell beside a wall must
// look free, and a wall cell taken. Each row is a drawing rule of the
// masses or the side bands: the piece's anchor from the drawing cell's
// centre and the cells its condition makes wall, as steps from that cell;
// the drawing cell itself is free in the inner-corner rows.
TEST_F(FieldArt, WallPiecesPaintOnlyCellsThatAreSurelyWall) {
  struct Use {
    const char* group;
    const char* part;
    int variant;
    int ax, ay;
    std::vector<std::pair<int, int>> walls;
  };
  const std::vector<std::pair<int, int>> own = {{0, 0}};
  const Use uses[] = {
      {"left_side", "obstacle3_2", 2, 5, 5, own},
      {"left_side", "obstacle3_5", 5, 25, -25, own},
      {"left_side", "obstacle3_6", 6, 25, 25, own},
      {"left_side", "obstacle3_7", 7, -25, 25, own},
      {"left_side", "obstacle3_8", 8, -25, -25, own},
      {"left_side", "obstacle3_11", 11, 25, -25, {{0, 0}, {0, -1}}},
      {"left_side", "obstacle3_13", 13, -25, 25, {{0, 0}, {-1, 0}}},
      {"right_side", "obstacle3_3", 3, -5, 5, own},
      {"right_side", "obstacle3_5", 5, 25, -25, own},
      {"right_side", "obstacle3_6", 6, 25, 25, own},
      {"right_side", "obstacle3_7", 7, -25, 25, own},
      {"right_side", "obstacle3_8", 8, -25, -25, own},
      {"right_side", "obstacle3_12", 12, -25, -25, {{0, 0}, {0, -1}}},
      {"right_side", "obstacle3_13", 13, 25, 25, {{0, 0}, {1, 0}}},
      {"center", "obstacle3_4", 4, 0, 5, {{0, 0}, {-1, 0}}},
      {"center", "obstacle3_5", 5, 25, -25, {{0, 0}, {-1, 0}}},
      {"center", "obstacle3_6", 6, 25, 25, {{0, 0}, {-1, 0}}},
      {"center", "obstacle3_7", 7, -25, 25, {{0, 0}, {-1, 0}}},
      {"center", "obstacle3_8", 8, -25, -25, {{0, 0}, {-1, 0}}},
      {"center", "obstacle3_13_right", 13, 25, 25, {{0, 0}, {-1, 0}, {1, 0}}},
      {"center", "obstacle3_13_left", 13, -25, 25, {{0, 0}, {-1, 0}}},
      {"left_side", "empty_obstacle3_9", 9, -25, -25, {{-1, 0}, {0, -1}}},
      {"left_side", "empty_obstacle3_5", 5, 25, -25, {{1, 0}, {0, -1}}},
      {"left_side", "empty_obstacle3_6", 6, 25, 25, {{1, 0}, {0, 1}}},
      {"left_side", "empty_obstacle3_7", 7, -25, 25, {{-1, 0}, {0, 1}}},
      {"left_side", "empty_obstacle3_8", 8, -25, -25, {{-1, 0}, {0, -1}}},
      {"right_side", "empty_obstacle3_10", 10, 25, -25, {{1, 0}, {0, -1}}},
      {"right_side", "empty_obstacle3_5", 5, 25, -25, {{1, 0}, {0, -1}}},
      {"right_side", "empty_obstacle3_6", 6, 25, 25, {{1, 0}, {0, 1}}},
      {"right_side", "empty_obstacle3_7", 7, -25, 25, {{-1, 0}, {0, 1}}},
      {"right_side", "empty_obstacle3_8", 8, -25, -25, {{-1, 0}, {0, -1}}},
  };
  const std::vector<unsigned char> bytes = resources.bytes("graphics/main game_elements_atlas.png");
  KOR::GPU_PICTURE image;
  ASSERT_TRUE(KOR::decode_picture(bytes.data(), bytes.size(), &image));
  const auto items = atlas(kElements, nullptr);
  pugi::xml_document* offsets = resources.manager->get_xml("objects.xml");
  ASSERT_NE(offsets, nullptr);
  constexpr int kSeen = 16;  // an alpha below this reads as floor
  for (const char* look : {"obstacle3_", "2obstacle3_", "3obstacle3_"}) {
    for (const Use& use : uses) {
      const std::string id =
          std::string("main_elements_obstacles_") + look + std::to_string(use.variant);
      ASSERT_TRUE(items.count(id)) << id;
      const Rect r = items.at(id);
      const pugi::xml_node part = offsets->child("obstacles").child(use.group).child(use.part);
      ASSERT_TRUE(part) << use.group << "/" << use.part;
      // The picture's upper-left corner from the drawing cell's centre.
      const double left = use.ax + part.attribute("offsetX").as_double() - r.w / 2.0;
      const double top = use.ay + part.attribute("offsetY").as_double() - r.h / 2.0;
      int astray = 0;
      for (int y = 0; y < int(r.h); ++y) {
        for (int x = 0; x < int(r.w); ++x) {
          const int alpha = image.rgba.get()[4 * ((int(r.y) + y) * image.width + int(r.x) + x) + 3];
          if (alpha < kSeen) continue;
          const double px = left + x + 0.5;
          const double py = top + y + 0.5;
          const bool on_wall = std::any_of(use.walls.begin(), use.walls.end(), [&](auto cell) {
            return std::abs(px - 50.0 * cell.first) <= 25.0 &&
                   std::abs(py - 50.0 * cell.second) <= 25.0;
          });
          if (!on_wall) ++astray;
        }
      }
      EXPECT_EQ(astray, 0) << id << " drawn as " << use.group << "/" << use.part
                           << ": pixels on cells that may be free";
    }
  }
  resources.manager->release_xml(offsets);
}

// A box's picture shows where pipes join it, by the pipe rules: the bonus
// boxes on every outer side of their four cells, each side an open mouth,
// dark and opaque at the middle of the cell's edge, in every frame and in
// the bonus picture; the tank and the pump on none, their edges the floor.
// A machine drawn as a closed box left players guessing where a pipe goes
// in.
TEST_F(FieldArt, BoxPicturesShowAMouthExactlyWherePipesJoin) {
  const std::vector<unsigned char> bytes = resources.bytes("graphics/main game_elements_atlas.png");
  KOR::GPU_PICTURE image;
  ASSERT_TRUE(KOR::decode_picture(bytes.data(), bytes.size(), &image));
  const auto items = atlas(kElements, nullptr);
  const struct {
    const char* name;
    bool joins;
  } boxes[] = {{"pipe13", false},         {"pipe13_bonus", false},  {"pipe14", false},
               {"pipe14_active1", false}, {"pipe14_bonus", false},  {"pipe15", true},
               {"pipe15_active1", true},  {"pipe15_bonus", true},   {"pipe16", true},
               {"pipe16_active1", true},  {"pipe16_active2", true}, {"pipe16_bonus", true},
               {"pipe17", true},          {"pipe17_active1", true}, {"pipe17_active2", true},
               {"pipe17_active3", true},  {"pipe17_bonus", true}};
  constexpr int kFloor = 170;  // shadow and bonus glow stay below this
  // The middle of each outer cell side, two pixels in from the edge.
  const int mouths[8][2] = {{25, 2},  {75, 2},  {97, 25}, {97, 75},
                            {25, 97}, {75, 97}, {2, 25},  {2, 75}};
  for (const auto& box : boxes) {
    const std::string id = std::string("main_elements_pipes_") + box.name;
    ASSERT_TRUE(items.count(id)) << id;
    const Rect r = items.at(id);
    for (const auto& mouth : mouths) {
      const unsigned char* p =
          image.rgba.get() + 4 * ((int(r.y) + mouth[1]) * image.width + int(r.x) + mouth[0]);
      if (box.joins) {
        EXPECT_EQ(p[3], 255) << id << " at " << mouth[0] << "," << mouth[1];
        EXPECT_LT(p[0] + p[1] + p[2], 3 * 96)
            << id << " at " << mouth[0] << "," << mouth[1] << ": no dark mouth";
      } else {
        EXPECT_LT(p[3], kFloor) << id << " at " << mouth[0] << "," << mouth[1]
                                << ": a side that takes no pipe looks open";
      }
    }
  }
}

// Beside a free side of a joined box lies a mark of its own: a way a pipe
// may go on, not an end to close. It is cell-sized (the board turns it
// about the cell's centre toward the box), nowhere solid where an open
// end's arrow is, and it keeps to a pipe's width at the box's side, with no
// arrow reaching into the cell. The ends' own glowing marks all round a box
// read as ends a player had to close.
TEST_F(FieldArt, ABoxsFreeSideMarkReadsAsAWayOnNotAnEnd) {
  const std::vector<unsigned char> bytes = resources.bytes("graphics/main game_elements_atlas.png");
  KOR::GPU_PICTURE image;
  ASSERT_TRUE(KOR::decode_picture(bytes.data(), bytes.size(), &image));
  const auto items = atlas(kElements, nullptr);
  ASSERT_TRUE(items.count("main_elements_open_connection_box")) << "no mark of its own";
  expect_item(items, "main_elements_open_connection_box", 50, 50);
  const auto most_alpha = [&](const std::string& id, int left, int top, int right, int bottom) {
    const Rect r = items.at(id);
    int most = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        most = std::max<int>(
            most, image.rgba.get()[4 * ((int(r.y) + y) * image.width + int(r.x) + x) + 3]);
      }
    }
    return most;
  };
  ASSERT_EQ(most_alpha("main_elements_open_connection", 0, 0, 50, 50), 255)
      << "an open end's arrow is solid";
  EXPECT_LE(most_alpha("main_elements_open_connection_box", 0, 0, 50, 50), 200);
  constexpr int kSeen = 16;
  // Nothing beyond a pipe's width either side of the middle, nor past the
  // cell's top half.
  EXPECT_LT(most_alpha("main_elements_open_connection_box", 0, 0, 7, 50), kSeen);
  EXPECT_LT(most_alpha("main_elements_open_connection_box", 43, 0, 50, 50), kSeen);
  EXPECT_LT(most_alpha("main_elements_open_connection_box", 0, 25, 50, 50), kSeen);
}

// A piece's picture shows pipe on exactly the cell sides the pipe rules open,
// however the piece is turned: at the middle of each side, one and three
// pixels in, an opening is the opaque pipe and a closed side lets the floor
// show (a little shadow or glow at most). Walls or collars drawn up to a
// closed edge made a two-cell piece read as open at its closed ends.
TEST_F(FieldArt, PiecePicturesShowPipeAtExactlyTheSidesThePipeRulesOpen) {
  const std::vector<unsigned char> bytes = resources.bytes("graphics/main game_elements_atlas.png");
  KOR::GPU_PICTURE image;
  ASSERT_TRUE(KOR::decode_picture(bytes.data(), bytes.size(), &image));
  const auto items = atlas(kElements, nullptr);
  constexpr int kPipe = 250;   // the pipe itself is opaque
  constexpr int kFloor = 170;  // shadow and bonus glow stay below this
  const int step[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int type = 1; type <= 12; ++type) {
    for (const char* suffix : {"", "_bonus"}) {
      const std::string id = "main_elements_pipes_pipe" + std::to_string(type) + suffix;
      ASSERT_TRUE(items.count(id)) << id;
      const Rect r = items.at(id);
      const int w = int(r.w), h = int(r.h);
      for (int angle = 0; angle < 360; angle += 90) {
        // The board's cells of the parts, part 0 at (0, 0), and the corner
        // of the turned picture over them.
        const int parts = game::pipe_cell_count(type);
        int cells[2][2] = {{0, 0}, {0, 0}};
        for (int part = 1; part < parts; ++part) {
          const KOR::KS_VECTOR2 at = game::pipe_part_cell(type, angle, 0, 0, 0, part);
          cells[part][0] = int(at.x);
          cells[part][1] = int(at.y);
        }
        const int left = std::min(cells[0][0], cells[parts - 1][0]);
        const int top = std::min(cells[0][1], cells[parts - 1][1]);
        for (int part = 0; part < parts; ++part) {
          const int open = game::pipe_open_mask(type, part, angle);
          for (int side = 0; side < 4; ++side) {
            for (int inset : {1, 3}) {
              // The pixel in the turned picture, then where the picture
              // turned clockwise by `angle` takes it from.
              int x = 50 * (cells[part][0] - left) + 25 + step[side][0] * (25 - inset);
              int y = 50 * (cells[part][1] - top) + 25 + step[side][1] * (25 - inset);
              if (step[side][0] > 0) --x;
              if (step[side][1] > 0) --y;
              int tw = angle % 180 == 0 ? w : h, th = angle % 180 == 0 ? h : w;
              for (int q = angle / 90; q > 0; --q) {
                const int from_x = y, from_y = tw - 1 - x;
                x = from_x;
                y = from_y;
                std::swap(tw, th);
              }
              const int alpha =
                  image.rgba.get()[4 * ((int(r.y) + y) * image.width + int(r.x) + x) + 3];
              const bool opens = (open >> side) & 1;
              if (opens) {
                EXPECT_GE(alpha, kPipe)
                    << id << " at " << angle << " degrees, part " << part << ", side " << side
                    << ", " << inset << " px in: the opening shows no pipe";
              } else {
                EXPECT_LT(alpha, kFloor)
                    << id << " at " << angle << " degrees, part " << part << ", side " << side
                    << ", " << inset << " px in: the closed side looks open";
              }
            }
          }
        }
      }
    }
  }
}

// A cell that branches three ways wears a brass boss on its back wall, in
// the body, its bonus picture and the rim drawn over the water: the closed
// side reads as shut, as the end piece's cap does. Without it a T was a
// cross cut off at the picture's edge, on the belt where no neighbour goes
// on from it.
TEST_F(FieldArt, ThreeWayCellsShowABossOnTheirClosedSide) {
  const std::vector<unsigned char> bytes = resources.bytes("graphics/main game_elements_atlas.png");
  KOR::GPU_PICTURE image;
  ASSERT_TRUE(KOR::decode_picture(bytes.data(), bytes.size(), &image));
  const auto items = atlas(kElements, nullptr);
  const int step[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  int branching = 0;
  for (int type = 2; type <= 12; ++type) {
    for (const char* suffix : {"", "_bonus", "_frame"}) {
      const std::string id = "main_elements_pipes_pipe" + std::to_string(type) + suffix;
      ASSERT_TRUE(items.count(id)) << id;
      const Rect r = items.at(id);
      for (int part = 0; part < game::pipe_cell_count(type); ++part) {
        const int open = game::pipe_open_mask(type, part, 0);
        int closed = -1;
        for (int side = 0; side < 4; ++side) {
          if (!((open >> side) & 1)) closed = closed == -1 ? side : 4;
        }
        if (closed < 0 || closed > 3) continue;
        ++branching;
        // On the boss's ring: 11 px from the cell's centre toward the
        // closed side, then 5 px across.
        const int x = 50 * part + 25 + 11 * step[closed][0] + 5 * step[closed][1];
        const int y = 25 + 11 * step[closed][1] + 5 * step[closed][0];
        const unsigned char* p =
            image.rgba.get() + 4 * ((int(r.y) + y) * image.width + int(r.x) + x);
        EXPECT_EQ(p[3], 255) << id << " part " << part;
        EXPECT_GT(p[0] - p[2], 60)
            << id << " part " << part << ": no brass boss at the closed side";
      }
    }
  }
  EXPECT_GT(branching, 0);
}

// The caverns' walls are opaque rock and crystal; the things on their
// floor must let the floor show through, or a player takes them for walls
// to build round. The meadow's flowers stay as they were drawn: opaque.
TEST_F(FieldArt, CavernFloorThingsLetTheFloorShowThrough) {
  struct Case {
    std::string atlas;
    int set;
    bool seen_through;
  };
  for (const Case& c :
       {Case{"decor_5_6", 5, true}, Case{"decor_7", 7, true}, Case{"decor_1_2", 1, false}}) {
    const std::vector<unsigned char> bytes =
        resources.bytes("graphics/main " + c.atlas + "_atlas.png");
    KOR::GPU_PICTURE image;
    ASSERT_TRUE(KOR::decode_picture(bytes.data(), bytes.size(), &image)) << c.atlas;
    const auto items = atlas("xml/atlas/" + c.atlas + "_atlas.xml", nullptr);
    for (int i = 1; i <= 18; ++i) {
      const std::string id =
          "main_elements_decor_" + std::to_string(c.set) + "_" + std::to_string(i);
      ASSERT_TRUE(items.count(id)) << id;
      const Rect r = items.at(id);
      int most = 0;
      for (int y = int(r.y); y < int(r.y + r.h); ++y) {
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
          most = std::max<int>(most, image.rgba.get()[4 * (y * image.width + x) + 3]);
        }
      }
      if (c.seen_through) {
        EXPECT_LE(most, 128) << id << " hides the floor under it";
      } else {
        EXPECT_EQ(most, 255) << id;
      }
    }
  }
}

TEST_F(FieldArt, PartOffsetsHoldEveryPartOfBothTopLevelElements) {
  pugi::xml_document* document = resources.manager->get_xml("objects.xml");
  ASSERT_NE(document, nullptr);
  const pugi::xml_node obstacles = document->child("obstacles");
  const pugi::xml_node shadows = document->child("shadows");
  ASSERT_TRUE(obstacles);
  ASSERT_TRUE(shadows);
  const std::vector<std::string> left = {
      "obstacle3_2",       "obstacle3_5",       "obstacle3_6",       "obstacle3_7",
      "obstacle3_8",       "obstacle3_11",      "obstacle3_13",      "empty_obstacle3_9",
      "empty_obstacle3_5", "empty_obstacle3_6", "empty_obstacle3_7", "empty_obstacle3_8"};
  const std::vector<std::string> center = {"obstacle3_4",      "obstacle3_5", "obstacle3_6",
                                           "obstacle3_7",      "obstacle3_8", "obstacle3_13_right",
                                           "obstacle3_13_left"};
  const std::vector<std::string> right = {
      "obstacle3_3",       "obstacle3_5",       "obstacle3_6",       "obstacle3_7",
      "obstacle3_8",       "obstacle3_12",      "obstacle3_13",      "empty_obstacle3_10",
      "empty_obstacle3_5", "empty_obstacle3_6", "empty_obstacle3_7", "empty_obstacle3_8"};
  std::vector<std::string> shadow_left, shadow_right;
  for (int v : {14, 15, 16, 17, 18, 19, 20, 22}) {
    shadow_left.push_back("obstacle3_" + std::to_string(v));
    shadow_right.push_back("obstacle3_" + std::to_string(v));
  }
  shadow_left.push_back("obstacle3_23");
  shadow_right.push_back("obstacle3_21");
  const struct {
    pugi::xml_node group;
    const std::vector<std::string>& names;
  } groups[] = {{obstacles.child("left_side"), left},
                {obstacles.child("center"), center},
                {obstacles.child("right_side"), right},
                {shadows.child("left_side"), shadow_left},
                {shadows.child("right_side"), shadow_right}};
  int parts = 0;
  for (const auto& g : groups) {
    ASSERT_TRUE(g.group);
    for (const std::string& name : g.names) {
      const pugi::xml_node part = g.group.child(name.c_str());
      EXPECT_TRUE(part && part.attribute("offsetX") && part.attribute("offsetY"))
          << g.group.name() << "/" << name;
      ++parts;
    }
  }
  EXPECT_EQ(parts, 49);
  resources.manager->release_xml(document);
}

TEST_F(FieldArt, InterfaceAndPackPicturesResolveWithTheSizesTheirPlacesNeed) {
  Size size;
  // Gutter and gauge sit on the start cell; the gauge is placed at the
  // cell's left edge with its full width.
  ASSERT_TRUE(picture("graphics/main/interface pump_gutter.png", size));
  EXPECT_EQ(size.w, 50);
  EXPECT_EQ(size.h, 50);
  ASSERT_TRUE(picture("graphics/main/interface pump_water.png", size));
  EXPECT_EQ(size.w, 50);
  EXPECT_LE(size.h, 50);
  // The strip bridges the 80-px gap under a pack picture across the widest screen.
  ASSERT_TRUE(picture("graphics/main/interface stripe.png", size));
  EXPECT_GE(size.w, 1366);
  EXPECT_GE(size.h, 80);
  // A pack picture is the whole screen the board scrolls away from.
  for (int t = 1; t <= 9; ++t) {
    const std::string name = "graphics/main/backs back" + std::to_string(t) + ".png";
    ASSERT_TRUE(picture(name, size)) << name;
    EXPECT_GE(size.w, 1366) << name;
    EXPECT_GE(size.h, 768) << name;
  }
  for (const char* name :
       {"graphics/main/interface coin.png", "graphics/main/interface star.png",
        "graphics/main/interface destruction_icon.png",
        "graphics/main/interface completion_icon.png", "graphics/main/interface tutorial_arrow.png",
        "graphics/gui destruction.png"}) {
    EXPECT_TRUE(picture(name, size)) << name;
    EXPECT_GT(size.w, 0) << name;
  }
}

}  // namespace
