#include "sound/KC_SOUND_STREAM.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "SERVICE/engine_globals.h"
#include "harness/test_globals.h"
#include "sound/KC_SOUND_LOCK.h"
#include "sound/KC_SOUND_SYSTEM.h"
#include "sound/sound_wake.h"
#include "support/fake_clock.h"
#include "support/sound_test_support.h"

using KOR::KC_SOUND_STREAM;
using KOR::KC_SOUND_SYSTEM;
using sound_test::pump;
using sound_test::pump_until;

namespace {

constexpr int kToneFrames = 33075;  // 0.75 s at 44100 Hz
constexpr int kBlipFrames = 2205;   // 0.1 s at 22050 Hz

// A sound system on OpenAL Soft's null device, with the fixtures in memory.
class SoundStream : public ::testing::Test {
 protected:
  void SetUp() override {
    system.open();
    ASSERT_NE(system.device, nullptr);
  }
  void TearDown() override {
    while (!system.streams.empty()) system.release_sound(system.streams.back().get());
  }

  KC_SOUND_STREAM* make(const std::vector<unsigned char>& bytes, bool whole, bool loop = false) {
    KC_SOUND_STREAM* stream =
        system.create_sound(bytes.data(), static_cast<std::int32_t>(bytes.size()), 2, whole);
    if (stream != nullptr) stream->loop = loop;
    return stream;
  }

  static ALint source_int(ALuint source, ALenum parameter) {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
  }

  test_support::TEST_GLOBALS globals;
  KC_SOUND_SYSTEM system;
  const std::vector<unsigned char> tone = sound_test::read_fixture("tone_stereo_44k.ogg");
  const std::vector<unsigned char> blip = sound_test::read_fixture("blip_mono_22k.ogg");
  const std::vector<unsigned char> noise =
      sound_test::read_fixture("noise_stereo_44k.ogg");  // 1.5 s
};

TEST_F(SoundStream, OpenReadsTheFormatAndSizesTheDecodeArray) {
  struct Case {
    const std::vector<unsigned char>* bytes;
    bool whole;
    ALenum format;
    int rate;
    int capacity;
    int uploaded;  // bytes in the first buffer once opened
    double seconds;
  };
  const Case cases[] = {
      // A streamed buffer holds one second, whatever the rate and channels.
      {&tone, false, AL_FORMAT_STEREO16, 44100, 44100 * 4, 0, 0.75},
      {&tone, true, AL_FORMAT_STEREO16, 44100, 4 * kToneFrames, 4 * kToneFrames, 0.75},
      {&blip, false, AL_FORMAT_MONO16, 22050, 22050 * 2, 0, 0.1},
      // Four bytes a sample for mono too: twice what the samples need.
      {&blip, true, AL_FORMAT_MONO16, 22050, 4 * kBlipFrames, 2 * kBlipFrames, 0.1},
  };
  for (const Case& c : cases) {
    KC_SOUND_STREAM* stream = make(*c.bytes, c.whole);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->format, c.format);
    EXPECT_EQ(stream->rate, c.rate);
    EXPECT_EQ(stream->pcm_capacity, c.capacity);
    EXPECT_NEAR(stream->total_time(), c.seconds, 1e-9);
    ALint uploaded = 0;
    if (stream->buffers[0] != 0) alGetBufferi(stream->buffers[0], AL_SIZE, &uploaded);
    EXPECT_EQ(uploaded, c.uploaded);
    // A sound decoded whole leaves its samples to OpenAL and closes its
    // decoder; a streamed one makes its array when it plays.
    EXPECT_EQ(stream->pcm, nullptr);
    EXPECT_EQ(stream->decoder != nullptr, !c.whole);
    EXPECT_EQ(stream->memory.bytes != nullptr, !c.whole);
    EXPECT_EQ(stream->buffer_count, 2);
    EXPECT_FALSE(stream->playing);
    EXPECT_EQ(stream->source, 0u);
  }
}

