#pragma once

#include <X11/Xlib.h>

namespace e2e {

// The whole desktop as it shows now, for the caller to free with
// XDestroyImage; null when it cannot be read. A server on this machine
// hands it over through shared memory: sent over the connection, a
// 1366 x 768 picture keeps the server from the game it shows for some
// 30 ms, and the game's frames would wait for the looks that judge them.
XImage* grab_desktop(Display* display);

}  // namespace e2e
