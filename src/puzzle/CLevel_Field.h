#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/KS_IVECTOR2.h"
#include "foundation/KS_VECTOR2.h"
#include "foundation/screen_layout.h"

namespace game {

struct CLevel_Header;
class CLevel_FieldDisplay;
class CLevel_FieldOwner;
class CShop_Levels;
class CPipe_Network;
class CLevel_Piece;

// An empty cell that at least one pipe opens into.
struct CLevel_OpenConnection {
  int x = 0;
  int y = 0;
  uint8_t opens_from[4] = {0, 0, 0, 0};  // by side: the neighbour there opens toward it
  // Set where the completion bonus's piece would be taken back again: the
  // gap is neither marked nor filled.
  uint8_t flag = 0;
  // A free side of a box the start's pipes reach: a pipe may go on from
  // here, but none has to.
  uint8_t box_side = 0;
};

// What a drop at a screen point does, best first: laid, refused by the
// rule that keeps systems open while open ends remain (one holding the
// start, or one that ends nowhere), a piece that joins a pipe but would
// open toward the board's edge, rock, or a side that takes no pipe, or
// would shut a pipe's open end with a closed side; a piece that joins no
// pipe; or the cells are taken or off the board.
enum CLevel_DropOutcome {
  DROP_LAID = 0,
  DROP_CLOSES_START,
  DROP_CLOSES_DEAD_END,
  DROP_LEAVES_BOARD,
  DROP_INTO_ROCK,
  DROP_INTO_CLOSED,
  DROP_SHUTS_PIPE,
  DROP_JOINS_NOTHING,
  DROP_BLOCKED,
};

// What a drop at a screen point would do, decided once: the outcome and the
// angle it lays the piece at (the piece's own, or else the first quarter
// turn from it that is laid); whether the piece laid there leaves no open
// end while the start's pipes reach neither the final pipe nor a box to go
// on from (the pipeline is sealed); the cell the point lies on; the middle
// of the cells the piece covers at that angle, laid or refused (`on_board`
// false where one lies off the board); whether something lies on one of
// those cells or on the cell under the point (`covers_taken`); and the
// cells a laid piece goes on, which CLevel_Field::lay writes without
// judging again.
struct CLevel_Drop {
  int outcome = DROP_BLOCKED;
  int angle = 0;
  bool seals = false;
  KOR::KS_IVECTOR2 cell{-1, -1};
  KOR::KS_VECTOR2 middle;
  bool on_board = false;
  bool covers_taken = false;
  int type = 0;
  int count = 0;
  KOR::KS_IVECTOR2 cells[2];
};

// What a lay did: whether the piece went down, the centre of the cell the
// drop was aimed at (where its reward rises), and whether the pipeline is
// now complete.
struct CLevel_Laid {
  bool laid = false;
  KOR::KS_VECTOR2 centre;
  bool complete = false;
};

// The gameplay board of one level: the level's cells on screen as 50-pixel
// squares, scrolled along one axis, with the pipe network, the placement
// rule and the water. It tells its owner what happens on it and its
// display what to draw, and reads the shop levels it needs through `shop`;
// each may be null.
class CLevel_Field {
 public:
  explicit CLevel_Field(CLevel_FieldOwner* owner = nullptr, const CShop_Levels* shop = nullptr,
                        CLevel_FieldDisplay* display = nullptr);
  CLevel_Field(const CLevel_Field&) = delete;
  CLevel_Field& operator=(const CLevel_Field&) = delete;
  ~CLevel_Field();

  // Attaches prepared level `level` (1..45): the board laid out at its
  // intro start, the network and the open connections built, the intro
  // scroll pending.
  void init(CLevel_Header* header, int level);
  // Rebuilds for a restart of the level, or the next one read into the
  // same header: the network and the open connections anew, the intro
  // again; the screen width stays.
  void reinit(int level);

  // One frame on the level clock (ms): the scroll toward a target, the
  // water, the display's clocks, and on a fifth level the pack close-up
  // once the end scroll has passed its target.
  void update(int clock_ms);

  // Cell queries; every cell outside the board counts as absent.
  bool is_inside(int x, int y) const;
  int content_type_at(int x, int y) const;
  bool is_destructible_at(int x, int y) const;
  bool is_plain_pipe_at(int x, int y) const;
  bool is_bonus_equipment_at(int x, int y) const;
  bool neighbour_is_bonus_equipment(int x, int y, int side) const;
  KOR::KS_VECTOR2 part0_cell(int x, int y) const;
  bool opens_into_empty(int x, int y, int side) const;
  bool neighbour_opens_back(int x, int y, int side) const;

