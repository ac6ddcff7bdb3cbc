/*
 * Tests KC_INPUT's key table, which keeps one byte of state for each key code from 0 to 255.
 * key_down sets or steps a key's state and key_up marks it 0xFF. end_frame ages held keys, turns
 * released ones to 0, clears last_key and the typed text, and copies the pointer into
 * previous_pointer. The hooks placed in TEST_SLOTS record what the static instance showed each
 * time they fired. Tests can therefore check both the states and the order in which the hooks ran.
 */
#include "platform/KC_INPUT.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/KC_CALLBACK.h"
#include "harness/test_globals.h"
#include "platform/engine_hooks.h"

using KOR::KC_INPUT;

namespace {

// What a hook saw when it fired.
struct SEEN {
  char what;  // 'd' key down, 'u' key up, 'm' pointer move
  int code;
  int state;
  int last_key;
};

// Global because the hooks are plain functions that receive only a void pointer.
std::vector<SEEN> seen;

int on_key_down(void* arg) {
  // callback_arg_value turns the hook argument back into the key code.
  const int code = static_cast<int>(KOR::callback_arg_value(arg));
  seen.push_back({'d', code, KC_INPUT::instance->key_state(code), KC_INPUT::instance->last_key});
  return 1;
}

int on_key_up(void* arg) {
  const int code = static_cast<int>(KOR::callback_arg_value(arg));
  seen.push_back({'u', code, KC_INPUT::instance->key_state(code), KC_INPUT::instance->last_key});
  return 1;
}

int on_mouse_move(void*) {
  seen.push_back({'m', KOR::KC_INPUT::instance->pointer.x, KOR::KC_INPUT::instance->pointer.y, 0});
  return 1;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // seen is shared by all tests and must start empty.
    seen.clear();
    hooks.set(KOR::hook_key_down, &on_key_down);
    hooks.set(KOR::hook_key_up, &on_key_up);
    hooks.set(KOR::hook_mouse_move, &on_mouse_move);
  }
  test_support::TEST_SLOTS hooks;
  KC_INPUT input;
};

}  // namespace

TEST_F(InputTest, HeldKeyCountsUpAndWrapsAfter125) {
  input.key_down('A');
  std::vector<int> states{input.key_state('A')};
  for (int i = 0; i < 130; ++i) {
    input.end_frame();
    states.push_back(input.key_state('A'));
  }
  // After i ageings a held key reads i + 1, up to 125.
  for (int i = 0; i <= 124; ++i) ASSERT_EQ(states[i], i + 1) << "after " << i << " ageings";
  EXPECT_EQ(states[125], 2) << "125 is followed by 2";
  EXPECT_EQ(states[126], 3);
}

TEST_F(InputTest, RepeatedKeyDownsCount) {
  // Each case: the state before an auto-repeat key-down, the state after.
  const int cases[][2] = {{0, 1},   {1, 2},   {2, 3},   {120, 121},
                          {121, 2}, {125, 2}, {127, 2}, {0xFF, 0}};
  for (const auto& c : cases) {
    input.key_states['K'] = static_cast<uint8_t>(c[0]);
    input.key_down('K');
    EXPECT_EQ(input.key_state('K'), c[1]) << "from " << c[0];
  }
}

TEST_F(InputTest, PressAndReleaseInOnePump) {
  input.key_down('Z');
  input.key_up('Z');
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].state, 1) << "the key-down hook sees its own new state";
  EXPECT_EQ(seen[0].last_key, 'Z');
  EXPECT_EQ(seen[1].state, 0xFF);
  // State 0xFF reads as released and not as pressed until end_frame turns it into 0.
  EXPECT_TRUE(input.key_released('Z')) << "the next update reads the release";
  EXPECT_FALSE(input.key_pressed('Z'));
  input.end_frame();
  EXPECT_EQ(input.key_state('Z'), 0);
}

