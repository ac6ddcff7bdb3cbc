#include "shell/game_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "foundation/KS_IVECTOR2.h"
#include "foundation/screen_layout.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SETTINGS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/resource_list.h"
#include "harness/paths.h"
#include "harness/test_globals.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_WINDOW.h"
#include "puzzle/CGame_Config.h"
#include "render/KC_RENDER.h"
#include "render/gpu_null.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/CGame_App.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_repositories.h"
#include "support/game_globals.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using KOR_GF::G_SETTINGS;

// The game's start-up files read from the real Resources, with the per-user
// folder in a scratch place.
class game_info_test : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
    file_system_ = std::make_unique<KOR::KC_FILE_SYSTEM>();  // enters "Resources"
    globals_.env("XDG_DATA_HOME", user_root_.path().c_str());
    game::mount_repositories(&manager_);
    ASSERT_FALSE(manager_.main_records.empty());
    ASSERT_NE(manager_.find_repository("xml"), nullptr);
    globals_.service(&manager_);
    globals_.settings(true, false);
    globals_.screen(1024);
  }
  void TearDown() override {
    // The configuration read with the game's description lives in this
    // test's manager.
    game::CGame_Config::instance().set_document(nullptr);
    KOR_GF::resource_list_unregister();
  }
  fs::path user_folder() const { return user_root_.path() / "Korvane" / "Aquavex"; }

  test_support::TEST_GLOBALS globals_;
  test_support::TempFolder user_root_{"aquavex-user"};
  std::unique_ptr<KOR::KC_FILE_SYSTEM> file_system_;
  KOR::KC_RESOURCE_MANAGER manager_;
};

TEST_F(game_info_test, DescriptionNamesThePerUserFolderWhereTheSettingsAreCopied) {
  // The folder is taken before the engine has resources: the description is
  // read through the manager the engine will keep.
  globals_.service<KOR::KC_RESOURCE_MANAGER>(nullptr);
  ASSERT_TRUE(game::lock_user_folder(manager_, "xml game.xml"));
  EXPECT_TRUE(fs::is_directory(user_folder()));
  globals_.service(&manager_);
  ASSERT_TRUE(game::game_info_load("xml game.xml"));
  game::open_user_folder();
  EXPECT_EQ(game::game_info_company(), L"Korvane");
  EXPECT_EQ(game::game_info_product(), L"Aquavex");
  EXPECT_EQ(game::game_info_version(), L"Version 1.0");
  EXPECT_EQ(game::game_info_copyright().substr(0, 6), L"\u00A9 2026");
  EXPECT_EQ(game::user_data_dir(), user_folder().string() + "/");
  EXPECT_TRUE(fs::exists(user_folder() / "Settings.xml")) << "the default settings were copied";
  EXPECT_EQ(G_SETTINGS::fullscreen, 0) << "the default settings are windowed";

  // A settings file of the user's own is read, never replaced; one without
  // "screen" keeps the value.
  std::ofstream(user_folder() / "Settings.xml") << "<screen fullscreen=\"true\"/>";
  game::open_user_folder();
  EXPECT_EQ(G_SETTINGS::fullscreen, 1);
  std::ofstream(user_folder() / "Settings.xml") << "<other/>";
  game::open_user_folder();
  EXPECT_EQ(G_SETTINGS::fullscreen, 1);

  EXPECT_FALSE(game::game_info_load("xml no_such_game.xml"));
}

