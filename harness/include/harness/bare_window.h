#pragma once

// The window of a bare program, the floor the frame benchmarks divide the
// game's cost by: the window the game makes, of the size given, with the
// planes KC_GAME_SERVICE gives the game's own, so that the floor clears no
// plane the game's window does not have. The benchmark names it on the bare
// program's command line; the bare program reads it from there.
#include <string>
#include <vector>

namespace KOR {
struct KS_HOST_WINDOW;
}

namespace e2e {

struct BARE_WINDOW {
  int width = 0;
  int height = 0;
  bool depth_stencil = false;
};

// The command that starts the bare program with the game's window of that
// size: its path, then the window's arguments.
std::vector<std::string> bare_command(const std::string& program, int width, int height);
// The window a bare program's command names after the program's path;
// false where it has too few arguments or they name none.
bool bare_window_read(const std::vector<std::string>& command, BARE_WINDOW* out);
// How many arguments after the program's name the window takes.
constexpr int kBareWindowArguments = 3;
// The window made as the game makes its own, shown with its GL context
// current; null where it cannot be.
KOR::KS_HOST_WINDOW* bare_window_create(const char* title, const BARE_WINDOW& window);

}  // namespace e2e
