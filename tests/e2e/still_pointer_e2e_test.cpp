#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop_game.h"
#include "e2e_game.h"
#include "harness/desktop_picture.h"
#include "harness/desktop_way.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"
#include "harness/paths.h"
#include "support/temp_folder.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Through the real X server, as a player's hand does it: a click where the
// pointer has rested since the click before is taken like the first. Every
// paging button is clicked page after page without a move, and the finish
// panel opens under a pointer that waits where its Next button comes.

namespace {

namespace fs = std::filesystem;
using e2e::DESKTOP;
using e2e::GAME_PROCESS;
using e2e::RGB;
using test_support::TempFolder;

using namespace std::chrono_literals;

// A hand's pace: each step is seen by a frame of its own.
constexpr auto kStep = 120ms;
// How long a click or a key may take to show its answer on a loaded
// machine.
constexpr auto kClickAnswered = 5s;
constexpr auto kKeyAnswered = 10s;
// How long a look the test waits for, not one it retries after, may take.
constexpr auto kShownPatience = 60s;

// A rectangle of the logical 1024 × 768 picture.
struct BOX {
  int left, top, right, bottom;
};

// The game on a desktop of its own, started beside a developer file, so a
// key wins the level in play.
class STILL_POINTER_GAME {
 public:
  STILL_POINTER_GAME() : desktop_(1024, 768, e2e::MANAGER::none), user_root_("aquavex-still") {
    const fs::path start = user_root_.path() / "start";
    fs::create_directories(start);
    fs::copy(fs::path(test_support::runtime_dir()) / "Resources", start / "Resources",
             fs::copy_options::recursive);
    std::ofstream(start / "pipe.txt").put('\n');
    // Levels 1 and 2 won, level 3 open.
    e2e::write_ada(user_root_.path() / "Korvane" / "Aquavex", false, 2);
    error_file_ = user_root_.path() / "stderr.txt";
    game_ = std::make_unique<GAME_PROCESS>(
        user_root_.path(), error_file_, std::vector<std::string>{"WAYLAND_DISPLAY"},
        std::vector<std::string>{"DISPLAY=" + desktop_.name()}, start);
    if (display() != nullptr && game_->started()) window_ = e2e::wait_for_window(display(), *game_);
  }

  Display* display() const { return desktop_.display(); }
  bool ready() const { return window_ != 0; }
  std::string said() const { return e2e::file_text(error_file_); }

  // The pointer comes to the point from a little to its left.
  void pointer_to(int x, int y) {
    pointer_[0] = x;
    pointer_[1] = y;
    const e2e::PICTURE p = picture();
    const e2e::AREA client = e2e::client_area(display(), window_);
    for (const int dx : {12, 0}) {
      XTestFakeMotionEvent(display(), -1, client.x + p.x(float(x - dx)), client.y + p.y(float(y)),
                           CurrentTime);
      XFlush(display());
      std::this_thread::sleep_for(kStep);
    }
  }
  // Down and up where the pointer rests.
  void click_still() {
    for (const bool down : {true, false}) {
      XTestFakeButtonEvent(display(), 1, down ? True : False, CurrentTime);
      XFlush(display());
      std::this_thread::sleep_for(kStep);
    }
  }
  // A click where the pointer rests, on a button that must show its press.
  void press_still() {
    const e2e::AREA button =
        on_screen(BOX{pointer_[0] - 20, pointer_[1] - 10, pointer_[0] + 20, pointer_[1] + 10});
    EXPECT_TRUE(e2e::press_seen(display(), button, kShownPatience))
        << "the button at (" << pointer_[0] << ", " << pointer_[1] << ") never showed its press";
  }
  void click_at(int x, int y) {
    pointer_to(x, y);
    click_still();
  }
  void key(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(display(), symbol);
    for (const bool down : {true, false}) {
      XTestFakeKeyEvent(display(), code, down ? True : False, CurrentTime);
      XFlush(display());
      std::this_thread::sleep_for(kStep);
    }
  }

