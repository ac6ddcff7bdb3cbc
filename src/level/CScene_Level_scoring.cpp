/*
 * Keeps the player's trophy counters and turns a won level into stars, score, a stored result and
 * trophy updates, then saves the players. Counters are numbered from 1 and stored at index n - 1.
 * add_trophy_progress pays money and shows the pop-up when a paying trophy's rank rises.
 * set_trophy_progress only stores, awarding profile totals without a reward.
 */
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Scoring.h"
#include "level/CScene_Level.h"
#include "level/CTrophy.h"
#include "level/HUD_PANEL_TROPHY.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// The trophies that follow the whole profile when a level is scored.
bool follows_profile(int n) {
  return n == TROPHY_TOTAL_SCORE || n == TROPHY_TOTAL_STARS || n == TROPHY_THREE_STAR_LEVELS ||
         n == TROPHY_BONUS_FLAG_LEVELS || n == TROPHY_TWO_STAR_LEVELS ||
         n == TROPHY_PRESS_FLAG_LEVELS;
}

bool valid_trophy(int n) { return n >= 1 && n <= CLevel_Player::kTrophyCount; }

}  // namespace

int CScene_Level::trophy_progress(int n) const {
  const CLevel_Player* player = level_app().level_player();
  return player ? player->trophy(n) : 0;
}

// An amount of -1 counts as one step, so an old value of 4 becomes 5. The new value is stored even
// for trophies that pay nothing; only a rise in rank awards the trophy and shows the pop-up with
// both ranks.
void CScene_Level::add_trophy_progress(int n, int amount) {
  CLevel_Player* player = level_app().level_player();
  if (player == nullptr || !valid_trophy(n)) return;
  const int old_value = player->trophy(n);
  const int new_value = old_value + (amount == -1 ? 1 : amount);
  player->trophies[size_t(n - 1)] = new_value;
  if (!CLevel_Scoring::pays_rewards(n)) return;
  const int old_rank = CLevel_Scoring::trophy_rank(n, old_value);
  const int rank = CLevel_Scoring::trophy_rank(n, new_value);
  if (rank > old_rank) {
    player->award_trophy(n);
    show_trophy_reward(n, old_rank, rank);
  }
}

// Overwrites the counter, possibly lowering it. Only trophies listed in follows_profile can be
// awarded here, never with money or a pop-up.
void CScene_Level::set_trophy_progress(int n, int value) {
  CLevel_Player* player = level_app().level_player();
  if (player == nullptr || !valid_trophy(n)) return;
  const int old_value = player->trophy(n);
  player->trophies[size_t(n - 1)] = value;
  if (follows_profile(n) &&
      CLevel_Scoring::trophy_rank(n, value) > CLevel_Scoring::trophy_rank(n, old_value)) {
    player->award_trophy(n);
  }
}

void CScene_Level::show_trophy_reward(int n, int from_rank, int rank) {
  const int reward = CLevel_Scoring::trophy_rewards(n, from_rank, rank);
  // The money is paid even when no trophy pop-up window is found.
  if (CLevel_Player* player = level_app().level_player()) player->money += reward;
  if (auto* popup = dynamic_cast<HUD_PANEL_TROPHY*>(hud_window("HUD_TROPHY"))) {
    popup->enable();
    popup->show_trophy(n, rank, reward);
    hud_windows_->show("HUD_TROPHY");
  }
}

void CScene_Level::score_level() {
  CLevel_Player* player = level_app().level_player();
  if (state == STATE_WON && player != nullptr) {
    const CLevel_Header& header = *level->header();
    // The star-time upgrade as a fraction, e.g. an upgrade value of 20 gives 0.2, used for both
    // the stars and the remaining seconds.
    const float growth =
        float(shop_upgrade_value(SHOP_STAR_TIME, shop_level(SHOP_STAR_TIME))) / 100.0f;
    result.stars = CLevel_Scoring::stars(water_timer, header.three_star_seconds, growth);
    // Only a pack's last level awards a pack trophy, and only one still at zero whose first rank's
    // condition equals level_number / kLevelsPerPack.
    if (level_app().level_number() % CLevel_Player::kLevelsPerPack == 0) {
      const int pack = level_app().level_number() / CLevel_Player::kLevelsPerPack;
      for (int k = TROPHY_PACK_1; k <= TROPHY_PACK_3; ++k) {
        if (trophy_progress(k) == 0 && CLevel_Scoring::trophy_condition(k, 1) == pack) {
          add_trophy_progress(k, 1);
          player->award_trophy(k);
        }
      }
    }
    // Two or more stars add remaining seconds times the configured points per second.
    if (result.stars >= 2) {
      result.score +=
          CLevel_Scoring::remaining_seconds(water_timer, header.water_start_seconds, growth) *
          CGame_Config::instance().get_int("numberOfPointsPerRemainingSecond");
    }
    // Stored before the totals below are read, so they include this level.
    player->store_level_result(result.score, result.stars, result.bonus_uses != 0,
                               result.press_uses != 0);
    set_trophy_progress(TROPHY_TOTAL_SCORE, player->total_score());
    set_trophy_progress(TROPHY_TOTAL_STARS, player->total_stars());
    set_trophy_progress(TROPHY_THREE_STAR_LEVELS, player->count_three_star_levels());
    set_trophy_progress(TROPHY_BONUS_FLAG_LEVELS, player->count_bonus_flag_levels());
    const int water_nodes = field->water_node_count();
    if (water_nodes > trophy_progress(TROPHY_LONGEST_WATER_PATH)) {
      set_trophy_progress(TROPHY_LONGEST_WATER_PATH, water_nodes);
    }
    set_trophy_progress(TROPHY_TWO_STAR_LEVELS,
                        player->count_two_star_levels() + player->count_three_star_levels());
    const int most_bonuses = trophy_progress(TROPHY_BONUSES_IN_ONE_LEVEL);
    // Written straight into the counter, bypassing add/set_trophy_progress, and only while the
    // record is below the first rank's condition.
    if (most_bonuses < CLevel_Scoring::trophy_condition(TROPHY_BONUSES_IN_ONE_LEVEL, 1) &&
        result.bonus_uses > most_bonuses) {
      player->trophies[TROPHY_BONUSES_IN_ONE_LEVEL - 1] = result.bonus_uses;
      player->award_trophy(TROPHY_BONUSES_IN_ONE_LEVEL);
    }
    set_trophy_progress(TROPHY_PRESS_FLAG_LEVELS, player->count_press_flag_levels());
    player->write_statistics(level_app().level_number(), completion_uses, destruction_uses,
                             press_crushes, level_clock / 1000);
  }
  // Players are saved whether or not the level was won.
  level_app().save_players();
}

}  // namespace game
