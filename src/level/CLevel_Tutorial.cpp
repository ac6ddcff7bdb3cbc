/*
 * Drives the tutorial's numbered steps. enter_step applies a step's tape switch, lays out and
 * shows the step's card and arrows, and sets the level's locks; step_done turns that switch off
 * again, records the step in done_, and shows no step. The scene's reports of what the player does
 * move the tutorial from step to step, but only while level_tutorial_active is set and the
 * tutorial is not hidden. The allows and takes checks narrow what the player may do in the current
 * step. init must run before any step is entered, since it sets field_ and makes the arrows whose
 * size the layout uses.
 */
#include "level/CLevel_Tutorial.h"

#include <algorithm>
#include <string>

#include "PRIMITIVES/KC_QUAD.h"
#include "bots/KC_BASE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Tape.h"
#include "level/CScene_Level.h"
#include "level/HUD_PANEL_TUTORIAL.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

// Read by the allows checks even while the tutorial is hidden, so only restart and the end of step
// 10 on level 2 change it.
uint8_t level_tutorial_active = 0;

namespace {

constexpr const char* kWindow = "HUD_TUTORIAL";
constexpr int kLastStep = 10;
constexpr int kEndCap = 1;

// Does nothing without a player.
void set_tutorial_completed(bool completed) {
  if (CLevel_Player* player = level_app().level_player())
    player->tutorialCompleted = completed ? 1 : 0;
}

}  // namespace

CLevel_Tutorial::CLevel_Tutorial(CScene_Level& scene) : scene_(scene) {}

CLevel_Tutorial::~CLevel_Tutorial() = default;

void CLevel_Tutorial::init(CLevel_Field* field) {
  field_ = field;
  finished = 0;
  step = 1;
  hidden = 0;
  for (int arrow = 0; arrow < 2; ++arrow) {
    arrows_[arrow].reset(texture_sprite("graphics/main/interface tutorial_arrow.png", KOR::HS_MID));
    // Without the picture the arrow still has a place, so the steps run.
    if (arrows_[arrow] == nullptr) {
      arrows_[arrow].reset(new KOR::KC_QUAD());
      arrows_[arrow]->copy_transform(KOR::KS_TRANSFORM3());
    }
  }
  marks_.load();
  arrow_width_ = arrows_[0]->width();
  arrow_height_ = arrows_[0]->height();
  done_.clear();
  pieces_at_goal_ = 0;
}

void CLevel_Tutorial::restart() {
  CLevel_Tape& tape = *scene_.tape;
  // Every tape switch is cleared so that the step entered next sets only its own.
  tape.set_restriction1(0);
  tape.set_restriction2(0);
  tape.reset_restrictions(0);
  tape.set_restriction4(0);
  tape.set_frozen(0);
  set_tutorial_completed(false);
  level_tutorial_active = 1;
  finished = 0;
  step = 1;
  hidden = 0;
  done_.clear();
  pieces_at_goal_ = 0;
  // Entering step 1 also sets the level locks for it, and the window shows only after the card has
  // been placed.
  enter_step(1);
  scene_.hud_windows().show(kWindow);
}

// Steps with no case, such as 3, 5 and 7, leave the tape's switches as they are; piece_placed
// freezes the tape itself before entering step 5.
void CLevel_Tutorial::set_tape_switch(int n) {
  CLevel_Tape& tape = *scene_.tape;
  switch (n) {
    case 1:
    case 9:
      tape.set_restriction1(1);
      break;
    case 2:
      tape.set_restriction2(1);
      break;
    case 4:
      tape.set_restriction4(1);
      break;
    case 6:
      tape.set_frozen(1);
      break;
    case 8:
      tape.reset_restrictions(1);
      break;
    default:
      break;
  }
}

// Example: step 4 leaves destruction free and locks completion and the press; kNoStep (100)
// matches no condition, so every lock is off.
void CLevel_Tutorial::set_locks(int n) {
  scene_.set_destruction_lock(n <= 3 || n == 6 || n == 8 || n == 9);
  scene_.set_completion_lock(n <= 4 || n == 8 || n == 9);
  scene_.set_press_lock(n <= 5 || n == 9);
  scene_.set_tape_lock(n == 5);
}

