/*
 * Keeps the current player's trophy counters, which are stored 0-based in player->trophies but
 * numbered from 1, and turns a rise in a counter's rank into an award. add counts progress made in
 * play; for trophies that pay rewards, it pays money and opens the HUD_TROPHY pop-up through
 * show_reward. set overwrites a counter and awards only the trophies that follow the profile, with
 * no money and no pop-up. score_won_level runs for a won level: it fills in the result's stars and
 * points, stores the level's result, and then sets the profile trophies from the player's new
 * totals. time_popup must be fed the level clock so the pop-up times out and its resources are
 * released once it has closed.
 */
#include "level/CLevel_Trophies.h"

#include "SERVICE/engine_globals.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Result.h"
#include "level/CLevel_Scoring.h"
#include "level/CTrophy.h"
#include "level/HUD_PANEL_TROPHY.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Data.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace game {

namespace {

constexpr const char* kTrophyPopup = "HUD_TROPHY";

// The trophies that follow the whole profile when a level is scored.
bool follows_profile(int n) {
  return n == TROPHY_TOTAL_SCORE || n == TROPHY_TOTAL_STARS || n == TROPHY_THREE_STAR_LEVELS ||
         n == TROPHY_BONUS_FLAG_LEVELS || n == TROPHY_TWO_STAR_LEVELS ||
         n == TROPHY_PRESS_FLAG_LEVELS;
}

// Trophy numbers start at 1 because they index player->trophies at n - 1.
bool valid_trophy(int n) { return n >= 1 && n <= CLevel_Player::kTrophyCount; }

}  // namespace

HUD_PANEL_TROPHY* CLevel_Trophies::popup() const {
  return dynamic_cast<HUD_PANEL_TROPHY*>(hud_.find(kTrophyPopup));
}

int CLevel_Trophies::progress(int n) const {
  const CLevel_Player* player = level_app().level_player();
  return player ? player->trophy(n) : 0;
}

void CLevel_Trophies::add(int n, int amount) {
  CLevel_Player* player = level_app().level_player();
  if (player == nullptr || !valid_trophy(n)) return;
  const int old_value = player->trophy(n);
  // Example: a counter at 4 with amount -1 becomes 5.
  const int new_value = old_value + (amount == -1 ? 1 : amount);
  player->trophies[size_t(n - 1)] = new_value;
  if (!CLevel_Scoring::pays_rewards(n)) return;
  const int old_rank = CLevel_Scoring::trophy_rank(n, old_value);
  const int rank = CLevel_Scoring::trophy_rank(n, new_value);
  // A single add may climb several ranks; show_reward then pays for every rank between old_rank
  // and rank.
  if (rank > old_rank) {
    player->award_trophy(n);
    show_reward(n, old_rank, rank);
  }
}

void CLevel_Trophies::set(int n, int value) {
  CLevel_Player* player = level_app().level_player();
  if (player == nullptr || !valid_trophy(n)) return;
  const int old_value = player->trophy(n);
  player->trophies[size_t(n - 1)] = value;
  // Only a rank rise of a profile trophy is awarded here; other trophies just take the new value.
  if (follows_profile(n) &&
      CLevel_Scoring::trophy_rank(n, value) > CLevel_Scoring::trophy_rank(n, old_value)) {
    player->award_trophy(n);
  }
}

void CLevel_Trophies::show_reward(int n, int from_rank, int rank) {
  const int reward = CLevel_Scoring::trophy_rewards(n, from_rank, rank);
  if (CLevel_Player* player = level_app().level_player()) {
    // The same reward goes both into the player's money and into result_, so the play's result can
    // show what was paid.
    player->money += reward;
    result_.money_rewards += reward;
  }
  if (HUD_PANEL_TROPHY* shown = popup()) {
    shown->enable();
    shown->show_trophy(n, rank, reward);
    hud_.show(kTrophyPopup);
  }
}

