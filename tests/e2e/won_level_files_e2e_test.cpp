#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "e2e_game.h"
#include "level/CScene_Level.h"
#include "shell/CGame_App.h"
#include "shell/SG_FINISH_PANEL.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_main.h"
#include "support/level_player.h"

namespace {

namespace fs = std::filesystem;
using e2e::DAMAGE;
using game::CScene_Level;
using game::SG_FINISH_PANEL;
using test_support::LEVEL_PLAYER;
using test_support::SCRIPTED_PLAYER;

CScene_Level* scene() { return LEVEL_PLAYER::scene(); }

// Ada, who has won levels 1 to 4 and may play level 5.
void write_ada_before_level_five(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream out(folder / "players.xml");
  out << "<Players current=\"Ada\">\n<player name=\"Ada\" sound_volume=\"50\" "
         "music_volume=\"50\" lastComicsShowed=\"1\"><levels>";
  for (int n = 1; n <= 5; ++n) {
    out << "<level id=\"" << n << "\" lock=\"false\" score=\"" << (n < 5 ? 900 : 0) << "\" stars=\""
        << (n < 5 ? 2 : 0) << "\"/>";
  }
  out << "</levels></player>\n</Players>\n";
}

// What the winning of level 5 went through, watched frame by frame.
struct WIN_SEEN {
  bool closeup = false;
  int money_collected = 0;
};

// Level 5 from the tape to its finish panel, or to its last piece when
// there is no panel to wait for; the close-up of pack 1 comes between,
// unless its description cannot be read.
void win_level_five(SCRIPTED_PLAYER& p, bool panel, WIN_SEEN* seen) {
  p.watch_frames([seen] {
    if (scene() == nullptr) return;
    seen->closeup = seen->closeup || scene()->state == CScene_Level::STATE_PACK_CLOSEUP;
    seen->money_collected = std::max(seen->money_collected, scene()->result.money_collected);
  });
  ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
  // As if chosen from world 1's level choice, which the panel leads back to.
  p.game_globals().world(1);
  LEVEL_PLAYER level(p);
  ASSERT_TRUE(level.start(5));
  ASSERT_TRUE(panel ? level.win(5)
                    : level.lay_solution(5, test_support::stored_solution(5).size()));
}

// Level 5 as the saved profile holds it: its stars, and whether level 6
// is open; stars -1 when the file does not parse or has no level 5.
struct SAVED_WIN {
  int stars = -1;
  bool next_open = false;
};

SAVED_WIN saved_win(const fs::path& players) {
  pugi::xml_document document;
  SAVED_WIN saved;
  if (!document.load_file(players.c_str())) return saved;
  const pugi::xml_node levels = document.child("Players").child("player").child("levels");
  const pugi::xml_node five = levels.find_child_by_attribute("level", "id", "5");
  const pugi::xml_node six = levels.find_child_by_attribute("level", "id", "6");
  if (!five) return saved;
  saved.stars = five.attribute("stars").as_int();
  saved.next_open = six && !six.attribute("lock").as_bool(true);
  return saved;
}

// The finish panel's way on a case takes; with no panel at all the win
// leads on as its Menu button would.
enum class WAY { next, menu, no_panel };

// A file read only once a level is won, damaged: the close-up of a pack,
// its description, the finish panel's pictures or the panel itself, the
// coin's burst. The box names it, the level ends, and the finish panel
// leads on by either button, or the win by itself when there is no panel:
// to level 6, or to the level choice, where level 6 is open.
struct WON_FILE_DAMAGE {
  const char* file;  // below Resources
  DAMAGE damage;
  const char* kind;  // as the message calls it
  bool closeup;      // whether the close-up still shows
  WAY way;
};

class won_level_file : public testing::TestWithParam<WON_FILE_DAMAGE> {};

TEST_P(won_level_file, IsNamedAndThePlayerGoesOn) {
  const WON_FILE_DAMAGE c = GetParam();
  SCRIPTED_PLAYER player(true);
  player.use_null_device();
  write_ada_before_level_five(player.user_folder());
  e2e::damage_file(player.resources() / c.file, c.damage);
  WIN_SEEN seen;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    win_level_five(p, c.way != WAY::no_panel, &seen);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(p.messages().size(), 1u) << "named once";
    EXPECT_EQ(p.messages().front(),
              std::string("Aquavex: The ") + c.kind + " " +
                  e2e::named_in(player.resources(), std::string("\"") + c.file + "\"") +
                  " is missing or cannot be read. The game goes on without it; installing the "
                  "game again brings it back.");
    if (c.way == WAY::next) {
      ASSERT_TRUE(p.click("WINDOW_FINISH", SG_FINISH_PANEL::kNextButton));
    } else {
      if (c.way == WAY::menu) {
        ASSERT_TRUE(p.click("WINDOW_FINISH", SG_FINISH_PANEL::kMenuButton));
      }
      // Without a panel the water runs its course first.
      ASSERT_TRUE(p.wait_open("WINDOW_LEVELS", 5 * SCRIPTED_PLAYER::kPatience));
      EXPECT_EQ(scene(), nullptr);
      ASSERT_TRUE(p.click("WINDOW_LEVELS", game::SG_WINDOW_LEVELS::level_button(6)));
    }
    ASSERT_TRUE(p.wait_until([] { return scene() != nullptr && game::current_level_number == 6; },
                             "level 6"));
    EXPECT_EQ(seen.closeup, c.closeup);
    EXPECT_GT(seen.money_collected, 0) << "the solution picks up a coin";
    EXPECT_EQ(p.messages().size(), 1u);
  });
  EXPECT_EQ(status, 0);
  const SAVED_WIN saved = saved_win(player.user_folder() / "players.xml");
  EXPECT_GT(saved.stars, 0);
  EXPECT_TRUE(saved.next_open);
}

