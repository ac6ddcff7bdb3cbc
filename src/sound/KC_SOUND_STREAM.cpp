#include "sound/KC_SOUND_STREAM.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/host.h"
#include "sound/KC_SOUND_LOCK.h"
#include "sound/ogg_pages.h"
#include "sound/sound_wake.h"

namespace KOR {

std::int32_t sound_sources_in_use = 0;

static_assert(std::is_same_v<ALuint, std::uint32_t> && std::is_same_v<ALenum, std::int32_t>,
              "the stream's fields hold OpenAL names and formats as they are");

namespace {

constexpr std::int32_t kMaxSources = 16;
// A streamed buffer holds a second; looked at four times a second, a played
// one is refilled long before the other runs out.
constexpr std::uint32_t kStreamCheckMs = 250;
constexpr std::uint32_t kMaxDelayMs = INT32_MAX;

// A new source, or 0 when all sources are taken or OpenAL gives none.
ALuint sound_source_acquire() {
  if (sound_sources_in_use >= kMaxSources) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++sound_sources_in_use;
  return source;
}

// Whether the bytes handed to a stream hold its file whole. Those read from
// a resource folder end with a counted zero that is no part of the file.
bool file_whole(const unsigned char* bytes, std::int32_t count) {
  if (count < 0) return false;
  const auto size = static_cast<std::size_t>(count);
  const std::size_t length = ogg_stream_length(bytes, size);
  return length > 0 && (length == size || (length == size - 1 && bytes[length] == 0));
}

ALint source_int(ALuint source, ALenum parameter) {
  ALint value = 0;
  alGetSourcei(source, parameter, &value);
  return value;
}

}  // namespace

void KC_SOUND_STREAM::DECODER_CLOSE::operator()(OggVorbis_File* decoder) const {
  ov_clear(decoder);
  delete decoder;
}

KC_SOUND_STREAM::KC_SOUND_STREAM() : format(AL_FORMAT_MONO16) {}

KC_SOUND_STREAM::~KC_SOUND_STREAM() {
  if (context != nullptr) {
    KC_SOUND_LOCK lock;
    stop();
    if (fully_decoded) alDeleteBuffers(2, buffers);
    alGetError();
  }
}

int KC_SOUND_STREAM::open(const void* bytes, std::int32_t byte_count, std::int32_t buffers_wanted,
                          bool decode_whole, std::FILE* file) {
  buffer_count = buffers_wanted;
  fully_decoded = decode_whole;
  memory = {static_cast<const unsigned char*>(bytes), byte_count, 0};
  // The decoder plays what it can of a sound cut short or damaged, and
  // says nothing of it.
  damaged = !file_whole(memory.bytes, byte_count);

  // On failure the destructor closes the decoder record; an opened decoder
  // closes the file with it.
  decoder.reset(new OggVorbis_File());
  const bool from_file = file != nullptr && !decode_whole;
  const ov_callbacks callbacks = {memory_read, memory_seek, memory_close, memory_tell};
  const int opened = from_file
                         ? ov_open_callbacks(file, decoder.get(), nullptr, 0, OV_CALLBACKS_DEFAULT)
                         : ov_open_callbacks(&memory, decoder.get(), nullptr, 0, callbacks);
  if (file != nullptr && (!from_file || opened < 0)) std::fclose(file);
  if (opened < 0) return -112;
  if (from_file) memory = {};
  comment = ov_comment(decoder.get(), -1);
  info = ov_info(decoder.get(), -1);
  format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  rate = static_cast<std::int32_t>(info->rate);
  seconds = ov_time_total(decoder.get(), -1);
  bytes_per_second = rate * info->channels * 2;

  pcm_capacity = bytes_per_second;
  if (fully_decoded) {
    // The length comes from the data: a damaged one must not size the array.
    const ogg_int64_t samples = ov_pcm_total(decoder.get(), -1);
    if (samples < 0 || samples > INT32_MAX / 4) return -112;
    pcm_capacity = static_cast<std::int32_t>(samples * 4);
  }

  KC_SOUND_LOCK lock;
  context = alcGetCurrentContext();
  // A streamed sound makes its array when it starts to play.
  if (!fully_decoded) return 1;
  if (context != nullptr) decode_into_buffer();
  // Its buffer is played from the start each time: neither the decoder nor
  // the bytes it read are needed again.
  comment = nullptr;
  info = nullptr;
  decoder.reset();
  memory = {};
  return 1;
}

void KC_SOUND_STREAM::decode_into_buffer() {
  alGetError();
  alGenBuffers(2, buffers);
  if (check_al_error()) return;
  pcm = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(pcm_capacity));
  fill_buffer(buffers[0]);
  check_al_error();
  // OpenAL keeps its own copy of the samples.
  pcm.reset();
}

