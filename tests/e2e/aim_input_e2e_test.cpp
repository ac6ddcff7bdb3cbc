#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop_game.h"
#include "harness/desktop_picture.h"
#include "harness/own_desktop.h"
#include "level_archive.h"

// Last: Xlib's macros (None, Success, Status) would clash with names above.
#include <X11/Xlib.h>

// Aiming a piece at the board through the X server, as a hand plays: on a
// desktop of 1024 x 768, the game full screen, on level 3 made plain (its
// belt deals one kind of piece, pipes already lie on its board), so every
// lay and every scroll is known.

namespace {

namespace fs = std::filesystem;
using e2e::AREA;
using e2e::DESKTOP_GAME;
using e2e::hand_click;
using e2e::RGB;
using e2e::SCREEN_SHOT;
using namespace std::chrono_literals;

constexpr AREA kWaterClock = e2e::water_dial(1024);
// The piece the belt parks first.
constexpr AREA kFirstSlotBox = {e2e::kBeltFirstSlotX - 20, e2e::kBeltY - 20, 40, 40};
// The belt's parked pieces.
constexpr AREA kBelt = {e2e::kBeltFirstSlotX - 25, e2e::kBeltY - 20,
                        e2e::kBeltSlots* e2e::kBeltSlotSpacing, 40};
// Level 3's board, 15 cells of 50 pixels wide, at its play position: its
// left edge, and the top of row 0.
constexpr int kBoardLeft = 137;
constexpr int kPlayRowZero = -490;
constexpr int kCell = 50;
// The board's decor left of its first column: it moves only with the board.
constexpr AREA kLeftEdge = {0, 70, 130, 510};

// The most the board is looked for moved between two looks: the rows of the
// decor both show must still tell where it stands.
constexpr int kMostShift = 420;

// The start pipe stands at (9, 21), the final pipe at (9, 1).
constexpr int kColumn = 9;

int slot_x(int slot) { return e2e::kBeltFirstSlotX + slot * e2e::kBeltSlotSpacing; }
int cell_x(int column) { return kBoardLeft + column * kCell + kCell / 2; }
int cell_y(int row, int shift) { return kPlayRowZero + shift + row * kCell + kCell / 2; }

// A pipe already laid on cell (x, y) of the level file.
std::string laid(int type, int angle, int x, int y) {
  return "  <cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" contentType=\"2\" pipeType=\"" + std::to_string(type) + "\" pipeAngle=\"" +
         std::to_string(angle) + "\" pipePartNumber=\"0\" isDestructible=\"false\"/>\n";
}

// Level 3 whose belt deals only pieces of `type`, with no bonus pieces nor
// coin cells, and the pipes given already on its board.
std::string plain_level_3(int n, std::string text, int type, const std::string& pipes) {
  if (n != 3) return text;
  for (size_t coin = text.find("isSpecial"); coin != std::string::npos;
       coin = text.find("isSpecial")) {
    const size_t line = text.rfind('\n', coin) + 1;
    text.erase(line, text.find('\n', coin) + 1 - line);
  }
  for (int t = 1; t <= 16; ++t) {
    const std::string key = "pipe" + std::to_string(t) + "=\"";
    const size_t at = text.find(key) + key.size();
    text.replace(at, text.find('"', at) - at, t == type ? "true" : "false");
  }
  const std::string bonus = "percentOfBonusPipesOnTape=\"";
  const size_t at = text.find(bonus) + bonus.size();
  text.replace(at, text.find('"', at) - at, "0");
  text.insert(text.rfind("</level>"), pipes);
  return text;
}

// The game on level 3 as `pipes` and `type` make it, Ada having won the two
// levels before.
class PLAIN_LEVEL {
 public:
  PLAIN_LEVEL(const std::string& tag, int type, const std::string& pipes)
      : resources_(tag + "-start") {
    fs::copy(fs::path(test_support::runtime_dir()) / "Resources", resources_.path() / "Resources",
             fs::copy_options::recursive);
    e2e::write_levels(resources_.path() / "Resources", [&](int n, std::string text) {
      return plain_level_3(n, std::move(text), type, pipes);
    });
    game_ = std::make_unique<DESKTOP_GAME>(
        1024, 768, e2e::MANAGER::none, tag,
        [](const fs::path& folder) { e2e::write_ada(folder, true, 2); }, resources_.path());
  }
  DESKTOP_GAME& game() { return *game_; }

