#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOR {

// What the service start makes, kept in the order it was made and ended in
// the reverse order: whatever was made later may use what came before it
// (the renderer the window, the resource manager the renderer and the sound
// system), so nothing ends under a service still using it. Each service's
// slot is emptied as it ends, only while it still holds that service.
class KC_SERVICES {
 public:
  KC_SERVICES() = default;
  ~KC_SERVICES() { end(); }
  KC_SERVICES(const KC_SERVICES&) = delete;
  KC_SERVICES& operator=(const KC_SERVICES&) = delete;

  // Owns `made` from now on and puts it in `slot`.
  template <class T>
  T* keep(const std::string& name, std::unique_ptr<T> made, T*& slot) {
    T* kept = made.release();
    slot = kept;
    push(name, [kept, &slot] {
      if (slot == kept) slot = nullptr;
      delete kept;
    });
    return kept;
  }
  // Owns `made`, which made itself the current one of its kind and empties
  // that slot itself as it goes.
  template <class T>
  T* keep(const std::string& name, std::unique_ptr<T> made) {
    T* kept = made.release();
    push(name, [kept] { delete kept; });
    return kept;
  }

  // The names of the services held, in the order they were made.
  std::vector<std::string> names() const;
  // Ends the service made last and returns its name; empty when none is
  // left.
  std::string end_last();
  // Ends every service held, the last made first.
  void end();

 private:
  struct HELD {
    std::string name;
    std::function<void()> end;
  };
  void push(const std::string& name, std::function<void()> end);
  std::vector<HELD> held_;
};

}  // namespace KOR
