/*
 * Loads every sprite the field view draws for one level. Most sprites come from one parse of the
 * elements atlas through a shared builder. The decor comes from an atlas chosen by the level's
 * tile set, and the destruction cursor from its own texture. The tile set and wall look are read
 * from the game config by level number, and pictures() names the same three images load_graphics
 * draws from. The tile layout and water UV rectangles filled here are read later by the drawing
 * code, and missing_picture_ stays empty only when the elements atlas parsed and its texture is
 * present.
 */
#include <pugixml.hpp>
#include <string>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "fieldview/CLevel_FieldView.h"
#include "fieldview/field_atlas.h"
#include "foundation/KS_VERTEX.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace game {

namespace {

const char* const kDestructionImage = "graphics/gui destruction.png";

std::string number(int n) { return std::to_string(n); }

// The decor set shown with a tile set, and the atlas that holds it.
int decor_set(int tile_set) {
  // Tile sets 4 and 6 reuse decor sets 2 and 3; every other set, out-of-range ones included, maps
  // to itself.
  if (tile_set == 4) return 2;
  if (tile_set == 6) return 3;
  return tile_set;
}

// Sets are paired into shared atlases, e.g. set 3 gives decor_3_4; any set outside 1..6 falls to
// decor_7.
std::string decor_atlas(int set) {
  if (set == 1 || set == 2) return "decor_1_2";
  if (set == 3 || set == 4) return "decor_3_4";
  if (set == 5 || set == 6) return "decor_5_6";
  return "decor_7";
}

std::string decor_image(int set) { return "graphics/main " + decor_atlas(set) + "_atlas.png"; }

int tile_set_of(int level) {
  // A level with no tile_level entry reads 0 here, which is taken as tile set 1.
  const int tile_set = CGame_Config::instance().get_int_w(L"tile_level" + std::to_wstring(level));
  return tile_set == 0 ? 1 : tile_set;
}

}  // namespace

int CLevel_FieldView::tile_cells(int pixels) {
  // At least one cell, so a tile smaller than a cell, or a zero size from a missing atlas entry,
  // never gives a zero divisor to the layout loops or draw_tiles.
  return pixels / kCellSize > 0 ? pixels / kCellSize : 1;
}

std::vector<std::string> CLevel_FieldView::pictures(int level) {
  return {kElementsImage, decor_image(decor_set(tile_set_of(level))), kDestructionImage};
}

