#include "support/pipe_hand.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "harness/desktop_way.h"
#include "puzzle/CLevel_Cell.h"

namespace bench {

namespace {

using e2e::AREA;
using e2e::RGB;
using e2e::SCREEN_SHOT;
using test_support::LEVEL_ACTION;
using namespace std::chrono_literals;

// Straights and elbows come at their first turn: a straight lies across
// the belt, an elbow opens up and left.
constexpr int kStraight = 5, kElbow = 4;
// How far from a cell's middle its corners are looked at, and the span its
// walls lie in (a few pixels thick, their place differs between pictures).
constexpr int kCorner = 15, kWallNear = 10, kWallFar = 21;
// The board's left edge, which moves only with the board, between the
// pause button and the belt's panel: the rows compared, and the columns
// from the layout's left.
constexpr int kEdgeTop = 90, kEdgeBottom = 640;
constexpr int kEdgeColumns[] = {20, 45, 70, 95, 120};
// The most a board follows its lead after one piece.
constexpr int kLongestFollow = 500;
// Where the press takes a piece, left of the belt.
constexpr int kPress[] = {60, 705};

bool orange(const RGB& c) { return c.r > 0xC0 && c.g > 0x70 && c.g < 0xD0 && c.b < 0x70; }
// Grass, lit or in a shadow: a pipe is orange, blue grey or dark blue.
// Under a held bonus piece's glow and shadow the grass turns olive, its red
// a little above its green: told from orange by its hue (54 degrees and
// more against the pipes' 36 to 40), not by green over red.
bool grass(const RGB& c) {
  return c.g > c.b + 0x20 && (c.g >= c.r || 5 * (c.g - c.b) >= 4 * (c.r - c.b));
}

// Most of the 5 x 5 pixels around the point are not grass.
bool covered(const SCREEN_SHOT& shot, int x, int y) {
  int pipe = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) pipe += grass(shot.at(x + dx, y + dy)) ? 0 : 1;
  }
  return pipe > 12;
}

// The sides a straight or an elbow shown on the grass cell centred at
// (x, y) opens on, a bit per side; 0 when it shows neither. An elbow
// leaves the corner between its closed sides bare; a straight covers
// every corner, its orange walls along its closed sides.
int openings_shown(const SCREEN_SHOT& shot, int x, int y) {
  // Corners clockwise from the top left, and the sides that meet at each.
  constexpr int kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  constexpr int kSidesAt[4] = {(1 << game::SIDE_UP) | (1 << game::SIDE_LEFT),
                               (1 << game::SIDE_UP) | (1 << game::SIDE_RIGHT),
                               (1 << game::SIDE_DOWN) | (1 << game::SIDE_RIGHT),
                               (1 << game::SIDE_DOWN) | (1 << game::SIDE_LEFT)};
  int bare = -1, bare_count = 0;
  for (int c = 0; c < 4; ++c) {
    if (!covered(shot, x + kCorners[c][0] * kCorner, y + kCorners[c][1] * kCorner)) {
      bare = c;
      ++bare_count;
    }
  }
  if (bare_count == 1) return kSidesAt[(bare + 2) % 4];
  if (bare_count != 0) return 0;
  // An orange wall somewhere along the ray from the middle, that way.
  const auto wall = [&](int dx, int dy) {
    for (int d = kWallNear; d <= kWallFar; ++d) {
      if (orange(shot.at(x + dx * d, y + dy * d))) return true;
    }
    return false;
  };
  const bool across = wall(0, -1) && wall(0, 1);
  const bool along = wall(-1, 0) && wall(1, 0);
  if (across == along) return 0;
  return across ? (1 << game::SIDE_LEFT) | (1 << game::SIDE_RIGHT)
                : (1 << game::SIDE_UP) | (1 << game::SIDE_DOWN);
}

// Whether the piece parked at x on the belt is a straight: its bottom wall
// runs under its right half, where an elbow leaves the belt bare. The wall
// is four rows thick: every row is looked at.
bool straight_on_belt(const SCREEN_SHOT& shot, int x) {
  int wall = 0;
  for (int y = e2e::kBeltY + 9; y <= e2e::kBeltY + 21; ++y) {
    for (int dx = 8; dx <= 20; dx += 2) wall += orange(shot.at(x + dx, y)) ? 1 : 0;
  }
  return wall > 14;
}

