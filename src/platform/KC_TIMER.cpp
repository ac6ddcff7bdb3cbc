/*
 * Measures the time between ticks on the host clock, caps each step at max_step plus a one-off
 * allowance, and adds the step to total.
 */
#include "platform/KC_TIMER.h"

#include <utility>

#include "platform/host.h"

namespace KOR {

KC_TIMER::KC_TIMER() {
  start_ms = host_clock_ms();
  now_ms = start_ms;
  last_ms = start_ms;
}

float KC_TIMER::tick() {
  const uint32_t t = host_clock_ms();
  now_ms = t;
  // Unsigned difference: a clock that wrapped still gives the short step.
  const uint32_t step = t - last_ms;
  delta_ms = static_cast<int32_t>(step);
  delta = static_cast<float>(step / 1000.0);
  last_ms = t;
  const uint32_t allowed = std::exchange(allowed_ms, 0u);
  // Example: max_step 0.1 with 50 ms allowed gives a 0.15 s limit and a delta_ms of 150.
  const float limit = max_step + static_cast<float>(allowed) / 1000.0f;
  if (max_step != 0.0f && delta > limit) {
    delta = limit;
    delta_ms = static_cast<int32_t>(max_step * 1000.0f) + static_cast<int32_t>(allowed);
  }
  if (output != nullptr) *output = delta;
  total += delta;
  return delta;
}

void KC_TIMER::skip() { last_ms = host_clock_ms(); }

}  // namespace KOR
