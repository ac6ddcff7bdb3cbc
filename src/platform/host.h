#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The engine's only door to the operating system's window, input and clock
// services. The backend is SDL2 (host_sdl.cpp); nothing above this layer
// includes an SDL header.
//
// Drawing: every window carries an OpenGL 3.3 core context, what the
// renderer's shaders are written for; it is current on the main thread once
// the window exists.

namespace KOR {

// ---- display ---------------------------------------------------------------

// Why the last window or display request failed ("" when none did).
const std::string& host_error();

// The desktop's size in pixels; false (and 0 x 0) when there is no display.
bool host_desktop_size(int* width, int* height);
// Connects to the window system; false without a display (host_error says
// why). Connecting may fork a helper (a session-bus launcher), and a fork
// taken while another thread holds a lock leaves the child waiting on it
// for ever: a program connects before it starts threads of its own.
bool host_video_start();

// A plain message box with one OK button; returns when it is closed. It is
// also written to stderr, so the text is seen when there is no display to
// show the box on. A termination signal takes the box away and returns at
// once, leaving the close request to the event loop; once the program is
// ending, boxes are only written.
void host_message_box(const std::string& caption, const std::string& text);
// The box is shown by a process of its own, the program started again with
// arguments of the box's: main calls this first and, when it answers true,
// ends, the box having been shown.
bool host_message_box_process(int argc, char** argv);
// Where message boxes go instead of the screen; null shows them again.
// Returns the sink it replaces. Every test program sets one, since a shown
// box waits for a person.
using HOST_MESSAGE_SINK = void (*)(const std::string& caption, const std::string& text);
HOST_MESSAGE_SINK host_set_message_sink(HOST_MESSAGE_SINK sink);

// Every display mode of the first display.
struct KS_HOST_DISPLAY_MODE {
  int width = 0, height = 0, refresh_rate = 0, bits_per_pixel = 0;
};
std::vector<KS_HOST_DISPLAY_MODE> host_display_modes();

// ---- window ----------------------------------------------------------------

struct KS_HOST_WINDOW;

enum class HOST_MODE {
  windowed,     // decorated window of the given client size
  full_screen,  // borderless over the whole desktop at its own size
};

// A shown window of the given client size, or over the whole desktop, with
// its GL context current; null when it cannot be made (no display, no GL),
// with host_error() saying why. Its back buffer has depth and stencil
// planes unless told otherwise.
KS_HOST_WINDOW* host_window_create(const std::string& title, int width, int height,
                                   bool depth_stencil = true, HOST_MODE mode = HOST_MODE::windowed);
void host_window_destroy(KS_HOST_WINDOW* window);
// Windowed: the client area of that size with its top-left corner at (x, y)
// on the desktop. Full screen: the arguments are not used; where no window
// manager answers the request the window covers the desktop by itself.
// Waits a moment for the window system to grant the request; what it
// granted is host_window_client_size.
void host_window_set_mode(KS_HOST_WINDOW* window, HOST_MODE mode, int x, int y, int width,
                          int height);
// The size of the client area as the window system really has it, which can
// differ from what was asked and from what SDL believes; asked of it at each
// call.
void host_window_client_size(KS_HOST_WINDOW* window, int* width, int* height);
// The requests sent to the window system on the window's connection so far,
// for benchmarks and tests that count them; 0 where they are not counted.
uint64_t host_window_requests(KS_HOST_WINDOW* window);
// The frame a window manager draws around the client area, per side; 0
// without a window manager or while the window is full screen.
void host_window_frame(KS_HOST_WINDOW* window, int* left, int* top, int* right, int* bottom);
// The part of the desktop the window may use: without the panels a window
// manager keeps free, or, where none says which part that is (a tiling
// manager, or none at all), without the edges the panels claim. False
// without display.
bool host_usable_area(KS_HOST_WINDOW* window, int* x, int* y, int* width, int* height);
void host_window_set_decoration(KS_HOST_WINDOW* window, bool caption, bool sizing_border);
// The window's icon from a PNG file; false when it cannot be read.
bool host_window_set_icon(KS_HOST_WINDOW* window, const std::string& png_path);
// Keeps the pointer inside the rectangle (window pixels, right and bottom
// exclusive) while the window has focus; null frees it.
void host_window_confine_pointer(KS_HOST_WINDOW* window, const int* left_top_right_bottom);
void host_show_pointer(bool show);
// Where the pointer is now, in window pixels, as the window system has it
// (not the last motion it reported); false where it cannot be asked.
bool host_window_pointer(KS_HOST_WINDOW* window, int* x, int* y);

// ---- OpenGL ----------------------------------------------------------------

bool host_gl_make_current(KS_HOST_WINDOW* window);
void host_gl_swap(KS_HOST_WINDOW* window);
// True once after the window system lost what the window showed (uncovered,
// restored, shown again), as the event poll learns it: the next swap must
// carry a whole frame even when nothing in it changed.
bool host_gl_take_exposed(KS_HOST_WINDOW* window);
// Whether rectangles of the back buffer can be shown on the window without a
// swap, the back buffer left as it is; and the showing of one (rows counted
// from the bottom, as GL counts them).
bool host_gl_can_show_rects(KS_HOST_WINDOW* window);
void host_gl_show_rect(KS_HOST_WINDOW* window, int x, int y, int width, int height);
// The size of the window's drawable in pixels: its client size as last read
// (host_window_client_size), which follows the window's mode and size and
// exposure events without asking the window system again.
void host_gl_drawable_size(KS_HOST_WINDOW* window, int* width, int* height);
// The size the back buffer was made at with the context, which only a swap
// changes; -1 by -1 once the window was swapped.
void host_gl_buffer_size(KS_HOST_WINDOW* window, int* width, int* height);
// 1 waits for the vertical blank on swap, 0 does not.
void host_gl_set_swap_interval(int interval);
// Runs `work` on a context of its own for the window, current on a thread of
// its own, and waits for it; false, without running it, when no such
// context can be made. The context and the thread end with the work, and
// with them what the driver keeps for a context that compiled shaders and
// the memory the work freed (the thread allocates apart).
bool host_gl_run_aside(KS_HOST_WINDOW* window, const std::function<void()>& work);

// ---- events ----------------------------------------------------------------

enum class HOST_EVENT_KIND {
  key_down,
  key_up,
  pointer_move,
  focus_lost,
  focus_gained,
  close,
  resized,  // the client area changed size (host_window_client_size)
  moved     // the window changed place or size on the desktop
};

struct KS_HOST_EVENT {
  HOST_EVENT_KIND kind = HOST_EVENT_KIND::close;
  // Keys: the Windows virtual-key code (letters 'A'..'Z', digits '0'..'9');
  // mouse buttons 1 (left), 2 (right), 4 (middle).
  int code = 0;
  // pointer_move: the pointer in window pixels.
  int x = 0;
  int y = 0;
  // key_down: the text the key typed, UTF-8, zero-terminated; "" for none.
  char text[32] = {};
};

// Takes the next event; false when the queue is empty. Auto-repeats arrive
// as further key_downs. System keys (Alt, F10 and keys pressed with Alt)
// never arrive, as on the platform the engine was designed for.
bool host_poll_event(KS_HOST_EVENT* event);
// Waits up to `ms` for an event to arrive, taking none; true when one is
// waiting. Without a window system it sleeps the time through.
bool host_wait_event_ms(uint32_t ms);

// Asks the program to close, as the window's close box or a termination
// signal does: the next poll returns a close event.
void host_request_close();
// From now on SIGTERM, SIGINT and SIGHUP ask the program to close as the
// close box does, so a session's end, Ctrl+C or a logout saves what the close
// box saves, also while a message box is open.
void host_close_on_termination_signals();

// ---- memory ----------------------------------------------------------------

// Hands the heap's free pages back to the system. Pictures given back leave
// holes between what stays, which the allocator keeps for later unless told.
void host_return_free_memory();
// From now on every large block lives in a mapping of its own, handed back
// as soon as it is freed, and new threads share the heaps made so far.
void host_keep_large_blocks_apart();
// A block from malloc, given back with free, whose pages are mapped at once:
// for a large block about to be written whole (a decoded picture), where a
// fault at the first write of each page costs far more on some machines.
void* host_allocate_mapped(std::size_t bytes);

// A span of addresses, the end excluded.
struct HOST_SPAN {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};
// The process's mappings that are writable, private and of no file: the
// heaps, stacks and blocks mapped on their own.
std::vector<HOST_SPAN> host_anonymous_mappings();
// Copies from the process's own memory, false where a page is not mapped
// (another thread may unmap a block while it is looked at).
bool host_read_mapped(std::uintptr_t from, void* to, std::size_t bytes);
// Hands back the whole pages inside the span that hold only zeros; read or
// written again, each comes back as a fresh page of zeros, so the span reads
// as before. Only for memory no other thread writes meanwhile: a write
// between the look and the hand-back would be lost. The bytes handed back.
std::size_t host_return_zero_pages(const HOST_SPAN& span);

// ---- clock -----------------------------------------------------------------

// The clock the engine's timers read and the sleep they wait with. Tests
// install a scripted one; the default is the system's monotonic clock.
class KC_HOST_CLOCK {
 public:
  virtual ~KC_HOST_CLOCK() = default;
  virtual uint32_t now_ms() = 0;
  virtual void sleep_ms(uint32_t ms) = 0;
  // Whole seconds since 1970-01-01 UTC, what the runtime's time(0) gives;
  // by default the system's calendar clock.
  virtual int64_t calendar_seconds();
};

// null restores the system clock.
void host_set_clock(KC_HOST_CLOCK* clock);
// Milliseconds; wraps after 2^32.
uint32_t host_clock_ms();
void host_sleep_ms(uint32_t ms);
// The calendar clock in whole seconds (see KC_HOST_CLOCK::calendar_seconds).
int64_t host_calendar_seconds();

}  // namespace KOR
