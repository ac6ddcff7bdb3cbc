#pragma once

// What the bare programs share: the window the benchmark names on their
// command line, made as the game makes its own (harness/bare_window.h), and
// its frame's clear.
#include <GL/gl.h>

#include "harness/bare_window.h"
#include "platform/host.h"

// Every plane of the back buffer cleared to the grey given, as the game's
// renderer begins a frame. GL clears only the planes the window has: the
// game's, with no depth and no stencil, gets a colour clear alone.
inline void bare_clear(float grey) {
  glClearColor(grey, grey, grey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
