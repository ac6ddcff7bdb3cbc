#include "SERVICE/KC_GAME_SERVICE.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SERVICE/engine_globals.h"
#include "harness/bare_window.h"
#include "harness/paths.h"
#include "harness/test_globals.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_INPUT.h"
#include "platform/KC_THREAD.h"
#include "platform/KC_TIMER.h"
#include "platform/KC_WINDOW.h"
#include "platform/engine_hooks.h"
#include "render/KC_RENDER.h"
#include "render/gpu_kept_frame.h"
#include "render/gpu_null.h"
#include "resources/KC_RESOURCE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "sound/KC_SOUND_SYSTEM.h"
#include "support/fake_clock.h"

using KOR::KC_GAME_SERVICE;
using test_support::FAKE_CLOCK;

namespace {

int updates = 0;
int draws = 0;
int clear_running_on_update = 0;  // the update step that clears `running`

int on_update(void*) {
  ++updates;
  if (updates == clear_running_on_update) KOR::engine_game->running = 0;
  return 1;
}

int on_draw(void*) {
  ++draws;
  return 1;
}

// A fake clock whose sleeps can overrun, as a loaded system's do.
class OVERRUNNING_CLOCK : public FAKE_CLOCK {
 public:
  void sleep_ms(uint32_t ms) override {
    FAKE_CLOCK::sleep_ms(ms);
    if (sleeps.size() == overrun_sleep) now += overrun_ms;
  }
  std::size_t overrun_sleep = 0;  // counted from 1; 0 for none
  uint32_t overrun_ms = 0;
};

// The loop's pieces with a scripted clock and no display: the update step's
// pump finds no events, the render step draws on a recording device.
class ServiceTest : public ::testing::Test {
 protected:
  // The process's file system comes with the one record and lives until
  // service_main ends it, which no test of this fixture runs: made before
  // any test's guard, which would take it away again.
  static void SetUpTestSuite() {
    // It makes "Resources" below the start folder current.
    ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
    KOR::KC_GAME::fGetGame();
  }
  void SetUp() override {
    ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
    service = new KC_GAME_SERVICE;
    globals.service(service);
    globals.service(&input);
    globals.service(&timer);
    globals.service(&render);
    ASSERT_EQ(render.init(nullptr, 0.1f, 0.0f), 1);
    timer.output = &KOR::frame_dt;
    updates = 0;
    draws = 0;
    clear_running_on_update = 0;
    hooks.set(KOR::hook_update, &on_update);
    hooks.set(KOR::hook_draw, &on_draw);
  }
  void TearDown() override { delete service; }

  // Passes of the frame loop until the clock reaches `until_ms`; each pass
  // costs one millisecond besides its sleep.
  void run_until(uint32_t until_ms) {
    service->running = 1;
    while (clock.now < until_ms) {
      ASSERT_EQ(service->frame(), 1);
      clock.now += 1;
    }
  }

  test_support::TEST_GLOBALS globals;
  OVERRUNNING_CLOCK clock;
  KOR::KC_INPUT input;
  KOR::KC_TIMER timer;
  KOR::KC_RENDER render{std::make_unique<KOR::GPU_NULL>()};
  KC_GAME_SERVICE* service = nullptr;
  test_support::TEST_SLOTS hooks;
};

}  // namespace

TEST_F(ServiceTest, RecordStartsWithItsDefaults) {
  EXPECT_EQ(service->title, "Korvane Game");
  EXPECT_EQ(service->resolution.x, 1024);
  EXPECT_EQ(service->resolution.y, 768);
  EXPECT_EQ(service->render_cap, 60);
  EXPECT_EQ(service->update_cap, 0);
  EXPECT_EQ(service->running, 0);
  EXPECT_NE(KOR::KC_FILE_SYSTEM::instance, nullptr);
  EXPECT_EQ(KOR::KC_GAME::fGetGame(), KOR::KC_GAME::fGetGame());
}

