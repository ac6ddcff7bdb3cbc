#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "SERVICE/engine_globals.h"
#include "e2e_game.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "render/gpu_null.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/G_LOADER_SCREEN.h"
#include "shell/game_main.h"
#include "sound/KC_SOUND_STREAM.h"
#include "sound/KC_SOUND_SYSTEM.h"

namespace {

using test_support::SCRIPTED_PLAYER;

// At every frame the game presents: how many application windows exist,
// whether the loader screen is what shows and whether the sound device is
// open.
struct PRESENTED {
  std::size_t windows = 0;
  bool loader_screen = false;
  bool sound_device = false;
};
std::vector<PRESENTED> presented;

class PRESENT_WATCH : public KOR::GPU_NULL {
 public:
  void present() override {
    const KOR::KC_SOUND_SYSTEM* sound = KOR::KC_SOUND_SYSTEM::instance;
    presented.push_back({game::window_manager_instance().windows().size(),
                         game::loading_screen_active != 0,
                         sound != nullptr && sound->device != nullptr});
    calls.clear();
    draws.clear();
    point_draws.clear();
  }
};

// The first splash card is on the screen before any menu window is built;
// the windows are built behind it, and the title follows the cards.
TEST(startup_order_e2e, TheFirstCardIsPresentedBeforeAnyMenuWindowIsBuilt) {
  SCRIPTED_PLAYER player;
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  presented.clear();
  player.use_device(new PRESENT_WATCH);
  std::size_t windows_at_start = 0;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    windows_at_start = game::window_manager_instance().windows().size();
    EXPECT_EQ(game::game_ready, 0);
    ASSERT_TRUE(p.wait_until([] { return game::game_ready != 0; }, "the loading step done"));
    EXPECT_EQ(game::loading_screen_active, 1) << "the cards still show";
    ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(windows_at_start, 0u) << "nothing of the menus is built before the loop";
  ASSERT_GE(presented.size(), 2u);
  EXPECT_EQ(presented.front().windows, 0u) << "the first frame shows before the menus load";
  EXPECT_TRUE(presented.front().loader_screen);
  EXPECT_GT(presented.back().windows, 0u);
}

// Opening the audio device can take long: the first card does not wait for
// it. It is open before any sound is made, so the title music plays.
TEST(startup_order_e2e, TheSoundDeviceOpensBehindTheFirstCardAndTheTitleMusicPlays) {
  SCRIPTED_PLAYER player;
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  presented.clear();
  player.use_device(new PRESENT_WATCH);
  int music_source_state = 0;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
    const KOR::KC_SOUND_STREAM* music = KOR_GF::sound_manager_instance().find("music_title");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->source, 0u) << "the music was made with the device open";
    // The sound thread fills the music's first buffers, then starts it.
    p.wait_until(
        [&] {
          alGetSourcei(music->source, AL_SOURCE_STATE, &music_source_state);
          return music_source_state == AL_PLAYING;
        },
        "the title music plays");
  });
  EXPECT_EQ(status, 0);
  ASSERT_GE(presented.size(), 2u);
  EXPECT_FALSE(presented.front().sound_device) << "the first card shows before the device opens";
  EXPECT_TRUE(presented.back().sound_device);
  EXPECT_EQ(music_source_state, AL_PLAYING);
}

// The menus' pictures are decoded on the preparation threads and made
// textures one a frame while the cards show: the windows are built only
// once all are, so that building them decodes nothing in one frame. The
// cards run their time here: skipped, the windows would not wait.
TEST(startup_order_e2e, TheMenuWindowsAreBuiltOnceTheirPicturesArePrepared) {
  SCRIPTED_PLAYER player;
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  bool built = false;
  bool preparing_when_built = false;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    p.watch_frames([&] {
      const KOR_GF::G_WINDOW* title = game::window_manager_instance().find("Title");
      if (built || title == nullptr || !title->is_enabled()) return;
      built = true;
      preparing_when_built = KOR::engine_resource_manager->preparing();
    });
    ASSERT_TRUE(p.wait_open("Title"));
  });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(built);
  EXPECT_FALSE(preparing_when_built) << "the windows were built while their pictures decoded";
}

// What each update of the start left: the card on show, whether the
// loading is done and whether the cards still show.
struct START_FRAME {
  int32_t card = 0;
  bool loaded = false;
  bool cards = false;
};

// The loading holds no frame: a key, then a click, pressed while it goes
// on each end the card in the very next update, and once every card is
// skipped the title comes in the update that ends the loading.
TEST(startup_order_e2e, AKeyOrClickDuringTheLoadingEndsTheCardInTheNextFrame) {
  SCRIPTED_PLAYER player;
  e2e::write_players(player.user_folder(), "Ada", {{"Ada"}});
  std::vector<START_FRAME> frames;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    p.watch_frames([&] {
      const game::G_LOADER_SCREEN* screen = game::current_loader_screen();
      frames.push_back({screen != nullptr ? screen->current : -1, game::game_ready != 0,
                        game::loading_screen_active != 0});
    });
    p.frames(1);
    const std::size_t key_at = frames.size();
    p.press_key(' ');
    const std::size_t click_at = frames.size();
    p.press_left();
    ASSERT_EQ(game::game_ready, 0) << "both cards skipped while the loading went on";
    ASSERT_TRUE(p.wait_open("Title"));
    // The loop takes its input after the update: a press is answered by the
    // update after the frame it came in.
    EXPECT_EQ(frames[key_at - 1].card, 0);
    EXPECT_EQ(frames[key_at + 1].card, 1) << "the key ended the first card";
    EXPECT_EQ(frames[click_at + 1].card, 2) << "the click ended the second card";
    EXPECT_FALSE(frames[click_at + 1].loaded);
    EXPECT_TRUE(frames[click_at + 1].cards) << "the cards' screen stays while the loading goes on";
  });
  EXPECT_EQ(status, 0);
  const auto loaded =
      std::find_if(frames.begin(), frames.end(), [](const START_FRAME& f) { return f.loaded; });
  ASSERT_NE(loaded, frames.end());
  EXPECT_FALSE(loaded->cards) << "the title in the update the loading ended";
  EXPECT_TRUE(std::prev(loaded)->cards);
}

}  // namespace