TEST_F(SoundStream, BytesThatAreNotOggVorbisMakeNoSound) {
  const std::string text = "<sounds><sound name=\"x\"/></sounds>";
  const std::vector<std::vector<unsigned char>> bad = {
      {text.begin(), text.end()},
      {tone.begin(), tone.begin() + 64},
      {0},
  };
  for (const auto& bytes : bad) {
    EXPECT_EQ(make(bytes, false), nullptr);
    EXPECT_EQ(make(bytes, true), nullptr);
    KC_SOUND_STREAM stream;
    EXPECT_EQ(stream.open(bytes.data(), static_cast<std::int32_t>(bytes.size()), 1, false), -112);
  }
  EXPECT_TRUE(system.streams.empty());

  // A file read from a folder ends in one counted 0 byte: still a sound.
  std::vector<unsigned char> from_folder = tone;
  from_folder.push_back(0);
  EXPECT_NE(make(from_folder, true), nullptr);
}

// A play queues a second of sound in each of two buffers; a looping sound
// shorter than that goes on from its start inside the buffer, so that no
// short buffer at a join runs dry between two looks of the sound thread.
// A play decodes nothing: the sound thread's next pass fills both buffers
// and starts the source.
TEST_F(SoundStream, StreamedPlayQueuesASecondInEachBuffer) {
  struct Case {
    const std::vector<unsigned char>* bytes;
    bool loop;
    std::vector<int> sizes;  // of the queued buffers
  };
  const Case cases[] = {
      {&noise, false, {44100 * 4, 44100 * 2}},  // 1.5 s: one second, then the rest
      {&tone, false, {4 * kToneFrames}},        // the whole sound, and nothing left to queue
      {&tone, true, {44100 * 4, 44100 * 4}},
      {&blip, true, {22050 * 2, 22050 * 2}},
  };
  for (const Case& c : cases) {
    KC_SOUND_STREAM* stream = make(*c.bytes, false, c.loop);
    EXPECT_EQ(stream->play(), 0);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    ASSERT_TRUE(stream->playing);
    ASSERT_NE(stream->source, 0u);
    EXPECT_EQ(source_int(stream->source, AL_BUFFERS_QUEUED), 0);
    EXPECT_EQ(stream->pcm, nullptr);
    system.update_streams();
    EXPECT_EQ(source_int(stream->source, AL_BUFFERS_QUEUED), static_cast<ALint>(c.sizes.size()));
    EXPECT_EQ(source_int(stream->source, AL_SOURCE_STATE), AL_PLAYING);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      ALint size = 0;
      alGetBufferi(stream->buffers[i], AL_SIZE, &size);
      EXPECT_EQ(size, c.sizes[i]) << c.loop << " " << i;
    }
    stream->stop();
  }

  KC_SOUND_STREAM* stream = make(tone, false, true);
  stream->play();
  const ALuint source = stream->source;
  EXPECT_EQ(stream->play(), 1);
  EXPECT_EQ(stream->source, source);
  EXPECT_EQ(KOR::sound_sources_in_use, 1);
}

