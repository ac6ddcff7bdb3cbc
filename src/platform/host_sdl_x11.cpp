#include "platform/host_sdl_x11.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop_struts.h"

namespace KOR {

namespace {

bool x11_of(SDL_Window* window, Display** display, Window* x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  *display = info.info.x11.display;
  *x_window = info.info.x11.window;
  return true;
}

using COPY_SUB_BUFFER = void (*)(Display*, XID, int, int, int, int);
using QUERY_EXTENSIONS = const char* (*)(Display*, int);
using CURRENT_CONTEXT = void* (*)();

// The copy, once the window's context is known to be GLX's and the server
// to have it; null otherwise.
COPY_SUB_BUFFER find_copy_sub_buffer(Display* display) {
  auto current = reinterpret_cast<CURRENT_CONTEXT>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
  auto query =
      reinterpret_cast<QUERY_EXTENSIONS>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  if (current == nullptr || query == nullptr || current() == nullptr) return nullptr;
  const char* extensions = query(display, DefaultScreen(display));
  if (extensions == nullptr || std::strstr(extensions, "GLX_MESA_copy_sub_buffer") == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<COPY_SUB_BUFFER>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
}

// Found by the last x11_gl_can_copy_rects: the game has one GL window.
COPY_SUB_BUFFER copy_sub_buffer = nullptr;

// Other programs' windows, and a window manager's frames, may go at any
// moment: an error about one that went is no reason to end the game, as
// Xlib's own handler would.
class KS_X_ERRORS_IGNORED {
 public:
  explicit KS_X_ERRORS_IGNORED(Display* display) : display_(display) {
    XSync(display_, False);
    previous_ = XSetErrorHandler(&ignore);
  }
  ~KS_X_ERRORS_IGNORED() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  KS_X_ERRORS_IGNORED(const KS_X_ERRORS_IGNORED&) = delete;
  KS_X_ERRORS_IGNORED& operator=(const KS_X_ERRORS_IGNORED&) = delete;

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

// Up to n 32-bit items of a property of that type; none when it is not
// there.
std::vector<long> longs_of(Display* display, Window window, const char* property, Atom type_wanted,
                           long n) {
  const Atom atom = XInternAtom(display, property, True);
  if (atom == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, atom, 0, n, False, type_wanted, &type, &format, &items,
                         &after, &data) == Success &&
      format == 32 && data != nullptr) {
    const auto* items32 = reinterpret_cast<const long*>(data);
    values.assign(items32, items32 + items);
  }
  if (data != nullptr) XFree(data);
  return values;
}

// The claims of the mapped windows among the window's children or, where a
// window manager framed them, of the windows inside; depth bounds the search.
// A panel counts while its frame is hidden too: a manager hides it behind a
// full-screen window, and the window that leaves full screen gets it back.
void add_struts(Display* display, Window window, int depth, std::vector<KS_STRUT>* struts) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) == 0) continue;
    if (attributes.map_state == IsUnmapped) {
      if (depth > 1) add_struts(display, children[i], depth - 1, struts);
      continue;
    }
    const std::vector<long> partial =
        longs_of(display, children[i], "_NET_WM_STRUT_PARTIAL", XA_CARDINAL, 12);
    const std::vector<long> whole =
        partial.size() < 12 ? longs_of(display, children[i], "_NET_WM_STRUT", XA_CARDINAL, 4)
                            : std::vector<long>{};
    if (partial.size() == 12) {
      KS_STRUT s;
      std::copy(partial.begin(), partial.end(), s.begin());
      struts->push_back(s);
    } else if (whole.size() == 4) {
      struts->push_back(strut_of_whole_edges(whole[0], whole[1], whole[2], whole[3]));
    } else if (depth > 1) {
      add_struts(display, children[i], depth - 1, struts);
    }
  }
  if (children != nullptr) XFree(children);
}

// Xlib's own handler ends the process at any error. A request refused
// (focus asked for a window a window manager has not shown yet, a window
// that went) costs the game nothing: it is told and the game goes on.
int log_x_error(Display* display, XErrorEvent* error) {
  char what[128] = "";
  XGetErrorText(display, error->error_code, what, sizeof what);
  char request[64] = "";
  const std::string code = std::to_string(error->request_code);
  XGetErrorDatabaseText(display, "XRequest", code.c_str(), code.c_str(), request, sizeof request);
  std::fprintf(stderr, "%s\n", x11_error_line(what, request, error->request_code).c_str());
  return 0;
}

}  // namespace