  // The pixels of the box as the screen shows them.
  std::vector<uint32_t> pixels(const BOX& box) {
    const e2e::SCREEN_SHOT shot(display());
    const e2e::AREA area = on_screen(box);
    std::vector<uint32_t> out;
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) {
        const RGB c = shot.at(x, y);
        out.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
      }
    }
    return out;
  }
  // The box once it has stopped changing: what a click left there.
  std::vector<uint32_t> settled(const BOX& box) {
    EXPECT_NE(e2e::settled(display(), on_screen(box), 20s), nullptr)
        << "the box from (" << box.left << ", " << box.top << ") never held still";
    return pixels(box);
  }
  // The box once two settled looks a second apart agree: a window sliding
  // in may stand still for a while on a loaded machine before its last
  // step, and what it shows then is not what it comes to show.
  std::vector<uint32_t> rested(const BOX& box) {
    std::vector<uint32_t> last = settled(box);
    for (int look = 0; look < 20; ++look) {
      std::this_thread::sleep_for(1s);
      std::vector<uint32_t> now = settled(box);
      if (now == last) break;
      last = std::move(now);
    }
    return last;
  }
  // The panel paper of a window shows at every point.
  bool paper_at(std::initializer_list<std::pair<int, int>> points) {
    const e2e::SCREEN_SHOT shot(display());
    const e2e::PICTURE p = picture();
    const e2e::AREA client = e2e::client_area(display(), window_);
    for (const auto& [x, y] : points) {
      if (!e2e::paper(shot.at(client.x + p.x(float(x)), client.y + p.y(float(y))))) return false;
    }
    return true;
  }
  // The colour at the point passes the test.
  bool shows(int x, int y, bool (*colour)(const RGB&)) {
    const e2e::SCREEN_SHOT shot(display());
    const e2e::PICTURE p = picture();
    const e2e::AREA client = e2e::client_area(display(), window_);
    return colour(shot.at(client.x + p.x(float(x)), client.y + p.y(float(y))));
  }
  template <class CONDITION>
  bool wait_for(CONDITION holds, std::chrono::steady_clock::duration patience = kShownPatience) {
    return e2e::wait_until(holds, patience);
  }

 private:
  e2e::PICTURE picture() const { return e2e::picture_in(e2e::client_area(display(), window_)); }
  // Where the box of the logical picture shows on the desktop.
  e2e::AREA on_screen(const BOX& box) const {
    const e2e::PICTURE p = picture();
    const e2e::AREA client = e2e::client_area(display(), window_);
    const int left = client.x + p.x(float(box.left)), top = client.y + p.y(float(box.top));
    return e2e::AREA{left, top, client.x + p.x(float(box.right)) - left,
                     client.y + p.y(float(box.bottom)) - top};
  }
  DESKTOP desktop_;
  TempFolder user_root_;
  fs::path error_file_;
  std::unique_ptr<GAME_PROCESS> game_;
  Window window_ = 0;
  int pointer_[2] = {0, 0};
};

// Where the buttons and windows of the 1024 layout stand.
constexpr int kTitlePlay[] = {512, 370};
constexpr int kWorldsTab[] = {535, 45}, kTrophiesTab[] = {675, 45}, kShopTab[] = {812, 45};
constexpr int kFirstWorld[] = {210, 390}, kThirdLevel[] = {508, 310};
constexpr int kPauseButton[] = {42, 40}, kPauseHelp[] = {510, 476}, kPauseResume[] = {510, 260};
constexpr int kHelpClose[] = {510, 618};
constexpr int kFinishNext[] = {627, 561};
constexpr BOX kFinishNextButton = {580, 545, 675, 580};
// Where the worlds show world 1's sun, and world 1 its third level's button.
constexpr int kWorldSun[] = {275, 303}, kThirdLevelButton[] = {508, 322};
struct PAGING {
  const char* what;
  int previous[2], next[2];
  BOX page;
  int pages;
};
// The trophies' and the shop's six cards, help's picture and text: what a
// page shows, without the buttons, whose looks follow the pointer.
constexpr PAGING kTrophies = {"trophies", {310, 722}, {710, 722}, {40, 110, 985, 690}, 3};
constexpr PAGING kShop = {"shop", {310, 722}, {710, 722}, {40, 110, 985, 690}, 2};
constexpr PAGING kHelp = {"help", {310, 552}, {710, 552}, {210, 180, 815, 520}, 7};

