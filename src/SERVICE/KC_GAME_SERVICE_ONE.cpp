#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/KC_SERVICES.h"
#include "SERVICE/engine_globals.h"
#include "foundation/KC_RANDOM.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_INPUT.h"
#include "platform/KC_THREAD.h"
#include "platform/KC_WINDOW.h"
#include "platform/engine_hooks.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "resources/KC_RESOURCE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "sound/KC_SOUND_SYSTEM.h"
#include "sound/sound_wake.h"

namespace KOR {

namespace {

constexpr int kStopped = -109;
constexpr int kStartFailed = -112;
// What the game main returns after a normal end.
constexpr int kGameMainDone = 100500;
constexpr int kClosedBeforeGameReady = -100500;

int close_before_game_ready(void*) { std::exit(kClosedBeforeGameReady); }

// The callbacks service_register_main stores in the hook slots, kept until
// service_main ends: the game's close hook replaces the engine's in its slot.
std::unique_ptr<KC_CALLBACK> main_hook;
std::unique_ptr<KC_CALLBACK> default_close_hook;

// Empties a slot the engine filled, unless the game has put its own there.
void clear_engine_hook(KC_CALLBACK*& slot, std::unique_ptr<KC_CALLBACK>& callback) {
  if (slot == callback.get()) slot = nullptr;
  callback.reset();
}

// The one record and the file system that comes with it, from the maker's
// first call until service_main ends them.
std::unique_ptr<KC_FILE_SYSTEM> one_file_system;
std::unique_ptr<KC_GAME_SERVICE> one_service;

// The record first, which ends what its start made, then the file system
// made before it.
void end_the_one_service() {
  one_service.reset();
  one_file_system.reset();
}

}  // namespace

KC_GAME_SERVICE* KC_GAME::fGetGame() {
  // The program's one file system comes with the one service: it makes
  // "Resources" the current folder and itself KC_FILE_SYSTEM::instance. The
  // maker does what comes with the one object, so a record a test makes of
  // its own changes nothing of the process.
  if (one_service == nullptr) {
    engine_window = nullptr;
    KC_RENDER::instance = nullptr;
    engine_timer = nullptr;
    engine_resource_manager = nullptr;
    one_file_system = std::make_unique<KC_FILE_SYSTEM>();
    one_service = std::make_unique<KC_GAME_SERVICE>();
  }
  return one_service.get();
}

KC_GAME_SERVICE::KC_GAME_SERVICE() = default;

bool KC_GAME_SERVICE::window_depth_stencil() { return !KC_RENDER::keep_frames; }

int KC_GAME_SERVICE::start(const std::string& new_title) {
  title = new_title;
  // Input, generator and sound system make themselves the current ones of
  // their kind, where the engine and the game reach them.
  services.keep("input", std::make_unique<KC_INPUT>());
  KC_WINDOW* window = services.keep("window", std::make_unique<KC_WINDOW>(), engine_window);
  window->width = resolution.x;
  window->height = resolution.y;
  window->full_screen = full_screen;
  window->stretch = stretch_to_desktop;
  window->depth_stencil = window_depth_stencil();
  if (window->create(title) != 1) {
    host_message_box(title, "The game window cannot be opened (" + host_error() + ").");
    return kStartFailed;
  }
  desktop_resolution = desktop_size;
  // The renderer makes itself KC_RENDER::instance, which everything draws
  // through; one whose init failed stays without a device and draws nothing.
  KC_RENDER* render = services.keep(
      "renderer",
      std::make_unique<KC_RENDER>(std::unique_ptr<GPU>(std::exchange(device, nullptr))));
  if (render->init(window->get_handle(), 0.1f, 0.0f) == 1) {
    render->set_video_mode(resolution.x, resolution.y, full_screen, stretch_to_desktop);
  }
  services.keep("frame timer", make_frame_timer(), engine_timer);
  services.keep("random numbers", std::make_unique<KC_RANDOM>(0));
  KC_SOUND_SYSTEM* sound = services.keep("sound system", std::make_unique<KC_SOUND_SYSTEM>());
  if (open_sound_at_start) sound->open();
  services.keep(
      "resource manager",
      resources != nullptr ? std::move(resources) : std::make_unique<KC_RESOURCE_MANAGER>(),
      engine_resource_manager);
  services.keep("release hook", callback_create(&release_resource_by_data, nullptr, nullptr),
                hook_release_resource);
  return callback_invoke(hook_init, nullptr);
}

int KC_GAME_SERVICE::run() {
  if (KC_INPUT::instance == nullptr || KC_RENDER::instance == nullptr || random_current == nullptr)
    return 0;
  sound_thread_stop = false;
  sound_thread_record = start_thread(&KC_GAME_SERVICE::sound_thread, this);
  running = 1;
  frame_log = FRAME_LOG::from_environment();
  callback_invoke(hook_before_loop, nullptr);
  while (frame() == 1) rest();
  // Streaming stops before the shutdown hook releases what it streams.
  stop_sound_thread();
  return callback_invoke(hook_shutdown, nullptr);
}

int KC_GAME_SERVICE::frame() {
  if (!running) return kStopped;
  update_step();
  if (!running) return kStopped;
  render_step();
  spare_time_step();
  return 1;
}

void KC_GAME_SERVICE::update_step() {
  update_limiter();
  ++update_frames;
  if (update_time >= 1.0f) {
    measured_update_rate = update_frames;
    measured_render_rate = render_frames;
    update_time = 0.0f;
    update_frames = 0;
    render_frames = 0;
  }
  engine_timer->tick();
  callback_invoke(hook_update, nullptr);
  KC_INPUT::instance->end_frame();
  message_pump(KC_INPUT::instance, engine_window);
  // A window system may grant or change the size later: the picture follows.
  if (engine_window != nullptr && engine_window->size_changed) {
    engine_window->size_changed = 0;
    KC_RENDER::instance->set_video_mode(resolution.x, resolution.y, full_screen,
                                        stretch_to_desktop);
  }
}

void KC_GAME_SERVICE::render_step() {
  if (!render_limiter()) return;
  // A lost or just reset device skips the step.
  if (KC_RENDER::instance->begin_frame() != 1) return;
  callback_invoke(hook_draw, nullptr);
  KC_RENDER::instance->end_frame();
  const bool unchanged = KC_RENDER::instance->frame_unchanged();
  if (frame_log != nullptr) frame_log->frame_drawn(!unchanged);
  quiet_frames = unchanged ? std::min(quiet_frames + 1, kQuietFrames) : 0;
}

void KC_GAME_SERVICE::after_frame(std::function<void()> work) {
  after_frame_work.push_back(std::move(work));
}

void KC_GAME_SERVICE::spare_time_step() {
  // Work queued by this work waits for the next frame.
  for (const std::function<void()>& work : std::exchange(after_frame_work, {})) work();
  KC_RENDER::instance->prepare_ahead();
  if (engine_resource_manager == nullptr) return;
  // A picture made ready keeps the loop from resting: the rest would make
  // one a tenth of a second, and the screen that needs them may come first.
  if (engine_resource_manager->advance_preparation()) quiet_frames = 0;
  if (ms_before_next_slot() >= kMemorySlackMs || ++memory_waits > kMemoryWaitPasses) {
    memory_waits = 0;
    engine_resource_manager->run_unload_left();
  }
}

namespace {

// The count of slots before the one the time given has reached: the next
// step is due at once, and the slots passed are not caught up one pass
// after another.
int32_t slots_before_now(float time, int32_t cap) {
  return std::max(0, static_cast<int32_t>(std::floor(time * static_cast<float>(cap))) - 1);
}

}  // namespace

void KC_GAME_SERVICE::rest() {
  if (quiet_frames < kQuietFrames || update_cap == 0) return;
  // An event the pump held back for the next pass (the release of a click
  // pressed in the same pump) has left the queue: a rest would not see it
  // and the click would wait out the rest.
  if (engine_window != nullptr && engine_window->event_held) return;
  const auto rest_ms = static_cast<uint32_t>(kRestSlots * 1000 / update_cap);
  const uint32_t rest_start = host_clock_ms();
  // Made while the screen stands: an input meanwhile waits for it, but no
  // frame does.
  KC_RENDER::instance->prepare_at_rest();
  if (engine_resource_manager != nullptr) engine_resource_manager->return_memory_once_settled();
  const bool woken = host_wait_event_ms(rest_ms);
  if (woken) {
    quiet_frames = 0;
    // Taken now, the input that ended the rest reaches the next pass's
    // update, which runs at once: left to that pass's own pump, it would
    // wait for the pass after, a slot later.
    message_pump(KC_INPUT::instance, engine_window);
  }
  if (frame_log != nullptr) frame_log->rest_ended(woken);
  engine_timer->allow(host_clock_ms() - rest_start);
}

void KC_GAME_SERVICE::update_limiter() {
  update_time += update_timer.tick();
  if (update_cap == 0) return;
  // A pass that starts a slot or more late (a slow frame, a sleep the
  // system overran, a rest) takes the slot now due and lets the ones before
  // it go: caught up pass after pass they would be pictures drawn a few
  // milliseconds apart, and the one after them a long wait.
  update_frames = std::max(update_frames, slots_before_now(update_time, update_cap));
  for (;;) {
    const float target = next_slot_time();
    if (update_time >= target) return;
    // Whole milliseconds, rounded up: a pass less than a millisecond early
    // sleeps too instead of reading the clock again at once.
    host_sleep_ms(static_cast<uint32_t>(std::ceil((target - update_time) * 1000.0f)));
    update_time += update_timer.tick();
  }
}

float KC_GAME_SERVICE::next_slot_time() const {
  return (1.0f / static_cast<float>(update_cap)) * static_cast<float>(update_frames + 1);
}

float KC_GAME_SERVICE::ms_before_next_slot() {
  if (update_cap == 0) return kMemorySlackMs;
  update_time += update_timer.tick();
  return (next_slot_time() - update_time) * 1000.0f;
}

bool KC_GAME_SERVICE::render_limiter() {
  if (render_cap == 0) return true;
  // Render slots are counted on the update's clock. Capped, the next chance
  // to draw is the next update's pass: a render slot that falls before it
  // is drawn now, after the update whose picture it shows, so that a render
  // slot is never refused for a fraction of a millisecond and every update
  // is drawn in its own pass when the caps are equal. Slots let pass are
  // not drawn one after another.
  const int32_t due =
      update_cap > 0
          ? static_cast<int32_t>(static_cast<int64_t>(update_frames + 1) * render_cap / update_cap)
          : static_cast<int32_t>(std::floor(update_time * static_cast<float>(render_cap)));
  if (due <= render_frames) return false;
  render_frames = due;
  return true;
}

void KC_GAME_SERVICE::set_display_mode(int width, int height, bool full, bool stretch) {
  if (width == resolution.x && height == resolution.y && full == (full_screen != 0) &&
      stretch == (stretch_to_desktop != 0)) {
    return;
  }
  resolution = KS_IVECTOR2{width, height};
  full_screen = full;
  stretch_to_desktop = stretch;
  engine_window->set_mode(width, height, full, stretch);
  KC_RENDER::instance->set_video_mode(width, height, full, stretch);
  pointer_follows_window(KC_INPUT::instance, *engine_window);
}

KC_GAME_SERVICE::~KC_GAME_SERVICE() { end(); }

void KC_GAME_SERVICE::end() {
  // The sound thread streams through the sound system, so it stops first.
  stop_sound_thread();
  services.end();
  // A device no start took is still the record's.
  delete std::exchange(device, nullptr);
}

void KC_GAME_SERVICE::stop_sound_thread() {
  if (sound_thread_record == nullptr) return;
  sound_thread_stop = true;
  sound_wake();
  thread_wait(sound_thread_record.get());
}

int KC_GAME_SERVICE::sound_thread(void* service) {
  const auto* self = static_cast<const KC_GAME_SERVICE*>(service);
  while (!self->sound_thread_stop) sound_sleep(KC_SOUND_SYSTEM::instance->update_streams());
  return 0;
}

std::unique_ptr<KC_TIMER> KC_GAME_SERVICE::make_frame_timer() {
  auto timer = std::make_unique<KC_TIMER>();
  timer->output = &frame_dt;
  timer->max_step = kMaxFrameStep;
  return timer;
}

int KC_GAME_SERVICE::release_resource_by_data(void* data) {
  const KC_RESOURCE* record = engine_resource_manager->find_by_data(data);
  if (record == nullptr) return 0;
  if (record->kind == RESOURCE_XML || record->kind == RESOURCE_RAW) {
    engine_resource_manager->release_xml(data);
  }
  return 0;
}

void service_register_main(KC_CALLBACK_FN main_function) {
  main_hook = callback_create(main_function, nullptr, nullptr);
  hook_main = main_hook.get();
  default_close_hook = callback_create(&close_before_game_ready, nullptr, nullptr);
  hook_close = default_close_hook.get();
}

int service_main() {
  host_close_on_termination_signals();
  const int status = callback_invoke(hook_main, nullptr) == kGameMainDone ? 0 : 1;
  // Whatever way the game main ended (its close, a signal, a refused
  // start), what was made for it ends before the process exits, in the
  // reverse order of making: the record with its services (the sound device
  // closed, the window gone), the file system, then the slots filled before
  // the game main ran. Nothing fires a callback or reaches a service after
  // that: objects freed at exit find empty slots.
  end_the_one_service();
  clear_engine_hook(hook_close, default_close_hook);
  clear_engine_hook(hook_main, main_hook);
  return status;
}

}  // namespace KOR
