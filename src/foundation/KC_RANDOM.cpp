/*
 * Holds the linear congruential generators, where each step sets the state to state * multiplier +
 * increment, wrapping modulo 2^32, and every result is read from the new state. The engine's
 * constructor uses one pair of constants and registers itself in random_current. owned uses the
 * pair 214013, 2531011 and never registers.
 */
#include "foundation/KC_RANDOM.h"

#include "foundation/KS_IVECTOR2.h"

namespace KOR {

KC_RANDOM* random_current = nullptr;

namespace {
constexpr float kInv65535 = 1.5259022e-05f;
}

// A later engine generator takes over random_current. Copies are never registered.
KC_RANDOM::KC_RANDOM(int seed) : KC_RANDOM(static_cast<uint32_t>(seed), 1664525u, 1013904223u) {
  random_current = this;
}

KC_RANDOM::KC_RANDOM(uint32_t seed, uint32_t multiplier, uint32_t increment)
    : state_(seed), multiplier_(multiplier), increment_(increment) {}

KC_RANDOM KC_RANDOM::owned(uint32_t seed) { return KC_RANDOM(seed, 214013u, 2531011u); }

KC_RANDOM::~KC_RANDOM() {
  // A copy or owned generator leaves the current one in place.
  if (random_current == this) random_current = nullptr;
}

void KC_RANDOM::set_seed(int seed) { state_ = static_cast<uint32_t>(seed); }

void KC_RANDOM::step() { state_ = state_ * multiplier_ + increment_; }

double KC_RANDOM::unit() const {
  // The top 16 bits times roughly 1/65535 span 0 to about 1.0; 65535 gives close to 1.
  return static_cast<double>(state_ >> 16) * static_cast<double>(kInv65535);
}

int KC_RANDOM::next() {
  step();
  return static_cast<int>(state_ & 0x7fffffffu);
}

int KC_RANDOM::draw() {
  step();
  return static_cast<int>((state_ >> 16) & static_cast<uint32_t>(DRAW_MAX));
}

float KC_RANDOM::next_signed() {
  step();
  // Spreads the unit value over -10000..10000.
  return static_cast<float>(unit() * 20000.0 - 10000.0);
}

int KC_RANDOM::range_int(int lo, int hi) {
  // Equal bounds return lo without stepping. Otherwise hi is excluded; for example, range_int(3,
  // 7) gives 3..6.
  if (lo == hi) return lo;
  step();
  // 64-bit so that extreme bounds cannot overflow the span.
  const int64_t span = static_cast<int64_t>(hi) - lo;
  const int64_t r = static_cast<int64_t>(state_ & 0x7fffffffu) % span;
  return static_cast<int>(lo + r);
}

// range_int(0, 2) gives 0 or 1, so true when it is 1.
bool KC_RANDOM::random_bool() { return range_int(0, 2) != 0; }

float KC_RANDOM::range_float(float a, float b) {
  step();
  // Since unit can reach about 1.0, b itself can come back.
  return static_cast<float>(a + unit() * (static_cast<double>(b) - a));
}

KS_IVECTOR2 KC_RANDOM::random_point_in_rect(int x0, int y0, int x1, int y1) {
  const int x = range_int(x0, x1);
  const int y = range_int(y0, y1);
  return KS_IVECTOR2{x, y};
}

}  // namespace KOR
