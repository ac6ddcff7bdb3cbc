#pragma once

#include <cstdint>

namespace game {

// The level's result as the finish window shows it.
struct CLevel_Result {
  int32_t money_total = 0;
  int32_t money_collected = 0;
  int32_t score = 0;
  int32_t record = 0;
  int32_t stars = 0;
  int32_t bonus_uses = 0;
  int32_t press_uses = 0;
};

}  // namespace game
