#include "level/CLevel_Hand.h"

#include <cmath>
#include <optional>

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
    case CLevel_Hand::HAND_BELT_FULL:
      return "refusal_belt_full";
    case CLevel_Hand::HAND_BELT_END_KEPT:
      return "refusal_belt_end";
    case CLevel_Hand::HAND_PRESS_COOLING:
      return "refusal_press_cooling";
    case CLevel_Hand::HAND_TUTORIAL:
      return "refusal_tutorial";
    default:
      return nullptr;
  }
}

}  // namespace

KOR::KS_VECTOR2 CLevel_Hand::pointer_position() {
  if (KOR::KC_INPUT::instance == nullptr) return KOR::KS_VECTOR2{};
  return KOR::KS_VECTOR2{float(KOR::KC_INPUT::instance->pointer.x),
                         float(KOR::KC_INPUT::instance->pointer.y)};
}

bool CLevel_Hand::refuses(int outcome) { return refusal_words(outcome) != nullptr; }

// What the pointer comes to rest on may move on under it: the board
// scrolls with the hand empty (a held piece over the board holds it), the
// belt's pieces roll in and move up after a take. A quick click is meant
// for what the player saw under the pointer, not what came under it since:
// while the pointer stays, a click is aimed at the same point of what it
// rested on, wherever that has moved. On the belt that is the piece it
// rested on, with the hand empty (a held piece goes back into a gap, not
// onto a piece), while that piece is still there and only for a quick
// click: the belt rolls on in plain sight, and a player who watched
// another piece come under the still pointer clicks for that one.
void CLevel_Hand::note_pointer_rest() {
  rest_pointer_ = pointer_position();
  rest_time_ = scene_.level_clock;
  rest_on_board_ = KOR::KS_VECTOR2{rest_pointer_.x - scene_.field->origin_x,
                                   rest_pointer_.y - scene_.field->origin_y};
  rest_piece_ = nullptr;
  if (scene_.holding || !scene_.tape) return;
  const int slot = scene_.tape->piece_at(rest_pointer_.x, rest_pointer_.y);
  if (slot == -1) return;
  rest_piece_ = scene_.tape->slots().at(slot).get();
  const KOR::KS_VECTOR2 drawn = *scene_.tape->drawn_position(rest_piece_);
  rest_on_piece_ = KOR::KS_VECTOR2{rest_pointer_.x - drawn.x, rest_pointer_.y - drawn.y};
}

KOR::KS_VECTOR2 CLevel_Hand::aimed_point(KOR::KS_VECTOR2 at) const {
  if (at.x != rest_pointer_.x || at.y != rest_pointer_.y) return at;
  if (over_board(at.x, at.y)) {
    return KOR::KS_VECTOR2{rest_on_board_.x + scene_.field->origin_x,
                           rest_on_board_.y + scene_.field->origin_y};
  }
  if (scene_.holding || rest_piece_ == nullptr) return at;
  if (scene_.level_clock - rest_time_ > kQuickClickMs) return at;
  const std::optional<KOR::KS_VECTOR2> drawn = scene_.tape->drawn_position(rest_piece_);
  return drawn ? KOR::KS_VECTOR2{drawn->x + rest_on_piece_.x, drawn->y + rest_on_piece_.y} : at;
}

// A press the HUD never measured has no area, and takes nothing.
bool CLevel_Hand::in_press_area(float x, float y) const {
  const KOR::KS_VECTOR2 at = scene_.press->area_position;
  const KOR::KS_VECTOR2 size = scene_.press->area_size;
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  return x >= at.x && x <= at.x + size.x && y >= at.y && y <= at.y + size.y;
}

bool CLevel_Hand::over_board(float x, float y) const {
  return y <= CScene_Level::kBoardBottom && !(scene_.tape->in_area(x, y) && !scene_.tape_lock) &&
         !in_press_area(x, y) && !scene_.on_pause_button(x, y);
}

