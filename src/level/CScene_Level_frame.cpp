#include "SERVICE/engine_globals.h"
#include "fieldview/CEffect_BonusList.h"
#include "fieldview/CEffect_ExplosionList.h"
#include "fieldview/CLevel_FieldDrawing.h"
#include "fieldview/CLevel_FieldView.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLOSE_UP_WINDOW.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CScene_Level.h"
#include "level/CTrophy.h"
#include "level/HUD_PANEL_WATER_INDICATOR.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// While the water stands at an open end the screen says so this often.
constexpr int32_t kRestingWaterReminderMs = 15000;
// How long a full belt stands before it says how to get a new piece: a
// player taking pieces as they come is not told at every filling.
constexpr int32_t kFullBeltHintMs = 3000;
// How long the opening shows the board's far end before it scrolls.
constexpr float kIntroHoldMs = 1500.0f;

}  // namespace

// The sum is truncated, so the fraction of each frame's milliseconds is
// dropped.
void CScene_Level::advance_level_clock() {
  level_clock = int32_t(float(level_clock) + KOR::frame_dt.load() * 1000.0f);
}

void CScene_Level::update() {
  const KOR::KS_VECTOR2 at = CLevel_Hand::pointer_position();
  // A piece aimed at the board holds the board still under it, but not
  // away from resting water: a player aiming about the screen for a way
  // on kept the view from the one end the water waited at.
  hand_->note_frame(KOR::frame_dt.load() * 1000.0f);
  field->scroll_waits = hand_->aiming() && !field->water_end_out_of_view();
  // The dial stands over the board's top right cells: with the pointer
  // there in play they show through it.
  if (auto* dial = dynamic_cast<HUD_PANEL_WATER_INDICATOR*>(hud_window("HUD_WATER_INDICATOR"))) {
    dial->see_through(state == STATE_PLAY && !paused && dial->covers(at.x, at.y));
  }
  hud_windows_->update();
  bottom_windows_->update();
  if (state == STATE_WON && field->water_started) {
    advance_level_clock();
    field->update(level_clock);
  }
  if (state == STATE_PACK_CLOSEUP) {
    advance_level_clock();
    closeup_windows_->update();
    auto* closeup = dynamic_cast<CLOSE_UP_WINDOW*>(closeup_windows_->find(closeup_name()));
    if (closeup) closeup->update_animation(level_clock);
  }
  explosions->update(level_app().clock_ms());
  popups->update(level_app().clock_ms());
  refusal_words_->update(level_app().clock_ms());
  bonuses_->advance();
  hand_->advance();
  place_trophy_popup();
  end_words_under_card();
  if (paused) {
    // A won level is paused while its water and close-up run on the level
    // clock: a pop-up of the winning move closes then as it would in play.
    trophies_->time_popup(level_clock);
    return;
  }
  const float elapsed_ms = KOR::frame_dt.load() * 1000.0f;
  advance_level_clock();
  if (state == STATE_PLAY) count_down_water(elapsed_ms);
  auto* inscription =
      dynamic_cast<HUD_PANEL_WATER_INSCRIPTION*>(hud_window("HUD_WATER_INSCRIPTION"));
  if (inscription && inscription->state != 0) {
    place_water_words(*inscription);
    inscription->update(level_clock);
  }
  if (state == STATE_INTRO) run_intro(elapsed_ms);
  field->update(level_clock);
  trophies_->time_popup(level_clock);
  field->update(level_clock);
  bonuses_->follow_board();
  tape->update(level_clock);
  hint_full_belt();
  if (press->update()) {
    ++press_crushes;
    trophies_->add(TROPHY_PRESS_USES, 1);
  }
  if (holding && held_piece) {
    held_piece->advance_signs(KOR::frame_dt.load());
    // What a click would do changes under a still pointer too: the board
    // scrolls, the press becomes ready, the belt makes room.
    hand_->follow_pointer();
  }
}

// A tutorial card that comes over words ends them: drawn over the card
// ("Blocked" over its "Skip tutorial"), neither would read.
void CScene_Level::end_words_under_card() {
  if (!tutorial) return;
  const KOR::KS_SCREEN_RECT card = tutorial->card_area();
  popups->end_words_over(card);
  refusal_words_->end_words_over(card);
}

// The shop's water item slows the countdown by its percentage; a value of
// 100 or more stops it rather than running it backwards.
void CScene_Level::count_down_water(float elapsed_ms) {
  const CLevel_Header& header = *level->header();
  int step = int(elapsed_ms * header.stepOfWaterFlowingOut);
  const int slowdown = shop_upgrade_value(SHOP_WATER_COUNTDOWN, shop_level(SHOP_WATER_COUNTDOWN));
  if (slowdown != 0) step = int(float(step) + float(step) * (float(slowdown) / -100.0f));
  if (step < 0) step = 0;
  water_timer += step;
  auto* inscription =
      dynamic_cast<HUD_PANEL_WATER_INSCRIPTION*>(hud_window("HUD_WATER_INSCRIPTION"));
  if (water_timer <= 2 * header.water_start_seconds * 1000) {
    if (auto* dial = dynamic_cast<HUD_PANEL_WATER_INDICATOR*>(hud_window("HUD_WATER_INDICATOR"))) {
      dial->update_clock(water_timer, inscription);
    }
  }
  guide_tutorial();
  if (header.water_start_seconds != 0 && water_timer / 1000 >= header.water_start_seconds &&
      !field->water_started) {
    if (inscription) inscription->show_water_started();
    field->start_water();
  }
  tell_way_on(inscription);
}

