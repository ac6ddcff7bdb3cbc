#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

// A window manager started at the same moment as the game may frame the
// game's window while it is being shown, and the server then refuses what
// is asked of the window (focus, above all). The game must come up beside
// it every time, and take clicks.

namespace {

using e2e::DESKTOP_GAME;
using e2e::MANAGER;

struct MANAGER_CASE {
  MANAGER manager;
  const char* name;
  int starts;
};

class manager_start_e2e : public testing::TestWithParam<MANAGER_CASE> {};

TEST_P(manager_start_e2e, TheGameComesUpBesideAManagerStartedWithIt) {
  // The manager's windows come and go while the test looks for the game's.
  XSetErrorHandler(&e2e::ignore_x_error);
  const MANAGER_CASE& c = GetParam();
  for (int start = 1; start <= c.starts; ++start) {
    SCOPED_TRACE(std::string(c.name) + " start " + std::to_string(start));
    DESKTOP_GAME game(
        1024, 768, c.manager, "aquavex-manager-start",
        [](const e2e::fs::path& folder) { e2e::write_ada(folder, true, 0); },
        test_support::runtime_dir(), AQUAVEX_GAME_PROGRAM, e2e::MANAGER_START::with_game);
    ASSERT_TRUE(game.started());
    // Play on the title leads to the worlds: the game lives and takes clicks.
    EXPECT_TRUE(e2e::click_until(game.display(), 509, 367, 274, 303, e2e::sun_yellow))
        << game.said();
    int status = 0;
    EXPECT_FALSE(game.process().ended(&status)) << game.said();
    EXPECT_EQ(game.said().find("X Error of failed request"), std::string::npos) << game.said();
  }
}

INSTANTIATE_TEST_SUITE_P(Managers, manager_start_e2e,
                         testing::Values(MANAGER_CASE{MANAGER::fluxbox, "fluxbox", 4},
                                         MANAGER_CASE{MANAGER::icewm, "icewm", 2},
                                         MANAGER_CASE{MANAGER::openbox, "openbox", 1},
                                         MANAGER_CASE{MANAGER::i3, "i3", 1}),
                         [](const testing::TestParamInfo<MANAGER_CASE>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