// Only a sweep lasting two frames is not an aim: a pointer that leaps to a
// cell and stays there (as the X server may move it) aims from its first
// frame. A frame with no time passed (the clock stood) judges by the move
// alone.
void CLevel_Hand::note_frame(float elapsed_ms) {
  const KOR::KS_VECTOR2 at = pointer_position();
  const float moved = std::hypot(at.x - frame_pointer_.x, at.y - frame_pointer_.y);
  frame_pointer_ = at;
  const bool fast =
      moved > 0.0f && (elapsed_ms <= 0.0f || moved * 1000.0f > kAimingSpeed * elapsed_ms);
  moving_fast_ = fast && moved_fast_before_;
  moved_fast_before_ = fast;
}

bool CLevel_Hand::aiming() const {
  const KOR::KS_VECTOR2 at = pointer_position();
  return scene_.state == CScene_Level::STATE_PLAY && scene_.holding && scene_.held_piece &&
         !moving_fast_ && over_board(at.x, at.y);
}

bool CLevel_Hand::aims_at_cells() const {
  return on_cells_ && scene_.holding && scene_.held_piece && !scene_.paused;
}

CLevel_Drop CLevel_Hand::click_outcome(float x, float y) {
  CLevel_Drop click;
  click.outcome = HAND_NOTHING;
  if (!scene_.holding || !scene_.held_piece) return click;
  click.angle = scene_.held_piece->angle_degrees();
  // While the tutorial asks for a turn, a left click does nothing, yet the
  // piece still stands on the cells with its openings shown as it turns.
  const bool held_back = scene_.tutorial && !scene_.tutorial->takes_left_click_holding();
  if (held_back && !over_board(x, y)) {
    click.outcome = HAND_TUTORIAL;
    return click;
  }
  if (scene_.tape->in_area(x, y) && !scene_.tape_lock) {
    click.outcome = belt_outcome(x);
    return click;
  }
  if (in_press_area(x, y)) {
    if (scene_.press_lock) {
      click.outcome = HAND_TUTORIAL;
    } else {
      click.outcome =
          scene_.press->state() == CLevel_Press::READY ? HAND_TO_PRESS : HAND_PRESS_COOLING;
    }
    return click;
  }
  if (!over_board(x, y)) return click;
  CLevel_Drop drop = scene_.field->drop_outcome(scene_.held_piece.get(), x, y);
  // A cell something lies on takes no piece, hint or not: it says so as
  // anywhere else, and the piece over it stays faint. A player who clicked
  // the start pipe on the first step was told to follow the hint, as if it
  // were a place for the piece.
  if (drop.outcome == DROP_BLOCKED) return drop;
  if (held_back ||
      (scene_.tutorial && !scene_.tutorial->allows_piece_on(drop.cell.x, drop.cell.y))) {
    // Refused here, the piece shows at its own angle on the cells it
    // covers so.
    if (drop.angle != click.angle)
      drop = scene_.field->drop_outcome(scene_.held_piece.get(), x, y, 1);
    drop.outcome = HAND_TUTORIAL;
  }
  return drop;
}

// A belt with no gap is full when a piece stands at its end; otherwise
// the room it shows there is kept for the next piece to come in.
int CLevel_Hand::belt_outcome(float x) const {
  if (scene_.tape->takes_back(x)) return HAND_TO_TAPE;
  if (scene_.tape->put_back_locked()) return HAND_TUTORIAL;
  return scene_.tape->end_taken() ? HAND_BELT_FULL : HAND_BELT_END_KEPT;
}

// The piece in the hand shows what a click would do where it is: red where
// the click lays nothing (faint where something lies on a cell it covers,
// which stays in sight), and on the board at the turn it would be laid, on
// the cells the click is judged at, so near a cell's edge it cannot seem to
// stand on the neighbour. Over the belt it keeps its own colour, as the
// belt's pieces do: red there would say it does not fit, not that the belt
// has no room, which a click says in words.
void CLevel_Hand::follow_pointer() { aim(aimed_point(pointer_position())); }

