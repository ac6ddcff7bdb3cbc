/*
 * Tests KC_TIMER against a FAKE_CLOCK whose now field sets the millisecond clock the timer reads.
 * Construction records start_ms. Each tick measures from the real time of the previous tick,
 * stores delta_ms, adds the step in seconds to total and writes it to output. skip, max_step and
 * allow change what a tick reports.
 */
#include "platform/KC_TIMER.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/fake_clock.h"

using KOR::KC_TIMER;
using test_support::FAKE_CLOCK;

TEST(KC_TIMER, StepsFromTheMillisecondClock) {
  FAKE_CLOCK clock;
  clock.now = 1000;
  KC_TIMER timer;
  std::atomic<float> out{-1.0f};
  timer.output = &out;

  clock.now = 1250;
  // 1250 - 1000 = 250 ms, reported as 0.25 s.
  EXPECT_FLOAT_EQ(timer.tick(), 0.25f) << "the first tick spans the time since construction";
  EXPECT_EQ(timer.delta_ms, 250);
  EXPECT_FLOAT_EQ(out.load(), 0.25f);

  EXPECT_FLOAT_EQ(timer.tick(), 0.0f) << "two ticks in one millisecond";
  EXPECT_EQ(timer.delta_ms, 0);

  clock.now = 1260;
  timer.tick();
  EXPECT_EQ(timer.delta_ms, 10);
  EXPECT_FLOAT_EQ(timer.total, 0.26f);
  EXPECT_EQ(timer.start_ms, 1000u);
  EXPECT_EQ(timer.now_ms, 1260u);
}

TEST(KC_TIMER, ASkippedWaitIsNotCounted) {
  FAKE_CLOCK clock;
  clock.now = 1000;
  KC_TIMER timer;
  clock.now = 1020;
  timer.tick();
  clock.now = 9000;  // a message box stood open
  // skip moves the base to 9000 without touching delta_ms, so the next tick spans only 9016 -
  // 9000.
  timer.skip();
  clock.now = 9016;
  EXPECT_EQ(timer.delta_ms, 20) << "skipping reports no step of its own";
  timer.tick();
  EXPECT_EQ(timer.delta_ms, 16);
  EXPECT_FLOAT_EQ(timer.total, 0.036f);
}

TEST(KC_TIMER, ClockWrapGivesTheShortStep) {
  FAKE_CLOCK clock;
  clock.now = 4294967290u;
  KC_TIMER timer;
  // Unsigned subtraction across 2^32 gives 6 + 5 = 11 ms.
  clock.now = 5;
  EXPECT_FLOAT_EQ(timer.tick(), 0.011f);
  EXPECT_EQ(timer.delta_ms, 11);
}

TEST(KC_TIMER, MaxStepClampsTheReportedStep) {
  FAKE_CLOCK clock;
  KC_TIMER timer;
  timer.max_step = 0.1f;
  clock.now = 250;
  // 250 ms is clamped to 100 ms, yet the base moves to 250, so the next tick spans 300 - 250.
  EXPECT_FLOAT_EQ(timer.tick(), 0.1f);
  EXPECT_EQ(timer.delta_ms, 100);
  EXPECT_FLOAT_EQ(timer.total, 0.1f);
  clock.now = 300;
  EXPECT_FLOAT_EQ(timer.tick(), 0.05f) << "the base is the real time of the last tick";
}

TEST(KC_TIMER, AnAllowedWaitRaisesTheLimitForOneTick) {
  FAKE_CLOCK clock;
  KC_TIMER timer;
  timer.max_step = 0.05f;
  // allow raises the limit to the wait plus one step: 100 + 50 = 150 ms. The first tick's 130 ms
  // passes whole, and 400 - 130 = 270 ms is clamped to 150.
  timer.allow(100);
  clock.now = 130;
  EXPECT_FLOAT_EQ(timer.tick(), 0.13f) << "within the wait and a step";
  timer.allow(100);
  clock.now = 400;
  EXPECT_FLOAT_EQ(timer.tick(), 0.15f);
  EXPECT_EQ(timer.delta_ms, 150);
  clock.now = 500;
  EXPECT_FLOAT_EQ(timer.tick(), 0.05f) << "the allowance was for one tick";
}
