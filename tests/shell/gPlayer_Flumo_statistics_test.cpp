/*
 * Checks that write_statistics writes one scored level's figures to stat.txt in the per-user
 * folder without leaving stat.txt.tmp behind, and that a file or folder it cannot write is
 * skipped. The fixture points XDG_DATA_HOME at a scratch folder before taking the per-user folder
 * from it, makes a player named Zoë current and sets world 2. written() waits for the handed-over
 * saves to end before reading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/G_PLAYERS.h"
#include "harness/test_globals.h"
#include "shell/CGame_App.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_info.h"
#include "shell/game_main.h"
#include "support/game_globals.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::gPlayer_Flumo;

// The per-user folder in a scratch place, with a current player whose name
// needs more than ASCII.
class Statistics : public testing::Test {
 protected:
  void SetUp() override {
    globals_.env("XDG_DATA_HOME", user_root_.path().c_str());
    folder_ = game::user_data_dir();
    ASSERT_FALSE(folder_.empty());
    fs::create_directories(folder_);
    KOR_GF::G_PLAYERS& players = KOR_GF::players_instance();
    players.factory = &game::new_player_profile;
    // The name written in the file comes from this current player; player_ is a separate default
    // profile.
    game_globals_.player(KOR_GF::players_create(L"Zo\u00eb"));
    ASSERT_NE(players.current, nullptr);
    game_globals_.world(2);
  }
  // The players instance outlives each test, so the registered profile is removed by name.
  void TearDown() override { KOR_GF::players_instance().remove(L"Zo\u00eb"); }

  // The file once every write handed over has ended.
  std::string written() const {
    game::game_instance().finish_saves();
    std::ifstream file(fs::path(folder_) / "stat.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  test_support::TEST_GLOBALS globals_;
  test_support::TempFolder user_root_{"aquavex-stat"};
  std::string folder_;
  gPlayer_Flumo player_;
  test_support::TEST_GAME_GLOBALS game_globals_;
};

TEST_F(Statistics, TheFileHoldsOnlyTheLastScoredLevel) {
  player_.write_statistics(3, 9, 9, 9, 999);
  // The second write replaces the first instead of being appended. Level 17 falls in pack 4, and
  // the name is written as UTF-8.
  player_.write_statistics(17, 2, 1, 4, 75);
  EXPECT_EQ(written(),
            "\n\n"
            "Player: Zo\xc3\xab\n"
            "World: 2\n"
            "Pack: 4\n"
            "Level: 17\n"
            "Number of use of completion bonus: 2\n"
            "Number of use of destruction bonus: 1\n"
            "Number of use of press: 4\n"
            "Time of level completion: 75 seconds\n");
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "stat.txt.tmp"));
}

TEST_F(Statistics, APackEndsWithEveryFifthLevel) {
  const struct {
    int level;
    const char* pack;
  } cases[] = {
      {1, "Pack: 1\n"}, {5, "Pack: 1\n"}, {10, "Pack: 2\n"}, {11, "Pack: 3\n"}, {45, "Pack: 9\n"}};
  // Packs hold five levels each: level 5 is still pack 1, 10 is pack 2, 11 is pack 3 and 45 is
  // pack 9.
  for (const auto& c : cases) {
    player_.write_statistics(c.level, 0, 0, 0, 0);
    EXPECT_NE(written().find(c.pack), std::string::npos) << c.level;
  }
}

TEST_F(Statistics, AFileThatCannotBeWrittenIsSkipped) {
  // Nobody playing leaves the name empty rather than failing.
  game_globals_.player(nullptr);
  // A folder in the place of stat.txt makes the write fail, and it must stay a folder.
  fs::create_directory(fs::path(folder_) / "stat.txt");
  player_.write_statistics(1, 0, 0, 0, 5);
  game::game_instance().finish_saves();
  EXPECT_TRUE(fs::is_directory(fs::path(folder_) / "stat.txt"));
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "stat.txt.tmp")) << "no stray file is left";

  // No per-user folder can be had below a plain file.
  const fs::path blocker = user_root_.path() / "blocker";
  std::ofstream(blocker) << "x";
  // XDG_DATA_HOME now names a folder below a plain file, which cannot be made.
  globals_.env("XDG_DATA_HOME", (blocker / "data").c_str());
  player_.write_statistics(1, 0, 0, 0, 5);
  game::game_instance().finish_saves();
  EXPECT_TRUE(fs::is_regular_file(blocker));
}

}  // namespace