// How far the board moved down between two looks, told by its left edge;
// the move that matches the edge best within kLongestFollow.
int board_moved(const SCREEN_SHOT& before, const SCREEN_SHOT& after, int left) {
  const int rows = kEdgeBottom - kEdgeTop;
  std::vector<RGB> was, now;
  for (const int column : kEdgeColumns) {
    for (int y = kEdgeTop; y < kEdgeBottom; ++y) {
      was.push_back(before.at(left + column, y));
      now.push_back(after.at(left + column, y));
    }
  }
  int best = 0;
  double best_mismatch = std::numeric_limits<double>::max();
  for (int moved = -kLongestFollow; moved <= kLongestFollow; ++moved) {
    const int first = std::max(0, moved), last = std::min(rows, rows + moved);
    if (last - first < rows / 4) continue;
    long mismatch = 0;
    for (size_t column = 0; column < std::size(kEdgeColumns); ++column) {
      const size_t base = column * size_t(rows);
      for (int row = first; row < last; ++row) {
        const RGB& a = was[base + size_t(row - moved)];
        const RGB& b = now[base + size_t(row)];
        mismatch += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    const double per_row = double(mismatch) / double(last - first);
    if (per_row < best_mismatch) {
      best_mismatch = per_row;
      best = moved;
    }
  }
  return best;
}

// A piece parked on its slot: there in two looks a moment apart, unmoved.
bool parked(const SCREEN_SHOT& first, const SCREEN_SHOT& second, int x) {
  return e2e::piece_on_belt(second, x) &&
         e2e::pixels_changed(first, second, AREA{x - 25, e2e::kBeltY - 25, 50, 50}) == 0;
}

}  // namespace

PIPE_HAND::PIPE_HAND(Display* display, int layout_width, BOARD_AT board)
    : display_(display), layout_(layout_width), board_(board) {}

int PIPE_HAND::shift() const { return e2e::layout_shift(layout_); }

bool PIPE_HAND::fail(const std::string& what) {
  failure_ = what;
  return false;
}

// The first parked piece of the kind wanted, taken into the hand. The call
// button brings the next piece sooner; a belt parked full of pieces of the
// other kind gives one to the press.
bool PIPE_HAND::take(bool straight, const std::vector<LEVEL_ACTION>& rest) {
  const int first_slot = e2e::tape_left(layout_) + e2e::kBeltFirstSlotX - e2e::tape_left(1024);
  const auto give_up = std::chrono::steady_clock::now() + 1min;
  while (std::chrono::steady_clock::now() < give_up) {
    const SCREEN_SHOT first(display_);
    std::this_thread::sleep_for(150ms);
    const SCREEN_SHOT second(display_);
    int parked_count = 0;
    for (int slot = 0; slot < e2e::kBeltSlots; ++slot) {
      const int x = first_slot + slot * e2e::kBeltSlotSpacing;
      if (!parked(first, second, x)) break;
      ++parked_count;
      if (straight_on_belt(second, x) == straight) {
        e2e::hand_click(display_, x, e2e::kBeltY);
        return true;
      }
    }
    if (parked_count == e2e::kBeltSlots) {
      if (!make_room(rest)) return false;
      continue;
    }
    e2e::hand_click(display_, e2e::tape_left(layout_) + 767, 708);
    std::this_thread::sleep_for(500ms);
  }
  return fail(std::string("no ") + (straight ? "straight" : "elbow") + " came to the belt");
}

// The leftmost piece of the kind the rest of the pipeline needs least goes
// to the press, tried again while the press cools down.
bool PIPE_HAND::make_room(const std::vector<LEVEL_ACTION>& rest) {
  int straights = 0;
  for (const LEVEL_ACTION& a : rest) straights += a.type == kStraight ? 1 : 0;
  const bool spare_straight = straights * 2 < int(rest.size());
  const int first_slot = e2e::tape_left(layout_) + e2e::kBeltFirstSlotX - e2e::tape_left(1024);
  const SCREEN_SHOT shot(display_);
  for (int slot = 0; slot < e2e::kBeltSlots; ++slot) {
    const int x = first_slot + slot * e2e::kBeltSlotSpacing;
    if (straight_on_belt(shot, x) != spare_straight) continue;
    e2e::hand_click(display_, x, e2e::kBeltY);
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < give_up) {
      e2e::hand_click(display_, shift() + kPress[0], kPress[1]);
      if (!holding()) return true;
      std::this_thread::sleep_for(500ms);
    }
    return fail("the press never took a piece");
  }
  return fail("a full belt holds no piece to spare");
}