CLevel_Drop CLevel_Hand::aim(KOR::KS_VECTOR2 at) {
  if (!scene_.held_piece) return CLevel_Drop{};
  const CLevel_Drop click = click_outcome(at.x, at.y);
  // A click turns the piece until it fits; shown ahead, that turn is seen
  // to be made, from wherever the picture stands, not as a jump.
  const float drawn_before = scene_.held_piece->drawn_degrees();
  const int shown_before = scene_.held_piece->shown_angle();
  scene_.held_piece->show_at_angle(click.outcome == DROP_LAID ? click.angle : -1);
  if (scene_.held_piece->shown_angle() != shown_before) {
    scene_.held_piece->show_turn(drawn_before);
  }
  const bool on_board = over_board(at.x, at.y) && click.on_board;
  on_cells_ = on_board;
  const KOR::KS_VECTOR2 drawn = on_board ? click.middle : at;
  scene_.held_piece->set_position(drawn.x, drawn.y);
  warn_of_seal(click.outcome == DROP_LAID && click.seals ? click.cell : KOR::KS_IVECTOR2{-1, -1},
               at);
  if (refuses(click.outcome) && !scene_.tape->in_area(at.x, at.y)) {
    if (click.covers_taken) {
      scene_.held_piece->tint_refused_over();
    } else {
      scene_.held_piece->tint_refused();
    }
  } else if (click.outcome == DROP_LAID && click.seals) {
    scene_.held_piece->tint_warning();
  } else {
    scene_.held_piece->tint_normal();
  }
  return click;
}

// The rule lays a piece that closes the last open end short of the final
// pipe: the piece shows a warning, and once on each cell a few words say it.
void CLevel_Hand::warn_of_seal(KOR::KS_IVECTOR2 cell, KOR::KS_VECTOR2 at) {
  const bool seals = cell.x != -1 || cell.y != -1;
  if (seals && (cell.x != warned_cell_.x || cell.y != warned_cell_.y)) {
    scene_.rest_words(*scene_.refusal_words_, "warning_closes_pipeline", at);
  }
  warned_cell_ = cell;
}

// The search for a turn that fits starts a quarter on from the turn shown,
// so at a cell every right click steps to the next turn a click would lay
// there; the hand keeps that turn as its own, and the next cell's search
// starts from what the player last saw.
void CLevel_Hand::turn() {
  const int before = scene_.held_piece->shown_angle();
  scene_.held_piece->set_angle_degrees(float(before));
  scene_.held_piece->rotate_90();
  const KOR::KS_VECTOR2 at = aimed_point(pointer_position());
  const CLevel_Drop click = click_outcome(at.x, at.y);
  if (click.outcome == DROP_LAID) scene_.held_piece->set_angle_degrees(float(click.angle));
  scene_.held_piece->show_turn(before);
  follow_pointer();
}

// The signs of an earlier refusal or turn end with the next click: only
// the hand plays them out, so a piece leaving the hand would keep them, red
// and askew, on the belt or in the press. The piece first goes where the
// pointer is now: a click that comes before the game heard the pointer move
// would otherwise drop it onto the belt from the cell it stood on.
void CLevel_Hand::click(float x, float y) {
  if (!scene_.held_piece) return;
  const CLevel_Drop decided = aim(KOR::KS_VECTOR2{x, y});
  scene_.held_piece->end_signs();
  scene_.held_piece->show_at_angle(-1);
  switch (decided.outcome) {
    case HAND_NOTHING:
      break;
    case HAND_TO_TAPE:
      if (scene_.tape->put_back(scene_.held_piece)) {
        scene_.holding = 0;
        KOR_GF::play_once("sound_tube_place");
        if (scene_.tutorial) scene_.tutorial->piece_returned();
      } else {
        refuse(HAND_BELT_FULL, x, y);
      }
      break;
    case HAND_TO_PRESS:
      scene_.press->take_piece(std::move(scene_.held_piece));
      scene_.holding = 0;
      scene_.trophies().add(TROPHY_PRESS_USES, 1);
      ++scene_.result.press_uses;
      if (scene_.tutorial) scene_.tutorial->piece_pressed();
      break;
    case DROP_LAID:
      scene_.held_piece->set_angle_degrees(float(decided.angle));
      place(decided, x, y);
      break;
    default:
      refuse(decided.outcome, x, y);
      break;
  }
  if (scene_.holding) follow_pointer();
  scene_.refresh_hud_counts();
}