TEST_F(ServiceTest, UpdateLimiterSleepsUntilTheSlot) {
  service->update_cap = 0;
  clock.now = 3;
  service->update_limiter();
  EXPECT_TRUE(clock.sleeps.empty()) << "no cap: never";

  service->update_cap = 60;
  service->update_time = 0.0f;
  service->update_frames = 0;
  clock.now += 11;  // 5.67 ms before the first slot at 16.67 ms
  service->update_limiter();
  EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{6})) << "the rest of the slot, rounded up";
  ++service->update_frames;
  clock.now += 16;  // 0.67 ms before the second slot
  service->update_limiter();
  EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{6, 1})) << "still a sleep, not a spin";

  service->update_cap = 50;
  service->update_time = 0.0f;
  service->update_frames = 0;
  clock.now += 20;
  service->update_limiter();
  EXPECT_EQ(clock.sleeps.size(), 2u) << "reaching the slot exactly lets the step run";

  // 2.4 slots since the window began: the first slot is let go, the second
  // is due at once and the third is a whole wait away.
  service->update_cap = 60;
  service->update_time = 0.0f;
  service->update_frames = 0;
  clock.now += 40;
  service->update_limiter();
  EXPECT_EQ(service->update_frames, 1);
  EXPECT_EQ(clock.sleeps.size(), 2u);
}

// Render slots on the update's clock: with the update capped, a slot that
// falls before the next update's is drawn in this pass.
TEST_F(ServiceTest, RenderSlotsFollowTheUpdates) {
  struct CASE {
    int32_t update_cap;
    int32_t render_cap;
    int drawn_in_a_second;
  };
  for (const CASE& c : {CASE{60, 60, 60}, CASE{60, 6, 6}, CASE{60, 0, 60}, CASE{0, 20, 20}}) {
    SCOPED_TRACE(testing::Message() << c.update_cap << " updates, " << c.render_cap << " draws");
    service->update_cap = c.update_cap;
    service->render_cap = c.render_cap;
    service->update_time = 0.0f;
    service->update_frames = 0;
    service->render_frames = 0;
    service->update_timer.skip();
    const uint32_t end = clock.now + 1000;
    updates = 0;
    draws = 0;
    if (c.update_cap == 0) {
      run_until(end);
    } else {
      service->running = 1;
      while (clock.now < end) ASSERT_EQ(service->frame(), 1);
    }
    EXPECT_NEAR(draws, c.drawn_in_a_second, 1);
    EXPECT_LE(draws, updates) << "a picture shows an update";
  }
  EXPECT_TRUE(
      std::all_of(clock.sleeps.begin(), clock.sleeps.end(), [](uint32_t ms) { return ms > 0; }));
}

namespace {

// The loop as a player's frames see it: which step ran when, and the
// sleeps between; each step costs the time its case gives it.
struct PASS_COSTS {
  std::vector<uint32_t> update_ms;  // taken in turn, over and over
  std::vector<uint32_t> draw_ms;
  std::size_t overrun_sleep = 0;
  uint32_t overrun_ms = 0;
};

struct TIMELINE {
  OVERRUNNING_CLOCK* clock = nullptr;
  const PASS_COSTS* costs = nullptr;
  std::string steps;  // 'U' an update, 'D' a draw, 's' a sleep
  std::vector<uint32_t> update_times;
  std::vector<std::size_t> sleeps_before_update;  // sleeps so far at each update
  std::size_t draws = 0;

  static int update(void* data) {
    auto* self = static_cast<TIMELINE*>(data);
    self->note_sleeps();
    self->steps += 'U';
    self->update_times.push_back(self->clock->now);
    self->sleeps_before_update.push_back(self->clock->sleeps.size());
    const auto& ms = self->costs->update_ms;
    self->clock->now += ms[(self->update_times.size() - 1) % ms.size()];
    return 1;
  }
  static int draw(void* data) {
    auto* self = static_cast<TIMELINE*>(data);
    self->note_sleeps();
    self->steps += 'D';
    const auto& ms = self->costs->draw_ms;
    self->clock->now += ms[self->draws++ % ms.size()];
    return 1;
  }
  void note_sleeps() {
    while (noted_ < clock->sleeps.size()) {
      steps += 's';
      ++noted_;
    }
  }

 private:
  std::size_t noted_ = 0;
};

}  // namespace

