#pragma once

#include <string>
#include <vector>

#include "foundation/screen_layout.h"

namespace KOR {
class KC_CALLBACK;
class KC_FILE_SYSTEM;
class KC_GAME;
class KC_INPUT;
class KC_RANDOM;
class KC_RENDER;
class KC_RESOURCE_MANAGER;
class KC_SOUND_SYSTEM;
class KC_TIMER;
class KC_WINDOW;
}  // namespace KOR

namespace test_support {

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
  // Seconds of the current update step.
  void step_time(float seconds);
  // The layout width and height every screen reads, set as the game sets
  // them.
  void screen(int width, int height = KOR::kScreenHeight);
  // The layout as the run starts: narrow, and no size set yet.
  void screen_as_at_start();
  void settings(bool fullscreen, bool wide_desktop);
  // Whether the next renderer made keeps its frames.
  void keep_frames(bool keep);
  // A null value unsets the variable.
  void env(const char* name, const char* value);

 private:
  static KOR::KC_INPUT*& slot(KOR::KC_INPUT*);
  static KOR::KC_WINDOW*& slot(KOR::KC_WINDOW*);
  static KOR::KC_TIMER*& slot(KOR::KC_TIMER*);
  static KOR::KC_RANDOM*& slot(KOR::KC_RANDOM*);
  static KOR::KC_SOUND_SYSTEM*& slot(KOR::KC_SOUND_SYSTEM*);
  static KOR::KC_RESOURCE_MANAGER*& slot(KOR::KC_RESOURCE_MANAGER*);
  static KOR::KC_GAME*& slot(KOR::KC_GAME*);
  static KOR::KC_RENDER*& slot(KOR::KC_RENDER*);

  KOR::KC_INPUT* input_;
  KOR::KC_WINDOW* window_;
  KOR::KC_TIMER* timer_;
  KOR::KC_RANDOM* random_;
  KOR::KC_SOUND_SYSTEM* sound_system_;
  KOR::KC_RESOURCE_MANAGER* resource_manager_;
  KOR::KC_FILE_SYSTEM* file_system_;
  KOR::KC_GAME* game_;
  KOR::KC_RENDER* render_;
  std::vector<KOR::KC_CALLBACK*> hooks_;
  float frame_dt_;
  KOR::SCREEN_LAYOUT screen_;
  unsigned char fullscreen_;
  unsigned char wide_desktop_;
  bool keep_frames_;
  struct SAVED_ENV {
    std::string name;
    bool was_set;
    std::string value;
  };
  std::vector<SAVED_ENV> env_;
};

}  // namespace test_support
