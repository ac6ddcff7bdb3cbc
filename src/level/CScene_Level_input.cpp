/*
 * Routes the level's pointer, key and click input and pays out what a laid piece or joined
 * equipment earns. Pointer moves keep the hand's rest point and held piece current. A left click
 * passes the pause button, then the bonus buttons, then a chosen blast, before it reaches the hand
 * or the belt. Rewards go to both the player's score and the level's result, and pieces, bonuses
 * and equipment read their values from the game config by key.
 */
#include <algorithm>
#include <string>

#include "fieldview/CEffect_BonusList.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CScene_Level.h"
#include "level/CTrophy.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "platform/KC_INPUT.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// Key codes that the input layer reports for the mouse buttons, compared against in key_down.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

int config_int(const std::wstring& key) { return CGame_Config::instance().get_int_w(key); }

}  // namespace

void CScene_Level::mouse_move() {
  // The rest point is noted even while paused, so a click after unpausing is still aimed at the
  // cell the player last saw.
  hand_->note_pointer_rest();
  if (paused) return;
  if (holding) hand_->follow_pointer();
  bonuses_->hover(CLevel_Hand::pointer_position());
  hud_windows_->mouse_move();
  bottom_windows_->mouse_move();
}

void CScene_Level::key_up(int code) {
  if (paused) return;
  hud_windows_->key_up(code);
  bottom_windows_->key_up(code);
}

void CScene_Level::key_down(int code) {
  if (paused) return;
  if (tutorial) {
    tutorial->any_key();
    // In the tutorial, a left click with a piece in hand is refused in words before any window or
    // the board sees it.
    if (code == kLeftButton && holding && !tutorial->takes_left_click_holding()) {
      const KOR::KS_VECTOR2 at = CLevel_Hand::pointer_position();
      hand_->refuse(CLevel_Hand::HAND_TUTORIAL, at.x, at.y);
      return;
    }
  }
  hud_windows_->key_down(code);
  bottom_windows_->mouse_move();
  if (code == kLeftButton) {
    const KOR::KS_VECTOR2 at = CLevel_Hand::pointer_position();
    click(at.x, at.y);
  } else if (code == kRightButton) {
    if (tutorial) tutorial->right_click();
    if (holding && held_piece) hand_->turn();
    bonuses_->set_bonus_mode(CLevel_Bonuses::BONUS_NONE);
    bonuses_->drop_choices();
  } else if (level_app().developer_mode) {
    developer_key(code);
  }
}

// Ends the level with a set score and water time, or adds score or bonuses. Bonus counts are
// capped at the store's most, and refresh_hud_counts runs only for the cases that break out of the
// switch.
void CScene_Level::developer_key(int code) {
  CLevel_Player* player = level_app().level_player();
  switch (code) {
    case 'F':
    case 'W':
      // 'F' gives score 111 and water 10000000, and 'W' gives score 500 and water 1000. Both then
      // win at once and skip the HUD refresh.
      result.score = code == 'F' ? 111 : 500;
      water_timer = code == 'F' ? 10000000 : 1000;
      field->update_scroll_target();
      level_won(true);
      return;
    case 'S':
      if (player) player->score += 5000;
      result.score += 5000;
      break;
    case 'N':
      if (player) {
        player->destructionBonuses =
            std::min(player->destructionBonuses + 10, bonuses_->max_destruction_bonuses());
      }
      break;
    case 'B':
      if (player) {
        player->completionBonuses =
            std::min(player->completionBonuses + 10, bonuses_->max_completion_bonuses());
      }
      break;
    default:
      return;
  }
  refresh_hud_counts();
}

bool CScene_Level::on_pause_button(float x, float y) const {
  const auto* pause_button = dynamic_cast<const HUD_BUTTON_PAUSE*>(hud_window("HUD_PAUSE"));
  return pause_button != nullptr && pause_button->hit_test(x, y);
}

void CScene_Level::click(float x, float y) {
  if (on_pause_button(x, y)) return;
  if (bonuses_->buttons_take(x, y)) return;
  // A quick click on a still pointer is moved back to the point on the board that was under it at
  // rest, so a scroll since then does not change the target cell.
  const KOR::KS_VECTOR2 aim = hand_->aimed_point(KOR::KS_VECTOR2{x, y});
  x = aim.x;
  y = aim.y;
  const KOR::KS_VECTOR2 cell = field->cell_at_point(int(x), int(y));
  // A blast choice on the cell swallows the click, whether the hand is full or empty.
  if (bonuses_->blast_chosen(int(cell.x), int(cell.y))) return;
  if (holding) {
    hand_->click(x, y);
  } else {
    click_empty_handed(x, y);
  }
}

