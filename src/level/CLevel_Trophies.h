#pragma once

#include <cstdint>

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

struct CLevel_Header;
struct CLevel_Result;
class HUD_PANEL_TROPHY;

// What a won level brings to its scoring beyond the result itself.
struct CLevel_Won {
  const CLevel_Header* header = nullptr;
  // The star-time item's share (a fraction) that extends the star times.
  float star_time_growth = 0.0f;
  int32_t water_timer = 0;
  int water_nodes = 0;
  int32_t completion_uses = 0;
  int32_t destruction_uses = 0;
  int32_t press_crushes = 0;
  int32_t level_seconds = 0;
};

// The current player's trophies as one level counts them: progress added
// in play, each new rank paid and shown in the HUD's trophy pop-up, and the
// won level's stars, records and profile trophies when it is scored.
// Without a player it counts nothing.
class CLevel_Trophies {
 public:
  // `hud` holds the trophy pop-up and `result` counts the rewards paid;
  // both outlive every call.
  CLevel_Trophies(KOR_GF::G_WINDOW_MANAGER& hud, CLevel_Result& result)
      : hud_(hud), result_(result) {}

  int progress(int n) const;
  // `amount` -1 counts as one.
  void add(int n, int amount);
  void set(int n, int value);
  // Trophy n has climbed from `from_rank` to `rank` in one step: the money
  // of every rank climbed is paid, counted in the play's result, and one
  // pop-up shows the new rank.
  void show_reward(int n, int from_rank, int rank);
  // Whether the pop-up stands, which a restart in place keeps.
  bool popup_open() const;
  // The pop-up closes on the level clock; once closed its pictures go.
  void time_popup(int32_t level_clock);
  // The won level's stars and remaining-time points into `result`, then
  // the player's record, statistics and the trophies that follow them.
  void score_won_level(const CLevel_Won& won, CLevel_Result& result);

 private:
  HUD_PANEL_TROPHY* popup() const;
  // The pack trophy of a pack's last level.
  void award_pack(int level_number);

  KOR_GF::G_WINDOW_MANAGER& hud_;
  CLevel_Result& result_;
};

}  // namespace game