// Whatever the steps cost, each update is drawn in its own pass, and a pass
// follows the one before it within a slot (a millisecond more for the
// clock's whole milliseconds) unless the pass itself took longer or a sleep
// overran. After an overrun the loop draws at once and sleeps again
// within a pass or two: the slots it missed are not caught up back to back.
TEST_F(ServiceTest, EveryUpdateIsDrawnInItsOwnPassOnTheSlotsItCanMeet) {
  const PASS_COSTS cases[] = {
      {{0}, {1}},          {{1}, {3}},         {{0, 1, 0, 2, 1}, {3, 1, 5}},
      {{2}, {6}, 40, 100}, {{0}, {1}, 70, 30}, {{12}, {8}},
  };
  for (const PASS_COSTS& costs : cases) {
    SCOPED_TRACE(testing::Message() << "update " << costs.update_ms[0] << " ms, draw "
                                    << costs.draw_ms[0] << " ms, sleep " << costs.overrun_sleep
                                    << " overrun by " << costs.overrun_ms << " ms");
    clock.now = 0;
    clock.sleeps.clear();
    clock.overrun_sleep = costs.overrun_sleep;
    clock.overrun_ms = costs.overrun_ms;
    service->update_timer.skip();
    service->update_time = 0.0f;
    service->update_frames = 0;
    service->render_frames = 0;
    service->update_cap = 60;
    service->render_cap = 60;
    TIMELINE timeline;
    timeline.clock = &clock;
    timeline.costs = &costs;
    hooks.set(KOR::hook_update, &TIMELINE::update, &timeline);
    hooks.set(KOR::hook_draw, &TIMELINE::draw, &timeline);
    service->running = 1;
    while (clock.now < 3000) ASSERT_EQ(service->frame(), 1);

    std::string passes = timeline.steps;
    passes.erase(std::remove(passes.begin(), passes.end(), 's'), passes.end());
    EXPECT_EQ(passes.find("UU"), std::string::npos) << "an update left undrawn";
    EXPECT_EQ(passes.find("DD"), std::string::npos) << "a picture drawn twice";
    const uint32_t longest_pass =
        std::max(*std::max_element(costs.update_ms.begin(), costs.update_ms.end()) +
                     *std::max_element(costs.draw_ms.begin(), costs.draw_ms.end()),
                 17u);
    for (std::size_t i = 1; i < timeline.update_times.size(); ++i) {
      const bool overran = timeline.sleeps_before_update[i - 1] < costs.overrun_sleep &&
                           timeline.sleeps_before_update[i] >= costs.overrun_sleep;
      EXPECT_LE(timeline.update_times[i] - timeline.update_times[i - 1],
                longest_pass + (overran ? costs.overrun_ms : 0))
          << "pass " << i << " at " << timeline.update_times[i] << " ms";
    }
    if (costs.overrun_sleep > 0) {
      std::size_t at = 0;
      for (std::size_t i = 0; i < costs.overrun_sleep; ++i) at = timeline.steps.find('s', at) + 1;
      const std::size_t next_sleep = timeline.steps.find('s', at);
      ASSERT_NE(next_sleep, std::string::npos);
      const std::string after = timeline.steps.substr(at, next_sleep - at);
      EXPECT_LE(std::count(after.begin(), after.end(), 'U'), 2) << after;
    }
  }
}

TEST_F(ServiceTest, CapsHoldOverSecondsAndTheRatesAreMeasured) {
  service->update_cap = 60;
  service->render_cap = 60;
  run_until(3000);
  // Three seconds: 60 steps of each kind per second. Passes whose update
  // step is refused still try the render step; they must not draw extra.
  EXPECT_NEAR(updates, 180, 2);
  EXPECT_NEAR(draws, 180, 2);
  EXPECT_EQ(service->measured_update_rate, 60);
  EXPECT_EQ(service->measured_render_rate, 60);
  EXPECT_NEAR(KOR::frame_dt.load(), 1.0f / 60.0f, 0.002f);
}

