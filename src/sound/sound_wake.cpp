#include "sound/sound_wake.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace KOR {

namespace {

// Made before main and never destroyed, like sound_lock: the sound thread
// may still sleep on them while the program's statics go.
std::mutex& wake_mutex = *new std::mutex;
std::condition_variable& wake_signal = *new std::condition_variable;
bool woken = false;  // guarded by wake_mutex

}  // namespace

void sound_wake() {
  {
    const std::lock_guard<std::mutex> lock(wake_mutex);
    woken = true;
  }
  wake_signal.notify_one();
}

bool sound_sleep(std::uint32_t ms) {
  std::unique_lock<std::mutex> lock(wake_mutex);
  const auto is_woken = [] { return woken; };
  if (ms == kSoundSleepUntilWoken) {
    wake_signal.wait(lock, is_woken);
  } else {
    wake_signal.wait_for(lock, std::chrono::milliseconds(ms), is_woken);
  }
  const bool was_woken = woken;
  woken = false;
  return was_woken;
}

void sound_device_mix(void* context, bool mix) {
  ALCdevice* const device = alcGetContextsDevice(static_cast<ALCcontext*>(context));
  if (device == nullptr || alcIsExtensionPresent(device, "ALC_SOFT_pause_device") != ALC_TRUE) {
    return;
  }
  if (mix) {
    alcDeviceResumeSOFT(device);
  } else {
    alcDevicePauseSOFT(device);
  }
}

}  // namespace KOR