// Streamed from its file, a sound queues what it queues from its bytes,
// plays on past its end when looping (the decoder seeks in the file), and
// keeps none of the bytes; a sound decoded whole takes no file, and one
// that is not Ogg Vorbis makes no sound. Each file is closed with its stream.
TEST_F(SoundStream, AStreamedSoundReadsItsFileInsteadOfItsBytes) {
  const auto file = [](const std::string& name) {
    return std::fopen(test_support::fixture_path(name).c_str(), "rb");
  };
  const auto open_files = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  const auto files_before = open_files();
  const auto size = [](const std::vector<unsigned char>& bytes) {
    return static_cast<std::int32_t>(bytes.size());
  };
  KC_SOUND_STREAM* from_file =
      system.create_sound(noise.data(), size(noise), 2, false, file("sound/noise_stereo_44k.ogg"));
  ASSERT_NE(from_file, nullptr);
  EXPECT_EQ(from_file->memory.bytes, nullptr);
  EXPECT_FALSE(from_file->damaged);
  EXPECT_DOUBLE_EQ(from_file->seconds, 1.5);
  from_file->play();
  system.update_streams();
  ASSERT_EQ(source_int(from_file->source, AL_BUFFERS_QUEUED), 2);
  ALint sizes[2] = {0, 0};
  alGetBufferi(from_file->buffers[0], AL_SIZE, &sizes[0]);
  alGetBufferi(from_file->buffers[1], AL_SIZE, &sizes[1]);
  EXPECT_EQ(sizes[0], 44100 * 4);
  EXPECT_EQ(sizes[1], 44100 * 2);
  ASSERT_TRUE(pump_until(system, [&] { return !from_file->playing; }));

  KC_SOUND_STREAM* looping =
      system.create_sound(tone.data(), size(tone), 2, false, file("sound/tone_stereo_44k.ogg"));
  ASSERT_NE(looping, nullptr);
  looping->loop = true;
  looping->play();
  pump(system, 120);  // well past the 0.75 s of the sound
  EXPECT_TRUE(looping->playing);
  EXPECT_EQ(source_int(looping->source, AL_SOURCE_STATE), AL_PLAYING);
  looping->stop();

  KC_SOUND_STREAM* whole =
      system.create_sound(blip.data(), size(blip), 2, true, file("sound/blip_mono_22k.ogg"));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->decoder, nullptr);
  const std::vector<unsigned char> not_ogg(64, 'x');
  EXPECT_EQ(
      system.create_sound(not_ogg.data(), size(not_ogg), 2, false, file("gui/Resources/font.png")),
      nullptr);
  while (!system.streams.empty()) system.release_sound(system.streams.back().get());
  EXPECT_EQ(open_files(), files_before);
}

TEST_F(SoundStream, StreamedSoundPlaysToItsEndAndStops) {
  KC_SOUND_STREAM* stream = make(noise, false);
  stream->play();
  system.update_streams();
  EXPECT_NE(stream->pcm, nullptr);
  ASSERT_TRUE(pump_until(system, [&] { return !stream->playing; }));
  EXPECT_EQ(stream->source, 0u);
  EXPECT_EQ(KOR::sound_sources_in_use, 0);
  // Nor does it keep its second of samples until it plays again.
  EXPECT_EQ(stream->pcm, nullptr);
  stream->stop();
  EXPECT_FALSE(stream->playing);

  // Rewound by the stop: it plays again from the start.
  EXPECT_EQ(stream->restart(), 0);
  EXPECT_TRUE(stream->playing);
  system.update_streams();
  EXPECT_EQ(source_int(stream->source, AL_BUFFERS_QUEUED), 2);
}

TEST_F(SoundStream, LoopingStreamPlaysOnPastItsEndUntilStopped) {
  KC_SOUND_STREAM* stream = make(tone, false, true);
  stream->play();
  const ALuint source = stream->source;
  pump(system, 120);  // well past the 0.75 s of the sound
  EXPECT_TRUE(stream->playing);
  EXPECT_EQ(stream->source, source);
  EXPECT_EQ(source_int(source, AL_SOURCE_STATE), AL_PLAYING);

  const ALuint buffers[2] = {stream->buffers[0], stream->buffers[1]};
  stream->stop();
  EXPECT_FALSE(stream->playing);
  EXPECT_EQ(stream->pcm, nullptr);
  EXPECT_FALSE(alIsSource(source));
  EXPECT_FALSE(alIsBuffer(buffers[0]));
  EXPECT_FALSE(alIsBuffer(buffers[1]));
  EXPECT_EQ(KOR::sound_sources_in_use, 0);
}

