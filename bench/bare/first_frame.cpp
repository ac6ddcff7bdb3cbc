// The floor of a first frame: a window of the size given, made as the game
// makes its own, cleared to a grey and shown by one swap; it then waits to
// be ended. The first frame benchmark starts it beside the game.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "bare_window.h"

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  SDL_Window* window = bare_window("First frame", std::atoi(argv[1]), std::atoi(argv[2]));
  if (window == nullptr) return 1;
  bare_clear(0.5f);
  SDL_GL_SwapWindow(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
