#include <gtest/gtest.h>

#include <ctime>

#include "platform/host.h"
#include "support/fake_clock.h"

namespace {

TEST(HostCalendar, AnInstalledClockGivesTheCalendar) {
  test_support::FAKE_CLOCK clock;
  clock.calendar = 1700000000;
  EXPECT_EQ(KOR::host_calendar_seconds(), 1700000000);
}

// Bounded by the same clock the host reads: another reading of the system
// clock may run a tick ahead of time() at a second's turn.
TEST(HostCalendar, WithoutAnInstalledClockTheCalendarIsTheSystems) {
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  const int64_t now = KOR::host_calendar_seconds();
  EXPECT_GE(now, before);
  EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace
