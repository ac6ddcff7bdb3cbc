#include "fieldview/CEffect_BonusList.h"
#include "framework/menu_sound.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CScene_Level.h"
#include "level/CTrophy.h"
#include "platform/KC_INPUT.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

const char* refusal_words(int outcome) {
  switch (outcome) {
    case DROP_CLOSES_START:
      return "refusal_closes_start";
    case DROP_CLOSES_DEAD_END:
      return "refusal_dead_end";
    case DROP_LEAVES_BOARD:
      return "refusal_leaves_board";
    case DROP_INTO_ROCK:
      return "refusal_into_rock";
    case DROP_INTO_CLOSED:
      return "refusal_into_closed";
    case DROP_SHUTS_PIPE:
      return "refusal_shuts_pipe";
    case DROP_JOINS_NOTHING:
      return "refusal_joins_nothing";
    case DROP_BLOCKED:
      return "refusal_blocked";
    case CScene_Level::HAND_BELT_FULL:
      return "refusal_belt_full";
    case CScene_Level::HAND_BELT_END_KEPT:
      return "refusal_belt_end";
    case CScene_Level::HAND_PRESS_COOLING:
      return "refusal_press_cooling";
    case CScene_Level::HAND_TUTORIAL:
      return "refusal_tutorial";
    default:
      return nullptr;
  }
}

}  // namespace

KOR::KS_VECTOR2 CScene_Level::pointer_position() {
  if (KOR::KC_INPUT::instance == nullptr) return KOR::KS_VECTOR2{};
  return KOR::KS_VECTOR2{float(KOR::KC_INPUT::instance->pointer.x),
                         float(KOR::KC_INPUT::instance->pointer.y)};
}

bool CScene_Level::refuses(int outcome) { return refusal_words(outcome) != nullptr; }

// The board scrolls under a still pointer only with the hand empty (a held
// piece over the board holds it), yet a quick click is meant for the cell
// the player saw under the pointer, not the one that came under it since.
void CScene_Level::note_pointer_rest() {
  rest_pointer_ = pointer_position();
  rest_on_board_ =
      KOR::KS_VECTOR2{rest_pointer_.x - field->origin_x, rest_pointer_.y - field->origin_y};
}

KOR::KS_VECTOR2 CScene_Level::aimed_point(KOR::KS_VECTOR2 at) const {
  if (at.x != rest_pointer_.x || at.y != rest_pointer_.y || !over_board(at.x, at.y)) return at;
  return KOR::KS_VECTOR2{rest_on_board_.x + field->origin_x, rest_on_board_.y + field->origin_y};
}

// A press the HUD never measured has no area, and takes nothing.
bool CScene_Level::in_press_area(float x, float y) const {
  const KOR::KS_VECTOR2 at = press->area_position;
  const KOR::KS_VECTOR2 size = press->area_size;
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  return x >= at.x && x <= at.x + size.x && y >= at.y && y <= at.y + size.y;
}

bool CScene_Level::over_board(float x, float y) const {
  return y <= kBoardBottom && !(tape->in_area(x, y) && !tape_lock) && !in_press_area(x, y);
}

CLevel_Drop CScene_Level::hand_click(float x, float y) {
  CLevel_Drop click;
  click.outcome = HAND_NOTHING;
  if (!holding || !held_piece) return click;
  click.angle = held_piece->angle_degrees();
  if (tutorial && !tutorial->takes_left_click_holding()) {
    click.outcome = HAND_TUTORIAL;
    return click;
  }
  if (tape->in_area(x, y) && !tape_lock) {
    click.outcome = belt_outcome(x);
    return click;
  }
  if (in_press_area(x, y)) {
    if (press_lock) {
      click.outcome = HAND_TUTORIAL;
    } else {
      click.outcome = press->state() == CLevel_Press::READY ? HAND_TO_PRESS : HAND_PRESS_COOLING;
    }
    return click;
  }
  if (!over_board(x, y)) return click;
  const KOR::KS_VECTOR2 cell = field->cell_at_point(int(x), int(y));
  if (tutorial && !tutorial->allows_piece_on(int(cell.x), int(cell.y))) {
    click.outcome = HAND_TUTORIAL;
    return click;
  }
  return field->drop_outcome(held_piece.get(), x, y);
}

// A belt with no gap is full when a piece stands at its end; otherwise
// the room it shows there is kept for the next piece to come in.
int CScene_Level::belt_outcome(float x) const {
  if (tape->takes_back(x)) return HAND_TO_TAPE;
  if (tape->put_back_locked()) return HAND_TUTORIAL;
  return tape->end_taken() ? HAND_BELT_FULL : HAND_BELT_END_KEPT;
}

// The piece in the hand shows what a click would do where it is: red where
// the click lays nothing (faint where something lies on the cell, which
// stays in sight), and on the board at the turn it would be laid, on
// the cells the click is judged at, so near a cell's edge it cannot seem to
// stand on the neighbour. Over the belt it keeps its own colour, as the
// belt's pieces do: red there would say it does not fit, not that the belt
// has no room, which a click says in words.
void CScene_Level::follow_pointer() {
  if (!held_piece) return;
  const KOR::KS_VECTOR2 at = aimed_point(pointer_position());
  const CLevel_Drop click = hand_click(at.x, at.y);
  held_piece->show_at_angle(click.outcome == DROP_LAID ? click.angle : -1);
  KOR::KS_VECTOR2 drawn = at;
  if (over_board(at.x, at.y)) {
    field->judged_middle(held_piece->type(), held_piece->shown_angle(), at.x, at.y, drawn);
  }
  held_piece->set_position(drawn.x, drawn.y);
  warn_of_seal(click.outcome == DROP_LAID && click.seals, at);
  if (refuses(click.outcome) && !tape->in_area(at.x, at.y)) {
    if (click.outcome == DROP_BLOCKED) {
      held_piece->tint_refused_over();
    } else {
      held_piece->tint_refused();
    }
  } else if (click.outcome == DROP_LAID && click.seals) {
    held_piece->tint_warning();
  } else {
    held_piece->tint_normal();
  }
}

