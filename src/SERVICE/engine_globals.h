#pragma once

#include <atomic>

namespace KOR {

class KC_WINDOW;
class KC_TIMER;
class KC_RESOURCE_MANAGER;
class KC_GAME_SERVICE;

// The services the engine does not make current themselves: null until the
// service start sets them (the game record: the game main, from
// KC_GAME::fGetGame, its maker; everything else reaches the record, and the
// service's calls, here). Plain pointers, as tests put services of their own
// here. What the start makes lives until the record ends it, when the game
// main has returned, and each slot is emptied then. Input, renderer, sound
// system, file system and random generator make themselves current
// (KC_INPUT::instance, KC_RENDER::instance, KC_SOUND_SYSTEM::instance,
// KC_FILE_SYSTEM::instance, random_current) and are reached there alone.
extern KC_WINDOW* engine_window;
extern KC_TIMER* engine_timer;
extern KC_RESOURCE_MANAGER* engine_resource_manager;
extern KC_GAME_SERVICE* engine_game;

// Seconds of the current update step; 0 until the first one. Written by the
// main thread's timer tick and read by the sound thread too, hence atomic.
extern std::atomic<float> frame_dt;

}  // namespace KOR