// A picture that stands still rests the loop between passes; the pass after
// a rest steps and draws at once, and a changed picture ends the rest.
TEST_F(ServiceTest, AStillPictureRestsTheLoopUntilItChanges) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RENDER kept{std::make_unique<KOR::GPU_KEPT_FRAME>(new KOR::GPU_NULL)};
  ASSERT_EQ(kept.init(nullptr, 0.1f, 0.0f), 1);
  service->update_cap = 60;
  service->render_cap = 60;
  service->rest();
  EXPECT_TRUE(clock.sleeps.empty()) << "no rest before the picture stood still";
  run_until(1000);
  ASSERT_EQ(service->quiet_frames, KC_GAME_SERVICE::kQuietFrames);
  const int updates_before = updates, draws_before = draws;
  clock.sleeps.clear();
  service->rest();
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps[0], 100u) << "six slots";
  ASSERT_EQ(service->frame(), 1);
  EXPECT_EQ(updates, updates_before + 1);
  EXPECT_EQ(draws, draws_before + 1);
  EXPECT_EQ(clock.sleeps.size(), 1u) << "the pass after the rest does not sleep";
  clock.now += 1;
  ASSERT_EQ(service->frame(), 1);
  EXPECT_EQ(updates, updates_before + 2);
  EXPECT_EQ(clock.sleeps.size(), 2u) << "nor catches up the slots it let pass: it waits for one";

  kept.clear_color = KOR::KS_COLOR(0xFF102030);
  run_until(clock.now + 40);
  EXPECT_LT(service->quiet_frames, KC_GAME_SERVICE::kQuietFrames);
  clock.sleeps.clear();
  service->rest();
  EXPECT_TRUE(clock.sleeps.empty());
}

// A click that ends a rest is seen by the update of the pass right after
// it, which does not wait for a slot: left to that pass's own pump, after
// its update, the click would wait a slot more.
TEST_F(ServiceTest, AClickThatEndsARestIsSeenByTheNextPassAtOnce) {
  // SDL's event queue alone, which needs no display.
  struct EVENTS {
    EVENTS() { ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }
    ~EVENTS() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    bool ready = false;
  } events;
  ASSERT_TRUE(events.ready) << SDL_GetError();
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RENDER kept{std::make_unique<KOR::GPU_KEPT_FRAME>(new KOR::GPU_NULL)};
  ASSERT_EQ(kept.init(nullptr, 0.1f, 0.0f), 1);
  // The left button's state each update saw.
  std::vector<int> held;
  hooks.set(
      KOR::hook_update,
      [](void* seen) {
        static_cast<std::vector<int>*>(seen)->push_back(KOR::KC_INPUT::instance->key_state(1));
        return 1;
      },
      &held);
  service->update_cap = 60;
  service->render_cap = 60;
  run_until(1000);
  ASSERT_EQ(service->quiet_frames, KC_GAME_SERVICE::kQuietFrames);
  held.clear();
  clock.sleeps.clear();
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
  clock.now += 40;  // the click comes 40 ms into the rest
  service->rest();
  ASSERT_EQ(service->frame(), 1);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_NE(held[0], 0) << "the update after the rest saw no press";
  EXPECT_TRUE(clock.sleeps.empty()) << "the pass waited for a slot";
}

// A press and its release in one pump: the release is held back for the
// next pass, out of the queue a rest waits on. The loop does not rest on
// it, and the next pass takes it.
TEST_F(ServiceTest, ARestNeverWaitsWhileTheReleaseOfAClickIsHeldBack) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RENDER kept{std::make_unique<KOR::GPU_KEPT_FRAME>(new KOR::GPU_NULL)};
  ASSERT_EQ(kept.init(nullptr, 0.1f, 0.0f), 1);
  KOR::KC_WINDOW window;
  in_test.service(&window);
  service->update_cap = 60;
  service->render_cap = 60;
  run_until(1000);
  ASSERT_EQ(service->quiet_frames, KC_GAME_SERVICE::kQuietFrames);
  input.key_down(1);
  window.held_event.kind = KOR::HOST_EVENT_KIND::key_up;
  window.held_event.code = 1;
  window.event_held = true;
  clock.sleeps.clear();
  service->rest();
  EXPECT_TRUE(clock.sleeps.empty()) << "the rest waited with the release held back";
  ASSERT_EQ(service->frame(), 1);
  EXPECT_FALSE(window.event_held) << "the next pass took the release";
  EXPECT_EQ(input.key_state(1), 0xFF) << "released in that pass";
}

