/*
 * End-to-end tests drive the game on a null device with a scripted player and read the resource
 * manager's texture records to see which pictures are loaded at each point. live_textures collects
 * every loaded texture from the main records and from each repository. The other helpers build on
 * it: they check whether a picture is live, which pictures have no references, and which pictures
 * share identical file bytes. closed_but_loaded lists enabled windows that are not on the open
 * stack. The first test crosses from the menus into a level and back, checking which pictures are
 * released and reloaded; the second walks a fixed route of screens, checking for duplicates after
 * each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SERVICE/engine_globals.h"
#include "e2e_game.h"
#include "level/CScene_Level.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "resources/KC_RESOURCE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/CGame_App.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/SG_WINDOW_HELP.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/SG_WINDOW_OPTIONS.h"
#include "shell/SG_WINDOW_PAUSE.h"
#include "shell/SG_WINDOW_PLAYERS.h"
#include "shell/SG_WINDOW_TITLE.h"
#include "shell/SG_WINDOW_WORLDS.h"
#include "support/level_player.h"

namespace {

using test_support::LEVEL_PLAYER;
using test_support::SCRIPTED_PLAYER;

// One loaded picture: its resource name and the references held on it.
struct LIVE_TEXTURE {
  // Main-record textures keep the bare record name; repository textures read "repository name",
  // the form the picture lists below use.
  std::string name;
  // Path built as "repository/name": repository "graphics/gui" with name "title_back.png" gives
  // "graphics/gui/title_back.png".
  std::string file;
  int32_t references = 0;
};

std::vector<LIVE_TEXTURE> live_textures() {
  std::vector<LIVE_TEXTURE> live;
  const auto take = [&live](const std::string& repository, const KOR::KC_RESOURCE& record) {
    // Unloaded records and non-textures are dropped, so a released picture counts as absent
    // everywhere below.
    if (record.loaded == 0 || record.kind != KOR::RESOURCE_TEXTURE) return;
    // Main records get no folder, so their file path is the bare name.
    const std::string folder = repository.empty() ? "" : repository + "/";
    live.push_back({repository.empty() ? record.name : repository + " " + record.name,
                    folder + record.name, record.ref_count});
  };
  // Dereferences the global manager without a check, so these helpers may only run inside play,
  // while the engine exists.
  const KOR::KC_RESOURCE_MANAGER& manager = *KOR::engine_resource_manager;
  for (const auto& [key, record] : manager.main_records) take("", *record);
  for (const auto& repository : manager.repositories) {
    for (const auto& [key, record] : repository->records) take(repository->name, *record);
  }
  return live;
}

// Rebuilds the whole list on every call; the name must match exactly, in the "repository name"
// form.
bool is_live(const std::string& name) {
  for (const LIVE_TEXTURE& texture : live_textures()) {
    if (texture.name == name) return true;
  }
  return false;
}

// Pictures loaded with nobody holding them: what an unload pass left.
std::vector<std::string> held_by_nobody() {
  std::vector<std::string> found;
  for (const LIVE_TEXTURE& texture : live_textures()) {
    // Counts of zero and below are both reported.
    if (texture.references <= 0) found.push_back(texture.name);
  }
  return found;
}

// Application windows that keep their pictures while not on the stack.
std::vector<std::string> closed_but_loaded() {
  std::vector<std::string> found;
  const KOR_GF::G_WINDOW_MANAGER& windows = game::window_manager_instance();
  for (const auto& window : windows.windows()) {
    // Disabled windows are skipped, so only enabled windows can be reported.
    if (!window->is_enabled()) continue;
    bool shown = false;
    // Matched by pointer identity against the open stack, not by name.
    for (const KOR_GF::G_WINDOW* open : windows.open_stack()) shown = shown || open == window.get();
    if (!shown) found.push_back(window->name());
  }
  return found;
}

// Live pictures, by the bytes of their file, that one file of those bytes
// would serve: two names for one picture.
std::vector<std::string> loaded_twice() {
  std::map<std::string, std::string> by_bytes;
  std::vector<std::string> found;
  for (const LIVE_TEXTURE& texture : live_textures()) {
    // A texture whose file reads back empty is skipped, so missing files never pair with each
    // other.
    const std::string bytes = e2e::file_text(texture.file);
    if (bytes.empty()) continue;
    // Keyed on the whole file contents: the first name seen keeps the slot, and each later match
    // is reported as "first = later".
    const auto [at, fresh] = by_bytes.emplace(bytes, texture.name);
    if (!fresh) found.push_back(at->second + " = " + texture.name);
  }
  return found;
}

// A level counts as running exactly while the game has a current level scene.
bool in_level() { return game::game_instance().current_level_scene() != nullptr; }

// Pictures only the menus show, and pictures only a level shows.
const char* const kMenuPictures[] = {"graphics/gui title_back.png", "graphics/gui/road header.png",
                                     "graphics/gui/road world_1.png",
                                     "graphics/gui/road level_tile.png"};
// The atlas and interface pictures that a level loads.
const char* const kLevelPictures[] = {"graphics/main game_elements_atlas.png",
                                      "graphics/main/interface console.png",
                                      "graphics/main/interface belt.png"};

void known_player(const SCRIPTED_PLAYER& p) {
  // Writes a players file naming Ada into the user folder; it must be called before play starts.
  e2e::write_players(p.user_folder(), "Ada", {{"Ada"}});
}

// The level's pause button, once the board is at rest.
bool pause(SCRIPTED_PLAYER& p) {
  LEVEL_PLAYER level(p);
  // Short-circuits, so the pause button is clicked only once the board is still, and the pause
  // window is awaited only if the click succeeded.
  return level.wait_board_still() &&
         level.click_hud("HUD_PAUSE", game::HUD_BUTTON_PAUSE::kPauseButton) &&
         p.wait_open("WINDOW_PAUSE");
}

// Once the windows of the side left behind have closed, they hold no
// picture any more.
bool wait_settled(SCRIPTED_PLAYER& p) {
  // Polls until no enabled window is off the stack; the string labels the wait if it times out.
  return p.wait_until([] { return closed_but_loaded().empty(); }, "the closed windows released");
}

// From the level choice into level 1: the menus' pictures go once their
// windows have closed, and the level's go when it is left for the menus,
// whose pictures come back.
TEST(texture_memory_e2e, ALevelHoldsNoMenuPicturesAndTheMenusNoLevelPictures) {
  SCRIPTED_PLAYER player;
  player.use_null_device();
  known_player(player);
  const int status = player.play([](SCRIPTED_PLAYER& p) {
    // A fatal failure here ends the script, and the remaining steps do not run.
    ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
    ASSERT_TRUE(p.click("Title", game::SG_WINDOW_TITLE::kPlayButton));
    ASSERT_TRUE(p.click("WINDOW_WORLDS", game::SG_WINDOW_WORLDS::world_button(1)));
    ASSERT_TRUE(p.wait_open("WINDOW_LEVELS"));
    // With the levels window open, all four menu pictures must be loaded.
    for (const char* picture : kMenuPictures) EXPECT_TRUE(is_live(picture)) << picture;

    ASSERT_TRUE(p.click("WINDOW_LEVELS", game::SG_WINDOW_LEVELS::level_button(1)));
    ASSERT_TRUE(p.wait_until(in_level, "level 1 running"));
    // Menu windows close after the level starts, so checking right after 142 could still see menu
    // pictures.
    ASSERT_TRUE(wait_settled(p));
    EXPECT_TRUE(in_level());
    for (const char* picture : kMenuPictures) EXPECT_FALSE(is_live(picture)) << picture;
    for (const char* picture : kLevelPictures) EXPECT_TRUE(is_live(picture)) << picture;
    // Comparing against an empty vector prints any unreferenced names on failure.
    EXPECT_EQ(held_by_nobody(), std::vector<std::string>{});

    ASSERT_TRUE(pause(p));
    ASSERT_TRUE(p.click("WINDOW_PAUSE", game::SG_WINDOW_PAUSE::kMenuButton));
    ASSERT_TRUE(p.wait_open("WINDOW_LEVELS"));
    ASSERT_TRUE(wait_settled(p));
    EXPECT_FALSE(in_level());
    for (const char* picture : kLevelPictures) EXPECT_FALSE(is_live(picture)) << picture;
    // The pause panel's picture goes with the level as well.
    EXPECT_FALSE(is_live("graphics/main/interface panel_pause.png"));
    // Only these two menu pictures are required back once the levels window is open.
    for (const char* picture :
         {"graphics/gui/road header.png", "graphics/gui/road level_tile.png"}) {
      EXPECT_TRUE(is_live(picture)) << picture << " shown again";
    }
    EXPECT_EQ(held_by_nobody(), std::vector<std::string>{});
  });
  // The script's failures are reported through gtest; play itself must also return 0.
  EXPECT_EQ(status, 0);
}

// Screen after screen, no picture is live under two names at once.
TEST(texture_memory_e2e, NoScreenHoldsOnePictureTwice) {
  SCRIPTED_PLAYER player;
  player.use_null_device();
  known_player(player);
  const int status = player.play([](SCRIPTED_PLAYER& p) {
    // One stop on the route: a label for failure messages and the steps that reach it from the
    // previous stop.
    struct SCREEN {
      const char* name;
      std::function<bool()> reach;
    };
    // Each reach assumes the screen left by the one before, so the order cannot change; the
    // lambdas capture p by reference.
    const std::vector<SCREEN> screens = {
        {"title", [&] { return p.skip_splashes() && p.wait_open("Title"); }},
        {"options",
         [&] {
           return p.click("Title", game::SG_WINDOW_TITLE::kOptionsButton) && p.wait_open("Options");
         }},
        {"title again",
         [&] {
           return p.click("Options", game::SG_WINDOW_OPTIONS::kCancelButton) &&
                  p.wait_closed("Options");
         }},
        {"players",
         [&] {
           return p.click("Title", game::SG_WINDOW_TITLE::kPlayersButton) && p.wait_open("Players");
         }},
        {"worlds",
         [&] {
           // Closing the players window returns to the title, whose play button leads on to the
           // worlds.
           return p.click("Players", game::SG_WINDOW_PLAYERS::kOkButton) &&
                  p.wait_closed("Players") && p.click("Title", game::SG_WINDOW_TITLE::kPlayButton);
         }},
        {"trophies",
         [&] {
           return p.click("WINDOW_MAIN_PANEL", game::SG_MAIN_PANEL::kTrophiesTab) &&
                  p.wait_open("WINDOW_TROPHIES");
         }},
        {"shop",
         [&] {
           return p.click("WINDOW_MAIN_PANEL", game::SG_MAIN_PANEL::kShopTab) &&
                  p.wait_open("WINDOW_SHOP");
         }},
        {"levels",
         [&] {
           // No wait follows the world click; the two frames in the loop and the next stop's click
           // depend on the levels window being up.
           return p.click("WINDOW_MAIN_PANEL", game::SG_MAIN_PANEL::kWorldsTab) &&
                  p.click("WINDOW_WORLDS", game::SG_WINDOW_WORLDS::world_button(1));
         }},
        {"level",
         [&] {
           return p.click("WINDOW_LEVELS", game::SG_WINDOW_LEVELS::level_button(1)) &&
                  p.wait_until(in_level, "level 1");
         }},
        {"pause", [&] { return pause(p); }},
        {"options in the level",
         [&] {
           return p.click("WINDOW_PAUSE", game::SG_WINDOW_PAUSE::kOptionsButton) &&
                  p.wait_open("Options");
         }},
        {"help in the level",
         [&] {
           return p.click("Options", game::SG_WINDOW_OPTIONS::kCancelButton) &&
                  p.wait_closed("Options") &&
                  p.click("WINDOW_PAUSE", game::SG_WINDOW_PAUSE::kHelpButton) &&
                  p.wait_open("Help");
         }},
        {"levels again",
         [&] {
           return p.click("Help", game::SG_WINDOW_HELP::kCloseButton) && p.wait_closed("Help") &&
                  p.click("WINDOW_PAUSE", game::SG_WINDOW_PAUSE::kMenuButton) &&
                  p.wait_open("WINDOW_LEVELS");
         }},
    };
    for (const SCREEN& screen : screens) {
      // A failed step stops the whole route, since every later stop depends on it.
      ASSERT_TRUE(screen.reach()) << screen.name;
      // Two frames let loads and releases from the transition take effect before the duplicate
      // check.
      p.frames(2);
      EXPECT_EQ(loaded_twice(), std::vector<std::string>{}) << screen.name;
    }
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
