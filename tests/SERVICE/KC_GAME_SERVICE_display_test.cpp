#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
#include "render/KC_RENDER.h"
#include "render/gpu_null.h"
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

namespace {

// The engine's services by the names start gives them, in the order it
// makes them, each with whether its slot holds one now.
struct SERVICE_SLOT {
  const char* name;
  std::function<bool()> filled;
};

const std::vector<SERVICE_SLOT>& service_slots() {
  static const std::vector<SERVICE_SLOT> slots = {
      {"input", [] { return KOR::KC_INPUT::instance != nullptr; }},
      {"window", [] { return KOR::engine_window != nullptr; }},
      {"renderer", [] { return KOR::KC_RENDER::instance != nullptr; }},
      {"frame timer", [] { return KOR::engine_timer != nullptr; }},
      {"random numbers", [] { return KOR::random_current != nullptr; }},
      {"sound system", [] { return KOR::KC_SOUND_SYSTEM::instance != nullptr; }},
      {"resource manager", [] { return KOR::engine_resource_manager != nullptr; }},
      {"release hook", [] { return KOR::hook_release_resource != nullptr; }},
  };
  return slots;
}

// The slots that hold a service, by name, in the order of making.
std::vector<std::string> filled_slots() {
  std::vector<std::string> filled;
  for (const SERVICE_SLOT& slot : service_slots()) {
    if (slot.filled()) filled.emplace_back(slot.name);
  }
  return filled;
}

int init_done(void*) { return 1; }

int main_result = 0;

// Starts the one record on the null device and ends as told, as the game
// main does (without the loop, which the window test runs).
int main_starting_the_record(void*) {
  KOR::KC_GAME_SERVICE* record = KOR::KC_GAME::fGetGame();
  KOR::engine_game = record;
  record->device = new KOR::GPU_NULL;
  KOR::KC_CALLBACK init(&init_done, "", nullptr);
  KOR::hook_init = &init;
  const int started = record->start("Aquavex ending test");
  KOR::hook_init = nullptr;
  KOR::engine_game = nullptr;
  return started == 1 ? main_result : -112;
}

}  // namespace

// A recorder of the slots: after each service ends, the ones made before it
// still stand and it and those made after it are gone.
TEST(KC_GAME_SERVICE_display, ServicesEndInTheReverseOrderOfMakingEachEmptyingItsSlot) {
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  test_support::TEST_GLOBALS globals;
  for (const SERVICE_SLOT& slot : service_slots()) {
    ASSERT_FALSE(slot.filled()) << slot.name << " before the start";
  }
  KOR::KC_GAME_SERVICE service;
  service.device = new KOR::GPU_NULL;
  test_support::TEST_SLOTS hooks;
  hooks.set(KOR::engine_game, &service);
  hooks.set(KOR::hook_init, &init_done);
  ASSERT_EQ(service.start("Aquavex ending test"), 1);

  std::vector<std::string> made;
  for (const SERVICE_SLOT& slot : service_slots()) made.emplace_back(slot.name);
  EXPECT_EQ(service.services.names(), made);
  EXPECT_EQ(filled_slots(), made);
  std::vector<std::string> ended;
  for (std::string name = service.services.end_last(); !name.empty();
       name = service.services.end_last()) {
    ended.push_back(name);
    EXPECT_EQ(filled_slots(), service.services.names()) << "after " << name << " ended";
  }
  EXPECT_EQ(ended, std::vector<std::string>(made.rbegin(), made.rend()));
}

// However the game main ends, the record it made ends with every service
// its start made, and the file system with it, before the process exits:
// nothing freed at exit reaches one, and the leak check sees them freed.
TEST(KC_GAME_SERVICE_display, TheEndOfTheGameMainEndsTheRecordAndItsServices) {
  for (const int result : {100500, -112}) {
    ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
    test_support::TEST_GLOBALS globals;
    main_result = result;
    KOR::service_register_main(&main_starting_the_record);
    EXPECT_EQ(KOR::service_main(), result == 100500 ? 0 : 1);
    EXPECT_EQ(filled_slots(), std::vector<std::string>{}) << result;
    EXPECT_EQ(KOR::KC_FILE_SYSTEM::instance, nullptr) << result;
    EXPECT_EQ(KOR::engine_game, nullptr) << result;
    EXPECT_EQ(KOR::hook_main, nullptr) << result;
    EXPECT_EQ(KOR::hook_close, nullptr) << result;
  }
}