TEST_F(SoundStream, FullyDecodedSoundStopsAtItsEndOrStartsAgainWhenLooping) {
  KC_SOUND_STREAM* once = make(blip, true);
  KC_SOUND_STREAM* looping = make(blip, true, true);
  once->play();
  looping->play();
  ASSERT_TRUE(pump_until(system, [&] { return !once->playing; }));
  EXPECT_EQ(once->source, 0u);
  pump(system, 30);  // three times the 0.1 s of the sound
  EXPECT_TRUE(looping->playing);
  EXPECT_NE(looping->source, 0u);
  EXPECT_EQ(KOR::sound_sources_in_use, 1);
}

// Sixteen sources at most; the seventeenth play gets none but stays free to
// play once a source is back.
TEST_F(SoundStream, SeventeenthPlayGetsNoSourceAndCanPlayLater) {
  std::vector<KC_SOUND_STREAM*> streams;
  for (int i = 0; i < 17; ++i) streams.push_back(make(blip, true, true));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(streams[i]->play(), 0);
    EXPECT_NE(streams[i]->source, 0u);
  }
  KC_SOUND_STREAM* last = streams[16];
  EXPECT_EQ(last->play(), 0);
  EXPECT_EQ(last->source, 0u);
  EXPECT_FALSE(last->playing);
  EXPECT_EQ(KOR::sound_sources_in_use, 16);

  streams[0]->stop();
  EXPECT_EQ(last->play(), 0);
  EXPECT_NE(last->source, 0u);
  EXPECT_TRUE(last->playing);
  EXPECT_EQ(KOR::sound_sources_in_use, 16);
}