// The game's frame timer: a frame that took long, the process stalled,
// moves the game on by one short step, while the loop's own rest, the
// picture standing still, counts whole.
TEST_F(ServiceTest, TheFrameTimerLimitsAStallButNotARest) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RENDER kept{std::make_unique<KOR::GPU_KEPT_FRAME>(new KOR::GPU_NULL)};
  ASSERT_EQ(kept.init(nullptr, 0.1f, 0.0f), 1);
  const std::unique_ptr<KOR::KC_TIMER> frame_timer = KC_GAME_SERVICE::make_frame_timer();
  in_test.service(frame_timer.get());
  service->update_cap = 60;
  service->render_cap = 60;
  run_until(1000);
  EXPECT_NEAR(KOR::frame_dt.load(), 1.0f / 60.0f, 0.002f);

  clock.now += 400;
  ASSERT_EQ(service->frame(), 1);
  EXPECT_FLOAT_EQ(KOR::frame_dt.load(), KC_GAME_SERVICE::kMaxFrameStep) << "a stall of 400 ms";

  run_until(clock.now + 1000);
  ASSERT_EQ(service->quiet_frames, KC_GAME_SERVICE::kQuietFrames);
  service->rest();
  ASSERT_EQ(service->frame(), 1);
  EXPECT_GT(KOR::frame_dt.load(), 0.1f) << "six slots of rest and the step before it";
}

// A picture made ready ahead becomes a texture once the pass's frame is
// shown, in the time left before the next slot: an upload that takes long
// does not hold back the picture of the pass that made it.
TEST_F(ServiceTest, APictureMadeReadyAheadWaitsUntilThePassShowsItsFrame) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RESOURCE_MANAGER manager;
  ASSERT_EQ(manager.add_repository("graphics/gui", ""), 1);
  in_test.service(&manager);
  // The textures each pass's draw saw.
  std::vector<size_t> drawn;
  hooks.set(
      KOR::hook_draw,
      [](void* seen) {
        static_cast<std::vector<size_t>*>(seen)->push_back(
            KOR::KC_RENDER::instance->textures.size());
        return 1;
      },
      &drawn);
  service->update_cap = 0;
  service->render_cap = 0;
  service->running = 1;
  const size_t before = render.textures.size();
  manager.prepare_textures({"graphics/gui white_pixel.png"});
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (render.textures.size() == before && std::chrono::steady_clock::now() < give_up) {
    ASSERT_EQ(service->frame(), 1);
    std::this_thread::yield();
  }
  ASSERT_EQ(render.textures.size(), before + 1) << "the picture never became a texture";
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), before) << "the pass drew before it made the texture";
  EXPECT_EQ(service->quiet_frames, 0) << "and does not rest after it";
  manager.end_preparation();
}

// A heavy step the game asks for in an update runs once that pass's frame is
// drawn, and takes its time from the sleep before the next slot: the next
// update still comes at its slot. Work asked for by that work waits a pass.
TEST_F(ServiceTest, WorkAfterTheFrameRunsOnceItIsDrawnAndTakesFromTheSleep) {
  struct STEPS {
    FAKE_CLOCK* clock;
    KC_GAME_SERVICE* service;
    std::string order;
    std::vector<uint32_t> update_times;
  } steps{&clock, service, "", {}};
  hooks.set(
      KOR::hook_update,
      [](void* seen) {
        auto* steps = static_cast<STEPS*>(seen);
        steps->order += 'U';
        steps->update_times.push_back(steps->clock->now);
        if (steps->update_times.size() != 2) return 1;
        steps->service->after_frame([steps] {
          steps->order += 'W';
          steps->clock->now += 10;
          steps->service->after_frame([steps] { steps->order += 'w'; });
        });
        return 1;
      },
      &steps);
  hooks.set(
      KOR::hook_draw,
      [](void* seen) {
        static_cast<STEPS*>(seen)->order += 'D';
        return 1;
      },
      &steps);
  service->update_cap = 60;
  service->render_cap = 60;
  service->running = 1;
  for (int pass = 0; pass < 4; ++pass) ASSERT_EQ(service->frame(), 1);

  EXPECT_EQ(steps.order, "UDUDWUDwUD");
  ASSERT_EQ(steps.update_times.size(), 4u);
  // A slot is 16.7 ms; sleeps are whole milliseconds.
  EXPECT_LE(steps.update_times[2] - steps.update_times[1], 17u)
      << "the update after the work comes at its slot, not 10 ms later";
}