// The window opens in the mode the per-user files name, before the init
// reads the description and applies the player's settings: that mode is not
// applied to it a second time (placed anew, the window would be moved and
// sized once more on every start). Without a window, the first mode asked
// is applied whatever it is.
TEST_F(game_info_test, AWindowOpenedInThePlayersModeIsNotSetAgainAtInit) {
  // The game's own service, whose file system enters "Resources" as the
  // game makes it, from the start folder, when it is made first; it starts
  // without a manager.
  ASSERT_EQ(chdir(test_support::runtime_dir().c_str()), 0);
  KOR::KC_GAME_SERVICE& service = *KOR::KC_GAME::fGetGame();
  ASSERT_EQ(chdir(KOR::KC_FILE_SYSTEM::instance->resource_dir()), 0);
  globals_.service(&service);
  globals_.service(&manager_);
  KOR::KC_RENDER render{std::make_unique<KOR::GPU_NULL>()};
  ASSERT_EQ(render.init(nullptr, 0.1f, 0.0f), 1);
  globals_.service(&render);
  globals_.service<KOR::KC_WINDOW>(nullptr);
  globals_.settings(false, false);
  game::open_user_folder();
  ASSERT_EQ(service.stretch_to_desktop, 0);

  KOR::KC_WINDOW window;
  window.width = 1;  // marks that the window was not set
  globals_.service(&window);
  ASSERT_TRUE(game::game_info_load("xml game.xml"));
  game::apply_player_settings(nullptr);
  EXPECT_EQ(window.width, 1);
  EXPECT_EQ(service.stretch_to_desktop, 0);

  globals_.service<KOR::KC_WINDOW>(nullptr);
  ASSERT_TRUE(game::game_info_load("xml game.xml"));
  EXPECT_EQ(service.stretch_to_desktop, 1);
}

// Linked shaders go below the cache folder, which only an absolute
// XDG_CACHE_HOME names; without a home there is none.
TEST_F(game_info_test, TheCacheFolderIsTheXdgOneOrTheHomesOwn) {
  ASSERT_TRUE(game::game_info_load("xml game.xml"));
  struct CASE {
    const char* cache_home;  // null: unset
    const char* home;
    const char* folder;
  };
  for (const CASE& c : {CASE{"/var/cache/ada/", "/home/ada", "/var/cache/ada/Korvane/Aquavex/"},
                        CASE{"relative/cache", "/home/ada", "/home/ada/.cache/Korvane/Aquavex/"},
                        CASE{nullptr, "/home/ada", "/home/ada/.cache/Korvane/Aquavex/"},
                        CASE{nullptr, "relative", ""}}) {
    globals_.env("XDG_CACHE_HOME", c.cache_home);
    globals_.env("HOME", c.home);
    EXPECT_EQ(game::user_cache_dir(), c.folder) << (c.cache_home ? c.cache_home : "unset");
  }
}

TEST_F(game_info_test, ResourceListMountsItsRepositoriesOnce) {
  ASSERT_TRUE(KOR_GF::resource_list_register("xml resource_list.xml"));
  // Only the repositories the manager took are remembered, in list order.
  const std::vector<std::string> names = KOR_GF::resource_list_names();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"fonts", "sounds", "music", "graphics/gui"}));
  for (const std::string& name : names) EXPECT_NE(manager_.find_repository(name), nullptr) << name;
  const size_t mounted = manager_.repositories.size();

  ASSERT_TRUE(KOR_GF::resource_list_register("xml resource_list.xml"));
  EXPECT_EQ(manager_.repositories.size(), mounted) << "the old list is unmounted first";
  EXPECT_FALSE(KOR_GF::resource_list_register("xml missing_list.xml"));
  EXPECT_EQ(KOR_GF::resource_list_names(), names) << "a missing list changes nothing";

  KOR_GF::resource_list_unregister();
  EXPECT_TRUE(KOR_GF::resource_list_names().empty());
  EXPECT_EQ(manager_.find_repository("graphics/gui"), nullptr);
}

