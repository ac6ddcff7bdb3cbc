#pragma once

#include <cstdint>

namespace KOR {

struct KS_IVECTOR2;

// The random service: linear congruential generators. The engine's one
// becomes the current one, so engine code draws through `random_current`
// alone; the current one clears it when it goes. A level owns a generator
// of its own (`owned`), which its owner alone seeds and draws from: the
// engine's draws never shift it, so a seed replays the level's draws.
class KC_RANDOM {
 public:
  // The largest value `draw` gives.
  static constexpr int DRAW_MAX = 32767;

  // The engine's generator, made the current one.
  explicit KC_RANDOM(int seed);
  // A generator never made current, stepped as the C runtime's rand is:
  // the levels' tapes and figures were tuned with that sequence, and the
  // stored figures were played from its seeds.
  static KC_RANDOM owned(uint32_t seed);
  KC_RANDOM(const KC_RANDOM&) = default;
  KC_RANDOM& operator=(const KC_RANDOM&) = default;
  ~KC_RANDOM();

  void set_seed(int seed);
  int next();
  // Steps; 0..DRAW_MAX from the state's bits 16 to 30.
  int draw();
  float next_signed();
  int range_int(int lo, int hi);
  bool random_bool();
  float range_float(float a, float b);
  KS_IVECTOR2 random_point_in_rect(int x0, int y0, int x1, int y1);

  uint32_t state() const { return state_; }

 private:
  KC_RANDOM(uint32_t seed, uint32_t multiplier, uint32_t increment);
  void step();
  // The high 16 bits of the state scaled to 0..1, kept in double so the
  // products keep the precision the sequence was designed with.
  double unit() const;

  uint32_t state_;
  uint32_t multiplier_;
  uint32_t increment_;
};

extern KC_RANDOM* random_current;

}  // namespace KOR