// Water standing at an open end neither wins nor loses: the level goes on
// until the pipeline reaches the final pipe. The screen says so when the
// water comes to rest, and again while it stays, so a player is never
// left watching a still level; where no open end takes a piece that goes
// on, it names the way on that is left. A pipeline sealed short of the
// final pipe is told the same way, from the piece that sealed it.
void CScene_Level::tell_way_on(HUD_PANEL_WATER_INSCRIPTION* inscription) {
  const bool sealed = field->pipeline_sealed();
  if (!field->water_resting && !sealed) {
    water_rest_told_at_ = -1;
    return;
  }
  if (inscription == nullptr || inscription->state != HUD_PANEL_WATER_INSCRIPTION::IDLE) return;
  if (water_rest_told_at_ >= 0 && level_clock - water_rest_told_at_ < kRestingWaterReminderMs) {
    return;
  }
  const CLevel_Player* player = level_app().level_player();
  const bool can_destroy = player != nullptr && player->destructionBonuses > 0;
  if (sealed) {
    inscription->show_water_waiting(can_destroy ? HUD_PANEL_WATER_INSCRIPTION::SEALED_DESTROY
                                                : HUD_PANEL_WATER_INSCRIPTION::SEALED_RESTART);
  } else if (field->way_on_remains()) {
    inscription->show_water_waiting(HUD_PANEL_WATER_INSCRIPTION::BUILD_ON);
  } else if (can_destroy) {
    inscription->show_water_waiting(HUD_PANEL_WATER_INSCRIPTION::DESTROY_A_PIECE);
  } else {
    inscription->show_water_waiting(HUD_PANEL_WATER_INSCRIPTION::RESTART);
  }
  water_rest_told_at_ = level_clock;
}

void CScene_Level::hint_full_belt() {
  const int32_t since = tape->full_since();
  if (since < 0) {
    full_belt_hinted_ = false;
    return;
  }
  if (full_belt_hinted_ || level_clock - since < kFullBeltHintMs) return;
  full_belt_hinted_ = true;
  tell_full_belt();
}

void CScene_Level::tell_full_belt() { say_at_belt(*refusal_words_, "belt_full_hint"); }

// Step 7 shows the way to the final pipe once the board has brought it
// into view and a few pieces lie on the board.
void CScene_Level::guide_tutorial() {
  if (!level_tutorial_active || !tutorial || tutorial->hidden) return;
  tutorial->update_bots();
  if (tutorial->is_idle() && field->final_below_top() &&
      placed_piece_count > tutorial->pieces_before_final_step() && !tutorial->is_step_done(7)) {
    tutorial->enter_step(7);
  }
}

void CScene_Level::begin_intro() {
  state = STATE_INTRO;
  field->set_intro_scroll_speed();
  const bool scrolls = field->intro_x != field->play_x || field->intro_y != field->play_y;
  intro_hold_ms_ = scrolls ? kIntroHoldMs : 0.0f;
}

// The opening stands at the board's far end, where the final pipe lies,
// until the screen is uncovered and a while after, so the player sees the
// goal before the board scrolls to the start.
void CScene_Level::run_intro(float elapsed_ms) {
  if (level_app().scene_covered()) return;
  if (intro_hold_ms_ > 0.0f) {
    intro_hold_ms_ -= elapsed_ms;
    return;
  }
  if (field->intro_scroll_step() == 0) end_intro();
}

// The tutorial starts with the play; the first arrow of either level
// waits for the tape's first piece, which level 2 needs as much as level 1.
void CScene_Level::end_intro() {
  if (level_tutorial_active && tutorial && tutorial->hidden) {
    tutorial->restart();
    if (level_app().level_number() == 2) tutorial->enter_step(9);
  }
  state = STATE_PLAY;
  // The intro moved the board under a pointer that may not have moved.
  hand_->note_pointer_rest();
  tape->start();
  if (level_tutorial_active && tutorial && (tutorial->step == 1 || tutorial->step == 9)) {
    tutorial->enter_step(tutorial->step);
  }
}

void CScene_Level::draw() {
  field_drawing->view->covered = level_app().scene_covered();
  const KOR::KS_IVECTOR2 target = bonuses_->destruction_target();
  field_drawing->draw(*field, level_clock, target.x, target.y);
  bonuses_->draw_target();
  hand_->draw_mark();
  bonuses_->draw_previews();
  explosions->draw();
  popups->draw();
  bottom_windows_->draw();
  tape->draw();
  press->draw();
  hud_windows_->draw();
  refusal_words_->draw();
  closeup_windows_->draw();
  if (level_tutorial_active && tutorial) tutorial->draw_arrows();
  // Last: nothing of the level hides the shape of the piece being aimed,
  // least of all the tutorial's arrow at the cell it is meant for.
  hand_->draw_piece();
}

}  // namespace game