// A piece in the hand shows where the pointer is: it leaves a spot of the
// board when the pointer moves on.
bool PIPE_HAND::holding() const {
  const int x = shift() + 300, y = 300;
  e2e::hand_move(display_, x, y);
  const SCREEN_SHOT there(display_);
  e2e::hand_move(display_, x, y + 150);
  std::this_thread::sleep_for(100ms);
  return e2e::pixels_changed(there, SCREEN_SHOT(display_), AREA{x - 25, y - 25, 50, 50}) > 800;
}

bool PIPE_HAND::lay_one(const LEVEL_ACTION& action, const std::vector<LEVEL_ACTION>& rest) {
  const std::string which = "cell " + std::to_string(action.x) + ", " + std::to_string(action.y);
  if (action.destroy || (action.type != kStraight && action.type != kElbow)) {
    return fail(which + ": only straights and elbows are laid");
  }
  if (!take(action.type == kStraight, rest)) return false;
  const int x = board_.left + action.x * game::kCellSize;
  const int y = board_.top + action.y * game::kCellSize;
  const AREA cell{x - 25, y - 25, 50, 50};
  const auto empty = std::make_unique<SCREEN_SHOT>(display_);
  e2e::hand_move(display_, x, y);
  const int wanted = game::pipe_open_mask(action.type, 0, action.angle);
  int shown = 0;
  for (int turn = 0; turn < 4; ++turn) {
    // Still while the water dial moves on: a frame that stalls half a
    // second in the middle of the piece's turn is not its last look.
    const auto held = e2e::settled(display_, cell, e2e::water_dial(layout_), 20s);
    if (held == nullptr) return fail(which + ": the piece in the hand never held still");
    if (e2e::pixels_changed(*empty, *held, cell) < 800) {
      return fail(which + ": no piece came into the hand");
    }
    shown = openings_shown(*held, x, y);
    if (shown == wanted) break;
    e2e::hand_press(display_, 3);
  }
  if (shown != wanted) {
    return fail(which + ": the piece showed openings " + std::to_string(shown) + ", not " +
                std::to_string(wanted));
  }
  e2e::hand_press(display_);
  // Away from the cell, so that the board follows the pipeline's lead.
  e2e::hand_move(display_, x, e2e::kBeltY - 60);
  if (rest.empty()) return true;
  std::this_thread::sleep_for(300ms);
  const int edge_width = kEdgeColumns[std::size(kEdgeColumns) - 1] - kEdgeColumns[0] + 1;
  const AREA edge{shift() + kEdgeColumns[0], kEdgeTop, edge_width, kEdgeBottom - kEdgeTop};
  const auto after = e2e::settled(display_, edge, 30s);
  if (after == nullptr) return fail(which + ": the board never came to rest");
  const int moved = board_moved(*empty, *after, shift());
  board_.top += moved;
  int laid = 0;
  for (int dy = -25; dy < 25; ++dy) {
    for (int dx = -25; dx < 25; ++dx) {
      const RGB a = empty->at(x + dx, y + dy);
      const RGB b = after->at(x + dx, y + dy + moved);
      laid += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
    }
  }
  return laid > 800 ? true : fail(which + ": the piece was not laid");
}

bool PIPE_HAND::lay(const std::vector<LEVEL_ACTION>& actions) {
  for (size_t i = 0; i < actions.size(); ++i) {
    const std::vector<LEVEL_ACTION> rest(actions.begin() + long(i) + 1, actions.end());
    if (!lay_one(actions[i], rest)) return false;
  }
  return true;
}

}  // namespace bench