 private:
  test_support::TempFolder resources_;
  std::unique_ptr<DESKTOP_GAME> game_;
};

// The level entered and at its play position.
testing::AssertionResult play_level_3(DESKTOP_GAME& game) {
  if (!game.started()) return game.started();
  Display* display = game.display();
  if (!e2e::enter_level(display, 1024, 3)) return testing::AssertionFailure() << "no level 3";
  if (e2e::settled(display, kLeftEdge, kWaterClock) == nullptr) {
    return testing::AssertionFailure() << "the board never came to rest";
  }
  return testing::AssertionSuccess();
}

// The piece parked at the belt's first slot into the hand.
testing::AssertionResult take(Display* display) {
  return e2e::take_from_belt(display, e2e::kBeltFirstSlotX, kFirstSlotBox, kWaterClock);
}

// The belt full and standing. A full belt deals no more: the pieces left
// of a taken one stay put, so a second take needs no wait.
testing::AssertionResult fill_belt(Display* display) {
  const auto full = e2e::look_until(display, [](const SCREEN_SHOT& s) {
    return e2e::piece_on_belt(s, slot_x(e2e::kBeltSlots - 1));
  });
  if (full == nullptr) return testing::AssertionFailure() << "the belt never filled";
  if (e2e::settled(display, kBelt, kWaterClock) == nullptr) {
    return testing::AssertionFailure() << "the belt never stopped";
  }
  return testing::AssertionSuccess();
}

// How far down the board in `after` stands from where it stood in
// `before`, told by its left decor; INT_MIN when no shift up to `most`
// matches.
int board_shift(const SCREEN_SHOT& before, const SCREEN_SHOT& after, int most) {
  int best = INT_MIN;
  long best_cost = LONG_MAX;
  for (int dy = 0; dy <= most; ++dy) {
    long cost = 0;
    int compared = 0;
    for (int y = kLeftEdge.y; y + dy < kLeftEdge.y + kLeftEdge.height; y += 3) {
      for (int x = kLeftEdge.x; x < kLeftEdge.x + kLeftEdge.width; x += 4) {
        const RGB a = before.at(x, y);
        const RGB b = after.at(x, y + dy);
        cost += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        ++compared;
      }
    }
    if (compared > 0 && cost / compared < best_cost) {
      best_cost = cost / compared;
      best = dy;
    }
  }
  return best_cost < 12 ? best : INT_MIN;
}

// Some 30 x 30 pixels around the cell's middle changed clearly.
bool cell_changed(const SCREEN_SHOT& before, int before_y, const SCREEN_SHOT& after, int after_y,
                  int x) {
  int changed = 0;
  for (int dy = -15; dy < 15; ++dy) {
    for (int dx = -15; dx < 15; ++dx) {
      const RGB a = before.at(x + dx, before_y + dy);
      const RGB b = after.at(x + dx, after_y + dy);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
  }
  return changed > 30 * 30 / 3;
}

// Pixels of the box the test counts.
int count(const SCREEN_SHOT& shot, const AREA& box, bool (*counted)(const RGB&)) {
  int found = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) found += counted(shot.at(x, y));
  }
  return found;
}

// The hand's piece tinted amber: red and green kept, blue gone, where a
// piece's own copper keeps some blue and its grey body much.
bool amber(const RGB& c) { return c.r > 150 && c.g > 80 && c.b < 50; }
// The dark outline of words drawn over the board, which grass never is.
bool outline(const RGB& c) { return c.r < 40 && c.g < 50 && c.b < 70; }
// The water inscription's pale blue letters.
bool inscribed(const RGB& c) { return c.b > 230 && c.g > 230 && c.r > 150; }

// The sealed pipeline's inscription rests on whichever row leaves the cells
// in play in view: some band of the board above the belt, across the
// screen's middle, shows its two lines of letters where it showed none
// before.
bool sealed_told(const SCREEN_SHOT& before, const SCREEN_SHOT& now) {
  for (int top = 0; top + 80 < e2e::kBeltY - 40; top += 10) {
    const AREA lines = {100, top, 824, 80};
    if (count(now, lines, inscribed) > 1500 && count(before, lines, inscribed) < 100) return true;
  }
  return false;
}

// A column of pipes beside the start's, from (10, 19) up to (10, 12): a
// straight laid on (9, 20) joins them, and the open end leaps up to
// (10, 12), which the board then follows for seconds.
std::string joinable_pipes() {
  std::string pipes = laid(4, 180, kColumn, 19) + laid(4, 0, kColumn + 1, 19);
  for (int row = 12; row <= 18; ++row) pipes += laid(5, 90, kColumn + 1, row);
  return pipes;
}

