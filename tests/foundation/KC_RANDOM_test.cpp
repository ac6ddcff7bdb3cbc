#include "foundation/KC_RANDOM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/KS_IVECTOR2.h"
#include "harness/test_globals.h"

using KOR::KC_RANDOM;

TEST(KC_RANDOM, SeedZeroGivesTheFixedSequence) {
  KC_RANDOM r(0);
  EXPECT_EQ(r.next(), 1013904223);
  // Each later value follows the same step: pin a few to keep runs reproducible.
  uint32_t s = 1013904223u;
  for (int i = 0; i < 5; ++i) {
    s = s * 1664525u + 1013904223u;
    EXPECT_EQ(r.next(), static_cast<int>(s & 0x7fffffffu));
  }
}

TEST(KC_RANDOM, RangeIntBounds) {
  KC_RANDOM r(0);
  const uint32_t before = r.state();
  EXPECT_EQ(r.range_int(5, 5), 5);
  EXPECT_EQ(r.state(), before) << "equal bounds must not step";
  for (int i = 0; i < 200; ++i) EXPECT_EQ(r.range_int(0, 1), 0);
  for (int i = 0; i < 200; ++i) {
    const int v = r.range_int(10, 4);
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 15);
  }
  for (int i = 0; i < 200; ++i) {
    const int v = r.range_int(-2147483647 - 1, 2147483647);
    (void)v;  // must not overflow the span (the sanitizer would stop here)
  }
}

TEST(KC_RANDOM, RangeFloatAndSigned) {
  KC_RANDOM r(0);
  const uint32_t before = r.state();
  EXPECT_EQ(r.range_float(2.0f, 2.0f), 2.0f);
  EXPECT_NE(r.state(), before) << "equal bounds still step";
  for (int i = 0; i < 200; ++i) {
    const float f = r.range_float(3.0f, 1.0f);
    EXPECT_LE(f, 3.0f);
    EXPECT_GE(f, 1.0f);
    const float s = r.next_signed();
    EXPECT_GE(s, -10000.0f);
    EXPECT_LE(s, 10000.0f);
  }
}

TEST(KC_RANDOM, NewestGeneratorIsCurrent) {
  KC_RANDOM a(0);
  EXPECT_EQ(KOR::random_current, &a);
  a.next();
  KC_RANDOM b(7);
  EXPECT_EQ(KOR::random_current, &b);
  EXPECT_EQ(a.state(), 1013904223u);
  b.set_seed(1);
  EXPECT_EQ(KOR::random_current, &b);
}

TEST(KC_RANDOM, TheCurrentGeneratorClearsItselfWhenItGoes) {
  test_support::TEST_GLOBALS globals;
  KC_RANDOM kept(3);
  {
    KC_RANDOM gone(1);
    const KC_RANDOM copy = gone;  // not current: goes first and clears nothing
  }
  EXPECT_EQ(KOR::random_current, nullptr);
  globals.service(&kept);
  {
    KC_RANDOM other(4);
    globals.service(&kept);
  }
  // One no longer current leaves the current one alone.
  EXPECT_EQ(KOR::random_current, &kept);
}

TEST(KC_RANDOM, PointInRectDrawsXFirst) {
  KC_RANDOM r(0);
  KC_RANDOM ref(0);
  const KOR::KS_IVECTOR2 p = r.random_point_in_rect(0, 100, 10, 200);
  EXPECT_EQ(p.x, ref.range_int(0, 10));
  EXPECT_EQ(p.y, ref.range_int(100, 200));
}

namespace {

std::vector<int> draws(KC_RANDOM& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.draw());
  return out;
}

}  // namespace

// A level's generator steps as the C runtime's rand: the sequence seeded
// with 1 is the one the tapes were tuned with and the stored figures
// played; another would deal other tapes from the same seeds.
TEST(KC_RANDOM, AnOwnedGeneratorGivesTheRuntimeSequence) {
  KC_RANDOM r = KC_RANDOM::owned(1);
  EXPECT_EQ(draws(r, 10),
            (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
  r.set_seed(12345);
  int lowest = KC_RANDOM::DRAW_MAX;
  int highest = 0;
  for (int v : draws(r, 200000)) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, KC_RANDOM::DRAW_MAX);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 16);
  EXPECT_GT(highest, KC_RANDOM::DRAW_MAX - 16);
}

// What a level draws is its own: the engine's draws between a level's do not
// shift them, and the engine's generator stays the current one.
TEST(KC_RANDOM, AnOwnedGeneratorReplaysItsSeedWhateverTheEngineDraws) {
  test_support::TEST_GLOBALS globals;
  KC_RANDOM engine(0);
  KC_RANDOM level = KC_RANDOM::owned(777);
  EXPECT_EQ(KOR::random_current, &engine);
  const std::vector<int> alone = draws(level, 50);
  level.set_seed(777);
  std::vector<int> among;
  for (int i = 0; i < 50; ++i) {
    KOR::random_current->next();
    among.push_back(level.draw());
  }
  EXPECT_EQ(among, alone);
  level.set_seed(42);
  EXPECT_NE(draws(level, 50), alone);
  { const KC_RANDOM gone = KC_RANDOM::owned(3); }
  EXPECT_EQ(KOR::random_current, &engine);
}
