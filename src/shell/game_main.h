#pragma once

#include <cstdint>

namespace KOR {
class KC_LOADER;
}

namespace game {

// The chosen world (1..3).
extern int32_t current_world_number;
// Set as the last step of a successful loading step.
extern uint8_t game_ready;

class G_LOADER_SCREEN;

// The loader screen the init hook made, until the shutdown hook or the game
// main's end deletes it; else null.
G_LOADER_SCREEN* current_loader_screen();

// The game's main function, which `main` hands to the engine
// (`service_register_main`): makes the application's objects, fills the
// engine hooks, starts the service and runs the frame loop; at its end ends
// or empties what it made or filled, in the reverse order (the loader
// screen, the tuning read, the hooks, the application's objects,
// `engine_game`), before the engine's services end.
// Returns 100500 after a normal end, -112 when the engine or the game could
// not start (a start-up file missing or broken).
int game_main(void*);

// The loading step, run by the loader screen behind its cards, one step of
// it a call: opens the sound device, mounts the further repositories of the
// resource list, loads what the menus need, enables the menu windows and
// makes the drawing states ready. G_LOADER_SCREEN::kLoadingGoesOn while
// steps remain; 1 when all was had; else the game says which file is
// missing, stops its loop and ends with -112; the step gives -112, with the
// missing file in CGame_App::startup_failure.
int game_load_step(KOR::KC_LOADER* loader);

int game_on_update(void*);
int game_on_draw(void*);
int game_on_init(void*);
int game_on_key_down(void* code);
int game_on_key_up(void* code);
int game_on_mouse_move(void*);
int game_on_focus_lost(void*);
int game_on_focus_gained(void*);
int game_on_shutdown(void*);
int game_on_close(void*);

}  // namespace game