void CLevel_FieldView::load_graphics(int level) {
  pugi::xml_document atlas;
  const pugi::xml_node images = load_atlas(atlas, kElementsAtlas);
  // Shared builder for every elements-atlas sprite, using the one parse above and the common inset
  // on both axes.
  auto sprite = [&](const std::string& id, unsigned hot_spot) {
    return OWNED_SPRITE(
        atlas_sprite(images, id, kElementsImage, hot_spot, kAtlasInset, kAtlasInset));
  };

  destruction_cursor.reset(texture_sprite(kDestructionImage, KOR::HS_MID));
  if (destruction_cursor) destruction_cursor->set_scale(0.65f, 0.65f, 1.0f);
  // (-1,-1) marks no hovered cell: color_pipe matches no cell with it, and changed_cells adds no
  // area for it.
  hovered_cell = KOR::KS_VECTOR2{-1.0f, -1.0f};

  // Pipe type t lives at index t-1; only types 1..12 get a frame sprite.
  for (int t = 1; t <= 17; ++t) {
    const std::string id = "main_elements_pipes_pipe" + number(t);
    pipe_sprites[t - 1] = sprite(id, KOR::HS_MID);
    if (t <= 12) pipe_frame_sprites[t - 1] = sprite(id + "_frame", KOR::HS_MID);
  }
  final_sprite = sprite("main_elements_pipes_final", KOR::HS_MID);
  final_frame_sprite = sprite("main_elements_pipes_final_frame", KOR::HS_MID);
  const char* const active[] = {"14_active1", "15_active1", "16_active1", "16_active2",
                                "17_active1", "17_active2", "17_active3"};
  // Keys 1..7 follow the order active_key in the layers code returns, e.g. key 4 is type 16 at
  // frame 2.
  for (int key = 1; key <= 7; ++key) {
    active_equipment_sprites[key] =
        sprite(std::string("main_elements_pipes_pipe") + active[key - 1], KOR::HS_MID);
  }

  // Truncated to an int; a value of 1 or less selects the plain obstacle pictures.
  const int wall_look =
      static_cast<int>(CGame_Config::instance().get_float("obstacle3_type_level" + number(level)));
  for (int k = 1; k <= 8; ++k) {
    for (int j = 1; j <= 23; ++j) {
      // Only obstacle 3 pieces past the first take the level's wall look, e.g. a look of 2 gives
      // main_elements_obstacles_2obstacle3_5 while obstacle3_1 stays plain.
      const int look = (k == 3 && j > 1) ? wall_look : 1;
      const std::string id = look <= 1
                                 ? "main_elements_obstacles_obstacle" + number(k) + "_" + number(j)
                                 : "main_elements_obstacles_" + number(look) + "obstacle" +
                                       number(k) + "_" + number(j);
      // Pieces 14..17 are anchored at their upper-left corner, all others at their middle.
      obstacle_sprites[k - 1][j - 1].reset(atlas_sprite_half_texel(
          images, id, kElementsImage, (j >= 14 && j <= 17) ? KOR::HS_UL : KOR::HS_MID));
    }
  }

  for (int w = 1; w <= 7; ++w) {
    for (int n = 1; n <= 16; ++n) {
      OWNED_SPRITE& slot = water_sprites[w][n];
      slot = sprite("main_elements_water_" + number(w) + "_" + number(n), KOR::HS_UL);
      const KOR::KC_QUAD* q = slot.get();
      if (q != nullptr) {
        // Vertices 0 and 2 are taken as opposite corners, so the rect holds the frame's origin and
        // extent in texture space.
        const KOR::KS_VERTEX& ul = q->vertices[0];
        const KOR::KS_VERTEX& lr = q->vertices[2];
        water_uv_rects[w][n] = UvRect{ul.u, ul.v, lr.u - ul.u, lr.v - ul.v};
      } else {
        water_uv_rects[w][n] = UvRect{};
      }
    }
    // Frame 1's size stands for every frame of that water kind; no frame 1 gives an empty size.
    const KOR::KC_QUAD* first = water_sprites[w][1].get();
    water_sizes[w] = first ? WaterSize{int(first->width()), int(first->height())} : WaterSize{};
  }

  for (int n = 1; n <= 3; ++n) {
    glow_sprites[n] = sprite("main_elements_open_connection_glow" + number(n), KOR::HS_MID);
  }
  for (int n = 1; n <= 4; ++n)
    coin_sprites[n] = sprite("main_elements_coin" + number(n), KOR::HS_MID);

  const int tile_set = tile_set_of(level);
  const std::string tile_id = "main_elements_tiles_tile" + number(tile_set) + "_1";
  // Only variant 1 exists, so tile_count ends at 1.
  tile_count = 0;
  tile_sprites[1] = sprite(tile_id, KOR::HS_MID);
  ++tile_count;
  const pugi::xml_node tile = images.find_child_by_attribute("id", tile_id.c_str());
  // A tile id absent from the atlas gives an empty node, so both sizes read 0 and tile_cells falls
  // back to one cell.
  tile_width = static_cast<int>(tile.attribute("aW").as_float());
  tile_height = static_cast<int>(tile.attribute("aH").as_float());
  const int width = level_header ? level_header->fieldWidth : 0;
  const int height = level_header ? level_header->fieldHeight : 0;
  // Inclusive bounds over field size plus 8: e.g. a 10-wide field with two-cell tiles fills
  // columns 0..9, ten tiles covering 20 cells.
  for (int y = 0; y <= (height + 8) / tile_cells(tile_height); ++y) {
    for (int x = 0; x <= (width + 8) / tile_cells(tile_width); ++x) tile_layout[x][y] = 1;
  }

  // One parse of the decor atlas serves all eighteen items.
  const int set = decor_set(tile_set);
  pugi::xml_document decor;
  const pugi::xml_node decor_images =
      load_atlas(decor, "xml/atlas/" + decor_atlas(set) + "_atlas.xml");
  for (int i = 1; i <= 18; ++i) {
    decor_sprites[i].reset(atlas_sprite(decor_images,
                                        "main_elements_decor_" + number(set) + "_" + number(i),
                                        decor_image(set), KOR::HS_MID, kAtlasInset, kAtlasInset));
  }

  open_connection_sprite = sprite("main_elements_open_connection", KOR::HS_MID);
  box_side_sprite = sprite("main_elements_open_connection_box", KOR::HS_MID);
  margin.load();

  // Without the elements the board would show no ground, no pipes and
  // nothing to lay.
  KOR::KC_RESOURCE_MANAGER* resources = KOR::engine_resource_manager;
  // Cleared first so a reload that succeeds reports nothing. A failed atlas parse is reported by
  // its XML path, and a missing texture by its resolved file path; without a resource manager the
  // texture is not checked.
  missing_picture_.clear();
  if (!images) {
    missing_picture_ = kElementsAtlas;
  } else if (resources != nullptr && !resources->has_texture(kElementsImage)) {
    missing_picture_ = KOR::resource_file_path(kElementsImage);
  }
}

}  // namespace game
