/*
 * Defines the engine-wide service pointers, null at first, and the atomic frame step.
 */
#include "SERVICE/engine_globals.h"

namespace KOR {

KC_WINDOW* engine_window = nullptr;
KC_TIMER* engine_timer = nullptr;
KC_RESOURCE_MANAGER* engine_resource_manager = nullptr;
KC_GAME_SERVICE* engine_game = nullptr;

std::atomic<float> frame_dt{0.0f};

}  // namespace KOR
