#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/own_desktop.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The belt gives the piece drawn under the pointer, through the X server
// as a hand does it: on a desktop of 1024 x 768 with openbox, the game full
// screen, where the logical picture and the desktop are the same pixels.

namespace {

namespace fs = std::filesystem;
using e2e::AREA;
using e2e::DESKTOP_GAME;
using e2e::hand_click;
using e2e::RGB;
using e2e::SCREEN_SHOT;
using namespace std::chrono_literals;

using e2e::kBeltFirstSlotX;
using e2e::kBeltSlots;
using e2e::kBeltSlotSpacing;
using e2e::kBeltY;
constexpr AREA kWaterDial = e2e::water_dial(1024);
// The middle of a cell of plain grass on level 3's board, where the hand
// shows its piece as it comes from the belt, and a little right of it, in
// the same cell, where it is held.
constexpr int kGrass[] = {462, 335}, kHeld[] = {468, 335};

void pointer_to(Display* display, const int (&at)[2]) {
  XTestFakeMotionEvent(display, -1, at[0], at[1], CurrentTime);
  XFlush(display);
}

bool bare_from(const SCREEN_SHOT& shot, int left, int right) {
  for (int x = left; x < right; x += 4) {
    if (!e2e::bare_belt(shot.at(x, kBeltY))) return false;
  }
  return true;
}

// Bare belt wanted right of a parked row. Ada owns the slowest deal the
// shop sells, half as long again: the belt deals a piece 1.5 to 3 s after
// the one before, 112 to 225 pixels behind it at 75 pixels a second, so a
// room of 100 (a centre 160 behind) follows more than half the deals. A
// row with such room is waited for before the take and again before the
// put back: at the plain deal, 1 to 2 s, the next piece always comes too
// close for it.
constexpr int kRoomBehind = 100;
constexpr char kSlowestDeal[] = "\t\t<shop item7=\"3\"/>\n";

// Whether a piece stands on the slot at x within two pixels, as a parked
// one does: the column inside its left edge is piece, and the column left
// of that edge is belt. A row still sliding to its slots passes over them,
// and on a loaded machine it has slid off the spot a click aims at before
// the click comes.
bool on_its_slot(const SCREEN_SHOT& shot, int x) {
  int edge = 0, gap = 0;
  for (int y = kBeltY - 20; y < kBeltY + 20; ++y) {
    edge += e2e::bare_belt(shot.at(x - 22, y)) ? 0 : 1;
    gap += e2e::bare_belt(shot.at(x - 27, y)) ? 0 : 1;
  }
  return edge >= 36 && gap <= 10;
}

// How many pieces stand parked side by side from the belt's left end, when
// at least two do and no piece comes within kRoomBehind pixels of the last
// one's right edge (the belt ends 30 pixels right of its last slot); 0
// otherwise.
int parked_row(const SCREEN_SHOT& shot) {
  int parked = 0;
  while (parked < kBeltSlots &&
         e2e::piece_on_belt(shot, kBeltFirstSlotX + kBeltSlotSpacing * parked) &&
         on_its_slot(shot, kBeltFirstSlotX + kBeltSlotSpacing * parked))
    ++parked;
  if (parked < 2 || parked == kBeltSlots) return 0;
  const int edge = kBeltFirstSlotX + kBeltSlotSpacing * (parked - 1) + 30;
  const int belt_end = kBeltFirstSlotX + kBeltSlotSpacing * (kBeltSlots - 1) + 30;
  return bare_from(shot, edge, std::min(edge + kRoomBehind, belt_end)) ? parked : 0;
}

bool belt_full(const SCREEN_SHOT& shot) {
  for (int n = 0; n < kBeltSlots; ++n) {
    if (!e2e::piece_on_belt(shot, kBeltFirstSlotX + kBeltSlotSpacing * n)) return false;
  }
  return true;
}

// The pause window's Restart: the level starts again with a bare belt.
// What did not show, or empty once it has. The old level may still be drawn
// a frame or two once the window has gone; the new belt stays bare at its
// left end for seconds, where every row looked for starts.
std::string restart_level(Display* display) {
  hand_click(display, 42, 40);
  const auto paused = [](const SCREEN_SHOT& s) { return e2e::pause_shown(s); };
  if (e2e::look_until(display, paused) == nullptr) return "the pause window did not open";
  hand_click(display, 512, 336);
  if (e2e::look_until(display, [](const SCREEN_SHOT& s) {
        return !e2e::pause_shown(s) &&
               bare_from(s, kBeltFirstSlotX - 25, kBeltFirstSlotX + kBeltSlotSpacing + 25);
      }) == nullptr) {
    return "the level did not start again";
  }
  return "";
}

// The hand's piece as it shows over the grass: on the board it stands on
// the cell under the pointer, whole, whatever its shape and turn.
AREA hand_box() { return AREA{kGrass[0] - 25, kGrass[1] - 25, 50, 50}; }

// One round on level 3: the last parked piece is taken and turned a
// quarter, so it looks like no piece the belt deals. It is put back by a
// click on the right half of the last piece then parked, and the click
// after it, at once and in the same place, falls where its copy flies back
// over that piece. `round` tells which piece the hand then holds.
enum class ROUND { untold, took_put_back, took_other };
void put_back_and_click_again(Display* display, ROUND* round) {
  // The belt fills within half a minute of the game's time, which a loaded
  // machine slows down; till then gaps come and go. A
  // take that missed its piece, the row moving on under the hand, is tried
  // again at the next gap: no piece then shows in the hand.
  std::unique_ptr<SCREEN_SHOT> grass, held;
  for (int attempt = 0; attempt < 3 && held == nullptr; ++attempt) {
    // A belt that filled up without such a row never shows one: the level
    // is played again, and its belt deals afresh.
    int parked = 0;
    for (int fill = 0; fill < 5 && parked == 0; ++fill) {
      ASSERT_TRUE(e2e::wait_until(
          [&] {
            const SCREEN_SHOT shot(display);
            parked = parked_row(shot);
            return parked > 0 || belt_full(shot);
          },
          3min))
          << "the belt neither filled nor showed a parked row with room behind it";
      if (parked == 0) {
        ASSERT_EQ(restart_level(display), "");
      }
    }
    ASSERT_GT(parked, 0) << "the belt never showed a parked row with room behind it";
    const int last = kBeltFirstSlotX + kBeltSlotSpacing * (parked - 1);
    grass = std::make_unique<SCREEN_SHOT>(display);
    hand_click(display, last, kBeltY);
    pointer_to(display, kGrass);
    const auto taken = e2e::look_until(display, [&](const SCREEN_SHOT& s) {
      return e2e::pixels_changed(*grass, s, hand_box()) >= 600;
    });
    if (taken == nullptr) continue;
    // The right button turns it; the pointer moved on after it shows the
    // hand's piece where it is held from now on, turned, whatever its shape.
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
    pointer_to(display, kHeld);
    ASSERT_NE(e2e::look_until(display,
                              [&](const SCREEN_SHOT& s) {
                                return e2e::pixels_changed(*taken, s, hand_box()) > 60;
                              }),
              nullptr)
        << "the hand's piece did not follow the pointer";
    held = e2e::settled(display, hand_box(), kWaterDial);
    ASSERT_NE(held, nullptr) << "the hand's piece never held still";
  }
  ASSERT_NE(held, nullptr) << "no piece came into the hand";

  // Pieces came on while the piece was taken and turned: the put back
  // waits for a parked row with room behind it again, one piece shorter
  // or as long as before.
  int row = 0;
  if (!e2e::wait_until(
          [&] {
            const SCREEN_SHOT shot(display);
            row = parked_row(shot);
            return row > 0 || belt_full(shot);
          },
          1min) ||
      row == 0) {
    return;
  }
  // Onto the right half of the last piece of the row: the gap behind takes
  // it. The game reads the pointer in the order the events come, so the
  // clicks land there, and the second right after the first.
  const int before = kBeltFirstSlotX + kBeltSlotSpacing * (row - 1);
  const int right_half[] = {before + 20, kBeltY};
  // The copy lands in the middle of the room behind the row. Once a new
  // piece has come close, it lands over the clicks' place, and any hit
  // test gives that piece: such a round tells nothing.
  const int edge = before + 30;
  if (!bare_from(SCREEN_SHOT(display), edge, edge + kRoomBehind)) return;
  pointer_to(display, right_half);
  for (int click = 0; click < 2; ++click) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  }
  pointer_to(display, kHeld);
  // The second click falls on the copy or on the piece under it: either
  // way a piece comes into the hand.
  ASSERT_NE(e2e::look_until(display,
                            [&](const SCREEN_SHOT& s) {
                              return e2e::pixels_changed(*grass, s, hand_box()) >= 600;
                            }),
            nullptr)
      << "no piece in the hand after the put back";
  const auto again = e2e::settled(display, hand_box(), kWaterDial);
  ASSERT_NE(again, nullptr) << "the hand's piece never held still";
  *round = e2e::pixels_changed(*held, *again, hand_box()) < 60 ? ROUND::took_put_back
                                                               : ROUND::took_other;
}