void CLevel_Tutorial::enter_step(int n) {
  // The switch is set from n before step changes, and layout reads the new step.
  set_tape_switch(n);
  step = n;
  layout();
  // The goal step scrolls the board to the final pipe so the arrow points at a cell in view.
  if (n == kGoalStep) {
    const KOR::KS_IVECTOR2 final_pipe = field_->final_cell();
    field_->scroll_to_cell(final_pipe.x, final_pipe.y);
  }
  if (HUD_PANEL_TUTORIAL* card = window()) {
    show_step_text(*card);
    // Arrows are placed and given a new bounce only when a card exists, because place_card returns
    // false without the window.
    if (place_card()) {
      place_arrow(1);
      place_arrow(0);
      bounce(0);
      bounce(1);
    }
  }
  set_locks(n);
}

// The steps that begin with a piece on the belt say what to do with it
// once it is in the hand.
void CLevel_Tutorial::show_step_text(HUD_PANEL_TUTORIAL& card) const {
  if (step == kNoStep) return;
  // Example: on step 2 with a piece held, the key becomes "tutorial_text_task_2_held".
  const bool held = scene_.holding != 0 && (step == 1 || step == 2 || step == 9);
  card.show_text(KOR::string_table_instance().get_wide(
      "tutorial_text_task_" + std::to_string(step) + (held ? "_held" : "")));
}

void CLevel_Tutorial::relayout() {
  layout();
  enter_step(step);
}

void CLevel_Tutorial::step_done() {
  CLevel_Tape& tape = *scene_.tape;
  // The step is copied because clear_step at the end changes step.
  const int s = step;
  switch (s) {
    case 1:
      tape.set_restriction1(0);
      break;
    case 2:
      // The next card offers an end cap for the T's free end: one comes.
      tape.deal_named(kEndCap);
      break;
    case 3:
      tape.set_restriction2(0);
      break;
    case 4:
      tape.set_restriction4(0);
      break;
    case 6:
      tape.set_frozen(0);
      break;
    case 8:
      tape.reset_restrictions(0);
      break;
    case 9:
      tape.set_restriction1(0);
      tape.set_restriction2(0);
      tape.set_restriction4(0);
      tape.set_frozen(0);
      break;
    default:
      break;
  }
  // Only step 10 on level 2 ends the tutorial; that step is not recorded in done_.
  if (s == kLastStep && level_app().level_number() == 2) {
    finished = 1;
    set_tutorial_completed(true);
    level_tutorial_active = 0;
  } else {
    done_[s] = true;
  }
  // Showing kNoStep also sets every lock off through set_locks(100).
  clear_step();
}

void CLevel_Tutorial::hide() {
  // Set before the step is cleared, so listening is already false while the card leaves.
  hidden = 1;
  enter_step(kNoStep);
  scene_.set_destruction_lock(false);
  scene_.set_completion_lock(false);
  scene_.set_press_lock(false);
  scene_.set_tape_lock(false);
}

KOR::KS_VECTOR2 CLevel_Tutorial::card_rows() const {
  // A hidden tutorial reports no card even if the window still exists.
  const HUD_PANEL_TUTORIAL* card = hidden ? nullptr : window();
  return card ? card->card_rows() : KOR::KS_VECTOR2{};
}

KOR::KS_SCREEN_RECT CLevel_Tutorial::card_area() const {
  const HUD_PANEL_TUTORIAL* card = hidden ? nullptr : window();
  return card ? card->card_area() : KOR::KS_SCREEN_RECT{};
}

HUD_PANEL_TUTORIAL* CLevel_Tutorial::window() const {
  return dynamic_cast<HUD_PANEL_TUTORIAL*>(scene_.hud_windows().find(kWindow));
}

const TUTORIAL_LAYOUT& CLevel_Tutorial::current_layout() const {
  // Steps that layout has not filled yet read an empty layout instead of adding an entry to
  // layouts_.
  static const TUTORIAL_LAYOUT kNone;
  const auto it = layouts_.find(step);
  return it != layouts_.end() ? it->second : kNone;
}

bool CLevel_Tutorial::is_step_done(int n) const {
  const auto it = done_.find(n);
  return it != done_.end() && it->second;
}

bool CLevel_Tutorial::on_arrow_cell(int arrow, int x, int y) const {
  const TUTORIAL_ARROW& a = current_layout().arrow[arrow];
  return a.cell_x == x && a.cell_y == y;
}

// Level 2's first step points at the tape's piece as level 1's does, and
// so lets its arrow go with the piece too.
void CLevel_Tutorial::piece_taken() {
  if (!listening()) return;
  // Arrow 1 (layouts' arrow[0]) points at the belt piece, so it leaves the screen once the piece
  // is in the hand.
  if (step == 1 || step == 9) start_arrow_bot(1);
  if (HUD_PANEL_TUTORIAL* card = window()) show_step_text(*card);
}