bool CLevel_Trophies::popup_open() const {
  const KOR_GF::G_WINDOW* shown = hud_.find(kTrophyPopup);
  return shown != nullptr && shown->is_open();
}

// The clock stands still in the pause window, so the pop-up waits there.
// Once it has closed its pictures go.
void CLevel_Trophies::time_popup(int32_t level_clock) {
  HUD_PANEL_TROPHY* shown = popup();
  if (shown == nullptr) return;
  if (shown->is_open()) {
    shown->update_timeout(level_clock);
  } else if (shown->is_enabled() && shown->is_closed()) {
    shown->disable();
    if (KOR::engine_resource_manager != nullptr) KOR::engine_resource_manager->unload_unused();
  }
}

void CLevel_Trophies::award_pack(int level_number) {
  // Example: when level_number is the last level of a pack, pack is its 1-based pack number; every
  // other level returns here.
  if (level_number % CLevel_Player::kLevelsPerPack != 0) return;
  CLevel_Player* player = level_app().level_player();
  const int pack = level_number / CLevel_Player::kLevelsPerPack;
  for (int k = TROPHY_PACK_1; k <= TROPHY_PACK_3; ++k) {
    // progress == 0 keeps a pack trophy from being counted twice when a pack's last level is won
    // again.
    if (progress(k) == 0 && CLevel_Scoring::trophy_condition(k, 1) == pack) {
      add(k, 1);
      player->award_trophy(k);
    }
  }
}

void CLevel_Trophies::score_won_level(const CLevel_Won& won, CLevel_Result& result) {
  CLevel_Player* player = level_app().level_player();
  if (player == nullptr || won.header == nullptr) return;
  const CLevel_Header& header = *won.header;
  const float growth = won.star_time_growth;
  result.stars = CLevel_Scoring::stars(won.water_timer, header.three_star_seconds, growth);
  award_pack(level_app().level_number());
  // Points for the remaining seconds come only with two or more stars.
  if (result.stars >= 2) {
    result.score +=
        CLevel_Scoring::remaining_seconds(won.water_timer, header.water_start_seconds, growth) *
        CGame_Config::instance().get_int("numberOfPointsPerRemainingSecond");
  }
  player->store_level_result(result.score, result.stars, result.bonus_uses != 0,
                             result.press_uses != 0);
  set(TROPHY_TOTAL_SCORE, player->total_score());
  set(TROPHY_TOTAL_STARS, player->total_stars());
  set(TROPHY_THREE_STAR_LEVELS, player->count_three_star_levels());
  set(TROPHY_BONUS_FLAG_LEVELS, player->count_bonus_flag_levels());
  // The longest path is a record, so a shorter path must not overwrite it through set.
  if (won.water_nodes > progress(TROPHY_LONGEST_WATER_PATH)) {
    set(TROPHY_LONGEST_WATER_PATH, won.water_nodes);
  }
  set(TROPHY_TWO_STAR_LEVELS, player->count_two_star_levels() + player->count_three_star_levels());
  const int most_bonuses = progress(TROPHY_BONUSES_IN_ONE_LEVEL);
  // Written straight into the counter rather than through set, and only until the counter reaches
  // the trophy's first rank condition; a higher bonus count then replaces it and is awarded.
  if (most_bonuses < CLevel_Scoring::trophy_condition(TROPHY_BONUSES_IN_ONE_LEVEL, 1) &&
      result.bonus_uses > most_bonuses) {
    player->trophies[TROPHY_BONUSES_IN_ONE_LEVEL - 1] = result.bonus_uses;
    player->award_trophy(TROPHY_BONUSES_IN_ONE_LEVEL);
  }
  set(TROPHY_PRESS_FLAG_LEVELS, player->count_press_flag_levels());
  // Runs last, after every trophy has been updated from the stored result.
  player->write_statistics(level_app().level_number(), won.completion_uses, won.destruction_uses,
                           won.press_crushes, won.level_seconds);
}

}  // namespace game