// The copy flies back in 0.2 s of the game's time, and the game takes the
// second click a step or two after the first: on a loaded machine a step
// may reach 1/20 s, so the copy may have left the pointer by then and the
// piece under it is rightly taken. A hit test that overlooks the copy takes
// that piece in every round; one that sees it takes the copy in most.
TEST(belt_input_e2e, AClickTakesThePieceDrawnOnTopRightAfterAPutBack) {
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(1024, 768, e2e::MANAGER::openbox, "aquavex-belt", [](const fs::path& folder) {
    e2e::write_ada(folder, true, 2, "", kSlowestDeal);
  });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::enter_level(display, 1024, 3)) << "level 3 did not start";
  int told = 0;
  bool took_put_back = false;
  for (int tries = 0; tries < 6 && told < 3 && !took_put_back; ++tries) {
    if (tries > 0) {
      ASSERT_EQ(restart_level(display), "");
    }
    ROUND round = ROUND::untold;
    put_back_and_click_again(display, &round);
    if (::testing::Test::HasFatalFailure()) return;
    if (round != ROUND::untold) ++told;
    took_put_back = round == ROUND::took_put_back;
  }
  ASSERT_GT(told, 0) << "no round kept room behind the row until the put back";
  EXPECT_TRUE(took_put_back) << "in " << told
                             << " rounds the hand never held the piece drawn on top where it "
                                "clicked";
}

