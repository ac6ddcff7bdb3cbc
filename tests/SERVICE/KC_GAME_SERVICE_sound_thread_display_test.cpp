// The game loop's sound thread keeps a streamed sound fed: its two queued
// buffers last two seconds, so without refills it falls silent before the
// loop ends.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "harness/paths.h"
#include "harness/test_globals.h"
#include "platform/engine_hooks.h"
#include "sound/KC_SOUND_STREAM.h"
#include "sound/KC_SOUND_SYSTEM.h"
#include "support/sound_test_support.h"

namespace {

// Read once when the program loads and kept for the whole process, so the bytes handed to
// create_sound stay valid while the stream plays.
const std::vector<unsigned char> tone = sound_test::read_fixture("tone_stereo_44k.ogg");
KOR::KC_SOUND_STREAM* music = nullptr;
std::chrono::steady_clock::time_point started;
// Stays 0, which is not AL_PLAYING, if on_update never reaches its check, so the state assertion
// fails then.
ALint state_at_end = 0;

int on_init(void*) {
  music = KOR::KC_SOUND_SYSTEM::instance->create_sound(
      tone.data(), static_cast<std::int32_t>(tone.size()), 2, false);
  music->loop = true;
  music->play();
  started = std::chrono::steady_clock::now();
  return 1;
}

int on_update(void*) {
  // Samples only once three seconds have passed since play, past what the two queued buffers alone
  // can cover.
  if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(3000)) return 1;
  alGetSourcei(music->source, AL_SOURCE_STATE, &state_at_end);
  // Clearing the flag makes run leave its loop, after which the shutdown hook releases the stream.
  KOR::engine_game->running = 0;
  return 1;
}

int on_shutdown(void*) { return KOR::KC_SOUND_SYSTEM::instance->release_sound(music); }

}  // namespace

TEST(sound_thread_display, LoopFeedsStreamsUntilShutdown) {
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  KOR::KC_GAME_SERVICE* service = KOR::KC_GAME::fGetGame();
  test_support::TEST_SLOTS hooks;
  hooks.set(KOR::engine_game, service);
  hooks.set(KOR::hook_init, &on_init);
  hooks.set(KOR::hook_update, &on_update);
  hooks.set(KOR::hook_shutdown, &on_shutdown);

  ASSERT_EQ(service->start("Aquavex sound thread test"), 1);
  ASSERT_NE(KOR::KC_SOUND_SYSTEM::instance->device, nullptr);
  // Caps updates at 60 a second, so the loop sleeps between passes.
  service->update_cap = 60;
  EXPECT_EQ(service->run(), 1) << "the stream was released after the thread stopped";
  EXPECT_EQ(state_at_end, AL_PLAYING);
  // Zero means releasing the stream at shutdown gave its source back.
  EXPECT_EQ(KOR::sound_sources_in_use, 0);
}
