#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fieldview/CLevel_BoardPicture.h"
#include "fieldview/CLevel_Outline.h"
#include "fieldview/field_atlas.h"
#include "foundation/KC_RANDOM.h"
#include "foundation/KS_IVECTOR2.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"

namespace KOR {
class KC_QUAD;
}

namespace game {

struct CLevel_Header;
struct CLevel_Cell;
struct CLevel_OpenConnection;

// Pixel offset of one wall or shadow piece.
struct CLevel_PartOffset {
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

// Draws the level field; told by the field where the board is, which cell
// is hovered, which open connections exist and when the water runs. Every
// sprite is one quad shared by all cells that show it.
class CLevel_FieldView {
 public:
  struct WaterSize {
    int width = 0;
    int height = 0;
  };
  struct UvRect {
    float u = 0.0f;
    float v = 0.0f;
    float du = 0.0f;
    float dv = 0.0f;
  };

  CLevel_FieldView() = default;
  ~CLevel_FieldView();
  CLevel_FieldView(const CLevel_FieldView&) = delete;
  CLevel_FieldView& operator=(const CLevel_FieldView&) = delete;

  // Attaches a level: every layer on, the water layer off, timers unstarted,
  // the part offsets read and a new wall-band layout drawn from
  // `layout_random`.
  void set_level(CLevel_Header* header);
  // The resets of set_level and a new wall-band layout, on the attached level.
  void reset_layout();
  // The level's generator when its drawing made the view, so that the wall
  // layout takes its place among the level's draws; else the view's own.
  KOR::KC_RANDOM* layout_random = &own_random_;
  // Creates every sprite of the board from the atlases (once per view), in
  // the wall look and tile set that level `level` is configured with; the
  // hovered cell is none.
  void load_graphics(int level);
  // The pictures load_graphics takes for level `level`, largest first.
  static std::vector<std::string> pictures(int level);
  // After load_graphics: the file of the first picture, or picture
  // description, the board cannot be drawn without that is missing or cannot
  // be read; empty when it has all it needs. The decor only falls back.
  const std::string& missing_picture() const { return missing_picture_; }
  // Reads "objects.xml" into part_offsets: always the same 49 names.
  void load_part_offsets();
  // The offsets of a named part; 0, 0 for a name the list lacks.
  CLevel_PartOffset part_offset(std::string_view part) const;

  // One frame of the board; (x, y) is the destruction target cell, -1 for
  // none. Nothing for a level without cells. Consumes the equipment tick.
  void draw(int x, int y);
  // Within the open frame, for a board not shown yet (a restart made while
  // the pause window closes): the first call plans the picture's bands,
  // each next one composes one, so that the frame that first shows the
  // board finds it composed. Nothing until the picture's target is made.
  void compose_ahead();
  // What the board picture shows, as numbers: the view's part (below), then
  // each cell's contents with the frame its coin, running equipment or
  // open connection shows. The picture is composed again where it changes.
  void describe_still_layers(std::vector<int32_t>& out) const;
  // The view's part of that description, before the cells': the hovered
  // cell, the visible window, the screen, the switches and the board's
  // shape.
  using StillHead = std::array<int32_t, 15>;
  StillHead still_head() const;
  // The clocks below take the level clock in ms; -1 means no time.
  // Steps the water-in-pipe frame 1..16 every 62.5 ms.
  void advance_water_frame(int now_ms);
  // The open-connection glow, the coin and the equipment animation clocks.
  void update_timers(int now_ms);

  // The board's top left corner; the field places it on whole device
  // pixels, so the board picture composes only the strips a move uncovers,
  // and they meet without seams.
  void set_origin(float x, float y);
  KOR::KS_VECTOR2 cell_center(int x, int y) const;
  // Draw position of a two-cell pipe whose part 0 is at (x, y).
  KOR::KS_VECTOR2 two_cell_center(int x, int y, int span_code, int angle) const;
  // Draw position of a 2 x 2 block or equipment whose part 0 is at (x, y):
  // the corner its four cells share.
  KOR::KS_VECTOR2 block_center(int x, int y, int angle) const;
  KOR::KS_VECTOR2 equipment_center(int x, int y, int angle) const {
    return block_center(x, y, angle);
  }
  void set_hovered_cell(int x, int y);
  void set_water_visible(bool on) { water_visible = on ? 1 : 0; }
  // The board's visible window for the current logical screen width: from
  // a centred board's left edge, or from the screen's for a board that
  // scrolls sideways.
  void update_visible_window();
  // The wall test of the wall auto-tiling: the left band (only without
  // scrolling), the right band, and obstacle cells of the board.
  bool is_wall_at(int x, int y) const;
  // Keeps a copy of the field's list; the records stay the field's.
  void set_open_connections(const std::map<int, CLevel_OpenConnection*>& connections);
  // The open connections that glow: a row (column -1) or a column (row -1)
  // by the scrolling direction; (-1, -1) when there are none.
  void leading_open_connection(int& column, int& row) const;
  // Whether a mark glows: an open end in the leading row or column; a
  // box's free side never does, as nothing has to be laid there.
  static bool mark_glows(const CLevel_OpenConnection& record, int lead_column, int lead_row);