// The start-up mounts the Resources folder before the window opens and the
// init hook mounts again into the same manager: what it has is not listed a
// second time, so a file added in between is not found; a manager without
// them lists them.
TEST(mount_repositories, WhatTheManagerHasIsNotListedAgain) {
  test_support::TEST_GLOBALS globals;
  test_support::TempFolder start("aquavex-mount");
  fs::create_directories(start.path() / "Resources" / "xml");
  std::ofstream(start.path() / "Resources" / "first.txt") << "1";
  std::ofstream(start.path() / "Resources" / "xml" / "first.xml") << "<a/>";
  ASSERT_EQ(chdir(start.path().c_str()), 0);
  auto file_system = std::make_unique<KOR::KC_FILE_SYSTEM>();  // enters "Resources"
  KOR::KC_RESOURCE_MANAGER manager;
  game::mount_repositories(&manager);
  std::ofstream(start.path() / "Resources" / "second.txt") << "2";
  std::ofstream(start.path() / "Resources" / "xml" / "second.xml") << "<b/>";
  game::mount_repositories(&manager);
  EXPECT_NE(manager.find("first.txt"), nullptr);
  EXPECT_NE(manager.find("xml first.xml"), nullptr);
  EXPECT_EQ(manager.find("second.txt"), nullptr);
  EXPECT_EQ(manager.find("xml second.xml"), nullptr);
  EXPECT_EQ(manager.repositories.size(), 1u) << "the missing archives are not mounted";

  KOR::KC_RESOURCE_MANAGER fresh;
  game::mount_repositories(&fresh);
  EXPECT_NE(fresh.find("second.txt"), nullptr);
  EXPECT_NE(fresh.find("xml second.xml"), nullptr);
}

TEST(screen_size, WideDesktopsAloneGetTheWideLayoutInFullScreen) {
  struct CASE {
    KOR::KS_IVECTOR2 desktop;
    bool wide;
  };
  for (const CASE& c : {CASE{{1920, 1080}, true}, CASE{{1600, 1200}, false},
                        CASE{{1500, 1000}, false}, CASE{{0, 0}, false}}) {
    EXPECT_EQ(KOR_GF::desktop_is_wide(c.desktop), c.wide) << c.desktop.x << "x" << c.desktop.y;
  }
  EXPECT_EQ(KOR_GF::logical_screen_width(true, true), 1366);
  EXPECT_EQ(KOR_GF::logical_screen_width(true, false), 1024);
  EXPECT_EQ(KOR_GF::logical_screen_width(false, true), 1024);
}

TEST(apply_player_settings, PlayerOrScreenSettingsChooseTheLogicalSize) {
  test_support::TEST_GLOBALS globals;
  // Applying a player's settings makes the registered one current: none is
  // current after the test, whatever it did.
  test_support::TEST_GAME_GLOBALS game_globals;
  game_globals.player(nullptr);
  globals.settings(true, true);
  game::apply_player_settings(nullptr);
  EXPECT_EQ(KOR::screen_layout().width, 1366);
  EXPECT_EQ(KOR::screen_layout().height, 768);
  EXPECT_EQ(G_SETTINGS::fullscreen, 0) << "without a player the flag is used once";
  EXPECT_FLOAT_EQ(KOR_GF::sound_manager_instance().music_volume(), 0.5f);
  EXPECT_FLOAT_EQ(KOR_GF::sound_manager_instance().sound_volume(), 0.5f);
  EXPECT_TRUE(game::game_instance().cursor.visible()) << "without a player the own pointer shows";

  KOR_GF::G_PLAYERS& players = KOR_GF::players_instance();
  players.factory = &game::new_player_profile;
  KOR_GF::gPlayer* registered = KOR_GF::players_create(L"Wide");
  game::gPlayer_Flumo visitor(L"Wide");
  visitor.full_screen = 0;
  visitor.set_music_volume(40.0f);
  visitor.set_sound_volume(70.0f);
  visitor.set_game_cursor(false);
  game::apply_player_settings(&visitor);
  EXPECT_EQ(KOR::screen_layout().width, 1024);
  EXPECT_FLOAT_EQ(KOR_GF::sound_manager_instance().music_volume(), 0.4f);
  EXPECT_FLOAT_EQ(KOR_GF::sound_manager_instance().sound_volume(), 0.7f);
  EXPECT_FALSE(game::game_instance().cursor.visible());
  EXPECT_EQ(players.current, registered) << "the registered player of that name becomes current";
  visitor.full_screen = 1;
  game::apply_player_settings(&visitor);
  EXPECT_EQ(KOR::screen_layout().width, 1366);

  globals.settings(G_SETTINGS::fullscreen != 0, false);
  game::apply_player_settings(&visitor);
  EXPECT_EQ(KOR::screen_layout().width, 1024) << "a 4:3 desktop always gets 1024";
  players.remove(L"Wide");
}

}  // namespace