int KC_SOUND_STREAM::fill_buffer(std::uint32_t buffer) {
  std::int32_t total = 0;
  // A looping stream goes on from the sound's start within the buffer, so
  // that every buffer it queues is full: a short one at the join would run
  // dry before the sound thread comes by again. A sound that gives nothing
  // after its rewind is empty and ends.
  bool read_since_rewind = true;
  while (total < pcm_capacity) {
    int section = 0;
    const long n =
        ov_read(decoder.get(), pcm.get() + total, pcm_capacity - total, 0, 2, 1, &section);
    if (n == 0) {
      if (fully_decoded || !loop || !read_since_rewind) break;
      ov_pcm_seek(decoder.get(), 0);
      read_since_rewind = false;
      continue;
    }
    // A hole is a gap in the data, not its end: decoding goes on after it.
    if (n == OV_HOLE) continue;
    if (n < 0) return static_cast<int>(n);
    total += static_cast<std::int32_t>(n);
    read_since_rewind = true;
  }
  alBufferData(buffer, format, pcm.get(), total, rate);
  alGetError();
  return total;
}

bool KC_SOUND_STREAM::check_al_error() {
  if (alGetError() == AL_NO_ERROR) return false;
  stop();
  return true;
}

void KC_SOUND_STREAM::delete_source() {
  if (source == 0) return;
  alDeleteSources(1, &source);
  source = 0;
  --sound_sources_in_use;
}

int KC_SOUND_STREAM::play() {
  if (context == nullptr) return 0;
  KC_SOUND_LOCK lock;
  if (playing) return 1;
  source = sound_source_acquire();
  // Without a source the stream stays stopped, so a later play can start it.
  if (source == 0) return 0;
  playing = true;
  // Every new source starts at the stream's gain, also when the sound thread
  // restarts a looping sound. A refused gain, like errors other callers left
  // in the context, is not this stream's error.
  alSourcef(source, AL_GAIN, gain);
  alGetError();
  if (fully_decoded) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[0]));
    if (check_al_error()) return 0;
    alSourcePlay(source);
    check_al_error();
  } else {
    alGenBuffers(2, buffers);
    if (check_al_error()) return 0;
    // Two seconds of music take milliseconds to decode: the sound thread
    // does it, woken below, and the caller's frame does not wait for them.
    first_fill_pending = true;
  }
  wake_sound_thread();
  return 0;
}

void KC_SOUND_STREAM::start_streamed() {
  first_fill_pending = false;
  pcm = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(pcm_capacity));
  // Both buffers hold sound before the first is queued: an empty buffer
  // has no format, and queueing one beside a filled one is an error.
  end_of_data = false;
  queue_next(buffers[0]);
  queue_next(buffers[1]);
  if (check_al_error()) return;
  alSourcePlay(source);
  check_al_error();
}

void KC_SOUND_STREAM::stop() {
  if (context == nullptr) return;
  KC_SOUND_LOCK lock;
  if (source == 0) return;
  if (decoder != nullptr) ov_pcm_seek(decoder.get(), 0);
  alSourceStop(source);
  delete_source();
  if (!fully_decoded) {
    alDeleteBuffers(2, buffers);
    buffers[0] = buffers[1] = 0;
    // A second of samples is not kept for a sound that may not play again
    // for long: the water's flow waits through every menu.
    pcm.reset();
  }
  alGetError();
  playing = false;
  first_fill_pending = false;
  sound_wake();
}

int KC_SOUND_STREAM::restart() {
  stop();
  return play();
}