  // Geometry.
  KOR::KS_VECTOR2 cell_at_point(int screen_x, int screen_y) const;
  // The offset of a screen point inside its cell.
  KOR::KS_VECTOR2 offset_in_cell(float screen_x, float screen_y) const;
  KOR::KS_VECTOR2 cell_center(int x, int y) const;
  void set_hovered_cell(int x, int y);
  KOR::KS_IVECTOR2 start_cell() const;
  KOR::KS_IVECTOR2 final_cell() const;
  bool final_below_top() const;
  int water_node_count() const;
  bool equipment_newly_connected() const;
  int check_equipment_connection();
  KOR::KS_VECTOR2 last_drop_cell(bool second) const;
  // The open end the view follows, while the scroll toward it runs, where
  // no pipe opening into it was laid by the last drop or joined by it to
  // the start's pipes and another open end remains; (-1, -1) for none.
  KOR::KS_IVECTOR2 view_held_elsewhere() const;
  // The start's pipes go on only from a joined box's free sides, and the
  // piece on `laid` is not among them (none: (-1, -1)): the view stays by
  // the box while the player builds elsewhere.
  bool view_held_by_box(KOR::KS_IVECTOR2 laid) const;
  // The final pipe opens into the cell: the goal's inlet, not an end to close.
  bool opens_into_final(int x, int y) const;
  // The last level of a pack ends on the pack picture.
  bool closes_pack() const { return level_number % 5 == 0; }
  // Where the board's top stands when the pack picture, as high as the
  // screen, fills it: the end of a pack's last level scrolls there. It does
  // not depend on where the intro started, which a HUD corner kept clear
  // moves down.
  float pack_end_y() const { return float(pack_gap) + float(KOR::screen_layout().height); }

  // Layout and scrolling.
  void layout_board();
  // A HUD piece covers the screen's top right corner, `width` pixels from
  // the right edge and `height` from the top, and another its top left
  // corner, `left_width` by `left_height`: the board's ends keep their
  // cells out of them. The board is laid out again at its intro start.
  void keep_corner_clear(float width, float height, float left_width = 0.0f,
                         float left_height = 0.0f);
  // The board drawn where it stands: its origin on whole device pixels.
  void place_board();
  void set_intro_scroll_speed();
  int intro_scroll_step();
  void scroll_step(int direction, float speed);
  void update_scroll_target();
  // The board scrolls until the cell stands where a followed open end
  // would, or the board's end stops it.
  void scroll_to_cell(int x, int y);
  void start_end_scroll();
  void shift_for_screen_width(const KOR::LAYOUT_CHANGE& change);

  // Placement, drop and destruction. Screen points are truncated to whole
  // pixels.
  KOR::KS_VECTOR2 anchor_cell(int type, int angle, int x, int y, float offset_x,
                              float offset_y) const;
  bool can_place_piece(const CLevel_Piece* piece, float screen_x, float screen_y) const;
  // The one rule the held piece's preview and the click share; the board is
  // left as it was. With `turns` 1 only the piece's own angle is tried.
  CLevel_Drop drop_outcome(const CLevel_Piece* piece, float screen_x, float screen_y,
                           int turns = 4);
  // Lays the piece a drop_outcome decided on, unless the board has taken
  // one of its cells since.
  CLevel_Laid lay(const CLevel_Drop& drop);
  // Lays the piece at its own angle unless the closing rule refuses it: the
  // completion bonus's piece, which fits its gap by construction.
  bool drop_piece(const CLevel_Piece* piece, float screen_x, float screen_y);
  int take_coins(const CLevel_Piece* piece, float screen_x, float screen_y);
  bool piece_matches_expected(const CLevel_Piece* piece, float screen_x, float screen_y) const;
  void fit_piece_preview(int x, int y, CLevel_Piece* piece);
  int clear_cell(int x, int y, bool with_effect);
  void clear_all_cells();
  int mark_fading(int x, int y);

  // Open connections and the solved test.
  void rebuild_open_connections();
  int find_open_connection(int x, int y) const;
  KOR::KS_IVECTOR2 open_connection_cell(int key) const;
  bool open_connection_flag(int key) const;
  int open_connection_count() const { return int(open_connections.size()); }
  // Whether the completion bonus has a gap to fill: an open connection it
  // would not be taken back from.
  bool has_fillable_gap() const;
  // Whether the water standing at an open end has a way on: some cell the
  // start's pipes, or the bonus equipment they reach, open into takes a
  // piece that goes on (any but an end, which only closes the way).
  bool way_on_remains();
  // Where the resting water waits: the start's open end furthest behind,
  // which the view then follows; (-1, -1) while the water flows or waits
  // nowhere a piece joins on.
  KOR::KS_IVECTOR2 water_waiting_end() const { return water_end_; }
  // That end lies under the HUD or off the screen.
  bool water_end_out_of_view() const;
  bool is_pipeline_complete();
  // No open end is left, and the start's pipes reach neither the final pipe
  // nor bonus equipment with a free side: only a destruction goes on.
  bool pipeline_sealed() const { return sealed_; }

