#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/desktop_picture.h"
#include "harness/game_process.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace e2e {

inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env_extra,
                   int keep_fd = -1) {
  // The variables given replace the test's own (its DISPLAY is not ours).
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : env_extra) replaced = replaced || added.rfind(name, 0) == 0;
    if (!replaced) environment.push_back(text);
  }
  environment.insert(environment.end(), env_extra.begin(), env_extra.end());
  std::vector<char*> env;
  for (std::string& text : environment) env.push_back(text.data());
  env.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, keep_fd, 3);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : 0;
}

// Asked to end, and made to where it does not within a few seconds: a
// window manager may hang in its own ending once its server goes.
inline void end(pid_t pid) {
  if (pid == 0) return;
  kill(pid, SIGTERM);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A frame of the game on a loaded machine: what a hand does is seen by one.
constexpr std::chrono::milliseconds kHandFrame{100};

// The pointer moved to the point (layout pixels), and a frame left to see
// it there.
inline void hand_move(Display* display, int x, int y) {
  const STRETCH by = stretch_of(display);
  XTestFakeMotionEvent(display, -1, stretched(by.x, x), stretched(by.y, y), CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(kHandFrame);
}

// The button goes down and up where the pointer rests, each seen by its own
// frame of the game (1 the left button, 3 the right).
inline void hand_press(Display* display, unsigned button = 1) {
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(kHandFrame);
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XFlush(display);
}

// As a hand does it: the pointer moves in and comes to rest, then the
// button goes down and up.
inline void hand_click(Display* display, int x, int y) {
  hand_move(display, x + 4, y + 4);
  hand_move(display, x, y);
  hand_press(display);
}

// The window managers a desktop can run: stacking ones that publish the
// usable area, and a tiling one with a bar that publishes none.
enum class MANAGER { none, openbox, i3, fluxbox, icewm };

// Whether the game starts once the manager runs, or at the same moment as
// the manager, which may then frame the game's window halfway through its
// showing.
enum class MANAGER_START { settled, with_game };

// Writes a file of the given text into the folder, made if need be.
inline bool write_file(const std::string& folder, const std::string& name,
                       const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  return written;
}

// A desktop of its own: an X server of the asked size on a free display,
// with a window manager when asked, so sizes and clicks are nobody else's.
class DESKTOP {
 public:
  DESKTOP(int width, int height, MANAGER manager,
          MANAGER_START manager_start = MANAGER_START::settled) {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24"},
                    {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (server_ == 0 || number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr || manager == MANAGER::none) return;
    if (manager == MANAGER::openbox) {
      manager_ = spawn({"openbox"}, {"DISPLAY=" + name_});
    } else if (manager == MANAGER::fluxbox || manager == MANAGER::icewm) {
      // Both write their settings under HOME at their first start: a
      // folder of our own, not the tester's.
      char path[] = "/tmp/aquavex-wm-XXXXXX";
      if (mkdtemp(path) == nullptr) return;
      home_ = path;
      // Fluxbox's style sets a wallpaper through a helper that, on a loaded
      // machine, may fail and put up a message window over the game.
      if (manager == MANAGER::fluxbox &&
          !write_file(home_ + "/.fluxbox", "overlay", "background: unset\n")) {
        return;
      }
      manager_ = spawn({manager == MANAGER::fluxbox ? "fluxbox" : "icewm"},
                       {"DISPLAY=" + name_, "HOME=" + home_});
    } else {
      // A bar at the bottom and nothing else: no status line, no wizard.
      char path[] = "/tmp/aquavex-i3-XXXXXX";
      const int fd = mkstemp(path);
      if (fd < 0) return;
      config_ = path;
      const std::string config = "# i3 config file (v4)\nbar {\n}\n";
      const bool written = write(fd, config.data(), config.size()) == ssize_t(config.size());
      close(fd);
      if (!written) return;
      manager_ = spawn({"i3", "-c", config_}, {"DISPLAY=" + name_});
    }
    if (manager_start == MANAGER_START::with_game) return;
    // The game must find the bar there when it fits its window.
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while ((!manager_runs() || (manager == MANAGER::i3 && docks().empty())) &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~DESKTOP() {
    if (display_ != nullptr) XCloseDisplay(display_);
    end(manager_);
    end(server_);
    if (!config_.empty()) unlink(config_.c_str());
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }
  DESKTOP(const DESKTOP&) = delete;
  DESKTOP& operator=(const DESKTOP&) = delete;

  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

  bool manager_runs() const {
    const long* check = longs(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", 1).get();
    return check != nullptr;
  }

  // The message boxes shown on the desktop: its top-level windows of the
  // dialog type that are on screen, also those a manager has framed.
  std::vector<Window> message_boxes() const {
    const Window root = DefaultRootWindow(display_);
    std::vector<Window> found = shown_of_type(root, "_NET_WM_WINDOW_TYPE_DIALOG");
    for (const Window top : children_of(root)) {
      const std::vector<Window> framed = shown_of_type(top, "_NET_WM_WINDOW_TYPE_DIALOG");
      found.insert(found.end(), framed.begin(), framed.end());
    }
    return found;
  }

  // The panels shown on the desktop (a tiling manager's bar), as the
  // windows the manager framed them in, if it did.
  std::vector<Window> docks() const {
    std::vector<Window> found;
    for (const Window top : children_of(DefaultRootWindow(display_))) {
      if (!shown_of_type(top, "_NET_WM_WINDOW_TYPE_DOCK").empty()) found.push_back(top);
    }
    return found;
  }

  // Up to n 32-bit items of a property; null when it is not there.
  std::shared_ptr<const long> longs(Window window, const char* property, long n) const {
    const Atom atom = XInternAtom(display_, property, True);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (atom == None ||
        XGetWindowProperty(display_, window, atom, 0, n, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr || format != 32 || items < static_cast<unsigned long>(n)) {
      if (data != nullptr) XFree(data);
      return nullptr;
    }
    return std::shared_ptr<const long>(reinterpret_cast<long*>(data),
                                       [](const long* p) { XFree(const_cast<long*>(p)); });
  }

 private:
  std::vector<Window> children_of(Window window) const {
    std::vector<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
      found.assign(children, children + count);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // The shown windows of that type among the window's children.
  std::vector<Window> shown_of_type(Window parent, const char* type_name) const {
    std::vector<Window> found;
    const Atom wanted = XInternAtom(display_, type_name, False);
    for (const Window child : children_of(parent)) {
      XWindowAttributes attributes{};
      const auto type = longs(child, "_NET_WM_WINDOW_TYPE", 1);
      if (XGetWindowAttributes(display_, child, &attributes) &&
          attributes.map_state == IsViewable && type && Atom(*type) == wanted) {
        found.push_back(child);
      }
    }
    return found;
  }

  pid_t server_ = 0;
  pid_t manager_ = 0;
  std::string config_;
  std::string home_;
  std::string name_;
  Display* display_ = nullptr;
};

}  // namespace e2e
