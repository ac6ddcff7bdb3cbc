/*
 * Holds the board view's per-level state, clocks and geometry. set_level and reset_layout reset
 * the layers and animation clocks, and then draw a new wall-band layout from layout_random. The
 * clock methods step the water, glow, coin and equipment frames from the level clock, where -1
 * means no time. draw then lays down the still layers, either as the composed board picture or
 * layer by layer, followed by the water, the pipes and the destruction cursor. The position
 * helpers turn cell coordinates into screen points from the origin that set_origin stores.
 */
#include "fieldview/CLevel_FieldView.h"

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/field_atlas.h"
#include "foundation/screen_layout.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "render/KC_RENDER.h"

namespace game {

CLevel_FieldView::~CLevel_FieldView() { clear_part_offsets(); }

void CLevel_FieldView::set_level(CLevel_Header* header) {
  level_header = header;
  // Forgets the last still-layer description, so the next picture of the new level is described
  // from scratch.
  described_ = false;
  show_tiles = show_obstacle_masses = show_shadows = show_pipes = show_obstacles = 1;
  reset_frames();
  // The configured period is in seconds; due() turns it into milliseconds.
  equipment_period = CGame_Config::instance().get_float("equipmentAnimationFrameTime");
  // Zero marks the equipment clock as unstarted; the first update_timers call with a real time
  // starts it there.
  equipment_last_step = 0;
  load_part_offsets();
  side_band_half_width = 2;
  build_side_layout();
}

void CLevel_FieldView::reset_layout() {
  reset_frames();
  build_side_layout();
}

void CLevel_FieldView::reset_frames() {
  water_visible = 0;
  water_frame = 1;
  // A last step of -1 means the clock has not started: the next clock call only records the time
  // and does not step the frame.
  water_last_step = -1;
  glow_frame = 1;
  glow_last_step = -1;
  coin_frame = 1;
  coin_last_step = -1;
  update_visible_window();
}

void CLevel_FieldView::build_side_layout() {
  // The board picture compares this count to notice that the wall layout changed.
  ++side_layouts_made;
  side_layout.clear();
  side_rotation.clear();
  const int height = level_header ? level_header->fieldHeight : 0;
  // With a half width of 2 the band is 4 slots wide: slots 0..3 form the left band and slots 4..7
  // the right band.
  const int band = 2 * side_band_half_width;
  // Every slot and row is zeroed first, because place_side_band reads neighbouring entries,
  // including the next slot, before it writes them.
  for (int s = 0; s < 2 * band; ++s) {
    for (int r = 0; r < height; ++r) side_layout[s][r] = side_rotation[s][r] = 0;
  }
  place_side_band(0, band - 1);
  place_side_band(band, 2 * band - 1);
}

void CLevel_FieldView::place_side_band(int first_slot, int last_slot) {
  const int height = level_header ? level_header->fieldHeight : 0;
  for (int s = first_slot; s <= last_slot; ++s) {
    for (int r = 0; r < height; ++r) {
      // Each cell draws once, a piece adds more draws, and an empty cell adds one more, so the
      // layout consumes a varying share of the level's generator.
      const int u = layout_random->draw();
      // An odd draw anchors a 2 x 2 piece at its lower-left cell; for example, s = 0, r = 3 sets
      // (0,3)=1, (0,2)=2, (1,2)=3 and (1,3)=4. The piece needs a next slot in the band and a row
      // above, and the anchor, the cell above it and the cell above-right must be free.
      if (u % 2 == 1 && s < last_slot && r > 0 && side_layout[s][r] == 0 &&
          side_layout[s][r - 1] == 0 && side_layout[s + 1][r - 1] == 0) {
        side_layout[s][r] = 1;
        side_layout[s][r - 1] = 2;
        side_layout[s + 1][r - 1] = 3;
        side_layout[s + 1][r] = 4;
        side_rotation[s][r] = layout_random->draw();
        continue;
      }
      // The short-circuit draws again only for a free cell; an odd result places a one-cell piece
      // there.
      if (side_layout[s][r] == 0 && layout_random->draw() % 2 == 1) {
        side_layout[s][r] = 10;
        side_rotation[s][r] = layout_random->draw();
      }
    }
  }
}

void CLevel_FieldView::advance_water_frame(int now_ms) {
  if (now_ms == -1) return;
  if (water_last_step == -1) {
    water_last_step = now_ms;
    return;
  }
  // Steps at most one frame per call, however much time has passed.
  if (static_cast<float>(now_ms - water_last_step) < 62.5f) return;
  // Cycles 1..16 and wraps from 16 back to 1, so the water cycle takes 16 × 62.5 = 1000 ms.
  water_frame = water_frame % 16 + 1;
  water_last_step = now_ms;
}

namespace {
// A step is due once now has reached the last step plus the duration.
bool due(int now_ms, int last_ms, float seconds) {
  // For example, last = 1000 and seconds = 0.1 make the step due from now = 1100.
  return static_cast<float>(now_ms) >= static_cast<float>(last_ms) + 1000.0f * seconds;
}
}  // namespace

void CLevel_FieldView::update_timers(int now_ms) {
  if (now_ms == -1) return;
  if (equipment_last_step == 0) equipment_last_step = now_ms;
  const CGame_Config& config = CGame_Config::instance();
  if (glow_last_step == -1) {
    glow_last_step = now_ms;
  } else if (due(now_ms, glow_last_step,
                 config.get_float("bottomOpenConnectionGlowAnimationFrameTimeRender"))) {
    // The glow cycles through frames 1, 2, 3 and back to 1.
    glow_frame = glow_frame % 3 + 1;
    glow_last_step = now_ms;
  }
  if (coin_last_step == -1) {
    coin_last_step = now_ms;
  } else if (due(now_ms, coin_last_step,
                 config.get_float(coin_frame == 4 ? "coinAnimationDelay"
                                                  : "coinAnimationFrameTime"))) {
    coin_frame = coin_frame % 4 + 1;
    coin_last_step = now_ms;
  }
  if (due(now_ms, equipment_last_step, equipment_period)) {
    // The tick is raised here, and draw clears it after advance_running_equipment has used it.
    equipment_tick = 1;
    equipment_last_step = now_ms;
  }
}

// On whole device pixels the board is drawn as layers that move as one, so
// that a scroll moves the last frame's picture rather than shading it anew;
// not while it is covered, where moving the picture would be work for
// nothing seen.
void CLevel_FieldView::draw(int x, int y) {
  if (level_header == nullptr || level_header->cell_at(0, 0) == nullptr) return;
  if (show_pipes) advance_running_equipment();
  equipment_tick = 0;
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  KOR::KS_IVECTOR2 whole;
  KOR::KS_IVECTOR2 part;
  // The layers move as one only when the origin falls exactly on whole device pixels, with no 64th
  // remainder.
  const bool moving =
      !covered && render != nullptr && pixel_origin(whole, part) && part.x == 0 && part.y == 0;
  if (moving) render->begin_moving_layers(whole, KOR::KS_VECTOR2{origin_x, origin_y});
  // When the picture cannot be brought up to date, or composing is off, every layer is drawn
  // directly.
  if (compose_still_layers && update_board_picture(covered)) {
    board_picture.draw();
  } else {
    draw_board_layers();
  }
  if (water_visible) draw_water();
  if (show_pipes) draw_pipes();
  if (x != -1 && y != -1 && destruction_cursor != nullptr) {
    const KOR::KS_VECTOR2 c = cell_center(x, y);
    destruction_cursor->set_hot_spot(KOR::HS_MID);
    destruction_cursor->set_position(c.x, c.y, 0.0f);
    destruction_cursor->draw();
  }
  if (moving) render->end_moving_layers();
}

void CLevel_FieldView::draw_board_layers() {
  if (show_tiles) draw_tiles();
  draw_decor();
  draw_margin();
  draw_open_connections();
  if (show_shadows) draw_shadows();
  draw_side_walls();
  if (show_obstacle_masses) draw_obstacle_masses();
  draw_board_ends();
  if (show_pipes) draw_special_cells();
  if (show_obstacles) draw_obstacles();
}

void CLevel_FieldView::set_origin(float x, float y) {
  origin_x = x;
  origin_y = y;
}

KOR::KS_VECTOR2 CLevel_FieldView::cell_center(int x, int y) const {
  return board_cell_center(origin_x, origin_y, x, y);
}

KOR::KS_VECTOR2 CLevel_FieldView::two_cell_center(int x, int y, int span_code, int angle) const {
  KOR::KS_VECTOR2 c = cell_center(x, y);
  // Only span code 2 moves the position: half a cell along the pipe's angle. Any other code or
  // angle keeps the cell's centre.
  if (span_code != 2) return c;
  switch (angle) {
    case 0:
      c.x += kHalfCell;
      break;
    case 90:
      c.y += kHalfCell;
      break;
    case 180:
      c.x -= kHalfCell;
      break;
    case 270:
      c.y -= kHalfCell;
      break;
    default:
      break;
  }
  return c;
}

KOR::KS_VECTOR2 CLevel_FieldView::block_center(int x, int y, int angle) const {
  KOR::KS_VECTOR2 c = cell_center(x, y);
  switch (angle) {
    case 0:
      return {c.x + kHalfCell, c.y - kHalfCell};
    case 90:
      return {c.x + kHalfCell, c.y + kHalfCell};
    case 180:
      return {c.x - kHalfCell, c.y + kHalfCell};
    case 270:
      return {c.x - kHalfCell, c.y - kHalfCell};
    default:
      return c;
  }
}

void CLevel_FieldView::set_hovered_cell(int x, int y) {
  hovered_cell = KOR::KS_VECTOR2{float(x), float(y)};
}

// Only a board that scrolls up or down stands centred; one that scrolls
// sideways (or not at all) stands at a screen edge or crosses the screen,
// so its window is the screen's: centred on the wide screen it would leave
// out the columns at the board's left edge, the start box among them.
void CLevel_FieldView::update_visible_window() {
  const CLevel_Header* h = level_header;
  const bool centred =
      h != nullptr && (h->scrollingType == SCROLL_UP || h->scrollingType == SCROLL_DOWN);
  // The board is centred on the screen, clamped to 0 when it is wider than the screen.
  visible_left = centred ? KOR::screen_layout().width / 2 - h->fieldWidth * kHalfCell : 0;
  if (visible_left < 0) visible_left = 0;
}

bool CLevel_FieldView::is_wall_at(int x, int y) const {
  if (level_header == nullptr) return false;
  // Column -1 is a wall only for a board scrolling up, while column fieldWidth is always a wall.
  if (x == -1 && level_header->scrollingType == SCROLL_UP) return true;
  if (x == level_header->fieldWidth) return true;
  const CLevel_Cell* c = cell(x, y);
  return c != nullptr && c->contentType == CONTENT_OBSTACLE;
}

CLevel_Cell* CLevel_FieldView::cell(int x, int y) const {
  return level_header ? level_header->cell_at(x, y) : nullptr;
}

void CLevel_FieldView::set_open_connections(
    const std::map<int, CLevel_OpenConnection*>& connections) {
  // Assigning the view's own map to itself is skipped.
  if (&connections == &open_connections) return;
  open_connections = connections;
}

}  // namespace game
