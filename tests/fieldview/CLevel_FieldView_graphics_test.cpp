/*
 * Tests that a field view builds its sprites from the level's atlas items, picks its decor atlas
 * by tile set, reads part offsets from objects.xml and returns every texture reference it took.
 * Each test loads a level's graphics into a view built on a bare header, then checks sprite sizes,
 * anchors, texture coordinates and the resource manager's reference counts. The offset tests write
 * their own objects.xml into the sandbox, so their results depend only on that text. The first
 * test's scope block ends the view's life, so the counts checked after it show what the destructor
 * gave back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/KS_VERTEX.h"
#include "puzzle/CLevel_Data.h"
#include "render/KC_TEXTURE.h"
#include "support/field_graphics_fixture.h"

namespace {

using namespace game;

class FieldGraphics : public puzzle_test::FieldGraphicsFixture {
 protected:
  // Writes the offsets file where the manager looks for resources; the assertion expects the
  // repository add to report one repository.
  void write_objects(const std::string& text) {
    std::ofstream(sandbox.resources() / "objects.xml") << text;
    ASSERT_EQ(manager->add_repository("", ""), 1);
  }
  // The texture is released at once, so the pointer serves only to compare identities and leaves
  // the reference count as it was.
  KOR::KC_TEXTURE* texture_of(const std::string& name) {
    KOR::KC_TEXTURE* t = manager->get_texture(name);
    manager->release_texture(t);
    return t;
  }
};

TEST_F(FieldGraphics, EverySpriteComesFromTheLevelsAtlasItems) {
  // Sets tile set 6 and an obstacle type of 2.9 for level 1; the checks below read the wall
  // sprites under set index 2.
  config_.load_string(
      "<config><tile_level1 text=\"6\"/><obstacle3_type_level1 text=\"2.9\"/></config>");
  CLevel_Header header;
  header.fieldWidth = 15;
  header.fieldHeight = 300;
  {
    CLevel_FieldView view;
    view.set_level(&header);
    view.load_graphics(1);
    for (int t = 1; t <= 17; ++t) {
      ASSERT_NE(view.pipe_sprites[t - 1], nullptr) << t;
      EXPECT_EQ(view.pipe_frame_sprites[t - 1] != nullptr, t <= 12) << t;
    }
    EXPECT_NE(view.final_sprite, nullptr);
    EXPECT_NE(view.final_frame_sprite, nullptr);
    EXPECT_EQ(view.active_equipment_sprites.size(), 7u);
    // The wall look of set 2, half a texel in; variant 1 from the basic set.
    const KOR::KC_QUAD* wall = view.obstacle_sprites[2][1].get();
    EXPECT_EQ(wall->width(), 64.0f);
    // Half a texel in on a 2048-wide atlas: an item starting at pixel 934 gives u = 934.5 / 2048.
    EXPECT_FLOAT_EQ(wall->vertices[0].u, (934.0f + 0.5f) / 2048.0f);
    EXPECT_EQ(view.obstacle_sprites[2][13]->hot_spot(), unsigned(KOR::HS_UL));
    EXPECT_EQ(view.obstacle_sprites[2][17]->hot_spot(), unsigned(KOR::HS_MID));
    // Water: upper-left anchored, its rectangle recorded as cut.
    const KOR::KC_QUAD* water = view.water_sprites[1][1].get();
    EXPECT_EQ(water->hot_spot(), unsigned(KOR::HS_UL));
    EXPECT_EQ(view.water_sizes[1].width, 24);
    EXPECT_EQ(view.water_sizes[1].height, 50);
    EXPECT_EQ(view.water_uv_rects[1][1].u, water->vertices[0].u);
    // The cut width is the item's 24 pixels less one texel, half a texel off each side: 24/2048 -
    // 2/4096.
    EXPECT_FLOAT_EQ(view.water_uv_rects[1][1].du, 24.0f / 2048.0f - 2.0f / 4096.0f);
    // Tile set 6 with its 200-pixel tile; decor set 3 from the decor_3_4 atlas.
    EXPECT_EQ(view.tile_count, 1);
    EXPECT_EQ(view.tile_width, 200);
    EXPECT_EQ(view.tile_layout.size(), 6u);         // columns 0..5
    EXPECT_EQ(view.tile_layout.at(0).size(), 78u);  // rows 0..77
    EXPECT_EQ(view.decor_sprites.at(1)->texture(), texture_of("graphics/main decor_3_4_atlas.png"));
    EXPECT_GT(view.decor_sprites.at(18)->width(), 0.0f);
    EXPECT_EQ(view.hovered_cell, (KOR::KS_VECTOR2{-1, -1}));
    EXPECT_GT(references("graphics/main game_elements_atlas.png"), 300);
    // What is made ready before the level starts is what the view takes.
    for (const std::string& picture : CLevel_FieldView::pictures(1)) {
      EXPECT_GT(references(picture), 0) << picture;
    }
  }
  // The view gives every reference back, the marker's too.
  EXPECT_EQ(references("graphics/main game_elements_atlas.png"), 0);
  EXPECT_EQ(references("graphics/main decor_3_4_atlas.png"), 0);
  EXPECT_EQ(references("graphics/gui destruction.png"), 0);
}

TEST_F(FieldGraphics, TileSetsChooseTheirDecorAtlas) {
  struct Row {
    int tile;
    const char* decor_item;
    const char* atlas;
  };
  // Tile sets 0 and 4 share one decor atlas, set 5 uses another, and set 9 takes the decor_7
  // atlas.
  const Row rows[] = {{0, "main_elements_decor_1_", "decor_1_2"},
                      {4, "main_elements_decor_2_", "decor_1_2"},
                      {5, "main_elements_decor_5_", "decor_5_6"},
                      {9, "main_elements_decor_9_", "decor_7"}};
  CLevel_Header header;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tile);
    config_.load_string(
        ("<config><tile_level3 text=\"" + std::to_string(row.tile) + "\"/></config>").c_str());
    CLevel_FieldView view;
    view.set_level(&header);
    view.load_graphics(3);
    const std::string atlas = std::string("graphics/main ") + row.atlas + "_atlas.png";
    // Decor slot 2 must point at the same texture the manager hands out under the atlas name.
    EXPECT_EQ(view.decor_sprites.at(2)->texture(), texture_of(atlas));
    const std::vector<std::string> prepared = CLevel_FieldView::pictures(3);
    EXPECT_NE(std::find(prepared.begin(), prepared.end(), atlas), prepared.end());
    // Set 9 has no items: its sprites exist and show nothing.
    EXPECT_EQ(view.decor_sprites.at(2)->width() == 0.0f, row.tile == 9);
  }
}

TEST_F(FieldGraphics, PartOffsetsAreReadByGroupAndNameAndMissingValuesAreZero) {
  // Values cover a negative, leading space with trailing letters, an empty string, a missing
  // attribute, letters only, hex, exponent form and one name filed under another group, so each
  // parsing path is pinned.
  write_objects(
      "<obstacles><left_side><obstacle3_2 offsetX=\"-3.5\" offsetY=\"4\"/>"
      "<obstacle3_5 offsetX=\" 12abc\" offsetY=\"\"/><obstacle3_6 offsetY=\"7\"/>"
      "<obstacle3_7 offsetX=\"abc\" offsetY=\"0x10\"/>"
      "<obstacle3_13_left offsetX=\"9\"/></left_side>"
      "<center><obstacle3_13_right offsetX=\"1e1\"/></center></obstacles>"
      "<shadows><left_side><obstacle3_21 offsetX=\"5\"/><obstacle3_23 offsetX=\"6\"/></left_side>"
      "<right_side><obstacle3_21 offsetY=\"-2\"/></right_side></shadows>");
  CLevel_Header header;
  CLevel_FieldView view;
  view.set_level(&header);
  // The second pass runs after an explicit reload; the table must still hold 49 entries with the
  // same values, so reloading neither adds entries nor loses any.
  for (int load = 0; load < 2; ++load) {
    EXPECT_EQ(view.part_offsets.size(), 49u);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_2").offsetX, -3.5f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_2").offsetY, 4.0f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_5").offsetX, 12.0f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_5").offsetY, 0.0f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_6").offsetX, 0.0f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_6").offsetY, 7.0f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_7").offsetX, 0.0f);
    EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_7").offsetY, 0.0f);
    EXPECT_EQ(view.part_offset("obstacles_center_obstacle3_13_left").offsetX, 0.0f);
    // The exponent form "1e1" reads as 10.
    EXPECT_EQ(view.part_offset("obstacles_center_obstacle3_13_right").offsetX, 10.0f);
    EXPECT_EQ(view.part_offset("shadows_left_obstacle3_21").offsetX, 0.0f);
    EXPECT_EQ(view.part_offset("shadows_left_obstacle3_23").offsetX, 6.0f);
    EXPECT_EQ(view.part_offset("shadows_right_obstacle3_21").offsetY, -2.0f);
    EXPECT_EQ(view.part_offset("no_such_part").offsetX, 0.0f);
    view.load_part_offsets();
  }
}

TEST_F(FieldGraphics, AWrappedOrMissingOffsetFileGivesZeroOffsets) {
  CLevel_Header header;
  // The offsets are wrapped in an extra root element, so the expected group paths are not found
  // and every offset stays zero.
  write_objects(
      "<root><obstacles><left_side><obstacle3_2 offsetX=\"3\"/></left_side>"
      "</obstacles></root>");
  CLevel_FieldView view;
  view.set_level(&header);
  EXPECT_EQ(view.part_offset("obstacles_left_obstacle3_2").offsetX, 0.0f);
  std::filesystem::remove(sandbox.resources() / "objects.xml");
  // Drops the cached copy of the deleted file so the next view really finds no offsets file.
  manager->unload_unused();
  CLevel_FieldView other;
  other.set_level(&header);
  // Even with no file the table still has its 49 names, each with zero offsets.
  EXPECT_EQ(other.part_offsets.size(), 49u);
  EXPECT_EQ(other.part_offset("obstacles_left_obstacle3_2").offsetX, 0.0f);
}

}  // namespace