// The piece back on the belt: the step asks for it again, its arrow at
// the belt's piece.
void CLevel_Tutorial::piece_returned() {
  if (listening() && (step == 1 || step == 2 || step == 9)) enter_step(step);
}

void CLevel_Tutorial::piece_placed(int x, int y) {
  if (!listening()) return;
  switch (step) {
    case 1:
      // Steps 1 and 9 count only a piece laid on the cell of arrow[1].
      if (!on_arrow_cell(1, x, y)) return;
      step_done();
      enter_step(2);
      break;
    case 9:
      if (!on_arrow_cell(1, x, y)) return;
      step_done();
      // Step 5 has no tape switch of its own, so the frozen tape is set here and step_done of step
      // 9 cannot have cleared it.
      scene_.tape->set_frozen(1);
      enter_step(5);
      break;
    case 3:
      step_done();
      enter_step(4);
      break;
    case 4:
      step_done();
      enter_step(6);
      break;
    case 6:
      // Re-entering step 6 lays out the card and arrows again after a piece is placed, without
      // ending the step.
      enter_step(6);
      break;
    case 7:
      step_done();
      break;
    default:
      break;
  }
}

void CLevel_Tutorial::piece_pressed() {
  if (!listening()) return;
  if (step == 3) {
    step_done();
    enter_step(4);
  } else if (step == 8) {
    step_done();
    // The count is reset so that step 10 starts from no placed pieces.
    placed_piece_count = 0;
    enter_step(kLastStep);
  } else if (step == 7) {
    step_done();
  }
}

void CLevel_Tutorial::right_click() {
  // Only step 2 ends on a right click, and then moves on to step 3.
  if (!listening() || step != 2) return;
  step_done();
  enter_step(3);
}

// The goal step ends at the player's next key or click, and the board
// turns back to the open ends.
void CLevel_Tutorial::any_key() {
  if (!listening()) return;
  if (step == kLastStep) {
    step_done();
  } else if (step == kGoalStep) {
    // Kept so that step 7 can wait for one more piece than were laid before the goal was shown.
    pieces_at_goal_ = placed_piece_count;
    step_done();
    field_->update_scroll_target();
  }
}

// Whatever the destruction bonus removed from the cell the step points at
// ends the step: a pipe there would otherwise keep the frozen tape locked
// for good.
void CLevel_Tutorial::cell_cleared(int x, int y) {
  // Only a cell cleared at arrow[0]'s cell ends step 5.
  if (!listening() || step != 5 || !on_arrow_cell(0, x, y)) return;
  step_done();
  enter_step(8);
}

void CLevel_Tutorial::completion_filled() {
  if (!listening() || step != 6) return;
  step_done();
  enter_step(kGoalStep);
}

// At least 2, even when fewer pieces lay on the board as the goal step ended.
int CLevel_Tutorial::pieces_before_final_step() const { return std::max(2, pieces_at_goal_); }

// Left clicks while holding are refused only during step 2, which waits for a right click instead.
bool CLevel_Tutorial::takes_left_click_holding() const { return !listening() || step != 2; }

// Step 8 ends at the press; no cell of the board is meant for its piece.
bool CLevel_Tutorial::allows_piece_on(int x, int y) const {
  if (level_tutorial_active == 0) return true;
  switch (step) {
    case 1:
    case 4:
    case 9:
      return on_arrow_cell(1, x, y);
    case 3:
      return on_arrow_cell(0, x, y);
    case 8:
      return false;
    default:
      return true;
  }
}

bool CLevel_Tutorial::allows_target_on(int x, int y, bool destructible) const {
  if (level_tutorial_active == 0) return true;
  // Step 6 limits only non-destructible targets to arrow[1]'s cell; step 5 limits only
  // destructible ones, to arrow[0]'s.
  if (step == 4 || (step == 6 && !destructible)) return on_arrow_cell(1, x, y);
  if (step == 5 && destructible) return on_arrow_cell(0, x, y);
  return true;
}

bool CLevel_Tutorial::allows_completion_on(int x, int y) const {
  if (level_tutorial_active == 0) return true;
  // Completion pieces are limited to arrow[1]'s cell only in steps 4 and 6.
  return (step != 4 && step != 6) || on_arrow_cell(1, x, y);
}

}  // namespace game