// Next to the last page and Previous back to the first, each click where
// the pointer rests since the one before: every click turns the page.
void page_through(STILL_POINTER_GAME& game, const PAGING& paging) {
  std::vector<std::vector<uint32_t>> shown;
  game.pointer_to(paging.next[0], paging.next[1]);
  shown.push_back(game.rested(paging.page));
  for (int page = 2; page <= paging.pages; ++page) {
    game.press_still();
    // A loaded machine may take the click well after its press showed.
    game.wait_for([&] { return game.pixels(paging.page) != shown.back(); });
    shown.push_back(game.settled(paging.page));
    EXPECT_TRUE(shown[size_t(page - 1)] != shown[size_t(page - 2)])
        << paging.what << ": Next click " << page - 1 << " without a move, to page " << page;
  }
  game.pointer_to(paging.previous[0], paging.previous[1]);
  // A page that stood still for a while on a loaded machine may still be
  // on its way: it must come to show what it showed before.
  for (int page = paging.pages - 1; page >= 1; --page) {
    game.press_still();
    EXPECT_TRUE(game.wait_for([&] { return game.pixels(paging.page) == shown[size_t(page - 1)]; }))
        << paging.what << ": Previous click " << paging.pages - page << " without a move, to page "
        << page;
  }
}

TEST(still_pointer_e2e, EveryPagingButtonAndTheFinishPanelTakeClicksWithoutAMove) {
  XSetErrorHandler(&e2e::ignore_x_error);
  STILL_POINTER_GAME game;
  ASSERT_NE(game.display(), nullptr) << "no X server of our own (Xvfb)";
  ASSERT_TRUE(game.ready()) << "no game window; the game said:\n" << game.said();

  // The first clicks may fall on the loader's splashes.
  ASSERT_TRUE(game.wait_for([&] {
    game.click_at(kTitlePlay[0], kTitlePlay[1]);
    return game.wait_for([&] { return game.paper_at({{185, 45}, {460, 30}}); }, kClickAnswered);
  })) << "the main panel never showed";
  const auto cards_shown = [&] { return game.paper_at({{265, 230}, {755, 230}}); };
  game.click_at(kTrophiesTab[0], kTrophiesTab[1]);
  ASSERT_TRUE(game.wait_for(cards_shown)) << "the trophies never showed";
  page_through(game, kTrophies);
  game.click_at(kShopTab[0], kShopTab[1]);
  ASSERT_TRUE(game.wait_for(cards_shown)) << "the shop never showed";
  page_through(game, kShop);

  // Level 3, and help from its pause window.
  game.click_at(kWorldsTab[0], kWorldsTab[1]);
  ASSERT_TRUE(game.wait_for([&] {
    return game.shows(kWorldSun[0], kWorldSun[1], e2e::sun_yellow);
  })) << "the worlds never showed";
  game.click_at(kFirstWorld[0], kFirstWorld[1]);
  ASSERT_TRUE(game.wait_for([&] {
    return game.shows(kThirdLevelButton[0], kThirdLevelButton[1], e2e::button_blue);
  })) << "world 1's levels never showed";
  game.click_at(kThirdLevel[0], kThirdLevel[1]);
  // The level scrolls in before it takes the pause button.
  const auto paused = [&] { return game.paper_at({{340, 590}, {680, 590}}); };
  ASSERT_TRUE(game.wait_for([&] {
    game.click_at(kPauseButton[0], kPauseButton[1]);
    return game.wait_for(paused, kClickAnswered);
  })) << "level 3 never paused";
  const auto help_shown = [&] { return game.paper_at({{230, 480}, {790, 480}}); };
  game.click_at(kPauseHelp[0], kPauseHelp[1]);
  ASSERT_TRUE(game.wait_for(help_shown)) << "help never showed";
  page_through(game, kHelp);
  game.click_at(kHelpClose[0], kHelpClose[1]);
  ASSERT_TRUE(game.wait_for([&] { return !help_shown() && paused(); })) << "help never closed";
  game.click_at(kPauseResume[0], kPauseResume[1]);
  ASSERT_TRUE(game.wait_for([&] { return !paused(); })) << "level 3 never resumed";

  // The pointer waits where the finish panel's Next button comes; the
  // developer key wins the level, twice over.
  const auto finish_shown = [&] { return game.paper_at({{280, 500}, {740, 500}}); };
  game.pointer_to(kFinishNext[0], kFinishNext[1]);
  for (const int level : {3, 4}) {
    // A level that is still coming in may not take the key yet.
    ASSERT_TRUE(game.wait_for([&] {
      game.key(XK_w);
      return game.wait_for(finish_shown, kKeyAnswered);
    })) << "level "
        << level << " never finished";
    game.settled(kFinishNextButton);
    game.press_still();
    ASSERT_TRUE(game.wait_for([&] { return !finish_shown(); }, 10s))
        << "the finish panel of level " << level
        << " opened under the resting pointer and kept it: its Next took no click";
  }
}

}  // namespace
