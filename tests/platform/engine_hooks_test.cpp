/*
 * Checks that firing a hook slot with no callback returns -108 and leaves engine_last_error as it
 * was, and that a slot filled through TEST_SLOTS hands its callback the packed key code and
 * returns the callback's result.
 */
#include "platform/engine_hooks.h"

#include <gtest/gtest.h>

#include "foundation/KC_CALLBACK.h"
#include "harness/test_globals.h"

using namespace KOR;

TEST(engine_hooks, FiringAnEmptySlotDoesNothing) {
  engine_last_error = "texture missing";
  EXPECT_EQ(callback_invoke(hook_error, nullptr), -108);
  EXPECT_EQ(callback_invoke(hook_key_down, callback_arg(13)), -108);
  EXPECT_EQ(engine_last_error, "texture missing") << "the error is neither taken nor changed";
  engine_last_error.clear();
}

TEST(engine_hooks, AFilledSlotGetsTheKeyCode) {
  // Static, so the captureless lambda can still write it.
  static intptr_t seen = 0;
  test_support::TEST_SLOTS slots;
  slots.set(hook_key_down, [](void* arg) {
    seen = callback_arg_value(arg);
    return 1;
  });
  EXPECT_EQ(callback_invoke(hook_key_down, callback_arg(2)), 1);
  EXPECT_EQ(seen, 2);
}
