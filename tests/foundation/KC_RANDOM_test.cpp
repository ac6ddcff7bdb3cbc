#include "foundation/KC_RANDOM.h"

#include <gtest/gtest.h>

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
