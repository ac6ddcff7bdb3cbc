#include "harness/desktop_grab.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

// Last: Xlibint.h's min and max macros would break the standard headers.
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace e2e {

namespace {

// One picture in shared memory for each display, of its root's size, made
// at the first look and kept: made afresh for each look, its new pages
// would cost the server more than sending the picture. It stays where it
// was made: the image keeps the address of its segment's record.
struct SHARED_PICTURE {
  XImage* image = nullptr;  // null where memory cannot be shared
  XShmSegmentInfo segment{};
};

std::mutex pictures_lock;

// Never destroyed: displays may still close at exit.
std::map<Display*, SHARED_PICTURE>& pictures() {
  static auto* all = new std::map<Display*, SHARED_PICTURE>;
  return *all;
}

void release(Display* display, SHARED_PICTURE& picture) {
  if (picture.image == nullptr) return;
  XShmDetach(display, &picture.segment);
  // The pixels are the segment's, not the allocator's.
  picture.image->data = nullptr;
  XDestroyImage(picture.image);
  shmdt(picture.segment.shmaddr);
  picture = {};
}

// A display opened later may come at the same address: it starts afresh.
int forget_on_close(Display* display, XExtCodes*) {
  const std::lock_guard<std::mutex> hold(pictures_lock);
  const auto found = pictures().find(display);
  if (found == pictures().end()) return 0;
  release(display, found->second);
  pictures().erase(found);
  return 0;
}

// While the pictures are held, an error from the server is noted, not left to
// Xlib's default handler: that one exits, the exit closes the display, and
// the close hook would wait for the lock its own thread holds.
bool server_refused = false;
int note_refusal(Display*, XErrorEvent*) {
  server_refused = true;
  return 0;
}

class REFUSALS_NOTED {
 public:
  REFUSALS_NOTED() : previous_(XSetErrorHandler(&note_refusal)) { server_refused = false; }
  ~REFUSALS_NOTED() { XSetErrorHandler(previous_); }
  REFUSALS_NOTED(const REFUSALS_NOTED&) = delete;
  REFUSALS_NOTED& operator=(const REFUSALS_NOTED&) = delete;

 private:
  XErrorHandler previous_;
};

void share(Display* display, int width, int height, SHARED_PICTURE& picture) {
  if (!XShmQueryExtension(display)) return;
  const int screen = DefaultScreen(display);
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  unsigned(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                  &picture.segment, unsigned(width), unsigned(height));
  if (image == nullptr) return;
  picture.segment.shmid = shmget(
      IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
  void* memory = picture.segment.shmid < 0 ? nullptr : shmat(picture.segment.shmid, nullptr, 0);
  if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
    if (picture.segment.shmid >= 0) shmctl(picture.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return;
  }
  picture.segment.shmaddr = image->data = static_cast<char*>(memory);
  picture.segment.readOnly = False;
  // A server elsewhere refuses the segment with an error, not a crash.
  XSync(display, False);
  server_refused = false;
  XShmAttach(display, &picture.segment);
  XSync(display, False);
  // Removed once both sides have let go of it, also if this process dies.
  shmctl(picture.segment.shmid, IPC_RMID, nullptr);
  picture.image = image;
  if (server_refused) {
    image->data = nullptr;
    XDestroyImage(image);
    shmdt(memory);
    picture = {};
  }
}

// The display's shared picture at the root's size, or null.
XImage* shared_picture(Display* display, int width, int height) {
  auto found = pictures().find(display);
  if (found == pictures().end()) {
    XExtCodes* codes = XAddExtension(display);
    if (codes != nullptr) XESetCloseDisplay(display, codes->extension, &forget_on_close);
    found = pictures().try_emplace(display).first;
    share(display, width, height, found->second);
  } else if (found->second.image != nullptr &&
             (found->second.image->width != width || found->second.image->height != height)) {
    release(display, found->second);
    share(display, width, height, found->second);
  }
  return found->second.image;
}

// A copy of its own: the shared picture is overwritten by the next look.
XImage* copy_of(Display* display, const XImage* shared) {
  const std::size_t bytes = std::size_t(shared->bytes_per_line) * std::size_t(shared->height);
  auto* pixels = static_cast<char*>(std::malloc(bytes));
  if (pixels == nullptr) return nullptr;
  std::memcpy(pixels, shared->data, bytes);
  const int screen = DefaultScreen(display);
  XImage* copy =
      XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                   ZPixmap, 0, pixels, unsigned(shared->width), unsigned(shared->height),
                   shared->bitmap_pad, shared->bytes_per_line);
  if (copy == nullptr) std::free(pixels);
  return copy;
}

}  // namespace

XImage* grab_desktop(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  {
    const std::lock_guard<std::mutex> hold(pictures_lock);
    const REFUSALS_NOTED noted;
    XImage* shared = shared_picture(display, attributes.width, attributes.height);
    if (shared != nullptr && XShmGetImage(display, root, shared, 0, 0, AllPlanes) &&
        !server_refused) {
      return copy_of(display, shared);
    }
    // A server that refused a look through shared memory is read over the
    // connection from then on.
    if (server_refused) release(display, pictures()[display]);
  }
  return XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                   AllPlanes, ZPixmap);
}

}  // namespace e2e