  // Layers, in the order draw calls them.
  // The floor, on the board's cells only.
  void draw_tiles();
  void draw_decor();
  // What lies beyond the board's cells: a dark margin to the screen's
  // edges, edged by a line round the board.
  void draw_margin();
  // The margin again over the rock masses, at the board's ends.
  void draw_board_ends();
  // The board's cells on the screen, where the board now stands.
  KOR::KS_SCREEN_RECT board_area() const;
  void draw_open_connections();
  void draw_shadows();
  // The wall bands beside a vertically scrolling board; nothing otherwise.
  void draw_side_walls();
  void draw_obstacle_masses();
  void draw_special_cells();
  void draw_obstacles();
  void draw_water();
  void draw_pipes();

  // Running equipment on screen steps one frame when the tick is due.
  void advance_running_equipment();

  // The wall pieces of one cell of the masses: side -1 the left half, +1 the
  // right half, anything else nothing.
  void draw_obstacle_cell(int x, int y, int side);
  // The left-half pieces of an obstacle at (x, y), unculled, whatever the
  // cell holds.
  void draw_obstacle_piece(int x, int y);

  // Water of one wet pipe cell, growing from its inflow side.
  void draw_water_in_cell(int x, int y);
  // A wet cell: its centre, the share of it filled (0..1), the inflow side.
  struct WaterInCell {
    KOR::KS_VECTOR2 centre;
    float fill = 0.0f;
    int in = 0;
  };
  // The cell's water by the shape of the pipe: a dead end, a straight strip
  // (from `side`, g of it, a pixel longer while growing), an elbow, a tee or a
  // cross; the tee and the cross add arms past the crossing.
  void draw_water_end(const WaterInCell& water);
  void draw_water_strip(const WaterInCell& water, int side, float g, bool growing);
  void draw_water_elbow(const WaterInCell& water, int shape);
  void draw_water_tee(const WaterInCell& water, int shape);
  void draw_water_cross(const WaterInCell& water);
  void draw_water_arm(const WaterInCell& water, int side);
  // The current frame of water picture `kind`, cut to left..right ×
  // top..bottom of its image, drawn width × height at (x, y).
  void draw_water_part(int kind, float left, float top, float right, float bottom, float width,
                       float height, float x, float y);
  // The quad of (kind, frame) shows left..right x top..bottom of its image.
  void set_water_texture_part(float left, float top, float right, float bottom, int kind,
                              int frame);

