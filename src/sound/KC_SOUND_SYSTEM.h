#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include "foundation/KS_VECTOR3.h"

namespace KOR {

class KC_SOUND_STREAM;

// Opens the default OpenAL device and owns every sound made through it.
// The sound thread calls update_streams, then sleeps as long as it answers
// or until a stream wakes it (sound_wake.h).
class KC_SOUND_SYSTEM {
 public:
  KC_SOUND_SYSTEM();
  // Closes (see close). The resource records that handed the streams out
  // are gone by then: the engine's system lives for the whole run, and
  // tests make theirs before their resources.
  ~KC_SOUND_SYSTEM();
  KC_SOUND_SYSTEM(const KC_SOUND_SYSTEM&) = delete;
  KC_SOUND_SYSTEM& operator=(const KC_SOUND_SYSTEM&) = delete;

  // Without a device the system stays silent: sounds can still be made, but
  // they never play. An open system stays as it is.
  void open();
  // The same on a thread of its own: the library's start can take a few
  // hundred milliseconds, which a frame waiting for it would show. Until
  // `open_ended` is true no sound is to be made; close waits for the
  // opening first.
  void open_behind();
  // True once no open begun behind goes on, waiting up to `wait_ms` of real
  // time for it: the opening runs in real time whatever clock the game
  // keeps.
  bool open_ended(std::uint32_t wait_ms = 0);
  // Destroys the streams still here, then the context, and closes the
  // device: the system stays, silent, and may be opened again. Its
  // destructor closes it; the engine ends the system at every end of the
  // game main, so that the library finds no device left open when the
  // process exits.
  void close();
  // A stream over `bytes` (which must outlive it), or null when they are not
  // Ogg Vorbis; a streamed one given their file reads that (see
  // KC_SOUND_STREAM::open). The system keeps it until release_sound.
  KC_SOUND_STREAM* create_sound(const void* bytes, std::int32_t byte_count,
                                std::int32_t buffer_count, bool fully_decoded,
                                std::FILE* file = nullptr);
  // 1 when the stream was one of ours (it is stopped and destroyed), -1 when not.
  int release_sound(KC_SOUND_STREAM* stream);
  // The sound thread's step: updates every stream, pauses the device while
  // no stream needs it mixing and resumes it when one does, and answers the
  // milliseconds until a stream next needs the thread
  // (kSoundSleepUntilWoken: none does until it is changed).
  std::uint32_t update_streams();
  // Whether the last step let the device mix: false while no stream is
  // heard or would end by itself. A stream that starts or grows audible
  // resumes the device at once, before the next step.
  bool mixing = false;

  // The one sound system, for the resource records that release sounds.
  static KC_SOUND_SYSTEM* instance;

  // The OpenAL device and context, opaque outside the sound folder; null
  // while there is no device. Set under sound_lock.
  void* device = nullptr;
  void* context = nullptr;
  KS_VECTOR3 listener_position{0, 0, 1};
  KS_VECTOR3 listener_velocity{0, 0, 0};
  KS_VECTOR3 listener_at{0, 0, 0};
  KS_VECTOR3 listener_up{0, -1, 0};
  std::int32_t last_alc_error = 0;
  // The bytes of the library's voice room handed back as the context was
  // made (voice_room.h).
  std::size_t voice_room_returned = 0;
  // Guarded by sound_lock: the sound thread walks it.
  std::vector<std::unique_ptr<KC_SOUND_STREAM>> streams;

 private:
  std::future<void> opening_;
};

}  // namespace KOR