void KC_SOUND_STREAM::play_after(float delay) {
  if (delay == 0) {
    play();
    return;
  }
  // Whole milliseconds, at most half the clock's range, so that the wrapping
  // comparison in update still tells before from after.
  const float ms = delay * 1000.0f;
  std::uint32_t wait_ms = 0;
  if (ms > 0.0f) wait_ms = ms < kMaxDelayMs ? static_cast<std::uint32_t>(ms) : kMaxDelayMs;
  KC_SOUND_LOCK lock;
  start_pending = true;
  start_at_ms = host_clock_ms() + wait_ms;
  sound_wake();
}

// Fills `buffer` with the next part of the sound and queues it. False when
// nothing was left to queue.
bool KC_SOUND_STREAM::queue_next(std::uint32_t buffer) {
  if (end_of_data) return false;
  const int n = fill_buffer(buffer);
  if (n <= 0) {
    end_of_data = true;
    return false;
  }
  alSourceQueueBuffers(source, 1, &buffer);
  return true;
}

void KC_SOUND_STREAM::update() {
  // A sound that waits for its delayed start may already play: it is
  // refilled meanwhile like any other.
  if (start_pending && static_cast<std::int32_t>(host_clock_ms() - start_at_ms) >= 0) {
    start_pending = false;
    play();
  }
  if (context == nullptr || source == 0 || !playing) return;
  alGetError();
  if (!fully_decoded) {
    // A silent loop is not decoded until it is heard.
    if (!first_fill_pending) {
      update_streamed();
    } else if (needs_mixing()) {
      start_streamed();
    }
    return;
  }
  if (is_source_playing()) return;
  if (loop) {
    restart();
  } else {
    stop();
  }
}

void KC_SOUND_STREAM::update_streamed() {
  // Every played buffer is refilled in the same pass: were one left behind
  // in the queue, a restart after a stall would play it a second time.
  for (ALint processed = source_int(source, AL_BUFFERS_PROCESSED); processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (check_al_error()) return;
    queue_next(buffer);
    if (check_al_error()) return;
  }
  const ALint queued = source_int(source, AL_BUFFERS_QUEUED);
  if (queued == 0) {
    // Everything up to the end of the sound has been heard.
    stop();
    return;
  }
  if (source_int(source, AL_SOURCE_STATE) != AL_PLAYING) {
    // The source ran dry before its buffers came back: start it again.
    alSourcePlay(source);
    check_al_error();
  }
}

void KC_SOUND_STREAM::set_gain(float new_gain) {
  if (context == nullptr) return;
  KC_SOUND_LOCK lock;
  gain = new_gain;
  if (source == 0) return;
  alSourcef(source, AL_GAIN, gain);
  // A refused gain must not be read later as another call's error.
  alGetError();
  wake_sound_thread();
}

void KC_SOUND_STREAM::wake_sound_thread() {
  if (needs_mixing()) sound_device_mix(context, true);
  sound_wake();
}

bool KC_SOUND_STREAM::needs_mixing() const {
  return source != 0 && playing && (gain > 0.0f || !loop);
}

std::uint32_t KC_SOUND_STREAM::next_update_ms(bool mixing) {
  std::uint32_t next = kSoundSleepUntilWoken;
  if (start_pending) {
    const auto left = static_cast<std::int32_t>(start_at_ms - host_clock_ms());
    next = left > 0 ? static_cast<std::uint32_t>(left) : 0;
  }
  // A paused device plays nothing on: nothing runs out or ends meanwhile.
  if (!mixing || context == nullptr || source == 0 || !playing) return next;
  if (!fully_decoded) return std::min(next, kStreamCheckMs);
  // A sound in one buffer needs the thread again at its end, to give back
  // its source or start it over.
  ALfloat played = 0.0f;
  alGetSourcef(source, AL_SEC_OFFSET, &played);
  const double left_ms = (seconds - static_cast<double>(played)) * 1000.0;
  return std::min(next, left_ms > 1.0 ? static_cast<std::uint32_t>(left_ms) + 1 : 1u);
}

double KC_SOUND_STREAM::total_time() const { return seconds; }

bool KC_SOUND_STREAM::is_source_playing() {
  return source != 0 && playing && source_int(source, AL_SOURCE_STATE) == AL_PLAYING;
}

}  // namespace KOR