  OWNED_SPRITE pipe_sprites[17];
  OWNED_SPRITE pipe_frame_sprites[17];
  // The final pipe, an end piece whose end is the goal, and its rim.
  OWNED_SPRITE final_sprite;
  OWNED_SPRITE final_frame_sprite;
  std::map<int, OWNED_SPRITE> active_equipment_sprites;
  OWNED_SPRITE obstacle_sprites[8][23];
  std::map<int, std::map<int, OWNED_SPRITE>> water_sprites;
  std::map<int, OWNED_SPRITE> tile_sprites;
  std::map<int, std::map<int, int>> tile_layout;
  OWNED_SPRITE open_connection_sprite;
  // The mark of a joined box's free side: a way a pipe may go on.
  OWNED_SPRITE box_side_sprite;
  std::map<int, OWNED_SPRITE> glow_sprites;
  std::map<int, OWNED_SPRITE> coin_sprites;
  std::map<int, OWNED_SPRITE> decor_sprites;
  // The destruction marker; the view's own, so each level start frees the
  // previous one with its view.
  OWNED_SPRITE destruction_cursor;
  // The plain picture the margin is drawn with.
  CLevel_Outline margin;
  float origin_x = 0.0f;
  float origin_y = 0.0f;
  CLevel_Header* level_header = nullptr;
  KOR::KS_VECTOR2 hovered_cell{-1.0f, -1.0f};
  std::map<int, CLevel_OpenConnection*> open_connections;
  std::map<int, WaterSize> water_sizes;
  std::map<int, std::map<int, UvRect>> water_uv_rects;
  uint8_t water_visible = 0;
  int water_frame = 1;
  int water_last_step = -1;
  int tile_count = 0;
  int tile_width = 0;
  int tile_height = 0;
  int visible_left = 0;
  int glow_frame = 1;
  int glow_last_step = -1;
  int coin_frame = 1;
  int coin_last_step = -1;
  float equipment_period = 0.0f;
  int equipment_last_step = 0;
  uint8_t equipment_tick = 0;
  uint8_t show_tiles = 0;
  uint8_t show_obstacle_masses = 0;
  uint8_t show_shadows = 0;
  uint8_t show_pipes = 0;
  uint8_t show_obstacles = 0;
  std::map<std::string, CLevel_PartOffset, std::less<>> part_offsets;
  int side_band_half_width = 2;
  // Wall decoration: slot -> row -> piece code (0 none, 10 one cell, 1..4
  // the cells of a 2 x 2 piece from its lower-left anchor, clockwise).
  std::map<int, std::map<int, int>> side_layout;
  // Slot -> row -> a rand value, the angle in degrees of the piece anchored
  // there; 0 elsewhere.
  std::map<int, std::map<int, int>> side_rotation;
  // Counts the wall-band layouts made, so the board picture knows a new one.
  int side_layouts_made = 0;
  // The layers under the water (tiles, decor, open connections, shadows,
  // walls, masses, pipes, equipment and coins, obstacles) are composed into
  // `board_picture` and laid down each frame, composed again only where
  // they change (a coin's or a glow's frame, too: a few times a second);
  // off, every layer is drawn each frame.
  bool compose_still_layers = false;
  // Set while something opaque hides the whole board: the picture may then
  // be composed over several frames.
  bool covered = false;
  CLevel_BoardPicture board_picture;
  // Times the still layers were described for the board picture: once, and
  // again only after what they show changed.
  int descriptions = 0;

