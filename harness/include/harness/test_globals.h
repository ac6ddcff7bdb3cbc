#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/KC_CALLBACK.h"
#include "foundation/screen_layout.h"

namespace KOR {
class KC_FILE_SYSTEM;
class KC_GAME_SERVICE;
class KC_INPUT;
class KC_RANDOM;
class KC_RENDER;
class KC_RESOURCE_MANAGER;
class KC_SOUND_SYSTEM;
class KC_TIMER;
class KC_WINDOW;
}  // namespace KOR

namespace test_support {

// Environment variables set for a scope; each comes back as it was.
class TEST_ENV {
 public:
  TEST_ENV() = default;
  ~TEST_ENV();
  TEST_ENV(const TEST_ENV&) = delete;
  TEST_ENV& operator=(const TEST_ENV&) = delete;

  // A null value unsets the variable.
  void set(const char* name, const char* value);

 private:
  struct SAVED_ENV {
    std::string name;
    bool was_set;
    std::string value;
  };
  std::vector<SAVED_ENV> saved_;
};

// Pointer slots filled for a scope (the engine's hook slots, the game
// record's); each gets back what it held. For tests that run the engine's
// start, whose services must outlive the test, and as TEST_GLOBALS' hooks.
class TEST_SLOTS {
 public:
  TEST_SLOTS() = default;
  ~TEST_SLOTS();
  TEST_SLOTS(const TEST_SLOTS&) = delete;
  TEST_SLOTS& operator=(const TEST_SLOTS&) = delete;

  template <class T, class VALUE>
  requires std::is_convertible_v<VALUE*, T*>
  void set(T*& slot, VALUE* value) {
    restore_.push_back([&slot, before = slot] { slot = before; });
    slot = value;
  }
  // A hook slot with a callback made here and kept until the guard goes.
  void set(KOR::KC_CALLBACK*& slot, KOR::KC_CALLBACK_FN function, void* user_data = nullptr);

 private:
  std::vector<std::function<void()>> restore_;
  std::vector<std::unique_ptr<KOR::KC_CALLBACK>> owned_;
};

// The renderer's switches for the next renderer made: whether it keeps its
// frames and where it keeps its linked programs.
class TEST_SWITCHES {
 public:
  TEST_SWITCHES();
  ~TEST_SWITCHES();
  TEST_SWITCHES(const TEST_SWITCHES&) = delete;
  TEST_SWITCHES& operator=(const TEST_SWITCHES&) = delete;

  void keep_frames(bool keep);
  void program_folder(const std::string& folder);

 private:
  bool keep_frames_;
  std::string program_folder_;
};

// The process-wide state a test may change: the engine's services (the
// input object, whose pointer the game reads, among them) and hook slots,
// the step time, the layout, the screen settings, whether the renderer
// keeps its frames and environment variables. Whatever they held when the
// guard was made comes back when it goes, on every path out of the test,
// so a failing test leaves no second fault behind in the next one.
class TEST_GLOBALS {
 public:
  TEST_GLOBALS();
  ~TEST_GLOBALS();
  TEST_GLOBALS(const TEST_GLOBALS&) = delete;
  TEST_GLOBALS& operator=(const TEST_GLOBALS&) = delete;

  // The engine's service of that type; service<T>(nullptr) takes it away.
  template <class SERVICE>
  void service(SERVICE* instance) {
    slot(instance) = instance;
  }
  // One of the engine's hook slots, put back with the others; a callback
  // made from a function is kept until the guard goes.
  void hook(KOR::KC_CALLBACK*& slot, KOR::KC_CALLBACK* callback) { slot = callback; }
  void hook(KOR::KC_CALLBACK*& slot, KOR::KC_CALLBACK_FN function, void* user_data = nullptr) {
    own_callbacks_.push_back(KOR::callback_create(function, nullptr, user_data));
    slot = own_callbacks_.back().get();
  }
  // Seconds of the current update step.
  void step_time(float seconds);
  // The layout width and height every screen reads, set as the game sets
  // them.
  void screen(int width, int height = KOR::kScreenHeight);
  // The layout as the run starts: narrow, and no size set yet.
  void screen_as_at_start();
  void settings(bool fullscreen, bool wide_desktop);
  // The full-screen flag as a settings file leaves it (2: none read).
  void fullscreen_flag(unsigned char value);
  // The desktop's size as the platform reports it.
  void desktop(int width, int height);
  void keep_frames(bool keep) { switches_.keep_frames(keep); }
  void program_folder(const std::string& folder) { switches_.program_folder(folder); }
  // A null value unsets the variable.
  void env(const char* name, const char* value) { env_.set(name, value); }

 private:
  static KOR::KC_INPUT*& slot(KOR::KC_INPUT*);
  static KOR::KC_WINDOW*& slot(KOR::KC_WINDOW*);
  static KOR::KC_TIMER*& slot(KOR::KC_TIMER*);
  static KOR::KC_RANDOM*& slot(KOR::KC_RANDOM*);
  static KOR::KC_SOUND_SYSTEM*& slot(KOR::KC_SOUND_SYSTEM*);
  static KOR::KC_RESOURCE_MANAGER*& slot(KOR::KC_RESOURCE_MANAGER*);
  static KOR::KC_GAME_SERVICE*& slot(KOR::KC_GAME_SERVICE*);
  static KOR::KC_RENDER*& slot(KOR::KC_RENDER*);

  KOR::KC_INPUT* input_;
  KOR::KC_WINDOW* window_;
  KOR::KC_TIMER* timer_;
  KOR::KC_RANDOM* random_;
  KOR::KC_SOUND_SYSTEM* sound_system_;
  KOR::KC_RESOURCE_MANAGER* resource_manager_;
  KOR::KC_FILE_SYSTEM* file_system_;
  KOR::KC_GAME_SERVICE* game_;
  KOR::KC_RENDER* render_;
  std::vector<KOR::KC_CALLBACK*> hooks_;
  std::vector<std::unique_ptr<KOR::KC_CALLBACK>> own_callbacks_;
  float frame_dt_;
  KOR::SCREEN_LAYOUT screen_;
  int desktop_width_;
  int desktop_height_;
  unsigned char fullscreen_;
  unsigned char wide_desktop_;
  TEST_SWITCHES switches_;
  TEST_ENV env_;
};

}  // namespace test_support