// Taking a piece always leaves completion mode first: its preview is for
// an empty hand.
void CScene_Level::click_empty_handed(float x, float y) {
  // A full belt deals nothing however it is called: the call says how to
  // make room.
  if (tape->call_next_piece(level_clock) && tape->full_since() >= 0) {
    tell_full_belt();
  }
  // piece_at gives -1 off the belt. With the belt locked, the bonus mode is still cleared, but no
  // piece is taken.
  const int slot = tape->piece_at(x, y);
  if (slot != -1) {
    bonuses_->set_bonus_mode(CLevel_Bonuses::BONUS_NONE);
    if (!tape_lock) {
      held_piece = tape->take_piece(slot, false);
      holding = 1;
      // The pointer rests on the piece in the hand now, no longer on the belt.
      hand_->note_pointer_rest();
      KOR_GF::play_once("sound_button_click");
      bonuses_->reset_destruction_target();
      bonuses_->hide_bonus_buttons();
      hand_->follow_pointer();
      if (tutorial) tutorial->piece_taken();
    }
  }
  // The board gets the click only if the belt gave nothing to the hand.
  if (!holding && y <= kBoardBottom) bonuses_->click_board(x, y);
  refresh_hud_counts();
}

// Equipment joined to the start's pipes sets the water countdown back by
// its seconds: on its first join, or on every join when `every_join` (the
// place button's fill, which pays also for a block joined again after its
// pipe was broken).
void CScene_Level::connect_equipment(bool every_join) {
  // Zero means no equipment joined. Otherwise the value is its type and keys the config for its
  // seconds.
  const int equipment = field->check_equipment_connection();
  if (equipment == 0) return;
  KOR_GF::play_once("sound_equip_connect");
  const int seconds = config_int(L"equipment_type" + std::to_wstring(equipment));
  auto* inscription =
      dynamic_cast<HUD_PANEL_WATER_INSCRIPTION*>(hud_window("HUD_WATER_INSCRIPTION"));
  if (inscription) inscription->show_equipment_bonus(seconds * 1000);
  if (every_join || field->equipment_newly_connected()) {
    // The timer is in milliseconds and stops at zero. For example, 15 seconds off 10000 gives
    // max(0, -5000) = 0.
    water_timer = std::max(0, water_timer - seconds * 1000);
  }
}

void CScene_Level::pipes_changed_by_bonus() {
  hand_->mark_view_holder();
  if (field->is_pipeline_complete()) level_won(true);
}

void CScene_Level::pay_points(int points, float x, float y) {
  if (CLevel_Player* player = level_app().level_player()) player->score += points;
  result.score += points;
  popups->add(0, x, y, points);
}

// A bonus the player has room for rises as its icon; at the most the
// player may hold, the icon would tell of a bonus not given, so words say
// the store is full instead.
void CScene_Level::give_bonus(int* count, int most, int icon, const char* full_words, float x,
                              float y) {
  if (count != nullptr && *count >= most) {
    rest_words(*popups, full_words, KOR::KS_VECTOR2{x, y});
    return;
  }
  if (count != nullptr) ++*count;
  popups->add(icon, x, y, 0);
}

void CScene_Level::reward_piece(const CPipe_Sprite& piece, float x, float y) {
  if (!piece.is_bonus()) {
    pay_points(config_int(L"pipe_" + std::to_wstring(piece.type())), x, y);
    return;
  }
  // The two config chances split 0..99 in order. With 30 and 20, rolls 0–29 pay points, 30–49 give
  // a completion bonus and the rest give a destruction bonus.
  const int roll = random.draw() % 100;
  const int for_points = config_int(L"specialPipe_getScoreProbability");
  const int for_completion = config_int(L"specialPipe_getCompletionBonusProbability");
  CLevel_Player* player = level_app().level_player();
  if (roll < for_points) {
    pay_points(config_int(L"specialPipe_getScoreProbability_scoreValue"), x, y);
  } else if (roll < for_points + for_completion) {
    // With no player the count is null, so the icon still rises but nothing is stored.
    give_bonus(player ? &player->completionBonuses : nullptr, bonuses_->max_completion_bonuses(),
               CEffect_Bonus::KIND_COMPLETION_ICON, "reward_completion_full", x, y);
  } else {
    give_bonus(player ? &player->destructionBonuses : nullptr, bonuses_->max_destruction_bonuses(),
               CEffect_Bonus::KIND_DESTRUCTION_ICON, "reward_destruction_full", x, y);
  }
  // The trophy and sound come only for bonus pieces, because a plain piece returns after its
  // points.
  trophies_->add(TROPHY_BONUS_PIECES, 1);
  KOR_GF::play_once("sound_receive_bonus_reward");
}

}  // namespace game