 private:
  KOR::KC_RANDOM own_random_ = KOR::KC_RANDOM::owned(1);
  // How far from a cell's centre anything the cell draws may reach: a 2 x 2
  // piece with its shadow.
  static constexpr float kCellReach = 150.0f;
  // How far above the screen, and right of the visible window's left, a
  // cell's centre may lie with the cell still drawn: so nothing that reaches
  // the screen is left out and a scrolled board picture is what the board
  // drawn whole would be.
  static constexpr float kCullTop = -kCellReach;
  static constexpr float kCullRight = 1516.0f;
  // The area, in screen units, a pass of the board picture composes; null
  // for the whole screen. A strip is a few pixels: what cannot meet it is left out, so
  // its cost follows its size.
  const KOR::KS_SCREEN_RECT* area_ = nullptr;
  // Columns left..right and rows top..bottom, maybe beyond the board.
  struct CellSpan {
    int left, right, top, bottom;
  };
  // The cells that may draw into the area: those whose centre lies within
  // kCellReach of it; every cell without an area.
  CellSpan cells_near_area() const;
  // The origin in whole device pixels, and what it falls short of or beyond
  // them in 64ths of a pixel; false for no origin or one beyond any screen.
  bool pixel_origin(KOR::KS_IVECTOR2& whole, KOR::KS_IVECTOR2& part) const;
  // The areas of the cells whose state differs between two descriptions:
  // each with its reach, or only its frame's sprite's where no more than
  // that frame changed; false where more than cells and the piece under
  // the hand differ.
  bool changed_cells(const std::vector<int32_t>& shown, const std::vector<int32_t>& wanted,
                     std::vector<KOR::KS_SCREEN_RECT>* areas) const;
  // How far from its place a sprite of `frames` or `also`, or running
  // equipment `cell`, reaches, whichever frame it shows.
  float frame_reach(const std::map<int, OWNED_SPRITE>& frames, const KOR::KC_QUAD* also) const;
  float equipment_reach(const CLevel_Cell& cell) const;
  // What the cells' frames are made from, beside the cells: the glow's and
  // the coins' frames, the steps of running equipment and each open
  // connection, looked at each frame.
  void frames_key(std::vector<int32_t>& out) const;
  std::vector<int32_t> frames_key_;
  std::vector<int32_t> described_frames_;
  int equipment_steps_ = 0;
  // The still layers' description, kept from frame to frame, with what it
  // was made from: the view's part, the level's count of cell changes and
  // the board's fraction of a pixel. set_level forgets it.
  std::vector<int32_t> still_layers_;
  bool described_ = false;
  StillHead described_head_{};
  uint32_t described_changes_ = 0;
  KOR::KS_IVECTOR2 described_part_;
  // The layers from the tiles to the obstacles, in their order, within the
  // area of the pass.
  void draw_board_layers();
  // Brings the board picture to the still layers as they now stand; a
  // hidden board may leave bands of a whole composition to later calls.
  // False when there is no picture to lay down.
  bool update_board_picture(bool hidden);
  // Whether a cell's content moves from frame to frame: a coin or running
  // equipment.
  static bool moves(const CLevel_Cell& cell);
  // Whether the sprite at (x, y) is drawn in the current pass.
  bool drawn_in_pass(const KOR::KC_QUAD* sprite, float x, float y) const;
  // Which of a cell's eight neighbours are walls.
  struct WallNeighbours {
    bool u, d, l, r, ul, ur, dl, dr;
  };
  WallNeighbours wall_neighbours(int x, int y) const;
  // The margin above and below the board, and beside it with `sides`.
  void draw_margin_strips(bool sides);
  // One cell of a wall layer; side -1 the left half, +1 the right half.
  using HalfCellLayer = void (CLevel_FieldView::*)(int x, int y, int side);
  // The layer on the left half's columns left to right, then on the right
  // half's right to left; each column top to bottom.
  void draw_by_halves(HalfCellLayer layer);
  // Variant `variant` of the wall pieces at the centre c moved by (dx, dy)
  // and by the offsets of `part` (none for a null part).
  void draw_wall_piece(const char* part, int variant, const KOR::KS_VECTOR2& c, float dx, float dy);
  void draw_shadow_cell(int x, int y, int side);
  void draw_left_shadows(int x, const WallNeighbours& n, const KOR::KS_VECTOR2& c);
  void draw_right_shadows(int x, const WallNeighbours& n, const KOR::KS_VECTOR2& c);
  // Edge shadows, band and decoration of one wall band; side -1 or +1.
  void draw_side_band(int side);
  void draw_band_decoration(int slot, int column, int y);
  // Whether a centre lies in [left, right] x [top, 850].
  static bool inside(const KOR::KS_VECTOR2& c, float left, float right, float top);
  // Cells one tile covers along a side; a tile under a cell (or a missing
  // one) counts as one cell, so the layout never divides by zero.
  static int tile_cells(int pixels);
  // Positions, turns (degrees) and draws a shared sprite; null draws
  // nothing, nor does a sprite outside the moving places in that pass.
  void put(KOR::KC_QUAD* sprite, float x, float y, float degrees) const;
  void put_cut(KOR::KC_QUAD* sprite, float x, float y, const KOR::KS_SCREEN_RECT& within) const;
  // One cell of a layer over the cell grid, with the cell's centre.
  using CellLayer = void (CLevel_FieldView::*)(int x, int y, CLevel_Cell& cell,
                                               const KOR::KS_VECTOR2& center);
  // The layer on every cell, column by column, whose centre lies in
  // [visible_left - left_margin, visible_left + kCullRight] x [kCullTop, bottom].
  void draw_visible_cells(float left_margin, float bottom, CellLayer layer);
  void draw_special_cell(int x, int y, CLevel_Cell& cell, const KOR::KS_VECTOR2& center);
  void advance_equipment(int x, int y, CLevel_Cell& cell, const KOR::KS_VECTOR2& center);
  void draw_obstacle(int x, int y, CLevel_Cell& cell, const KOR::KS_VECTOR2& center);
  void draw_rim(int x, int y, CLevel_Cell& cell, const KOR::KS_VECTOR2& center);
  // The picture of a one- or two-cell pipe, or of its rim: the final pipe's
  // own where there is one.
  KOR::KC_QUAD* pipe_picture(const CLevel_Cell& cell, bool rim) const;
  void draw_water_cell(int x, int y, CLevel_Cell& cell, const KOR::KS_VECTOR2& center);
  void reset_frames();
  void build_side_layout();
  void place_side_band(int first_slot, int last_slot);
  void clear_part_offsets();
  // The walls name their parts by literals, hundreds a frame: each literal is
  // searched for once and its entry kept (map entries never move).
  std::unordered_map<const char*, const CLevel_PartOffset*> wall_part_offsets;
  const CLevel_PartOffset& wall_part_offset(const char* part);
  // The cell at (x, y) of the attached level, null outside it.
  CLevel_Cell* cell(int x, int y) const;
  // Opaque white, or translucent for the hovered cell.
  void color_pipe(KOR::KC_QUAD* sprite, int x, int y) const;

  std::string missing_picture_;
};

}  // namespace game