INSTANTIATE_TEST_SUITE_P(
    WonLevelFiles, won_level_file,
    testing::Values(WON_FILE_DAMAGE{"graphics/closeups/closeup1.png", DAMAGE::removed, "picture",
                                    true, WAY::next},
                    WON_FILE_DAMAGE{"graphics/closeups/closeup1_05.png", DAMAGE::halved, "picture",
                                    true, WAY::menu},
                    WON_FILE_DAMAGE{"xml/Game/CLOSE_UP_PACK_1.xml", DAMAGE::garbled, "description",
                                    false, WAY::next},
                    WON_FILE_DAMAGE{"xml/Game/CloseUpWindows.xml", DAMAGE::halved, "description",
                                    false, WAY::menu},
                    WON_FILE_DAMAGE{"graphics/main/interface/panel_finish.png", DAMAGE::removed,
                                    "picture", true, WAY::menu},
                    WON_FILE_DAMAGE{"graphics/main/interface/button_next.png", DAMAGE::garbled,
                                    "picture", true, WAY::next},
                    WON_FILE_DAMAGE{"graphics/main/interface/coin.png", DAMAGE::halved, "picture",
                                    true, WAY::next},
                    WON_FILE_DAMAGE{"xml/Windows/WINDOW_FINISH.xml", DAMAGE::removed, "description",
                                    true, WAY::no_panel}),
    [](const testing::TestParamInfo<WON_FILE_DAMAGE>& info) {
      return e2e::damage_case_name(info.param.file, info.param.damage);
    });

// A signal of the desktop while the close-up or the finish panel shows:
// the game ends normally, and the profile on disk holds level 5 won and
// level 6 open.
struct WIN_ENDING {
  const char* label;
  const char* name;
  // True on the frame the signal is sent.
  bool (*due)(SCRIPTED_PLAYER&);
};

class signal_after_win : public testing::TestWithParam<WIN_ENDING> {};

