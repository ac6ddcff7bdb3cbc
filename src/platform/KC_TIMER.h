#pragma once

#include <atomic>
#include <cstdint>

namespace KOR {

// Time between two ticks, read from the platform's millisecond clock.
class KC_TIMER {
 public:
  KC_TIMER();

  // Seconds since the previous tick (since construction for the first).
  float tick();
  // The time since the previous tick is not counted: the next tick measures
  // from now. For a wait the game stands still through, as a message box.
  void skip();
  // The next tick may report `ms` beyond max_step: a wait the loop chose
  // itself, through which the picture stood still, passed as the player
  // saw it.
  void allow(uint32_t ms) { allowed_ms += ms; }

  std::atomic<float>* output = nullptr;  // also receives each step; null = nowhere
  uint32_t start_ms = 0;
  uint32_t now_ms = 0;
  uint32_t last_ms = 0;
  float total = 0.0f;
  float delta = 0.0f;
  float max_step = 0.0f;    // 0 = no limit
  uint32_t allowed_ms = 0;  // beyond max_step, for the next tick only
  int32_t delta_ms = 0;
};

}  // namespace KOR
