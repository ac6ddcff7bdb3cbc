/*
 * Implements guards that put process-wide engine state back when a test ends. TEST_GLOBALS copies
 * the service pointers, hook slots, step time, layout, desktop size and settings flags in its
 * constructor. Its setters write the live globals directly, and its destructor writes the copies
 * back. Its TEST_SWITCHES and TEST_ENV members do the same for the renderer's switches and the
 * environment. TEST_SLOTS instead keeps one restoring closure per slot set.
 */
#include "harness/test_globals.h"

#include <cstdlib>

#include "SERVICE/engine_globals.h"
#include "foundation/KC_RANDOM.h"
#include "foundation/screen_layout.h"
#include "framework/G_SETTINGS.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_INPUT.h"
#include "platform/KC_WINDOW.h"
#include "platform/engine_hooks.h"
#include "render/KC_RENDER.h"
#include "sound/KC_SOUND_SYSTEM.h"

namespace test_support {

namespace {

// This order is the order of hooks_: the constructor reads each slot into hooks_, and the
// destructor writes hooks_[i] back to kHookSlots[i], so a slot listed here is saved and restored
// with no other change.
KOR::KC_CALLBACK** const kHookSlots[] = {
    &KOR::hook_main,         &KOR::hook_init,   &KOR::hook_update,          &KOR::hook_draw,
    &KOR::hook_key_down,     &KOR::hook_key_up, &KOR::hook_mouse_move,      &KOR::hook_focus_lost,
    &KOR::hook_focus_gained, &KOR::hook_close,  &KOR::hook_shutdown,        &KOR::hook_before_loop,
    &KOR::hook_error,        &KOR::hook_frame,  &KOR::hook_release_resource};

}  // namespace

TEST_GLOBALS::TEST_GLOBALS()
    : input_(KOR::KC_INPUT::instance),
      window_(KOR::engine_window),
      timer_(KOR::engine_timer),
      random_(KOR::random_current),
      sound_system_(KOR::KC_SOUND_SYSTEM::instance),
      resource_manager_(KOR::engine_resource_manager),
      file_system_(KOR::KC_FILE_SYSTEM::instance),
      game_(KOR::engine_game),
      render_(KOR::KC_RENDER::instance),
      frame_dt_(KOR::frame_dt.load()),
      screen_(KOR::screen_layout()),
      desktop_width_(KOR::desktop_size.x),
      desktop_height_(KOR::desktop_size.y),
      fullscreen_(KOR_GF::G_SETTINGS::fullscreen),
      wide_desktop_(KOR_GF::G_SETTINGS::wide_desktop) {
  for (KOR::KC_CALLBACK** slot : kHookSlots) hooks_.push_back(*slot);
}

// The body runs before any member is destroyed, so the hook slots no longer point into
// own_callbacks_ when those callbacks are freed. env_ and switches_ restore themselves after this
// body.
TEST_GLOBALS::~TEST_GLOBALS() {
  KOR_GF::G_SETTINGS::fullscreen = fullscreen_;
  KOR_GF::G_SETTINGS::wide_desktop = wide_desktop_;
  KOR::desktop_size = KOR::KS_IVECTOR2{desktop_width_, desktop_height_};
  KOR::screen_layout_restore(screen_);
  KOR::frame_dt = frame_dt_;
  for (size_t i = 0; i < hooks_.size(); ++i) *kHookSlots[i] = hooks_[i];
  KOR::KC_RENDER::instance = render_;
  KOR::engine_game = game_;
  // The process's own file system, made with the game record, lives until
  // service_main ends the record: one made under the guard stays. One a test made
  // of its own clears itself when it goes.
  if (file_system_ != nullptr) KOR::KC_FILE_SYSTEM::instance = file_system_;
  KOR::engine_resource_manager = resource_manager_;
  KOR::KC_SOUND_SYSTEM::instance = sound_system_;
  KOR::random_current = random_;
  KOR::engine_timer = timer_;
  KOR::engine_window = window_;
  KOR::KC_INPUT::instance = input_;
}

// The argument's pointer type picks the global, so service<T>(nullptr) only has to name T.
// KC_FILE_SYSTEM has no overload, so service() cannot set it.
KOR::KC_INPUT*& TEST_GLOBALS::slot(KOR::KC_INPUT*) { return KOR::KC_INPUT::instance; }
KOR::KC_WINDOW*& TEST_GLOBALS::slot(KOR::KC_WINDOW*) { return KOR::engine_window; }
KOR::KC_TIMER*& TEST_GLOBALS::slot(KOR::KC_TIMER*) { return KOR::engine_timer; }
KOR::KC_RANDOM*& TEST_GLOBALS::slot(KOR::KC_RANDOM*) { return KOR::random_current; }
KOR::KC_SOUND_SYSTEM*& TEST_GLOBALS::slot(KOR::KC_SOUND_SYSTEM*) {
  return KOR::KC_SOUND_SYSTEM::instance;
}
KOR::KC_RESOURCE_MANAGER*& TEST_GLOBALS::slot(KOR::KC_RESOURCE_MANAGER*) {
  return KOR::engine_resource_manager;
}
KOR::KC_GAME_SERVICE*& TEST_GLOBALS::slot(KOR::KC_GAME_SERVICE*) { return KOR::engine_game; }
KOR::KC_RENDER*& TEST_GLOBALS::slot(KOR::KC_RENDER*) { return KOR::KC_RENDER::instance; }

void TEST_GLOBALS::step_time(float seconds) { KOR::frame_dt = seconds; }

void TEST_GLOBALS::fullscreen_flag(unsigned char value) { KOR_GF::G_SETTINGS::fullscreen = value; }

void TEST_GLOBALS::desktop(int width, int height) {
  KOR::desktop_size = KOR::KS_IVECTOR2{width, height};
}

void TEST_GLOBALS::screen(int width, int height) { KOR::screen_layout_set(width, height); }

void TEST_GLOBALS::screen_as_at_start() { KOR::screen_layout_restore(KOR::SCREEN_LAYOUT{}); }

void TEST_GLOBALS::settings(bool fullscreen, bool wide_desktop) {
  // The flags are bytes, so bools become 0 or 1; fullscreen_flag can write other values, such as
  // 2.
  KOR_GF::G_SETTINGS::fullscreen = fullscreen ? 1 : 0;
  KOR_GF::G_SETTINGS::wide_desktop = wide_desktop ? 1 : 0;
}

TEST_SWITCHES::TEST_SWITCHES()
    : keep_frames_(KOR::KC_RENDER::keep_frames), program_folder_(KOR::KC_RENDER::program_folder) {}

TEST_SWITCHES::~TEST_SWITCHES() {
  KOR::KC_RENDER::program_folder = program_folder_;
  KOR::KC_RENDER::keep_frames = keep_frames_;
}

void TEST_SWITCHES::keep_frames(bool keep) { KOR::KC_RENDER::keep_frames = keep; }

void TEST_SWITCHES::program_folder(const std::string& folder) {
  KOR::KC_RENDER::program_folder = folder;
}

TEST_ENV::~TEST_ENV() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->was_set) {
      setenv(it->name.c_str(), it->value.c_str(), 1);
    } else {
      unsetenv(it->name.c_str());
    }
  }
}

// Only the first set of a name records its old value. Setting A twice and then leaving the scope
// restores what A held before the first set, not the middle value, and a variable that was unset
// is unset again.
void TEST_ENV::set(const char* name, const char* value) {
  bool seen = false;
  for (const SAVED_ENV& saved : saved_) seen = seen || saved.name == name;
  if (!seen) {
    const char* before = getenv(name);
    saved_.push_back({name, before != nullptr, before != nullptr ? before : ""});
  }
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

// Runs the closures newest first, so a slot set twice ends with the value it held before the first
// set.
TEST_SLOTS::~TEST_SLOTS() {
  for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
}

// owned_ is destroyed only after the destructor body has run the closures, so the slot is put back
// before this callback is freed.
void TEST_SLOTS::set(KOR::KC_CALLBACK*& slot, KOR::KC_CALLBACK_FN function, void* user_data) {
  owned_.push_back(KOR::callback_create(function, nullptr, user_data));
  set(slot, owned_.back().get());
}

}  // namespace test_support
