// The field's restart and its per-frame update.
#include "framework/G_SOUND_MANAGER.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/CLevel_FieldDisplay.h"
#include "puzzle/CLevel_FieldOwner.h"

namespace game {

namespace {
constexpr float kScrollSpeed = 175.0f;  // pixels per second, after a drop and at the end
}  // namespace

// Clears the water, scroll and drop state for the given level before the board is attached;
// set_pack_gap must come after level_number is stored, since the gap is derived from it.
void CLevel_Field::reinit(int level) {
  KOR_GF::sound_manager_instance().stop("sound_water_flow");
  level_number = level;
  finished = 0;
  water_started = water_resting = 0;
  water_end_ = KOR::KS_IVECTOR2{-1, -1};
  origin_x = origin_y = 0.0f;
  centre_x = 0.0f;
  last_drop_part0 = last_drop_part1 = KOR::KS_VECTOR2{-1.0f, -1.0f};
  followed_cell = KOR::KS_IVECTOR2{-1, -1};
  attach_board(true);
  set_pack_gap();
  if (display) display->level_started(*this, true);
  scroll_state = 1;
}

void CLevel_Field::set_pack_gap() {
  // Five levels make a pack: level 17 is in pack 3 and gets a gap of -40, levels 30 to 34 get -20,
  // and every other pack gets 80.
  const int pack = level_number / 5;
  pack_gap = pack == 3 || pack == 9 ? -40 : pack == 6 ? -20 : 80;
}

bool CLevel_Field::scroll_toward_target() {
  // Moves one step, then reports true only once the origin has passed the target in the scroll's
  // direction; the origin is then snapped onto the target so the overshoot is not kept.
  scroll_step(scroll_direction, kScrollSpeed);
  switch (scroll_direction) {
    case SCROLL_UP:
      if (!(target_y > origin_y)) return false;
      origin_y = target_y;
      break;
    case SCROLL_RIGHT:
      if (!(origin_x > target_x)) return false;
      origin_x = target_x;
      break;
    case SCROLL_DOWN:
      if (!(origin_y > target_y)) return false;
      origin_y = target_y;
      break;
    case SCROLL_LEFT:
      if (!(target_x > origin_x)) return false;
      origin_x = target_x;
      break;
    default:
      return false;
  }
  if ((scroll_direction == SCROLL_UP || scroll_direction == SCROLL_DOWN) && owner &&
      owner->tutorial_running()) {
    place_board();
    owner->tutorial_scrolled(0.0f, true);
  }
  scroll_state = 0;
  followed_cell = KOR::KS_IVECTOR2{-1, -1};
  place_board();
  return true;
}

void CLevel_Field::update(int clock_ms) {
  if (level_header == nullptr) return;
  // The step is taken only while scroll_state is 2 and scroll_waits is false; short-circuiting
  // keeps scroll_toward_target from moving the board otherwise.
  const bool scroll_ended = scroll_state == 2 && !scroll_waits && scroll_toward_target();
  if (water_started) advance_water();
  if (display) display->clock_moved(clock_ms, water_started);
  // water_end sets scroll_state 2 and target_y to pack_end_y, so this fires in the frame that
  // final scroll arrives.
  if (closes_pack() && scroll_ended && target_y == pack_end_y() && owner) {
    owner->pack_closeup_due();
  }
}

}  // namespace game
