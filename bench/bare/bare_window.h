#pragma once

// A window of the size given, made as the game makes its own: SDL2, an
// OpenGL 3.3 core context current on it, double buffered, a stencil and no
// depth plane. Null when SDL or GL cannot make it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

inline SDL_Window* bare_window(const char* title, int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) return nullptr;
  return window;
}

// Every plane of the back buffer cleared to the grey given, as the game's
// bare frame clears them. The driver may give the stencil a depth plane
// beside it in one buffer; clearing the stencil alone then rewrites each
// pixel around the depth it keeps, which costs twice a whole clear.
inline void bare_clear(float grey) {
  glClearColor(grey, grey, grey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
