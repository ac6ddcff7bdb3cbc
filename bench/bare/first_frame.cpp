// The floor of a first frame: the game's window, of the size and planes
// the benchmark names, cleared to a grey and shown by one swap; it then
// waits to be ended. The first frame benchmark starts it beside the game.
#include <SDL2/SDL.h>

#include "bare_window.h"

int main(int argc, char** argv) {
  e2e::BARE_WINDOW asked;
  if (!e2e::bare_window_read({argv, argv + argc}, &asked)) return 1;
  KOR::KS_HOST_WINDOW* window = e2e::bare_window_create("First frame", asked);
  if (window == nullptr) return 1;
  bare_clear(0.5f);
  KOR::host_gl_swap(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