// The straight laid between the start and pipes already on the board joins
// them: the open end leaps up to (10, 12), and with the hand empty the
// board follows it for seconds. The next straight, taken at once and held
// over the board, holds the board still while the player aims: the cell
// above the open end, where it stands then, takes the piece, not a cell
// the board brought under the pointer since.
TEST(aim_input_e2e, ABoardUnderAnAimedPieceHoldsStillAndTheClickLandsWhereItPoints) {
  XSetErrorHandler(&e2e::ignore_x_error);
  PLAIN_LEVEL level("aquavex-aim", 5, joinable_pipes());
  ASSERT_TRUE(play_level_3(level.game()));
  Display* display = level.game().display();
  ASSERT_TRUE(fill_belt(display));
  const SCREEN_SHOT at_play(display);

  hand_click(display, slot_x(e2e::kBeltSlots - 1), e2e::kBeltY);
  hand_click(display, cell_x(kColumn), cell_y(20, 0));
  hand_click(display, slot_x(e2e::kBeltSlots - 2), e2e::kBeltY);
  // Aimed at the board, away from the pipeline.
  e2e::hand_move(display, 300, 300);
  ASSERT_TRUE(e2e::frames_drawn(display, kWaterClock, 3)) << "the water clock stood still";
  const SCREEN_SHOT aiming(display);
  ASSERT_TRUE(e2e::frames_drawn(display, kWaterClock, 9)) << "the water clock stood still";
  const SCREEN_SHOT still_aiming(display);
  const int shift = board_shift(at_play, aiming, kMostShift);
  ASSERT_GT(shift, 0) << "the board did not follow the joined pipes";
  EXPECT_EQ(e2e::pixels_changed(aiming, still_aiming, kLeftEdge), 0)
      << "the board moved under the aimed piece";

  const int x = cell_x(kColumn + 1);
  const int y = cell_y(11, shift);
  e2e::hand_move(display, x, y);
  ASSERT_TRUE(e2e::frames_drawn(display, kWaterClock, 3)) << "the water clock stood still";
  e2e::hand_press(display);
  // Off the board: a piece still in the hand goes with the pointer, and the
  // board, its hand empty, goes on after the open end.
  e2e::hand_move(display, 512, 760);
  ASSERT_TRUE(e2e::frames_drawn(display, kWaterClock, 3)) << "the water clock stood still";
  const SCREEN_SHOT after(display);
  const int moved_on = board_shift(aiming, after, kMostShift);
  ASSERT_NE(moved_on, INT_MIN) << "the board is lost from sight";
  EXPECT_TRUE(cell_changed(aiming, y, after, y + moved_on, x))
      << "no piece lies on the cell that was under the pointer";

  e2e::send_close_box(display, level.game().window());
  EXPECT_EQ(level.game().process().wait(), 0) << level.game().said();
}

// The final pipe opens into a bonus box, so the end above a straight laid
// on the start is the only open end: an end cap held there is drawn amber
// with a few words, and once dropped it is laid, as the rule has it, and
// the screen says the pipeline is sealed and how to go on.
TEST(aim_input_e2e, AnEndCapThatSealsThePipelineIsWarnedOfAndTheSealTold) {
  XSetErrorHandler(&e2e::ignore_x_error);
  std::string pipes = laid(5, 90, kColumn, 20);
  const int box[4][2] = {{8, 3}, {8, 2}, {9, 2}, {9, 3}};
  for (int part = 0; part < 4; ++part) {
    pipes += "  <cell x=\"" + std::to_string(box[part][0]) + "\" y=\"" +
             std::to_string(box[part][1]) +
             "\" contentType=\"2\" pipeType=\"15\" pipeAngle=\"0\" pipePartNumber=\"" +
             std::to_string(part) + "\" isDestructible=\"false\"/>\n";
  }
  PLAIN_LEVEL level("aquavex-seal", 1, pipes);
  ASSERT_TRUE(play_level_3(level.game()));
  Display* display = level.game().display();

  const int x = cell_x(kColumn);
  const int y = cell_y(19, 0);
  const AREA cell = {x - kCell / 2, y - kCell / 2, kCell, kCell};
  // The words rise from above the pointer.
  const AREA words = {x - 180, y - 100, 360, 60};
  ASSERT_TRUE(take(display));
  e2e::hand_move(display, x, y);
  // A cap drawn amber shows some 550 such pixels on its cell, a plain one
  // some 50.
  ASSERT_NE(e2e::look_until(
                display, [&](const SCREEN_SHOT& s) { return count(s, cell, amber) > 400; }, 30s),
            nullptr)
      << "the end cap that seals the pipeline is not drawn as a warning";
  ASSERT_NE(
      e2e::look_until(
          display, [&](const SCREEN_SHOT& s) { return count(s, words, outline) > 1000; }, 30s),
      nullptr)
      << "no words say the cap closes the pipeline";
  const SCREEN_SHOT unsealed(display);

  hand_click(display, x, y);
  EXPECT_NE(e2e::look_until(
                display, [&](const SCREEN_SHOT& s) { return sealed_told(unsealed, s); }, 15s),
            nullptr)
      << "the screen does not say the pipeline is sealed";
  const auto laid_cap = e2e::settled(display, cell, kWaterClock);
  ASSERT_NE(laid_cap, nullptr);
  EXPECT_LT(count(*laid_cap, cell, amber), 300) << "the cap is still in the hand";

  e2e::send_close_box(display, level.game().window());
  EXPECT_EQ(level.game().process().wait(), 0) << level.game().said();
}

}  // namespace