TEST_F(InputTest, ReleaseAndPressAgainInOnePumpReadsUp) {
  input.key_down('Q');
  input.end_frame();
  input.key_up('Q');
  // The key was released this frame, so this down takes 0xFF to 0 and the key reads as up.
  input.key_down('Q');
  EXPECT_EQ(input.key_state('Q'), 0);
  input.key_down('Q');  // the next auto-repeat
  EXPECT_EQ(input.key_state('Q'), 1);
}

TEST_F(InputTest, ShiftAlsoMarksCapsLockWhichDoesNotAge) {
  // Shift also sets code 20, which keeps state 1 while Shift ages and follows Shift's release to
  // 0xFF and then 0.
  input.key_down(16);
  EXPECT_EQ(input.key_state(16), 1);
  EXPECT_EQ(input.key_state(20), 1);
  input.end_frame();
  input.end_frame();
  EXPECT_EQ(input.key_state(16), 3);
  EXPECT_EQ(input.key_state(20), 1);
  input.key_down(16);  // auto-repeat: went down again
  EXPECT_EQ(input.key_state(16), 1);
  input.key_up(16);
  EXPECT_EQ(input.key_state(16), 0xFF);
  EXPECT_EQ(input.key_state(20), 0xFF);
  input.end_frame();
  EXPECT_EQ(input.key_state(16), 0);
  EXPECT_EQ(input.key_state(20), 0);
}

TEST_F(InputTest, AgeingClearsTheLastKeyAndTextAndKeepsThePointer) {
  input.mouse_move(10, 20);
  input.key_down(1);  // a left click: a key that does not move the pointer
  input.typed_text[0] = L'x';
  EXPECT_EQ(input.last_key, 1);
  EXPECT_EQ(input.pointer.x, 10);
  input.end_frame();
  EXPECT_EQ(input.last_key, 0);
  EXPECT_EQ(input.typed_text[0], L'\0');
  EXPECT_EQ(input.previous_pointer.x, 10);
  EXPECT_EQ(input.previous_pointer.y, 20);
  input.mouse_move(30, 40);
  // mouse_move changes only pointer; previous_pointer moves on end_frame alone.
  EXPECT_EQ(input.previous_pointer.x, 10) << "only ageing copies the pointer";
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].what, 'm');
  EXPECT_EQ(seen[0].code, 10) << "the move hook reads the new position";
  EXPECT_EQ(seen[2].code, 30);
}

TEST_F(InputTest, CodesOutsideTheTableAreIgnored) {
  // Codes outside 0 to 255 fire no hook, leave last_key and the whole table unchanged, and read as
  // 0 and as neither pressed nor released.
  input.key_down(256);
  input.key_down(0xFFFFFFFFu);
  input.key_up(-1);
  input.key_up(300);
  EXPECT_TRUE(seen.empty()) << "no hook fires for them";
  EXPECT_EQ(input.last_key, 0);
  for (int code : {-1, 256, 1000}) {
    EXPECT_EQ(input.key_state(code), 0);
    EXPECT_FALSE(input.key_pressed(code));
    EXPECT_FALSE(input.key_released(code));
  }
  for (uint8_t s : input.key_states) ASSERT_EQ(s, 0);
  input.key_down(255);
  EXPECT_EQ(input.key_state(255), 1) << "the last code of the table is a key";
}

TEST(KC_INPUT, ControlKeysTypeNoText) {
  const int control[] = {8, 13, 16, 17, 35, 36, 37, 38, 39, 40, 45, 46};
  // The listed codes return 1; others, including the out-of-table 300, return 0.
  for (int code : control) EXPECT_EQ(KC_INPUT::is_control_key(code), 1) << code;
  for (int code : {0, 1, 7, 9, 14, 18, 20, 27, 32, 34, 41, 44, 47, 65, 255, 300}) {
    EXPECT_EQ(KC_INPUT::is_control_key(code), 0) << code;
  }
}

TEST(KC_INPUT, InstanceFollowsTheLiveObject) {
  {
    KC_INPUT input;
    // Construction sets the static instance and destruction clears it to null.
    EXPECT_EQ(KC_INPUT::instance, &input);
  }
  EXPECT_EQ(KC_INPUT::instance, nullptr);
}