TEST_F(SoundStream, ReleasingAPlayingStreamFreesItsSourceAndBuffers) {
  KC_SOUND_STREAM* music = make(tone, false, true);
  KC_SOUND_STREAM* effect = make(blip, true, true);
  KC_SOUND_STREAM* idle = make(blip, true);
  music->play();
  effect->play();
  pump(system, 3);
  const std::vector<ALuint> sources = {music->source, effect->source};
  const std::vector<ALuint> buffers = {music->buffers[0], music->buffers[1], effect->buffers[0],
                                       effect->buffers[1]};
  ASSERT_EQ(KOR::sound_sources_in_use, 2);

  // A stream that holds no source leaves the count alone.
  EXPECT_EQ(system.release_sound(idle), 1);
  EXPECT_EQ(KOR::sound_sources_in_use, 2);
  EXPECT_EQ(system.release_sound(music), 1);
  EXPECT_EQ(system.release_sound(effect), 1);
  EXPECT_EQ(KOR::sound_sources_in_use, 0);
  for (ALuint source : sources) EXPECT_FALSE(alIsSource(source));
  for (ALuint buffer : buffers) EXPECT_FALSE(alIsBuffer(buffer));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// A gain write on a sound without a source, or an error another caller left
// behind, must not be taken for the music's own error and stop it.
TEST_F(SoundStream, GainWritesNeverStopAnotherStream) {
  KC_SOUND_STREAM* music = make(tone, false, true);
  KC_SOUND_STREAM* effect = make(blip, true);
  music->play();
  const ALuint source = music->source;

  effect->set_gain(0.3f);
  music->set_gain(-1.0f);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  music->set_gain(0.25f);
  ALfloat gain = 0;
  alGetSourcef(source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);

  // Long enough for a buffer to come back and be refilled and checked.
  alSourcef(0, AL_GAIN, 1.0f);
  pump(system, 130);
  EXPECT_TRUE(music->playing);
  EXPECT_EQ(music->source, source);
}

// A gain set before a play, and one kept while the sound thread restarts a
// looping whole sound with new sources, reaches every source.
TEST_F(SoundStream, GainHoldsForEverySourceTheStreamGets) {
  KC_SOUND_STREAM* looping = make(blip, true, true);
  looping->set_gain(0.25f);
  looping->play();
  ALfloat gain = 0.0f;
  alGetSourcef(looping->source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);
  looping->set_gain(0.4f);
  pump(system, 30);  // three times the 0.1 s of the sound
  ASSERT_TRUE(looping->playing);
  alGetSourcef(looping->source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.4f);
}

// A gain write waits while the sound thread holds the lock: that thread may
// be deleting the very source the write would name.
TEST_F(SoundStream, GainWritesWaitForTheSoundLock) {
  KC_SOUND_STREAM* music = make(tone, false, true);
  music->play();
  std::atomic<bool> written{false};
  std::thread writer;
  {
    KOR::KC_SOUND_LOCK held;
    writer = std::thread([&] {
      music->set_gain(0.25f);
      written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(written);
  }
  writer.join();
  EXPECT_TRUE(written);
  ALfloat gain = 0;
  alGetSourcef(music->source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);
}

// The delay runs on the host clock, whatever the frame time says, also when
// the clock wraps meanwhile.
TEST_F(SoundStream, DelayedPlayWaitsForTheHostClock) {
  test_support::FAKE_CLOCK clock;
  for (const std::uint32_t start : {1000u, 0xFFFFFF00u}) {
    clock.now = start;
    KC_SOUND_STREAM* stream = make(blip, true, true);
    globals.step_time(1.0f);
    stream->play_after(0.3f);
    system.update_streams();
    EXPECT_FALSE(stream->playing) << start;

    globals.step_time(0.0f);
    clock.now += 299;
    system.update_streams();
    EXPECT_FALSE(stream->playing) << start;
    clock.now += 1;
    system.update_streams();
    EXPECT_TRUE(stream->playing) << start;
  }

  // A delay longer than the clock's range never comes round early.
  KC_SOUND_STREAM* later = make(blip, true);
  later->play_after(1e9f);
  clock.now += 86400000;
  system.update_streams();
  EXPECT_FALSE(later->playing);

  KC_SOUND_STREAM* now = make(blip, true);
  now->play_after(0.0f);
  EXPECT_TRUE(now->playing);
}

// A playing stream asked to play again later goes on being refilled while
// it waits: its two queued buffers last two seconds.
TEST_F(SoundStream, PlayingStreamWaitingForADelayedPlayKeepsPlaying) {
  KC_SOUND_STREAM* music = make(tone, false, true);
  music->play();
  music->play_after(5.0f);
  pump(system, 250);
  EXPECT_TRUE(music->playing);
  EXPECT_EQ(source_int(music->source, AL_SOURCE_STATE), AL_PLAYING);
}

// A damaged page in the middle is a hole: decoding goes on after it, and a
// streamed sound still reaches its end and stops. The sound is marked, for
// the player to be told.
TEST_F(SoundStream, DamagedPageIsSkipped) {
  std::vector<unsigned char> damaged = noise;
  const std::size_t middle = damaged.size() / 2;
  for (std::size_t i = middle; i < middle + 100; ++i) damaged[i] ^= 0x5A;

  KC_SOUND_STREAM* whole = make(damaged, true);
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->damaged) << "to be told";
  ALint size = 0;
  alGetBufferi(whole->buffers[0], AL_SIZE, &size);
  EXPECT_GT(size, whole->pcm_capacity / 2);
  EXPECT_LT(size, whole->pcm_capacity);

  KC_SOUND_STREAM* streamed = make(damaged, false);
  ASSERT_NE(streamed, nullptr);
  streamed->play();
  EXPECT_TRUE(pump_until(system, [&] { return !streamed->playing; }));
  EXPECT_EQ(KOR::sound_sources_in_use, 0);
}

// The sound thread sleeps until the first stream needs it: a delayed start
// when it is due, a streamed sound while a buffer may have come back, a
// sound in one buffer at its end. What waits in a paused device needs
// nothing until it is changed.
TEST_F(SoundStream, UpdateAnswersWhenTheSoundThreadIsNextNeeded) {
  EXPECT_EQ(system.update_streams(), KOR::kSoundSleepUntilWoken) << "nothing plays";

  KC_SOUND_STREAM* silent_music = make(tone, false, true);
  silent_music->set_gain(0.0f);
  silent_music->play();
  EXPECT_EQ(system.update_streams(), KOR::kSoundSleepUntilWoken) << "a silent loop only";

  KC_SOUND_STREAM* silent_effect = make(blip, true);
  silent_effect->set_gain(0.0f);
  silent_effect->play();
  const std::uint32_t to_effect_end = system.update_streams();
  EXPECT_GE(to_effect_end, 1u) << "a silent sound that ends by itself still plays out";
  EXPECT_LE(to_effect_end, 101u);
  ASSERT_TRUE(pump_until(system, [&] { return !silent_effect->playing; }));

  KC_SOUND_STREAM* music = make(tone, false, true);
  music->play();
  const std::uint32_t to_refill = system.update_streams();
  EXPECT_GE(to_refill, 1u);
  EXPECT_LE(to_refill, 250u) << "a buffer of a second, looked at well before the other runs out";
  music->stop();
  silent_music->stop();

  test_support::FAKE_CLOCK clock;
  clock.now = 1000;
  KC_SOUND_STREAM* later = make(blip, true);
  later->play_after(0.3f);
  EXPECT_EQ(system.update_streams(), 300u);
  clock.now += 120;
  EXPECT_EQ(system.update_streams(), 180u);
}

// Nothing heard, nothing mixed: a looping sound at gain 0 leaves the device
// paused, and goes on from where it was once it is heard again. A silent
// loop is not even decoded until it is heard; a silent sound that ends by
// itself keeps the device mixing, as it must still play out.
TEST_F(SoundStream, NothingHeardPausesTheDevice) {
  KC_SOUND_STREAM* silent = make(tone, false, true);
  silent->set_gain(0.0f);
  silent->play();
  system.update_streams();
  EXPECT_FALSE(system.mixing) << "a silent loop only";
  EXPECT_EQ(silent->pcm, nullptr);
  EXPECT_EQ(source_int(silent->source, AL_BUFFERS_QUEUED), 0);
  silent->set_gain(0.5f);
  system.update_streams();
  EXPECT_TRUE(system.mixing) << "the loop is heard";
  EXPECT_EQ(source_int(silent->source, AL_BUFFERS_QUEUED), 2);
  silent->stop();

  KC_SOUND_STREAM* effect = make(blip, true);
  effect->set_gain(0.0f);
  effect->play();
  system.update_streams();
  EXPECT_TRUE(system.mixing) << "a silent sound that ends by itself";
  effect->stop();

  KC_SOUND_STREAM* music = make(noise, false, true);
  music->play();
  system.update_streams();
  music->set_gain(0.0f);
  system.update_streams();
  EXPECT_FALSE(system.mixing) << "the music fell silent";
  EXPECT_EQ(source_int(music->source, AL_SOURCE_STATE), AL_PLAYING) << "it waits, not stopped";
  const ALint paused_at = source_int(music->source, AL_SAMPLE_OFFSET);

  music->set_gain(0.5f);
  EXPECT_TRUE(pump_until(
      system, [&] { return source_int(music->source, AL_SAMPLE_OFFSET) != paused_at; }, 100));
  EXPECT_TRUE(system.mixing);
  EXPECT_EQ(source_int(music->source, AL_SOURCE_STATE), AL_PLAYING);
}

// A sleep ends when a stream is changed, also when the change came just
// before the sleep began. A minute stands in for "until woken", so a lost
// wake fails here instead of holding the run until its time limit.
TEST_F(SoundStream, ChangingAStreamWakesTheSoundThread) {
  constexpr std::uint32_t kMinuteMs = 60000;
  KC_SOUND_STREAM* music = make(tone, false, true);
  KOR::sound_sleep(0);
  auto sleeper = std::async(std::launch::async, [] { return KOR::sound_sleep(kMinuteMs); });
  music->play();
  EXPECT_TRUE(sleeper.get()) << "starting a stream woke no sleep";

  music->set_gain(0.5f);
  EXPECT_TRUE(KOR::sound_sleep(kMinuteMs)) << "a change just before the sleep was lost";
}

}  // namespace
