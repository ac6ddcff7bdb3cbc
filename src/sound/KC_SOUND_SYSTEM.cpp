#include "sound/KC_SOUND_SYSTEM.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "sound/KC_SOUND_LOCK.h"
#include "sound/KC_SOUND_STREAM.h"
#include "sound/sound_wake.h"
#include "sound/voice_room.h"

namespace KOR {

KC_SOUND_SYSTEM* KC_SOUND_SYSTEM::instance = nullptr;

KC_SOUND_SYSTEM::KC_SOUND_SYSTEM() { instance = this; }

KC_SOUND_SYSTEM::~KC_SOUND_SYSTEM() {
  close();
  if (instance == this) instance = nullptr;
}

void KC_SOUND_SYSTEM::close() {
  if (opening_.valid()) opening_.get();
  void* closing_context = nullptr;
  void* closing_device = nullptr;
  {
    // The streams give their sources back while the context still stands;
    // a sound thread still running finds no device from here on.
    KC_SOUND_LOCK lock;
    streams.clear();
    closing_context = std::exchange(context, nullptr);
    closing_device = std::exchange(device, nullptr);
  }
  if (closing_device == nullptr) return;
  alcMakeContextCurrent(nullptr);
  if (closing_context != nullptr) alcDestroyContext(static_cast<ALCcontext*>(closing_context));
  alcCloseDevice(static_cast<ALCdevice*>(closing_device));
}

void KC_SOUND_SYSTEM::open() {
  if (device != nullptr) return;
  ALCdevice* const opened = alcOpenDevice(nullptr);
  if (opened == nullptr) return;
  // The game plays no effects: a context without effect sends keeps no send
  // state for each of the library's voices (0.8 MB with the default two).
  // Nor does it want the library's limiter, which takes a logarithm and an
  // exponential for every sample mixed (a quarter of the mixer's time with
  // one piece of music playing): the game's few sounds at their volumes are
  // clamped at the output, as they always were.
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  const std::vector<HOST_SPAN> before = host_anonymous_mappings();
  ALCcontext* const created = alcCreateContext(opened, attributes);
  last_alc_error = alcGetError(opened);
  voice_room_returned = return_unused_voice_room(before);
  alcMakeContextCurrent(created);

  listener_position.set(1, 1, 1);
  listener_at.set(1, 1, 2);
  const float position[3] = {listener_position.x, listener_position.y, listener_position.z};
  const float velocity[3] = {listener_velocity.x, listener_velocity.y, listener_velocity.z};
  const float orientation[6] = {listener_at.x, listener_at.y, listener_at.z,
                                listener_up.x, listener_up.y, listener_up.z};
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_VELOCITY, velocity);
  alListenerfv(AL_ORIENTATION, orientation);
  last_alc_error = alcGetError(opened);
  // The sound thread may already be running and looks at the device.
  KC_SOUND_LOCK lock;
  device = opened;
  context = created;
}

void KC_SOUND_SYSTEM::open_behind() {
  // The device is written by an opening still running.
  if (opening_.valid() || device != nullptr) return;
  opening_ = std::async(std::launch::async, [this] { open(); });
}

bool KC_SOUND_SYSTEM::open_ended(std::uint32_t wait_ms) {
  if (!opening_.valid()) return true;
  if (opening_.wait_for(std::chrono::milliseconds(wait_ms)) != std::future_status::ready) {
    return false;
  }
  opening_.get();
  return true;
}

KC_SOUND_STREAM* KC_SOUND_SYSTEM::create_sound(const void* bytes, std::int32_t byte_count,
                                               std::int32_t buffer_count, bool fully_decoded,
                                               std::FILE* file) {
  auto stream = std::make_unique<KC_SOUND_STREAM>();
  if (stream->open(bytes, byte_count, buffer_count, fully_decoded, file) != 1) return nullptr;
  KC_SOUND_LOCK lock;
  streams.push_back(std::move(stream));
  return streams.back().get();
}

int KC_SOUND_SYSTEM::release_sound(KC_SOUND_STREAM* stream) {
  KC_SOUND_LOCK lock;
  const auto found = std::find_if(streams.begin(), streams.end(),
                                  [stream](const auto& held) { return held.get() == stream; });
  if (found == streams.end()) return -1;
  streams.erase(found);
  return 1;
}

std::uint32_t KC_SOUND_SYSTEM::update_streams() {
  KC_SOUND_LOCK lock;
  if (device == nullptr) return kSoundSleepUntilWoken;
  mixing = false;
  for (const auto& stream : streams) {
    stream->update();
    mixing = mixing || stream->needs_mixing();
  }
  // Nothing heard, nothing mixed.
  sound_device_mix(context, mixing);
  std::uint32_t next = kSoundSleepUntilWoken;
  for (const auto& stream : streams) next = std::min(next, stream->next_update_ms(mixing));
  return next;
}

}  // namespace KOR