// The rule lays a piece that closes the last open end short of the final
// pipe: the piece shows a warning, and once on each cell a few words say it.
void CScene_Level::warn_of_seal(bool seals, KOR::KS_VECTOR2 at) {
  KOR::KS_IVECTOR2 cell{-1, -1};
  if (seals) {
    const KOR::KS_VECTOR2 c = field->cell_at_point(int(at.x), int(at.y));
    cell = KOR::KS_IVECTOR2{int(c.x), int(c.y)};
  }
  if (seals && (cell.x != warned_cell_.x || cell.y != warned_cell_.y)) {
    refusal_words_->add_words(at.x, at.y - CEffect_BonusList::kWordsAbovePointer,
                              KOR::string_table_instance().get_wide("warning_closes_pipeline"));
  }
  warned_cell_ = cell;
}

// The search for a turn that fits starts a quarter on from the turn shown,
// so at a cell every right click steps to the next turn a click would lay
// there; the hand keeps that turn as its own, and the next cell's search
// starts from what the player last saw.
void CScene_Level::turn_held_piece() {
  const int before = held_piece->shown_angle();
  held_piece->set_angle_degrees(float(before));
  held_piece->rotate_90();
  const KOR::KS_VECTOR2 at = aimed_point(pointer_position());
  const CLevel_Drop click = hand_click(at.x, at.y);
  if (click.outcome == DROP_LAID) held_piece->set_angle_degrees(float(click.angle));
  held_piece->show_turn(before);
  follow_pointer();
}

// The signs of an earlier refusal or turn end with the next click: only
// the hand plays them out, so a piece leaving the hand would keep them, red
// and askew, on the belt or in the press. The piece first goes where the
// pointer is now: a click that comes before the game heard the pointer move
// would otherwise drop it onto the belt from the cell it stood on.
void CScene_Level::click_holding(float x, float y) {
  if (!held_piece) return;
  follow_pointer();
  held_piece->end_signs();
  const CLevel_Drop click = hand_click(x, y);
  held_piece->show_at_angle(-1);
  switch (click.outcome) {
    case HAND_NOTHING:
      break;
    case HAND_TO_TAPE:
      if (tape->put_back(held_piece)) {
        holding = 0;
        KOR_GF::play_once("sound_tube_place");
      } else {
        refuse_held_piece(HAND_BELT_FULL, x, y);
      }
      break;
    case HAND_TO_PRESS:
      press->take_piece(std::move(held_piece));
      holding = 0;
      add_trophy_progress(TROPHY_PRESS_USES, 1);
      ++result.press_uses;
      if (tutorial) tutorial->piece_pressed();
      break;
    case DROP_LAID:
      held_piece->set_angle_degrees(float(click.angle));
      place_held_piece(x, y);
      break;
    default:
      refuse_held_piece(click.outcome, x, y);
      break;
  }
  if (holding) follow_pointer();
  refresh_hud_counts();
}

// A refused click says so three ways: by ear, by the piece in the hand
// shaking red, and in a few words by the pointer saying why.
void CScene_Level::refuse_held_piece(int outcome, float x, float y) {
  KOR_GF::play_once("sound_tube_wrong");
  if (holding && held_piece) held_piece->show_refusal();
  if (const char* words = refusal_words(outcome)) {
    refusal_words_->add_words(x, y - CEffect_BonusList::kWordsAbovePointer,
                              KOR::string_table_instance().get_wide(words));
  }
}

void CScene_Level::place_held_piece(float x, float y) {
  CPipe_Sprite* piece = held_piece.get();
  const KOR::KS_VECTOR2 cell = field->cell_at_point(int(x), int(y));
  const int cx = int(cell.x);
  const int cy = int(cell.y);
  const KOR::KS_VECTOR2 centre = field->cell_center(cx, cy);
  if (!field->drop_piece(piece, x, y)) {
    refuse_held_piece(DROP_BLOCKED, x, y);
    return;
  }
  ++placed_piece_count;
  if (tutorial) tutorial->piece_placed(cx, cy);
  connect_equipment(false);
  reward_piece(*piece, centre.x, centre.y);
  KOR_GF::play_once("sound_tube_place");
  held_piece.reset();
  holding = 0;
  add_trophy_progress(TROPHY_PIECES_PLACED, 1);
  mark_view_holder();
  if (field->is_pipeline_complete()) level_won(true);
}

void CScene_Level::mark_view_holder() {
  const KOR::KS_IVECTOR2 held = field->followed_cell;
  const bool elsewhere = field->is_inside(held.x, held.y) && field->scroll_state == 2 &&
                         !field->opened_by_last_drop(held.x, held.y);
  view_holder_ = elsewhere ? held : KOR::KS_IVECTOR2{-1, -1};
  if (!elsewhere || view_hold_told_) return;
  view_hold_told_ = true;
  const KOR::KS_VECTOR2 centre = field->cell_center(held.x, held.y);
  refusal_words_->add_words(centre.x, centre.y - CEffect_BonusList::kWordsAbovePointer,
                            KOR::string_table_instance().get_wide("view_held"));
}

}  // namespace game