std::string x11_error_line(const std::string& what, const std::string& request, int major) {
  return "X error: " + what + " on request " + std::to_string(major) + " (" + request +
         "); the game goes on";
}

void x11_survive_errors() { XSetErrorHandler(&log_x_error); }

bool x11_area_less_struts(SDL_Window* window, int area[4]) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  const Window root = DefaultRootWindow(display);
  if (longs_of(display, root, "_NET_WORKAREA", XA_CARDINAL, 4).size() == 4) return false;
  // The panels are top-level windows, or inside the frames the window
  // manager put them in.
  constexpr int kFrameDepth = 3;
  std::vector<KS_STRUT> struts;
  const KS_X_ERRORS_IGNORED ignored(display);
  add_struts(display, root, kFrameDepth, &struts);
  XWindowAttributes root_attributes;
  if (XGetWindowAttributes(display, root, &root_attributes) == 0) return false;
  area_less_struts(root_attributes.width, root_attributes.height, struts, area);
  return true;
}

bool x11_frame_drawn(SDL_Window* window, int* left, int* top, int* right, int* bottom) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  // A manager that keeps the frame's size on the window places the frame,
  // not the window, where the window is asked to go: its word counts.
  const Window root = DefaultRootWindow(display);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  constexpr long kMostSupported = 1024;
  for (const long atom : longs_of(display, root, "_NET_SUPPORTED", XA_ATOM, kMostSupported)) {
    if (static_cast<Atom>(atom) == extents) return false;
  }
  *left = *top = *right = *bottom = 0;
  // The frame is the window's ancestor that is a child of the root.
  const KS_X_ERRORS_IGNORED ignored(display);
  Window frame = x_window;
  for (;;) {
    Window tree_root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, frame, &tree_root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) break;
    frame = parent;
  }
  XWindowAttributes outer, inner;
  Window child = 0;
  int x = 0, y = 0;
  if (frame == x_window || XGetWindowAttributes(display, frame, &outer) == 0 ||
      XGetWindowAttributes(display, x_window, &inner) == 0 ||
      XTranslateCoordinates(display, x_window, frame, 0, 0, &x, &y, &child) == 0) {
    return true;
  }
  *left = x;
  *top = y;
  *right = outer.width - inner.width - x;
  *bottom = outer.height - inner.height - y;
  return true;
}

bool x11_gl_can_copy_rects(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  copy_sub_buffer = x11_of(window, &display, &x_window) ? find_copy_sub_buffer(display) : nullptr;
  return copy_sub_buffer != nullptr;
}

void x11_gl_copy_rect(SDL_Window* window, int x, int y, int width, int height) {
  Display* display = nullptr;
  Window x_window = 0;
  if (copy_sub_buffer == nullptr || !x11_of(window, &display, &x_window)) return;
  copy_sub_buffer(display, x_window, x, y, width, height);
}

bool x11_client_size(SDL_Window* window, int* width, int* height) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, x_window, &attributes) == 0) return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
}

bool x11_requests_sent(SDL_Window* window, uint64_t* sent) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  // The next request's number counts those sent past Xlib too, as the GL
  // driver's; asking it sends none.
  *sent = XNextRequest(display) - 1;
  return true;
}

bool x11_window_manager_runs(SDL_Window* window, bool* runs) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  *runs = !longs_of(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1)
               .empty();
  return true;
}

bool x11_configured(const SDL_SysWMmsg& message) {
  return message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == ConfigureNotify;
}

bool x11_pointer(SDL_Window* window, int* x, int* y) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  Window root = 0, child = 0;
  int root_x = 0, root_y = 0;
  unsigned buttons = 0;
  return XQueryPointer(display, x_window, &root, &child, &root_x, &root_y, x, y, &buttons) != 0;
}

bool x11_place(SDL_Window* window, int x, int y, int width, int height) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, &display, &x_window)) return false;
  XMoveResizeWindow(display, x_window, x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  XSync(display, False);
  return true;
}

}  // namespace KOR