// A refused click says so three ways: by ear, by the piece in the hand
// shaking red, and in a few words near it saying why.
void CLevel_Hand::refuse(int outcome, float x, float y) {
  KOR_GF::play_once("sound_tube_wrong");
  if (scene_.holding && scene_.held_piece) scene_.held_piece->show_refusal();
  if (const char* words = refusal_words(outcome)) {
    scene_.rest_words(*scene_.refusal_words_, words, KOR::KS_VECTOR2{x, y});
  }
}

void CLevel_Hand::place(const CLevel_Drop& click, float x, float y) {
  const CLevel_Laid laid = scene_.field->lay(click);
  if (!laid.laid) {
    refuse(DROP_BLOCKED, x, y);
    return;
  }
  ++placed_piece_count;
  scene_.connect_equipment(false);
  scene_.reward_piece(*scene_.held_piece, laid.centre.x, laid.centre.y);
  KOR_GF::play_once("sound_tube_place");
  scene_.held_piece.reset();
  scene_.holding = 0;
  // The hand is empty by the time the next step says what to do.
  if (scene_.tutorial) scene_.tutorial->piece_placed(click.cell.x, click.cell.y);
  scene_.trophies().add(TROPHY_PIECES_PLACED, 1);
  mark_view_holder(click.cell);
  if (laid.complete) scene_.level_won(true);
}

void CLevel_Hand::mark_view_holder(KOR::KS_IVECTOR2 laid) {
  view_holder_ = scene_.field->view_held_elsewhere();
  if (view_holder_.x == -1) {
    // No open end to frame: the box's free sides wear their own marks.
    if (!box_hold_told_ && scene_.field->view_held_by_box(laid)) {
      box_hold_told_ = true;
      scene_.say_at_belt(*scene_.refusal_words_, "view_held_box");
    }
    return;
  }
  // The final pipe's inlet is the goal, not an end to close: it is told
  // apart, once as well.
  const bool goal = scene_.field->opens_into_final(view_holder_.x, view_holder_.y);
  bool& told = goal ? final_hold_told_ : view_hold_told_;
  if (told) return;
  told = true;
  // By the belt, off the cells in play: the frame on the end shows which
  // one is meant.
  scene_.say_at_belt(*scene_.refusal_words_, goal ? "view_held_final" : "view_held");
}

void CLevel_Hand::reset() {
  view_holder_ = KOR::KS_IVECTOR2{-1, -1};
  view_hold_told_ = false;
  final_hold_told_ = false;
  box_hold_told_ = false;
}

void CLevel_Hand::load() {
  view_frame_.load();
  openings_.load();
}

// The end the resting water waits at is framed as the end holding the
// view is: the words that the water waits name no place.
void CLevel_Hand::advance() {
  view_frame_.advance();
  const KOR::KS_IVECTOR2 water = scene_.field->water_waiting_end();
  if (water.x >= 0) view_holder_ = water;
  if (scene_.field->find_open_connection(view_holder_.x, view_holder_.y) == 0) {
    view_holder_ = KOR::KS_IVECTOR2{-1, -1};
  }
}

void CLevel_Hand::draw_piece() const {
  if (scene_.paused || !scene_.holding || !scene_.held_piece) return;
  const bool on_cells = aims_at_cells();
  scene_.held_piece->draw_lifted(!on_cells);
  if (on_cells) openings_.draw(*scene_.held_piece);
}

void CLevel_Hand::draw_mark() {
  if (scene_.field->is_inside(view_holder_.x, view_holder_.y)) {
    view_frame_.draw(*scene_.field, {view_holder_});
  }
}

}  // namespace game
