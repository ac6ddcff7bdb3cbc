#include "platform/KC_CRITICAL_SECTION.h"

#include <gtest/gtest.h>

#include <future>

using KOR::KC_CRITICAL_SECTION;

namespace {

// Whether a thread other than the caller gets in at once (and leaves again).
bool other_thread_gets_in(KC_CRITICAL_SECTION& section) {
  return std::async(std::launch::async,
                    [&section] {
                      if (!section.try_enter()) return false;
                      section.leave();
                      return true;
                    })
      .get();
}

}  // namespace

// The same thread enters twice; another thread gets in only after the
// second leave, so the section is free again exactly when the counts match.
TEST(KC_CRITICAL_SECTION, ReentersAndFreesAfterMatchingLeaves) {
  KC_CRITICAL_SECTION section;
  section.init();
  section.enter();
  section.enter();
  EXPECT_TRUE(section.try_enter()) << "the holder enters again without waiting";
  EXPECT_EQ(section.leave(), 0);

  EXPECT_EQ(section.leave(), 0);
  EXPECT_FALSE(other_thread_gets_in(section)) << "one leave must not free a section entered twice";

  EXPECT_EQ(section.leave(), 0);
  EXPECT_TRUE(other_thread_gets_in(section));
}
