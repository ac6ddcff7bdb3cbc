#pragma once

#include <cstdint>

namespace KOR {

// The sound thread sleeps between the deadlines its streams give it; a
// stream that starts, stops or changes its gain wakes it at once.

// A sleep that ends only when woken.
constexpr std::uint32_t kSoundSleepUntilWoken = UINT32_MAX;

// Wakes the sound thread's current or next sleep.
void sound_wake();
// Sleeps until woken or `ms` milliseconds have passed, whichever comes
// first; true when woken.
bool sound_sleep(std::uint32_t ms);

// Lets the device's mixer run or pauses it, where the device can pause:
// a paused mixer neither mixes nor plays its sources on, so nothing is
// decoded for them either. The caller holds sound_lock.
void sound_device_mix(void* context, bool mix);

}  // namespace KOR