  // Water.
  void start_water();
  void advance_water();
  KOR::KS_IVECTOR2 water_boundary_cell() const;

  const CPipe_Network* pipe_network() const { return network.get(); }

  CLevel_Header* level_header = nullptr;
  int level_number = 1;
  int board_width = 0;
  int board_height = 0;
  float origin_x = 0.0f;
  float origin_y = 0.0f;
  // Where the board was last placed: the origin on whole device pixels,
  // where it is drawn and its cells' centres lie.
  KOR::KS_VECTOR2 drawn_origin;
  KOR::KS_VECTOR2 last_drop_part0{-1.0f, -1.0f};
  KOR::KS_VECTOR2 last_drop_part1{-1.0f, -1.0f};
  float play_x = 0.0f;
  float play_y = 0.0f;
  float intro_x = 0.0f;
  float intro_y = 0.0f;
  float target_x = 0.0f;
  float target_y = 0.0f;
  int scroll_direction = 0;
  int scroll_state = 0;
  // The cell the scroll toward a target brings into place, (-1, -1) for
  // none. While the player aims a piece at the board (`scroll_waits`, which
  // the level sets every frame) that scroll waits: the cell aimed at stays
  // under the pointer.
  KOR::KS_IVECTOR2 followed_cell{-1, -1};
  bool scroll_waits = false;
  float intro_speed = 0.0f;
  uint8_t finished = 0;
  float centre_x = 0.0f;
  float centre_y = 0.0f;
  KOR::KS_IVECTOR2 water_boundary{-1, -1};
  uint8_t water_started = 0;
  // The water has filled every pipe it reaches and the level is not won:
  // it stands at an open end until the pipeline goes on.
  uint8_t water_resting = 0;
  int screen_width = 1024;
  // The HUD's corner the board's ends keep clear (width, height); none at 0.
  KOR::KS_VECTOR2 hud_corner{0.0f, 0.0f};
  // The same for the top left corner.
  KOR::KS_VECTOR2 hud_left_corner{0.0f, 0.0f};
  // How far down a scrolling vertical board's top edge may go to bring a
  // cell a piece can be laid on out from under the HUD's corners: where its
  // whole top row comes out.
  float corner_top = 0.0f;
  // How far above the board a fifth level's pack picture stands.
  int pack_gap = 80;

 private:
  // The cells a piece held at a screen point would cover; false when the
  // point is not over an empty cell or the piece covers more than two cells.
  bool piece_cells(int type, int angle, float screen_x, float screen_y, int& count,
                   KOR::KS_IVECTOR2 cells[2]) const;
  // The same cells whatever they hold; false when one lies off the board.
  bool covered_cells(int type, int angle, float screen_x, float screen_y, int& count,
                     KOR::KS_IVECTOR2 cells[2]) const;
  // DROP_LAID when every side of the cells accepts the piece and one side
  // joins a pipe, else the refusal that names why.
  int sides_outcome(int type, int angle, int count, const KOR::KS_IVECTOR2 cells[2]) const;
  // The outcome of one turn (drop.type at drop.angle) at a screen point;
  // a laid one's cells and seal are kept in `drop`.
  int outcome_at(CLevel_Drop& drop, float screen_x, float screen_y);
  // What the cells the drop's piece covers at its angle at the point, laid
  // or refused, are to its picture: their middle, whether all lie on the
  // board, and whether something lies on one of them.
  void judge_cover(float screen_x, float screen_y, CLevel_Drop& drop) const;
  // Whether a pipe that opens into the cell (x, y) is the last drop's doing.
  bool opened_by_last_drop(int x, int y) const;
  // Per cell (y * fieldWidth + x), 1 where a pipe belongs to the start's
  // pipes as they stand; builds the start's tree.
  std::vector<uint8_t> start_pipe_cells();
  // After a drop, given the start's pipes before it: its own cells and the
  // pipes it joined to the start's are the player's doing (`own_pipes_`).
  void note_own_pipes(const std::vector<uint8_t>& start_before, const CLevel_Drop& drop);
  // The piece written on its cells for a moment to ask the closing rule
  // (and, with `seals`, whether it seals the pipeline).
  int closing_outcome_if_laid(int type, int angle, int count, const KOR::KS_IVECTOR2 cells[2],
                              bool* seals = nullptr);
  // Whether the cells as they stand seal the pipeline (pipeline_sealed).
  bool seals_short();
  // Each free side (x, y, side into the empty cell) of the bonus equipment
  // the start's pipes reach; the start's tree is built first.
  template <class VISIT>
  void visit_reached_equipment_sides(VISIT visit);
  void write_piece(int type, int angle, int count, const KOR::KS_IVECTOR2 cells[2]);
  // An empty cell some pipe (not bonus equipment) opens into.
  bool open_end_remains() const;
  bool side_leaves_open_end(int x, int y, int side) const;
  // Removes what a cell holds without rebuilding anything; returns the
  // former content code.
  int remove_content(int x, int y, bool with_effect);
  // DROP_LAID when the side of a target cell accepts the piece, else the
  // refusal it gives; `connection` is set where it joins a pipe.
  int side_outcome(int type, int part, int angle, int x, int y, int side, bool& connection) const;
  void pay_coins(int x, int y);
  // An explosion of `kind` at the centre of cell (x, y).
  void add_explosion(unsigned kind, int x, int y);
  void clear_pipe_cell(int x, int y);
  // The level attached to the display, the board laid out, a new network
  // and the open connections: what init and reinit share.
  void attach_board(bool restart);
  void set_pack_gap();
  // The play position and intro start of the board's scrolling type.
  void place_ends();
  // The highest top edge, from the screen's top down to `reach`, at which
  // no start, final pipe or box cell of a vertical board lies under a
  // corner of the HUD.
  float top_clear_of_corners(float reach) const;
  // The target moved on until the followed end at (x, y) and the cells it
  // leads into, then as many other cells a piece can be laid on as that
  // allows, stand clear of the HUD's corners, within the board's ends.
  void keep_ends_clear(int x, int y);
  // The followed end at (x, y) and the cells a piece laid there leads into.
  std::vector<KOR::KS_IVECTOR2> followed_cells(int x, int y) const;
  // Every other open end and every port of the boxes the start reaches.
  std::vector<KOR::KS_IVECTOR2> other_laying_cells(int x, int y) const;
  // The open ends the start's pipes lead into.
  std::vector<KOR::KS_IVECTOR2> start_open_ends();
  // Of two cells, whether `a` lies further behind along the scroll.
  bool further_behind(KOR::KS_IVECTOR2 a, KOR::KS_IVECTOR2 b) const;
  // The water has, or has not, filled every pipe it reaches.
  void note_water_rest(bool resting);
  // With the board's top left corner at `at`: whether the cell is hidden,
  // and the moves along the scroll that take it from under a HUD corner.
  bool hidden_at(KOR::KS_IVECTOR2 cell, KOR::KS_VECTOR2 at) const;
  std::vector<float> moves_off_corners(KOR::KS_IVECTOR2 cell, KOR::KS_VECTOR2 at) const;
  // One step of the scroll toward the target; true when it got there.
  bool scroll_toward_target();
  // The scroll toward a new target starts, turned toward it.
  void aim_at_target();
  void release_open_connections();
  // The empty cells beside bonus equipment that the start's pipes reach:
  // the water goes on from there, so they are marked like open ends, yet
  // they are no open connection (the completion bonus, the closing rule and
  // the solved test pass them by).
  void find_equipment_ports();
  // The drop's rule: with open ends left elsewhere (`others_open`), the
  // pipe just written on (x, y) must not close a system that ends nowhere,
  // nor the start's. DROP_LAID when it closes neither.
  int closing_outcome(int x, int y, bool others_open);
  bool completion_fit(int x, int y, int32_t& type, float& angle) const;
  // Whether the completion bonus's piece on the empty cell (x, y) would be
  // taken back: such a gap is flagged, so it is neither marked nor filled.
  bool fill_taken_back(int x, int y, bool others_open);
  bool beyond_boundary(int x, int y) const;
  void water_end();

  std::map<int, std::unique_ptr<CLevel_OpenConnection>> open_connections;
  std::vector<std::unique_ptr<CLevel_OpenConnection>> equipment_ports_;
  std::unique_ptr<CPipe_Network> network;
  bool sealed_ = false;
  KOR::KS_IVECTOR2 water_end_{-1, -1};
  // The pipes the last drop laid or joined to the start's, per cell as in
  // start_pipe_cells.
  std::vector<uint8_t> own_pipes_;
  CLevel_FieldOwner* owner;
  const CShop_Levels* shop;
  CLevel_FieldDisplay* display;
};

}  // namespace game