// A screen's unload pass waits in the spare time for a pass that leaves
// time before the next slot: after a heavy frame it would delay the next.
// Frames that never leave that time still free it, a while later.
TEST_F(ServiceTest, MemoryIsFreedWhereTheNextSlotLeavesTimeForItOrAWhileLater) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RESOURCE_MANAGER manager;
  ASSERT_EQ(manager.add_repository("graphics/gui", ""), 1);
  in_test.service(&manager);
  const char* const heavy = "graphics/gui button_close.png";
  const char* const light = "graphics/gui button_buy.png";
  for (const char* name : {heavy, light}) {
    ASSERT_NE(manager.get_bytes(name), nullptr);
    manager.release_bytes_by_name(name);
  }
  struct DRAW {
    FAKE_CLOCK* clock;
    uint32_t cost_ms;
  } draw{&clock, 8};
  hooks.set(
      KOR::hook_draw,
      [](void* seen) {
        const auto* d = static_cast<DRAW*>(seen);
        d->clock->now += d->cost_ms;
        return 1;
      },
      &draw);
  service->update_cap = 60;
  service->render_cap = 60;
  manager.unload_unused_after_frame();
  run_until(200);
  EXPECT_EQ(manager.find(heavy)->loaded, 1) << "freed after frames of 9 ms";
  const int32_t waits = KC_GAME_SERVICE::kMemoryWaitPasses;
  run_until(200 + uint32_t(waits) * 17);
  EXPECT_EQ(manager.find(heavy)->loaded, 0) << "never freed while frames take 9 ms";

  ASSERT_NE(manager.get_bytes(light), nullptr);
  manager.release_bytes_by_name(light);
  manager.unload_unused_after_frame();
  draw.cost_ms = 1;
  const uint32_t from = clock.now;
  run_until(from + 20);
  EXPECT_EQ(manager.find(light)->loaded, 0) << "still held after a frame of 2 ms";
}

// A trim of the heap walks all of it, tens of milliseconds on a loaded
// machine: however much time a frame's slot leaves, the next frame may wait
// for it. The loop hands the heap back as it rests on a picture that stands.
TEST_F(ServiceTest, TheHeapIsHandedBackAsTheLoopRestsNeverBetweenFrames) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RENDER kept{std::make_unique<KOR::GPU_KEPT_FRAME>(new KOR::GPU_NULL)};
  ASSERT_EQ(kept.init(nullptr, 0.1f, 0.0f), 1);
  KOR::KC_RESOURCE_MANAGER manager;
  in_test.service(&manager);
  service->update_cap = 60;
  service->render_cap = 60;
  manager.unload_unused();
  run_until(1000);  // passes of a millisecond, the rest of each slot spare
  ASSERT_EQ(service->quiet_frames, KC_GAME_SERVICE::kQuietFrames);
  EXPECT_TRUE(manager.return_memory_once_settled()) << "handed back between frames";
  manager.unload_unused();
  service->rest();
  EXPECT_FALSE(manager.return_memory_once_settled()) << "not handed back as the loop rested";
}

TEST_F(ServiceTest, NoCapsRunEveryStepWithoutSleeping) {
  service->update_cap = 0;
  service->render_cap = 0;
  run_until(50);
  EXPECT_EQ(updates, 50);
  EXPECT_EQ(draws, 50);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_FLOAT_EQ(KOR::frame_dt.load(), 0.001f);
}

TEST_F(ServiceTest, ClearingRunningInTheUpdateEndsThePassBeforeItsRender) {
  service->update_cap = 0;
  service->render_cap = 0;
  clear_running_on_update = 2;
  service->running = 1;
  EXPECT_EQ(service->frame(), 1);
  EXPECT_EQ(service->frame(), -109);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(service->frame(), -109) << "nothing runs while `running` is clear";
  EXPECT_EQ(updates, 2);
}

