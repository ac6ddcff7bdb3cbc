#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "foundation/KC_RANDOM.h"
#include "harness/bare_window.h"
#include "harness/paths.h"
#include "harness/test_globals.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_INPUT.h"
#include "platform/KC_THREAD.h"
#include "platform/KC_WINDOW.h"
#include "platform/engine_hooks.h"
#include "platform/host.h"
#include "sound/KC_SOUND_SYSTEM.h"
#include "support/temp_folder.h"

namespace {

int inits = 0;
int updates = 0;
int draws = 0;
int closes = 0;
int shutdowns = 0;
bool services_ready_at_init = false;

int on_init(void*) {
  ++inits;
  services_ready_at_init = KOR::KC_INPUT::instance && KOR::engine_window &&
                           KOR::engine_window->get_handle() && KOR::engine_timer &&
                           KOR::random_current && KOR::KC_SOUND_SYSTEM::instance &&
                           KOR::engine_resource_manager && KOR::KC_FILE_SYSTEM::instance;
  return 7;
}

int on_update(void*) {
  // The close box is clicked during the fifth update step.
  if (++updates == 5) KOR::host_request_close();
  return 1;
}

int on_draw(void*) {
  ++draws;
  return 1;
}

int on_close(void*) {
  ++closes;
  KOR::engine_game->running = 0;
  return 1;
}

int on_shutdown(void*) {
  ++shutdowns;
  return 9;
}

}  // namespace

TEST(KC_GAME_SERVICE_display, StartsRunsFramesAndEndsWhenTheWindowIsClosed) {
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  KOR::KC_GAME_SERVICE* service = KOR::KC_GAME::fGetGame();
  test_support::TEST_SLOTS hooks;
  hooks.set(KOR::engine_game, service);
  hooks.set(KOR::hook_init, &on_init);
  hooks.set(KOR::hook_update, &on_update);
  hooks.set(KOR::hook_draw, &on_draw);
  hooks.set(KOR::hook_close, &on_close);
  hooks.set(KOR::hook_shutdown, &on_shutdown);

  ASSERT_EQ(service->start("Aquavex service test"), 7) << "start returns the init hook's result";
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(services_ready_at_init) << "every service exists before the init hook";
  EXPECT_EQ(service->title, "Aquavex service test");
  EXPECT_EQ(service->desktop_resolution.x, KOR::desktop_size.x);
  EXPECT_GT(service->desktop_resolution.x, 0);
  e2e::BARE_WINDOW bare;
  ASSERT_TRUE(e2e::bare_window_read(e2e::bare_command("bare", 1024, 768), &bare));
  EXPECT_EQ(bare.depth_stencil, KOR::engine_window->depth_stencil)
      << "the benchmarks' bare window has the planes start gave the game's";

  service->update_cap = 0;
  service->render_cap = 0;
  const test_support::TempFolder folder;
  const auto frame_log = folder.path() / "frames.txt";
  {
    test_support::TEST_ENV env;
    env.set("AQUAVEX_FRAME_LOG", frame_log.c_str());
    EXPECT_EQ(service->run(), 9) << "run returns the shutdown hook's result";
  }
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(draws, 4) << "the pass whose pump saw the close draws nothing";
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(shutdowns, 1);
  EXPECT_EQ(service->running, 0);
  EXPECT_TRUE(KOR::thread_list().empty()) << "the sound thread ended with the loop";
  std::ifstream logged(frame_log);
  int lines = 0;
  for (std::string line; std::getline(logged, line);) ++lines;
  EXPECT_EQ(lines, 4) << "the frame log asked for holds a line per frame drawn";
}
