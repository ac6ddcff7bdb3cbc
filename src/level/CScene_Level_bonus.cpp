/*
 * The scene's bonus play: picking a target cell, placing a destroy, buy or place button beside it,
 * spending a destruction or completion bonus, and keeping the player's counts and the HUD in step.
 * choose_target sends a destructible cell to choose_destruction_target and a cell with an open
 * connection to choose_completion_target; each shows its button through beside_cell and records
 * the target. bonus_command then spends a destruction bonus, and apply_completion_bonus with
 * fill_completion spends a completion bonus. They share bonus_mode, the two targets with their
 * chosen flags, and held_piece, which serves as the preview in completion mode. change_bonus_count
 * keeps the counts on the level player within the shop's limits.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "fieldview/CEffect_BonusList.h"
#include "fieldview/CEffect_ExplosionList.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/screen_layout.h"
#include "framework/menu_sound.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Scoring.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CScene_Level.h"
#include "level/CTrophy.h"
#include "level/HUD_BUTTON_COMPLETION.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "level/HUD_PANEL_MONEY.h"
#include "platform/runtime_random.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// A hidden bonus button waits off the screen.
constexpr float kParked = -200.0f;
// Room between a bonus button and its cell.
constexpr float kButtonGap = 4.0f;
// A button's picture is rounded: this much of its square's rim covers
// nothing.
constexpr float kButtonRim = 4.0f;
// A place that would cover a pipe costs one, off the screen or under a
// window more than any number of pipes.
constexpr int kHiddenCost = 100;
// The content type that marks an obstacle cell, whose CLevel_Cell then says which obstacle it is.
constexpr int kObstacle = 1;
// The words of a refused press rise from above the button.
constexpr float kWordsAboveButton = 60.0f;
// The pieces of a broken block start as this one-cell obstacle.
constexpr int kBrokenBlockPart = 2;

// One of 0, 90, 180 or 270, drawn from the runtime random rather than from the scene's `random`.
int random_quarter() { return (KOR::runtime_rand() % 4) * 90; }

}  // namespace

int CScene_Level::max_completion_bonuses() const {
  // The shop's bonus-limit level sets the cap; change_bonus_count uses it only when adding a
  // bonus, never when spending one.
  return CLevel_Scoring::completion_bonus_limit(shop_level(SHOP_BONUS_LIMIT));
}

int CScene_Level::max_destruction_bonuses() const {
  return CLevel_Scoring::destruction_bonus_limit(shop_level(SHOP_BONUS_LIMIT));
}

void CScene_Level::set_bonus_mode(int mode) {
  // A held piece blocks any change of mode, and so does entering a mode with no player or no bonus
  // of that kind left. Leaving completion mode frees the preview piece. Entering it makes a fresh
  // preview and rebuilds the open connections that the preview is fitted against.
  if (holding) return;
  const CLevel_Player* player = level_app().level_player();
  if (mode == BONUS_COMPLETION && (player == nullptr || player->completionBonuses <= 0)) return;
  if (mode == BONUS_DESTRUCTION && (player == nullptr || player->destructionBonuses <= 0)) return;
  if (bonus_mode == BONUS_COMPLETION) held_piece.reset();
  bonus_mode = mode;
  if (mode == BONUS_COMPLETION) {
    held_piece = std::make_unique<CPipe_Sprite>();
    held_piece->load_sprite(1);
    field->rebuild_open_connections();
  }
}

// A destruction needs a cell on the board and a bonus to spend: the target
// of a player who had none is no cell at all.
void CScene_Level::bonus_command(int command) {
  if (command == BONUS_COMPLETION) {
    // Leaving completion mode is always allowed; entering it must pass completion_can_start.
    // Either way any destruction target is dropped.
    if (bonus_mode != BONUS_COMPLETION && !completion_can_start()) return;
    set_bonus_mode(bonus_mode == BONUS_COMPLETION ? BONUS_NONE : BONUS_COMPLETION);
    reset_destruction_target();
    field->update_scroll_target();
    return;
  }
  const int x = destruction_target.x;
  const int y = destruction_target.y;
  const CLevel_Player* player = level_app().level_player();
  if (!field->is_inside(x, y) || player == nullptr || player->destructionBonuses <= 0) return;
  KOR_GF::play_once("sound_bonus_destroy");
  ++result.bonus_uses;
  // The mode is set first so that change_bonus_count below spends a destruction bonus, not a
  // completion one.
  bonus_mode = BONUS_DESTRUCTION;
  if (field->content_type_at(x, y) == kObstacle) {
    CLevel_Cell& cell = *level->header()->cell_at(x, y);
    const int type = cell.obstacleType;
    // An obstacle of strength 1 or less is cleared and counted as removed. A class 1 obstacle
    // steps on to the next type. A class 4 block breaks into one-cell parts, each with a random
    // turn.
    if (obstacle_strength(type) <= 1) {
      field->clear_cell(x, y, true);
      trophies_->add(TROPHY_OBSTACLES_REMOVED, 1);
      if (tutorial) tutorial->cell_cleared(x, y);
    } else if (obstacle_class(type) == 1) {
      ++cell.obstacleType;
      effect_at_cell(2, field->cell_center(x, y).x, field->cell_center(x, y).y);
    } else if (obstacle_class(type) == 4) {
      // Parts 0 to 3; the one clicked is skipped here and changed after the loop.
      for (int part = 0; part < 4; ++part) {
        if (part == cell.obstaclePartNumber) continue;
        const KOR::KS_VECTOR2 at =
            obstacle_part_cell(type, cell.obstacleAngle, cell.obstaclePartNumber, x, y, part);
        // A part whose cell_at gives null is passed over.
        if (CLevel_Cell* other = level->header()->cell_at(int(at.x), int(at.y))) {
          other->obstacleType = kBrokenBlockPart;
          other->obstacleAngle = random_quarter();
          const KOR::KS_VECTOR2 centre = field->cell_center(int(at.x), int(at.y));
          effect_at_cell(2, centre.x, centre.y);
        }
      }
      cell.obstacleType = kBrokenBlockPart;
      cell.obstacleAngle = random_quarter();
      effect_at_cell(2, field->cell_center(x, y).x, field->cell_center(x, y).y);
    }
  } else {
    // Any other content is cleared, with no obstacle trophy.
    field->clear_cell(x, y, true);
    if (tutorial) tutorial->cell_cleared(x, y);
  }
  ++destruction_uses;
  change_bonus_count(true);
  refresh_hud_counts();
  // change_bonus_count may already have left the mode when the count reached zero. This call also
  // covers a count that stays above zero.
  set_bonus_mode(BONUS_NONE);
  reset_destruction_target();
  field->update_scroll_target();
}

// A press of the completion button that has nothing to do says why by the
// button, as a refused piece does by the pointer.
bool CScene_Level::completion_can_start() {
  const CLevel_Player* player = level_app().level_player();
  const char* words = nullptr;
  // A held piece passes before any check. Otherwise the connections are rebuilt so that
  // has_fillable_gap judges the board as it stands now.
  if (holding) return true;
  field->rebuild_open_connections();
  if (player == nullptr || player->completionBonuses <= 0) {
    words = "completion_none_left";
  } else if (!field->has_fillable_gap()) {
    words = "completion_no_gap";
  }
  if (words == nullptr) return true;
  KOR_GF::play_once("sound_tube_wrong");
  // If the completion button cannot be found, the words rise from the pointer instead.
  KOR::KS_VECTOR2 at = CLevel_Hand::pointer_position();
  if (auto* button = dynamic_cast<HUD_BUTTON_COMPLETION*>(hud_window("HUD_COMPLETION"))) {
    at = button->button_position();
  }
  refusal_words_->add_words(at.x, at.y - kWordsAboveButton,
                            KOR::string_table_instance().get_wide(words));
  return false;
}

// The place button's fill: only in completion mode, where a bonus is
// there to spend.
void CScene_Level::apply_completion_bonus() {
  if (!held_piece || bonus_mode != BONUS_COMPLETION) return;
  // The preview is fitted to the target first. A preview left hidden drops nothing, and the
  // buttons still hide.
  field->fit_piece_preview(completion_target.x, completion_target.y, held_piece.get());
  const KOR::KS_VECTOR2 centre = field->cell_center(completion_target.x, completion_target.y);
  if (held_piece->is_visible()) {
    // A tutorial refusal returns before the buttons hide, so the place button stays up.
    if (tutorial && !tutorial->allows_completion_on(completion_target.x, completion_target.y)) {
      return;
    }
    if (field->drop_piece(held_piece.get(), centre.x, centre.y)) {
      fill_completion(centre.x, centre.y, true);
    }
  }
  if (completion_target_chosen) hide_bonus_buttons();
}

// Spending the last bonus leaves completion mode and so frees the preview:
// nothing here reads it after the spend.
void CScene_Level::fill_completion(float x, float y, bool by_button) {
  if (tutorial) tutorial->completion_filled();
  held_piece->hide();
  // Points come from the config key "pipe_<type>"; a type of 3 reads L"pipe_3".
  const int type = held_piece->type();
  // When the fill came from the button, every join of equipment sets the water countdown back, not
  // only its first join.
  connect_equipment(by_button);
  KOR_GF::play_once("sound_bonus_fill");
  pay_points(CGame_Config::instance().get_int_w(L"pipe_" + std::to_wstring(type)), x, y);
  // This runs while bonus_mode is still completion, so it is the completion count that drops.
  // set_bonus_mode comes last for the same reason.
  change_bonus_count(true);
  trophies_->add(TROPHY_PIECES_PLACED, 1);
  ++result.bonus_uses;
  ++completion_uses;
  if (completion_target_chosen) hide_bonus_buttons();
  hand_->mark_view_holder();
  if (field->is_pipeline_complete()) level_won(true);
  set_bonus_mode(BONUS_NONE);
}

void CScene_Level::choose_target(int x, int y) {
  // Locks and the tutorial can refuse either kind of target. Choosing a destruction target drops a
  // chosen completion target and leaves completion mode.
  const bool destructible = field->is_destructible_at(x, y);
  if (tutorial && !tutorial->allows_target_on(x, y, destructible)) return;
  if (destructible) {
    if (destruction_lock) return;
    if (completion_target_chosen) hide_bonus_buttons();
    set_bonus_mode(BONUS_NONE);
    choose_destruction_target(x, y);
    return;
  }
  if (completion_lock) return;
  if (destruction_target_chosen) reset_destruction_target();
  if (bonus_mode == BONUS_COMPLETION) return;
  field->rebuild_open_connections();
  // Only a found connection (key not 0) that open_connection_flag leaves clear is offered for
  // completion. In completion mode nothing is offered.
  const int key = field->find_open_connection(x, y);
  if (key != 0 && !field->open_connection_flag(key)) choose_completion_target(x, y);
}

void CScene_Level::choose_destruction_target(int x, int y) {
  // No target is chosen during the intro. A player with no bonus gets the buy button, and
  // destruction_target is not set.
  if (destruction_lock || state == STATE_INTRO) return;
  hide_bonus_buttons();
  KOR_GF::play_once("sound_button_click");
  destruction_target_chosen = 1;
  auto* buttons = dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"));
  const CLevel_Player* player = level_app().level_player();
  if (player == nullptr || player->destructionBonuses <= 0) {
    if (buttons) {
      const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons->buy_button_size());
      buttons->move_buy_button(at.x, at.y);
      buttons->show_buy_button(true);
    }
    return;
  }
  if (buttons) {
    const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons->destroy_button_size());
    buttons->move_destroy_button(at.x, at.y);
    buttons->show_destroy_button(true);
  }
  destruction_target = KOR::KS_IVECTOR2{x, y};
  // The choice says what it offers: the piece or rock marked is not in
  // the hand, it waits for the bomb. The words stand above the belt, where
  // they cover no cell.
  const KOR::KS_VECTOR2 strip = belt_strip_middle();
  refusal_words_->add_words(strip.x, strip.y,
                            KOR::string_table_instance().get_wide("destruction_offer"), false);
}

void CScene_Level::choose_completion_target(int x, int y) {
  reset_destruction_target();
  KOR_GF::play_once("sound_button_click");
  completion_target_chosen = 1;
  // This toggles into completion mode, or says by the button why it cannot.
  bonus_command(BONUS_COMPLETION);
  auto* buttons = dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"));
  const CLevel_Player* player = level_app().level_player();
  if (player == nullptr || player->completionBonuses <= 0) {
    if (buttons) {
      const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons->buy_button_size());
      buttons->move_buy_button(at.x, at.y);
      buttons->show_buy_button(true);
    }
    return;
  }
  if (buttons) {
    const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons->place_button_size());
    buttons->move_place_button(at.x, at.y);
    buttons->show_place_button(true);
  }
  // The target is recorded only when there is a bonus to spend; otherwise only the buy button
  // shows.
  completion_target = KOR::KS_IVECTOR2{x, y};
}

// A count never goes below zero.
void CScene_Level::change_bonus_count(bool spend) {
  CLevel_Player* player = level_app().level_player();
  // With no player, nothing changes, the HUD included.
  if (player == nullptr) return;
  if (spend) {
    // Spending takes from the count of the current mode and does nothing in BONUS_NONE. Reaching
    // zero leaves the mode.
    if (bonus_mode == BONUS_COMPLETION) {
      player->completionBonuses = std::max(0, player->completionBonuses - 1);
      if (player->completionBonuses == 0) set_bonus_mode(BONUS_NONE);
      trophies_->add(TROPHY_COMPLETION_BONUSES, 1);
    } else if (bonus_mode == BONUS_DESTRUCTION) {
      player->destructionBonuses = std::max(0, player->destructionBonuses - 1);
      if (player->destructionBonuses == 0) set_bonus_mode(BONUS_NONE);
      trophies_->add(TROPHY_DESTRUCTION_BONUSES, 1);
    }
  } else if (bonus_mode == BONUS_COMPLETION) {
    // Adding stops at the cap: with a limit of 5 and 5 held, the count stays at 5.
    if (player->completionBonuses < max_completion_bonuses()) ++player->completionBonuses;
  } else if (bonus_mode == BONUS_DESTRUCTION) {
    if (player->destructionBonuses < max_destruction_bonuses()) ++player->destructionBonuses;
  }
  refresh_hud_counts();
}

void CScene_Level::reset_destruction_target() {
  destruction_target_chosen = 0;
  // (-1, -1) stands for no target. The destroy and buy buttons are moved off the screen as well as
  // hidden.
  destruction_target = KOR::KS_IVECTOR2{-1, -1};
  if (auto* buttons = dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"))) {
    buttons->move_destroy_button(kParked, kParked);
    buttons->move_buy_button(kParked, kParked);
    buttons->show_destroy_button(false);
    buttons->show_buy_button(false);
  }
}

void CScene_Level::hide_bonus_buttons() {
  // This hides all three buttons, but destruction_target itself is left as it was.
  completion_target_chosen = 0;
  if (auto* buttons = dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"))) {
    buttons->move_destroy_button(kParked, kParked);
    buttons->move_buy_button(kParked, kParked);
    buttons->move_place_button(kParked, kParked);
    buttons->show_destroy_button(false);
    buttons->show_buy_button(false);
    buttons->show_place_button(false);
  }
}

// Above, right, below, left, then the corners: the first place that covers
// no pipe and lies wholly on the screen clear of the windows, else the one
// that covers fewest pipes.
KOR::KS_VECTOR2 CScene_Level::beside_cell(int x, int y, KOR::KS_VECTOR2 size) const {
  const KOR::KS_VECTOR2 centre = field->cell_center(x, y);
  // The offset is half a cell plus half the button plus the gap, so the button's edge sits
  // kButtonGap beyond the cell's edge.
  const float dx = float(kHalfCell) + size.x * 0.5f + kButtonGap;
  const float dy = float(kHalfCell) + size.y * 0.5f + kButtonGap;
  const KOR::KS_VECTOR2 places[] = {{0.0f, -dy}, {dx, 0.0f}, {0.0f, dy}, {-dx, 0.0f},
                                    {dx, -dy},   {-dx, -dy}, {dx, dy},   {-dx, dy}};
  const std::vector<KOR::KS_SCREEN_RECT> windows = hud_cover();
  const KOR::SCREEN_LAYOUT& screen = KOR::screen_layout();
  KOR::KS_VECTOR2 best = centre;
  int best_cost = std::numeric_limits<int>::max();
  for (const KOR::KS_VECTOR2& place : places) {
    const KOR::KS_VECTOR2 at{centre.x + place.x, centre.y + place.y};
    // The rect is shrunk by the rim on each side, so the button's empty corners may overlap
    // things.
    const KOR::KS_SCREEN_RECT area{
        at.x - size.x * 0.5f + kButtonRim, at.y - size.y * 0.5f + kButtonRim,
        at.x + size.x * 0.5f - kButtonRim, at.y + size.y * 0.5f - kButtonRim};
    int cost = 0;
    // Any part off the screen costs 100. So does each window the button overlaps. Each pipe cell
    // it overlaps in the 5x5 square around the target costs 1.
    if (area.left < 0.0f || area.top < 0.0f || area.right > float(screen.width) ||
        area.bottom > float(screen.height)) {
      cost += kHiddenCost;
    }
    for (const KOR::KS_SCREEN_RECT& window : windows) {
      if (KOR::rects_overlap(area, window)) cost += kHiddenCost;
    }
    for (int cx = x - 2; cx <= x + 2; ++cx) {
      for (int cy = y - 2; cy <= y + 2; ++cy) {
        if (field->content_type_at(cx, cy) != CONTENT_PIPE) continue;
        const KOR::KS_VECTOR2 c = field->cell_center(cx, cy);
        const KOR::KS_SCREEN_RECT cell{c.x - kHalfCell, c.y - kHalfCell, c.x + kHalfCell,
                                       c.y + kHalfCell};
        if (KOR::rects_overlap(area, cell)) ++cost;
      }
    }
    // Ties keep the earlier place, since the test is strict. For example, a place above that
    // covers two pipes costs 2, and a clear place to the right (cost 0) replaces it and ends the
    // search.
    if (cost < best_cost) {
      best = at;
      best_cost = cost;
    }
    if (cost == 0) break;
  }
  return best;
}

void CScene_Level::refresh_hud_counts() {
  const CLevel_Player* player = level_app().level_player();
  // With no player the HUD keeps its old counts. The completion count is shown both on its own
  // button and on the destruction window.
  if (player == nullptr) return;
  if (auto* money = dynamic_cast<HUD_PANEL_MONEY*>(hud_window("HUD_MONEY"))) {
    money->set_money(player->money);
  }
  if (auto* completion = dynamic_cast<HUD_BUTTON_COMPLETION*>(hud_window("HUD_COMPLETION"))) {
    completion->set_count(player->completionBonuses);
  }
  if (auto* buttons = dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"))) {
    buttons->set_destruction_count(player->destructionBonuses);
    buttons->set_completion_count(player->completionBonuses);
  }
}

void CScene_Level::set_completion_lock(bool on) {
  completion_lock = on;
  // The completion button shows as unavailable while the lock holds.
  if (auto* completion = dynamic_cast<HUD_BUTTON_COMPLETION*>(hud_window("HUD_COMPLETION"))) {
    completion->set_available(!on);
  }
}

}  // namespace game