TEST_P(signal_after_win, EndsWithTheWinSaved) {
  SCRIPTED_PLAYER player;
  player.use_null_device();
  write_ada_before_level_five(player.user_folder());
  bool sent = false;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
    LEVEL_PLAYER level(p);
    ASSERT_TRUE(level.start(5));
    ASSERT_TRUE(level.lay_solution(5, test_support::stored_solution(5).size()));
    ASSERT_TRUE(p.wait_until([&] { return GetParam().due(p); }, GetParam().name,
                             4 * SCRIPTED_PLAYER::kPatience));
    ASSERT_EQ(raise(SIGTERM), 0);
    sent = true;
    EXPECT_TRUE(p.wait_until([&] { return !p.running(); }, "the game ends", 2));
  });
  EXPECT_TRUE(sent);
  EXPECT_EQ(status, 0);
  const SAVED_WIN saved = saved_win(player.user_folder() / "players.xml");
  EXPECT_GT(saved.stars, 0) << e2e::file_text(player.user_folder() / "players.xml");
  EXPECT_TRUE(saved.next_open);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, signal_after_win,
    testing::Values(WIN_ENDING{"CloseUp", "the close-up",
                               [](SCRIPTED_PLAYER&) {
                                 return scene() != nullptr &&
                                        scene()->state == CScene_Level::STATE_PACK_CLOSEUP;
                               }},
                    WIN_ENDING{"FinishPanel", "the finish panel",
                               [](SCRIPTED_PLAYER& p) { return p.is_open("WINDOW_FINISH"); }}),
    [](const testing::TestParamInfo<WIN_ENDING>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// The game's writes of a file held where they begin: its temporary file is
// a named pipe, whose opening for writing waits for a reader. Opened here
// for reading and writing at once, it lets the write go on (a pipe cannot
// be flushed to a disk, so that write fails and takes the pipe away); a
// game whose frames stand still for half a minute meanwhile is let go too,
// so that a write in a frame fails the test instead of holding it.
class HELD_FILE {
 public:
  explicit HELD_FILE(fs::path aside) : aside_(std::move(aside)) {
    EXPECT_EQ(mkfifo(aside_.c_str(), 0600), 0) << aside_;
  }
  ~HELD_FILE() {
    if (reader_ >= 0) close(reader_);
  }
  bool held() const { return reader_ < 0 && fs::is_fifo(aside_); }
  void release() {
    if (reader_ < 0) reader_ = open(aside_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  }

 private:
  fs::path aside_;
  int reader_ = -1;
};

class STALL_GUARD {
 public:
  explicit STALL_GUARD(SCRIPTED_PLAYER& p, std::vector<HELD_FILE*> files)
      : files_(std::move(files)) {
    p.watch_frames([this] { ++frames_; });
    thread_ = std::thread([this] { watch(); });
  }
  ~STALL_GUARD() {
    stop_ = true;
    thread_.join();
  }
  // The files held past the game's end are let go once it waits for them.
  void release_at_end() { release_at_end_ = true; }
  bool stalled() const { return stalled_; }

 private:
  void watch() {
    using clock = std::chrono::steady_clock;
    int64_t seen = frames_;
    auto moved = clock::now();
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (frames_ != seen) {
        seen = frames_;
        moved = clock::now();
      }
      const bool stalled = !release_at_end_ && clock::now() - moved > std::chrono::seconds(30);
      stalled_ = stalled_ || stalled;
      if (stalled || release_at_end_) {
        // The end's own save comes after the one held: it waits behind.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (HELD_FILE* file : files_) file->release();
        return;
      }
    }
  }

  std::vector<HELD_FILE*> files_;
  std::atomic<int64_t> frames_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> release_at_end_{false};
  std::atomic<bool> stalled_{false};
  std::thread thread_;
};

int told_not_saved(const SCRIPTED_PLAYER& p) {
  return int(std::count_if(p.messages().begin(), p.messages().end(), [](const std::string& m) {
    return m.find("Your progress could not be saved to") != std::string::npos;
  }));
}

}  // namespace

// The frame that wins a level writes no file: the players file and the
// statistics are written on the writer's thread while the frames go on.
// The game's end waits for the save still held, which fails and is told,
// and its own save after it keeps the win.
TEST(won_level_saves_e2e, TheWinningFrameWritesNoFileAndTheEndWaitsForItsSaves) {
  SCRIPTED_PLAYER player;
  player.use_null_device();
  write_ada_before_level_five(player.user_folder());
  const std::string before = e2e::file_text(player.user_folder() / "players.xml");
  HELD_FILE players(player.user_folder() / "players.xml.tmp");
  HELD_FILE statistics(player.user_folder() / "stat.txt.tmp");
  std::unique_ptr<STALL_GUARD> guard;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    ASSERT_TRUE(p.skip_splashes() && p.wait_open("Title"));
    LEVEL_PLAYER level(p);
    ASSERT_TRUE(level.start(5));
    guard = std::make_unique<STALL_GUARD>(p, std::vector<HELD_FILE*>{&players, &statistics});
    ASSERT_TRUE(level.lay_solution(5, test_support::stored_solution(5).size()));
    ASSERT_TRUE(p.wait_until(
        [] { return scene() != nullptr && scene()->state == CScene_Level::STATE_PACK_CLOSEUP; },
        "the close-up after the win"));
    p.frames(30);
    ASSERT_FALSE(guard->stalled()) << "a frame waited for a file";
    EXPECT_GT(game::current_player()->level_stars(5), 0);
    EXPECT_TRUE(players.held() && statistics.held()) << "both writes wait for their files";
    EXPECT_EQ(e2e::file_text(player.user_folder() / "players.xml"), before);

    // The statistics' write goes on, fails and tells nothing; the
    // players' comes next and is held still.
    statistics.release();
    ASSERT_TRUE(p.wait_until([&] { return !fs::exists(player.user_folder() / "stat.txt.tmp"); },
                             "statistics tried"));
    EXPECT_TRUE(p.messages().empty());
    p.click_close_box();
    ASSERT_TRUE(p.wait_until([&] { return !p.running(); }, "the game ends"));
    guard->release_at_end();
  });
  EXPECT_EQ(status, 0);
  guard.reset();
  EXPECT_EQ(told_not_saved(player), 1) << "the held save failed and was told";
  const SAVED_WIN saved = saved_win(player.user_folder() / "players.xml");
  EXPECT_GT(saved.stars, 0) << e2e::file_text(player.user_folder() / "players.xml");
  EXPECT_TRUE(saved.next_open);
}