// Every drawn step is one whole frame on the renderer: cleared to the
// renderer's colour, then the draw hook, then shown.
TEST_F(ServiceTest, EachRenderStepClearsDrawsAndPresentsAFrame) {
  auto* device = static_cast<KOR::GPU_NULL*>(render.get_device());
  render.clear_color = KOR::KS_COLOR(0xFF000000);
  hooks.set(
      KOR::hook_draw,
      [](void* log) {
        static_cast<std::vector<std::string>*>(log)->push_back("draw hook");
        return 1;
      },
      &device->calls);
  service->update_cap = 0;
  service->render_cap = 0;
  device->calls.clear();
  run_until(2);

  const std::vector<std::string> frame = {"begin_scene", "clear 7 FF000000 1 0", "draw hook",
                                          "end_scene", "present"};
  std::vector<std::string> expected;
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  std::vector<std::string> seen;
  for (const std::string& call : device->calls) {
    if (std::find(frame.begin(), frame.end(), call) != frame.end()) seen.push_back(call);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(ServiceTest, RunNeedsTheCoreServices) {
  globals.service<KOR::KC_RENDER>(nullptr);
  EXPECT_EQ(service->run(), 0);
  globals.service(&render);
  globals.service<KOR::KC_INPUT>(nullptr);
  EXPECT_EQ(service->run(), 0);
  EXPECT_EQ(service->running, 0);
  EXPECT_EQ(service->sound_thread_record, nullptr);
  EXPECT_TRUE(KOR::thread_list().empty()) << "no sound thread";
}

TEST_F(ServiceTest, DisplayModeChangesOnlyWhenSomethingDiffers) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_WINDOW window;
  in_test.service(&window);
  window.width = 1;  // marks that the window was not touched
  service->set_display_mode(1024, 768, false, false);
  EXPECT_EQ(window.width, 1);

  in_test.desktop(1920, 1080);
  service->set_display_mode(1024, 768, true, true);
  EXPECT_EQ(service->full_screen, 1);
  EXPECT_EQ(service->stretch_to_desktop, 1);
  EXPECT_EQ(window.width, 1024);
  EXPECT_EQ(window.full_screen, 1);
  EXPECT_FLOAT_EQ(window.picture_scale, 1.40625f);

  service->set_display_mode(1366, 768, true, true);
  EXPECT_EQ(service->resolution.x, 1366);
  EXPECT_EQ(window.width, 1366);
}

TEST_F(ServiceTest, ReleasingUnknownDataChangesNothing) {
  test_support::TEST_GLOBALS in_test;
  KOR::KC_RESOURCE_MANAGER manager;
  in_test.service(&manager);
  int unknown = 0;
  EXPECT_EQ(KC_GAME_SERVICE::release_resource_by_data(&unknown), 0);
}

namespace {

std::atomic<int> main_result{0};
// Opens a sound device kept by the one record, as the game's loading opens
// the one its start made, and ends as told.
int game_main_stand_in(void*) {
  KOR::KC_GAME::fGetGame()
      ->services.keep("sound system", std::make_unique<KOR::KC_SOUND_SYSTEM>())
      ->open();
  return main_result;
}

}  // namespace

// The normal end gives status 0, any other end 1; every end ends the record
// the game main made, its sound system (the device closed, so the library
// finds none open as the process exits) and its file system with it.
TEST(KC_GAME_SERVICE, ExitStatusOfTheGameMainAndTheRecordEnded) {
  test_support::TEST_GLOBALS globals;
  EXPECT_EQ(KOR::service_main(), 1) << "nothing registered";
  struct CASE {
    int main_result, status;
  };
  for (const CASE c : {CASE{100500, 0}, CASE{-112, 1}, CASE{0, 1}}) {
    // The record's file system makes "Resources" below it current.
    ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
    KOR::service_register_main(&game_main_stand_in);
    EXPECT_NE(KOR::hook_close, nullptr) << "a close hook until the game sets its own";
    main_result = c.main_result;
    EXPECT_EQ(KOR::service_main(), c.status) << c.main_result;
    EXPECT_EQ(KOR::KC_SOUND_SYSTEM::instance, nullptr) << c.main_result;
    EXPECT_EQ(KOR::KC_FILE_SYSTEM::instance, nullptr) << c.main_result;
    EXPECT_EQ(KOR::hook_main, nullptr) << "the main runs once a registration";
    EXPECT_EQ(KOR::hook_close, nullptr) << c.main_result;
  }
}

// A close hook the game put in its slot is the game's to empty.
TEST(KC_GAME_SERVICE, TheEndOfTheMainLeavesTheGamesOwnHooks) {
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  test_support::TEST_GLOBALS globals;
  KOR::KC_CALLBACK games_close(nullptr, "close", nullptr);
  KOR::service_register_main(&game_main_stand_in);
  globals.hook(KOR::hook_close, &games_close);
  main_result = 100500;
  EXPECT_EQ(KOR::service_main(), 0);
  EXPECT_EQ(KOR::hook_close, &games_close);
  EXPECT_EQ(KOR::hook_main, nullptr);
}

// What the services hold ends the last made first, each emptying its slot
// only while it still holds what it put there.
TEST(KC_SERVICES, EndTheLastMadeFirstEmptyingOnlyTheirOwnSlots) {
  test_support::TEST_GLOBALS globals;
  {
    KOR::KC_SERVICES services;
    services.keep("timer", std::make_unique<KOR::KC_TIMER>(), KOR::engine_timer);
    services.keep("input", std::make_unique<KOR::KC_INPUT>());
    services.keep("resources", std::make_unique<KOR::KC_RESOURCE_MANAGER>(),
                  KOR::engine_resource_manager);
    EXPECT_EQ(services.names(), (std::vector<std::string>{"timer", "input", "resources"}));
    KOR::KC_RESOURCE_MANAGER others;
    globals.service(&others);
    EXPECT_EQ(services.end_last(), "resources");
    EXPECT_EQ(KOR::engine_resource_manager, &others) << "a slot filled since is left alone";
    EXPECT_NE(KOR::engine_timer, nullptr);
    EXPECT_NE(KOR::KC_INPUT::instance, nullptr);
    EXPECT_EQ(services.end_last(), "input");
    EXPECT_EQ(KOR::KC_INPUT::instance, nullptr);
    EXPECT_NE(KOR::engine_timer, nullptr);
    globals.service<KOR::KC_RESOURCE_MANAGER>(nullptr);
  }
  EXPECT_EQ(KOR::engine_timer, nullptr) << "the rest end with the holder";
}

// The benchmarks divide the game's cost by a bare program's: its window
// must have the planes the game's has, or the floor pays for clearing
// planes the game never had.
TEST(KC_GAME_SERVICE, TheBareWindowHasThePlanesOfTheGamesWindow) {
  for (const bool keep_frames : {true, false}) {
    test_support::TEST_GLOBALS globals;
    globals.keep_frames(keep_frames);
    e2e::BARE_WINDOW asked;
    ASSERT_TRUE(e2e::bare_window_read(e2e::bare_command("bare", 1366, 768), &asked));
    EXPECT_EQ(asked.depth_stencil, KC_GAME_SERVICE::window_depth_stencil());
    EXPECT_EQ(asked.depth_stencil, !keep_frames) << "a renderer keeping its frames tests neither";
    EXPECT_EQ(asked.width, 1366);
    EXPECT_EQ(asked.height, 768);
  }
}

TEST(KC_GAME_SERVICE, ABareProgramMakesNoWindowOfBadArguments) {
  const std::vector<std::string> commands[] = {
      {"bare"},
      {"bare", "1024", "768"},
      {"bare", "1024", "768", "stencil"},
      {"bare", "wide", "768", "colour_only"},
      {"bare", "1024", "0", "colour_only"},
      {"bare", "1024x", "768", "colour_only"},
  };
  for (const std::vector<std::string>& command : commands) {
    e2e::BARE_WINDOW asked;
    EXPECT_FALSE(e2e::bare_window_read(command, &asked)) << command.size() << " arguments";
  }
}
