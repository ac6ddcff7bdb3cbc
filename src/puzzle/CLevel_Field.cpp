#include "puzzle/CLevel_Field.h"

#include <algorithm>
#include <cmath>

#include "SERVICE/engine_globals.h"
#include "foundation/screen_layout.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_FieldDisplay.h"
#include "puzzle/CLevel_FieldOwner.h"
#include "puzzle/CPipe_Network.h"
#include "puzzle/device_pixels.h"

namespace game {

CLevel_Field::CLevel_Field(CLevel_FieldOwner* owner, const CShop_Levels* shop,
                           CLevel_FieldDisplay* display)
    : owner(owner), shop(shop), display(display) {}

CLevel_Field::~CLevel_Field() {
  release_open_connections();
  network.reset();
}

void CLevel_Field::init(CLevel_Header* header, int level) {
  level_number = level;
  screen_width = KOR::screen_layout().width;
  finished = 0;
  water_started = water_resting = 0;
  water_end_ = KOR::KS_IVECTOR2{-1, -1};
  level_header = header;
  origin_x = origin_y = 0.0f;
  centre_x = 0.0f;
  last_drop_part0 = last_drop_part1 = KOR::KS_VECTOR2{-1.0f, -1.0f};
  attach_board(false);
  set_pack_gap();
  if (display) display->level_started(*this, false);
  scroll_state = 1;
}

void CLevel_Field::attach_board(bool restart) {
  if (display) display->board_attached(level_header, level_number, restart);
  layout_board();
  // Until a scroll has a target of its own, the play position is the one the
  // intro moves toward, and the direction is the level's.
  target_x = play_x;
  target_y = play_y;
  scroll_direction = level_header->scrollingType;
  network = std::make_unique<CPipe_Network>();
  network->init(level_header, this);
  rebuild_open_connections();
}

KOR::KS_VECTOR2 CLevel_Field::cell_at_point(int screen_x, int screen_y) const {
  return KOR::KS_VECTOR2{std::trunc((float(screen_x) - origin_x) / kCellSize),
                         std::trunc((float(screen_y) - origin_y) / kCellSize)};
}

KOR::KS_VECTOR2 CLevel_Field::offset_in_cell(float screen_x, float screen_y) const {
  const float dx = screen_x - origin_x;
  const float dy = screen_y - origin_y;
  return KOR::KS_VECTOR2{dx - std::trunc(dx / kCellSize) * kCellSize,
                         dy - std::trunc(dy / kCellSize) * kCellSize};
}

KOR::KS_VECTOR2 CLevel_Field::cell_center(int x, int y) const {
  return board_cell_center(drawn_origin.x, drawn_origin.y, x, y);
}

void CLevel_Field::set_hovered_cell(int x, int y) {
  if (display) display->hovered_cell_changed(x, y);
}

KOR::KS_IVECTOR2 CLevel_Field::start_cell() const { return network->start_cell(); }

KOR::KS_IVECTOR2 CLevel_Field::final_cell() const { return network->final_cell(); }

bool CLevel_Field::final_below_top() const {
  const KOR::KS_IVECTOR2 f = final_cell();
  return cell_center(f.x, f.y).y > 50.0f;
}

int CLevel_Field::water_node_count() const { return network->water_node_count(); }

bool CLevel_Field::equipment_newly_connected() const {
  return network->equipment_newly_connected();
}

int CLevel_Field::check_equipment_connection() { return network->check_equipment_connection(); }

KOR::KS_VECTOR2 CLevel_Field::last_drop_cell(bool second) const {
  return second ? last_drop_part1 : last_drop_part0;
}

void CLevel_Field::place_board() {
  drawn_origin = on_device_pixels(origin_x, origin_y);
  if (display) display->board_placed(drawn_origin.x, drawn_origin.y);
}

void CLevel_Field::layout_board() {
  const CLevel_Header& h = *level_header;
  board_width = h.fieldWidth * kCellSize;
  board_height = h.fieldHeight * kCellSize;
  const int W = board_width;
  const int H = board_height;
  const int sh = KOR::screen_layout().height;
  if (h.scrollingType == SCROLL_UP || h.scrollingType == SCROLL_DOWN) {
    centre_x = float(KOR::screen_layout().width / 2 - W / 2);
  } else {
    centre_y = float(sh / 2 - H / 2 - (sh - 650) / 2);
  }
  place_ends();
  origin_x = intro_x;
  origin_y = intro_y;
  if (display) display->board_sized(h.fieldWidth, h.fieldHeight);
  place_board();
}

// The board's two ends, where the intro starts and play begins. Where a
// vertical board's top row stands at an end, it stands against the
// screen's top, so no empty band shows above the board, unless its start,
// final pipe or a box would lie under the water dial or the pause button
// there: then only as far below as clears them. A
// sideways board's ends stay as far in from the screen's edges as brings
// its cells out from under the HUD's corners.
void CLevel_Field::place_ends() {
  const int W = board_width;
  const int H = board_height;
  const float under_right =
      centre_x + float(W) > float(KOR::screen_layout().width) - hud_corner.x ? hud_corner.y : 0.0f;
  const float under_left = centre_x < hud_left_corner.x ? hud_left_corner.y : 0.0f;
  const float reach = std::max(under_right, under_left);
  const bool sideways =
      level_header->scrollingType == SCROLL_RIGHT || level_header->scrollingType == SCROLL_LEFT;
  const float right =
      float(screen_width) - (sideways && centre_y < hud_corner.y ? hud_corner.x : 0.0f);
  const float left = sideways && centre_y < hud_left_corner.y ? hud_left_corner.x : 0.0f;
  const bool long_row = float(W) > right - left;
  switch (level_header->scrollingType) {
    case SCROLL_UP:
      play_x = centre_x;
      play_y = float(610 - H);
      intro_x = centre_x;
      intro_y = H > 750 ? top_clear_of_corners(reach) : play_y;
      corner_top = H > 750 ? reach : play_y;
      break;
    case SCROLL_RIGHT:
      play_x = left;
      play_y = centre_y;
      intro_x = long_row ? right - float(W) : left;
      intro_y = centre_y;
      break;
    // Its far end stands where a board growing up starts, its last rows
    // clear of the bottom panel.
    case SCROLL_DOWN:
      play_x = centre_x;
      play_y = top_clear_of_corners(reach);
      corner_top = reach;
      intro_x = centre_x;
      intro_y = H > 750 ? float(610 - H) : play_y;
      break;
    // Its rows stand where a board scrolling right has them, clear of the
    // bottom panel; set 100 pixels lower, its last two rows lay under it
    // for the whole level.
    case SCROLL_LEFT:
      play_x = right - float(W);
      play_y = centre_y;
      intro_x = long_row ? left : right - float(W);
      intro_y = centre_y;
      break;
    default:
      break;
  }
}

float CLevel_Field::top_clear_of_corners(float reach) const {
  float top = 0.0f;
  const CLevel_Header& h = *level_header;
  for (int x = 0; x < h.fieldWidth; ++x) {
    for (int y = 0; y < h.fieldHeight; ++y) {
      const CLevel_Cell* c = h.cell_at(x, y);
      const bool in_play = c && c->contentType == CONTENT_PIPE &&
                           (c->isStarting || c->isFinal || pipe_is_equipment(c->pipeType));
      if (!in_play) continue;
      for (const float move : moves_off_corners({x, y}, {centre_x, 0.0f})) {
        top = std::max(top, move);
      }
    }
  }
  return std::min(top, reach);
}

void CLevel_Field::keep_corner_clear(float width, float height, float left_width,
                                     float left_height) {
  hud_corner = KOR::KS_VECTOR2{width, height};
  hud_left_corner = KOR::KS_VECTOR2{left_width, left_height};
  layout_board();
  target_x = play_x;
  target_y = play_y;
}

void CLevel_Field::set_intro_scroll_speed() {
  const float time = CGame_Config::instance().get_float("timeOfScrollingFieldBeforeLevelStart");
  switch (level_header->scrollingType) {
    case SCROLL_UP:
    case SCROLL_DOWN:
      intro_speed = std::fabs(play_y - intro_y) / time;
      break;
    case SCROLL_RIGHT:
    case SCROLL_LEFT:
      intro_speed = std::fabs(play_x - intro_x) / time;
      break;
    default:
      break;
  }
}

int CLevel_Field::intro_scroll_step() {
  const int type = level_header->scrollingType;
  // A missing or zero intro time gives no usable speed (infinite, NaN or
  // below one pixel per second): the board then starts at the play position
  // at once instead of never getting there.
  const bool usable = intro_speed >= 1.0f && intro_speed < 1.0e9f;
  if (usable) scroll_step(type, float(int(intro_speed)));
  const bool ended =
      !usable || (type == SCROLL_UP && play_y >= origin_y) ||
      (type == SCROLL_RIGHT && origin_x >= play_x) || (type == SCROLL_DOWN && origin_y >= play_y) ||
      (type == SCROLL_LEFT && play_x >= origin_x) || type < SCROLL_UP || type > SCROLL_LEFT;
  if (ended) {
    if (type == SCROLL_UP || type == SCROLL_DOWN) origin_y = play_y;
    if (type == SCROLL_RIGHT || type == SCROLL_LEFT) origin_x = play_x;
    scroll_state = 0;
    place_board();
  } else if (scroll_state == 0) {
    place_board();
  }
  return scroll_state;
}

void CLevel_Field::scroll_step(int direction, float speed) {
  const float d = speed * KOR::frame_dt.load();
  const float old_x = origin_x;
  const float old_y = origin_y;
  float dx = 0.0f;
  float dy = 0.0f;
  switch (direction) {
    case SCROLL_UP:
      origin_y -= d;
      dy = target_y >= origin_y ? target_y - old_y : -d;
      break;
    case SCROLL_RIGHT:
      origin_x += d;
      dx = origin_x >= target_x ? target_x - old_x : d;
      break;
    case SCROLL_DOWN:
      origin_y += d;
      dy = origin_y >= target_y ? target_y - old_y : d;
      break;
    case SCROLL_LEFT:
      origin_x -= d;
      dx = target_x >= origin_x ? target_x - old_x : -d;
      break;
    default:
      break;
  }
  place_board();
  if (!owner) return;
  owner->board_scrolled(dx, dy);
  if (owner->tutorial_running()) owner->tutorial_scrolled(dy, false);
}

bool CLevel_Field::further_behind(KOR::KS_IVECTOR2 a, KOR::KS_IVECTOR2 b) const {
  switch (level_header->scrollingType) {
    case SCROLL_UP:
      return a.y > b.y;
    case SCROLL_RIGHT:
      return a.x < b.x;
    case SCROLL_DOWN:
      return a.y < b.y;
    case SCROLL_LEFT:
      return a.x > b.x;
    default:
      return false;
  }
}

// The free sides of bonus equipment make no open connection: while the
// start's pipes go on only from them, the board stays by the equipment
// rather than run to an end elsewhere (the final pipe's, most often).
// Where the water rests the view stays by it: a player who built on
// elsewhere had the view leave the water's end, and never found it again.
void CLevel_Field::update_scroll_target() {
  if (open_connections.empty() || network->start_ends_only_in_equipment()) return;
  if (find_open_connection(water_end_.x, water_end_.y) != 0) {
    scroll_to_cell(water_end_.x, water_end_.y);
    return;
  }
  const CLevel_OpenConnection* chosen = nullptr;
  for (const auto& [key, c] : open_connections) {
    if (!chosen || further_behind({c->x, c->y}, {chosen->x, chosen->y})) chosen = c.get();
  }
  scroll_to_cell(chosen->x, chosen->y);
}

void CLevel_Field::scroll_to_cell(int x, int y) {
  followed_cell = KOR::KS_IVECTOR2{x, y};
  const int type = level_header->scrollingType;
  const KOR::KS_VECTOR2 c = cell_center(x, y);
  const float s = float(screen_width);
  switch (type) {
    case SCROLL_UP: {
      const float v = 700.0f - c.y - 150.0f;
      target_y = origin_y + v;
      scroll_direction = v > 0.0f ? SCROLL_DOWN : SCROLL_UP;
      if (target_y > intro_y) target_y = intro_y;
      break;
    }
    case SCROLL_RIGHT: {
      const float l = c.x - 0.2f * s;
      target_x = origin_x - l;
      scroll_direction = l > 0.0f ? SCROLL_LEFT : SCROLL_RIGHT;
      if (intro_x > target_x) target_x = intro_x;
      break;
    }
    case SCROLL_DOWN: {
      const float m = c.y - 150.0f;
      target_y = origin_y - m;
      scroll_direction = m > 0.0f ? SCROLL_UP : SCROLL_DOWN;
      if (intro_y > target_y) target_y = intro_y;
      // Nor further down than the top row's place at the start: above it
      // lies no cell, only an empty band (the corners aside, below).
      if (target_y > play_y) target_y = play_y;
      break;
    }
    case SCROLL_LEFT: {
      const float l = s - c.x - 0.2f * s;
      target_x = origin_x + l;
      scroll_direction = l > 0.0f ? SCROLL_RIGHT : SCROLL_LEFT;
      if (intro_x < target_x) target_x = intro_x;
      break;
    }
    default:
      break;
  }
  keep_ends_clear(x, y);
  aim_at_target();
}

// The far end clamps the target, so the board may lie beyond it (a
// horizontal board re-anchored by a switch to the wide screen): the scroll
// then turns toward the target instead of going on the way the open end
// asked for. A target the board stands on is passed, and so ends the
// scroll, on the next step.
void CLevel_Field::aim_at_target() {
  const int type = level_header->scrollingType;
  const bool vertical = type == SCROLL_UP || type == SCROLL_DOWN;
  const bool horizontal = type == SCROLL_RIGHT || type == SCROLL_LEFT;
  const float from = vertical ? origin_y : origin_x;
  const float to = vertical ? target_y : target_x;
  if (vertical && to != from) scroll_direction = to > from ? SCROLL_DOWN : SCROLL_UP;
  if (horizontal && to != from) scroll_direction = to > from ? SCROLL_RIGHT : SCROLL_LEFT;
  // A type that scrolls nowhere has no target to reach: no scroll starts.
  scroll_state = vertical || horizontal ? 2 : 0;
}

void CLevel_Field::start_end_scroll() {
  followed_cell = KOR::KS_IVECTOR2{-1, -1};
  target_x = play_x;
  target_y = play_y;
  scroll_direction = level_header->scrollingType;
  scroll_state = 2;
}

void CLevel_Field::shift_for_screen_width(const KOR::LAYOUT_CHANGE& change) {
  const float d = float(change.old_width == KOR::kWideScreenWidth ? -KOR::kWideScreenShift
                                                                  : KOR::kWideScreenShift);
  if (level_header->scrollingType != SCROLL_RIGHT) origin_x += d;
  play_x += d;
  intro_x += d;
  target_x += d;
  // Every later target is taken against the new width, whatever the type.
  screen_width = change.now.width;
  centre_x += d;
  // A sideways board re-anchors its right end; a vertical one may reach
  // under the HUD's corner in one layout and not in the other.
  const float left_end = play_x;
  const float left_start = intro_x;
  place_ends();
  if (level_header->scrollingType == SCROLL_LEFT) {
    play_x = left_end;
    intro_x = left_start;
  }
  if (display) display->screen_width_changed();
  place_board();
}

}  // namespace game
