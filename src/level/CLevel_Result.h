#pragma once

#include <cstdint>

namespace game {

// The level's result as the finish window shows it. The coins the player
// got in this play are the board's coins taken and the trophy rewards paid.
struct CLevel_Result {
  // What the board's coin cells pay, and what of it was taken.
  int32_t money_total = 0;
  int32_t money_collected = 0;
  int32_t money_rewards = 0;
  int32_t score = 0;
  int32_t record = 0;
  int32_t stars = 0;
  int32_t bonus_uses = 0;
  int32_t press_uses = 0;
};

}  // namespace game