// The right end of the rightmost piece on the belt: the last column left
// of the belt's end whose middle rows are mostly not bare belt; 0 when
// none.
int trailing_edge(const SCREEN_SHOT& shot) {
  const int belt_end = kBeltFirstSlotX + kBeltSlotSpacing * (kBeltSlots - 1) + 30;
  for (int x = belt_end; x > kBeltFirstSlotX - 30; --x) {
    int piece = 0;
    for (int y = kBeltY - 15; y < kBeltY + 15; ++y) piece += e2e::bare_belt(shot.at(x, y)) ? 0 : 1;
    if (piece > 15) return x;
  }
  return 0;
}

// Pieces roll in at the start of a level and slide under a resting
// pointer. The pointer comes to rest just inside the last rolling piece's
// right end, with bare belt behind it; once the piece has slid out from
// under it, so that the belt there is bare, the button goes down at once:
// the hand holds the piece the pointer came to rest on. A hit test made
// where the pointer is at the click finds bare belt and takes nothing.
TEST(belt_input_e2e, AClickTakesThePieceThePointerCameToRestOnAsItRollsOn) {
  XSetErrorHandler(&e2e::ignore_x_error);
  DESKTOP_GAME game(1024, 768, e2e::MANAGER::none, "aquavex-belt-rest", [](const fs::path& folder) {
    e2e::write_ada(folder, true, 2, "", kSlowestDeal);
  });
  ASSERT_TRUE(game.started());
  Display* display = game.display();
  ASSERT_TRUE(e2e::enter_level(display, 1024, 3)) << "level 3 did not start";
  pointer_to(display, kGrass);
  bool taken = false;
  int rounds = 0;
  for (int attempt = 0; attempt < 40 && !taken && rounds < 4; ++attempt) {
    // A piece rolling left, well short of where pieces park, with bare belt
    // for 40 pixels behind it.
    int edge = 0;
    const auto rolling = e2e::look_until(
        display,
        [&](const SCREEN_SHOT& s) {
          const int before = edge;
          edge = trailing_edge(s);
          return before - edge >= 2 && edge > kBeltFirstSlotX + 3 * kBeltSlotSpacing &&
                 bare_from(s, edge + 2, edge + 42);
        },
        1min);
    if (rolling == nullptr) {
      ASSERT_EQ(restart_level(display), "");
      continue;
    }
    const int rest[] = {edge - 20, kBeltY};
    pointer_to(display, rest);
    // Slid out from under the pointer: bare belt there and 8 pixels ahead.
    const auto slid_out = e2e::look_until(
        display, [&](const SCREEN_SHOT& s) { return bare_from(s, rest[0] - 8, rest[0] + 1); }, 10s);
    if (slid_out == nullptr) continue;
    ++rounds;
    e2e::hand_press(display);
    pointer_to(display, kGrass);
    taken = e2e::look_until(
                display,
                [&](const SCREEN_SHOT& s) {
                  return e2e::pixels_changed(*slid_out, s, hand_box()) >= 600;
                },
                5s) != nullptr;
  }
  ASSERT_GT(rounds, 0) << "no piece rolled in with bare belt behind it";
  EXPECT_TRUE(taken) << "in " << rounds
                     << " rounds the click took nothing where the piece had slid on";
  e2e::send_close_box(display, game.window());
  EXPECT_EQ(game.process().wait(), 0) << game.said();
}

}  // namespace
