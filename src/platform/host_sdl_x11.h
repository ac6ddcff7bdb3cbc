#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace KOR {

// What the X server itself says of an SDL window. SDL's own idea of the size
// can be wrong: it takes a full screen asked of a window manager for granted,
// also where none runs to grant it. Each answers false when the window is not
// on X, and the caller then goes by SDL.

// From now on an X error the server sends is written to the error output and
// the game goes on; Xlib's default ends the process.
void x11_survive_errors();
// That line, for the error's text and the request's name and number.
std::string x11_error_line(const std::string& what, const std::string& request, int major);

bool x11_client_size(SDL_Window* window, int* width, int* height);
// The number of requests sent on the window's connection so far.
bool x11_requests_sent(SDL_Window* window, uint64_t* sent);
// Whether a window manager runs on the window's screen (it announces itself
// on the root window).
bool x11_window_manager_runs(SDL_Window* window, bool* runs);
// Where the window manager publishes no usable area (_NET_WORKAREA), as a
// tiling one may not: the root window less the edges that the panels among
// the shown windows claim (their struts), as x, y, width, height. False
// where the area is published or the window is not on X.
bool x11_area_less_struts(SDL_Window* window, int area[4]);
// The frame a window manager drew around the window, per side, measured
// from the window it put the window in; for a manager that draws one but
// does not say how large (_NET_FRAME_EXTENTS), as a tiling one may not, and
// places the window itself where it is asked to go. All 0 where the window
// has no frame; false where the manager states the frame.
bool x11_frame_drawn(SDL_Window* window, int* left, int* top, int* right, int* bottom);
// Whether the window system's message says a window changed place or size.
// SDL tells a move only where the place differs from the one it last asked
// for, and a manager grants the asked place late, after the pointer over
// the window was read.
bool x11_configured(const SDL_SysWMmsg& message);
// Where the pointer is now, relative to the window's client area.
bool x11_pointer(SDL_Window* window, int* x, int* y);
// Places the client area directly, as only a window without a window manager
// may; waits until the server has done it.
bool x11_place(SDL_Window* window, int x, int y, int width, int height);
// Copies a rectangle of the window's back buffer (GL's rows, bottom 0) to
// the window without a swap, through GLX's Mesa copy-sub-buffer; false where
// the window's context is not GLX's or the server lacks the extension. The
// copy is looked up by the question, once, not by each copy.
bool x11_gl_can_copy_rects(SDL_Window* window);
void x11_gl_copy_rect(SDL_Window* window, int x, int y, int width, int height);

}  // namespace KOR
