#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SERVICE/KC_SERVICES.h"
#include "SERVICE/frame_log.h"
#include "foundation/KC_CALLBACK.h"
#include "foundation/KS_IVECTOR2.h"
#include "foundation/screen_layout.h"
#include "platform/KC_TIMER.h"

namespace KOR {

class KC_GAME_SERVICE;
class GPU;
class KC_RESOURCE_MANAGER;
struct KC_THREAD;

// The engine game record: display settings, the running flag and the two
// frame-rate caps (steps per second, 0 = no limit).
class KC_GAME {
 public:
  // The one service object, with the process's file system, made on the
  // first call after the process starts or service_main ends the last.
  static KC_GAME_SERVICE* fGetGame();

  uint8_t full_screen = 0;
  uint8_t stretch_to_desktop = 0;  // full screen letterboxed at desktop size
  uint8_t running = 0;             // the frame loop runs while set
  std::string title = "Korvane Game";
  KS_IVECTOR2 desktop_resolution;
  KS_IVECTOR2 resolution{kNarrowScreenWidth, kScreenHeight};  // logical screen size
  // Render and update slots of the last full second: the steps taken, and
  // the slots a rest or a late pass let go.
  int32_t measured_render_rate = 0;
  int32_t render_cap = 60;
  int32_t measured_update_rate = 0;
  int32_t update_cap = 0;
};

// Start-up of every engine service and the frame loop: per pass the update
// limiter waits for the next update slot, the update step runs, and the
// render step draws where a render slot falls before the next update slot.
class KC_GAME_SERVICE : public KC_GAME {
 public:
  KC_GAME_SERVICE();
  // Ends what start made (end). A lost window-system connection ends the
  // process through exit(), past run()'s own end and service_main's, with
  // the sound thread still running: the one record's end then stops it.
  ~KC_GAME_SERVICE();

  // Makes the services, each into its slot and into `services`, and fires
  // the init hook, whose result it returns; -112 without firing it when the
  // window cannot be opened. The file system exists from the record's
  // making on; the sound device is open unless open_sound_at_start was
  // cleared.
  int start(const std::string& new_title);
  // Stops the sound thread, then ends the services start made in the
  // reverse order of making, emptying the slots they hold.
  void end();
  // Whether start gives the game's window depth and stencil planes: not
  // when the renderer keeps its frames, which tests neither on the screen
  // (its clips are scissored), so the planes would take a screen's worth of
  // memory for nothing. The benchmarks' bare windows ask for the same.
  static bool window_depth_stencil();
  // The loop, until `running` is cleared; returns the shutdown hook's result,
  // or 0 when a required service is missing. It logs frame times where
  // AQUAVEX_FRAME_LOG asks (frame_log.h).
  int run();
  // One pass: 1, or -109 when `running` is (or becomes) clear.
  int frame();
  // Work of the game's to be done once, after the pass's frame is shown:
  // a heavy step there takes from the sleep before the next slot, where in
  // an update it would come after that sleep and lengthen a frame.
  void after_frame(std::function<void()> work);
  void update_step();
  void render_step();
  // Work that no frame waits for (a picture made ready ahead, a screen's
  // resources freed), done once the pass's frame is shown: it takes from
  // the time left before the next slot, not from the frame's. A picture's
  // upload can take longer than a slot. A screen's resources are freed only
  // with kMemorySlackMs or more left: that takes some milliseconds, which a
  // heavy frame just shown (a level's first, say) would add to the next. A
  // machine whose frames never leave that much frees them all the same
  // every kMemoryWaitPasses passes. The heap is handed back at rest alone.
  void spare_time_step();
  std::vector<std::function<void()>> after_frame_work;
  // Milliseconds left before the next update slot, the limiters' clock
  // brought up to now; kMemorySlackMs with no update cap.
  float ms_before_next_slot();
  static constexpr float kMemorySlackMs = 12.0f;
  static constexpr int32_t kMemoryWaitPasses = 30;
  // Passes since memory was last looked after.
  int32_t memory_waits = 0;
  // Sleeps until the next update slot; slots a late pass missed are let go.
  void update_limiter();
  // When the next update slot falls, on the limiters' clock (capped only).
  float next_slot_time() const;
  // Whether this pass draws; counts the slot taken.
  bool render_limiter();
  // Between passes of the loop: once the picture has stood still for
  // kQuietFrames frames, the loop waits for an event up to kRestSlots slots
  // of the update cap, and the next pass then steps and draws at once.
  // A frame that changes ends the rest, and an event cuts it short: the
  // events waiting are then taken for the next pass's update. While the
  // pump holds an event back for the next pass there is no rest. The heap
  // is handed back as the rest begins, where no frame waits for it.
  void rest();
  void set_display_mode(int width, int height, bool full, bool stretch);
  // The sound thread's body; ends when run asks it to.
  static int sound_thread(void* service);
  // Asks the sound thread to end and waits for it; nothing without one.
  void stop_sound_thread();
  // Behind the release-resource hook: lets go of loaded data by its pointer.
  // Always 0.
  static int release_resource_by_data(void* data);
  // The engine's frame timer as start makes it: each step goes to frame_dt,
  // and no step is longer than kMaxFrameStep.
  static std::unique_ptr<KC_TIMER> make_frame_timer();

  // A stall (a loaded machine, a window dragged, a slow first draw) slows
  // the game instead of moving its belt and water on by a time no frame
  // showed. A rest's own wait still counts whole.
  static constexpr float kMaxFrameStep = 0.05f;

  float update_time = 0.0f;  // seconds in the current window of both limiters
  KC_TIMER update_timer;     // the limiters' clock
  int32_t render_frames = 0;
  int32_t update_frames = 0;
  static constexpr int32_t kQuietFrames = 30;
  static constexpr int32_t kRestSlots = 6;
  // Frames drawn in a row that changed nothing, up to kQuietFrames.
  int32_t quiet_frames = 0;
  // Made by run() where the environment asks for frame times.
  std::unique_ptr<FRAME_LOG> frame_log;
  // What start made: input, window, renderer, frame timer, random numbers,
  // sound system, resource manager, release-resource hook.
  KC_SERVICES services;
  std::unique_ptr<KC_THREAD> sound_thread_record;
  std::atomic<bool> sound_thread_stop{false};
  // The device the next start gives its renderer, which then owns it; null
  // draws with OpenGL on the window. Tests that need no picture put the
  // null device here.
  GPU* device = nullptr;
  // The resource manager the next start makes the engine's; null makes a new
  // one. A game that reads files before its window opens mounts them here,
  // so the Resources folder is listed once and what was read stays read.
  std::unique_ptr<KC_RESOURCE_MANAGER> resources;
  // Opening the audio device can take tens of milliseconds; a game that
  // clears this opens it itself (KC_SOUND_SYSTEM::instance->open()) once its first
  // frame shows.
  bool open_sound_at_start = true;
};

// Hands the game's main function to the engine; `main` calls it before
// `service_main`. Also installs a close hook that ends the process
// until the game sets its own.
void service_register_main(KC_CALLBACK_FN main_function);

// Runs the registered game main and turns its result into the process's exit
// status: 0 for the normal end (100500), 1 for anything else. Then ends the
// one record (KC_GAME::fGetGame's) with the services its start made, and
// its file system, and empties the main and close hooks; a second run needs
// a new registration and makes a new record.
int service_main();

}  // namespace KOR
