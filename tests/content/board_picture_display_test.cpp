// The board drawn from its composed picture against the board drawn layer by
// layer, on a real window in both logical widths: a few levels of each world
// at the intro's start, in the middle of the intro scroll, where play
// starts, after pieces are laid, in the scroll that follows, over the
// destruction target, after a piece is destroyed and laid again (the cell
// composed alone) and with the water running. Each screen is drawn directly, then from a picture
// composed in that frame, then from the picture kept from it; the three must match pixel for pixel,
// but for the rounding of the software rasteriser, which lands a blended pixel drawn through one
// more picture up to two units off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "SERVICE/engine_globals.h"
#include "fieldview/CLevel_FieldDrawing.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/KC_RANDOM.h"
#include "foundation/KS_AUTO_POSITION.h"
#include "foundation/screen_layout.h"
#include "harness/game_resources.h"
#include "harness/level_solution.h"
#include "harness/test_globals.h"
#include "level/CPipe_Sprite.h"
#include "platform/host.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "support/logical_screen.h"
#include "support/puzzle_fixture.h"

namespace {

constexpr int kHeight = KOR::kScreenHeight;

constexpr int kRounding = 2;

bool alike(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
    if (std::abs(ca - cb) > kRounding) return false;
  }
  return true;
}

std::string first_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                             int width) {
  long count = 0;
  std::ostringstream out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (alike(a[i], b[i])) continue;
    if (count++ == 0) {
      out << "first at (" << int(i) % width << ", " << int(i) / width << "): " << std::hex << a[i]
          << " against " << b[i] << std::dec;
    }
  }
  if (count == 0 && a.size() == b.size()) return "";
  int l = width, r = -1, t = 1 << 30, btm = -1;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (alike(a[i], b[i])) continue;
    const int x = int(i) % width, y = int(i) / width;
    l = std::min(l, x);
    r = std::max(r, x);
    t = std::min(t, y);
    btm = std::max(btm, y);
  }
  out << " box " << l << ".." << r << " x " << t << ".." << btm;
  return std::to_string(count) + " pixels differ, " + out.str();
}

class BoardPicture : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!screen.open("board picture", GetParam(), kHeight, 0xFFFF00FFu)) {
      GTEST_SKIP() << "no display: " << KOR::host_error();
    }
    ASSERT_NE(screen.render, nullptr);
    ASSERT_TRUE(resources.config_loaded);
  }

  std::vector<uint32_t> frame(game::CLevel_Field& field, bool from_picture) {
    drawing.view->compose_still_layers = from_picture;
    EXPECT_EQ(screen.render->begin_frame(), 1);
    drawing.draw(field, clock, hovered_x, hovered_y);
    return screen.end_frame();
  }

  // Drawn directly, then three times from the picture: the first frame
  // brings the picture up to the board, the next two keep it.
  void expect_same(game::CLevel_Field& field, const std::string& name) {
    SCOPED_TRACE(name);
    const int composed = drawing.view->board_picture.compositions;
    const std::vector<uint32_t> direct = frame(field, false);
    ASSERT_FALSE(direct.empty());
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(first_difference(direct, frame(field, true), GetParam()), "") << "frame " << n;
    }
    EXPECT_LE(drawing.view->board_picture.compositions - composed, 1) << "composed at most once";
  }

  // One action of a stored solution, as the scene carries it out.
  static bool act(game::CLevel_Field& field, const test_support::LEVEL_ACTION& a) {
    if (a.destroy) return field.clear_cell(a.x, a.y, false) == game::CONTENT_OBSTACLE;
    game::CPipe_Sprite piece;
    piece.load_sprite(a.type);
    piece.set_angle_degrees(float(a.angle));
    // The centre's pixel. The board may rest at a fraction of a pixel and
    // the drop truncates the point to whole pixels: a two-cell piece keeps
    // its part 0 under the point from the centre toward its part 1. The
    // drop reads the point against the field's own origin, which the board
    // is drawn within half a pixel of.
    KOR::KS_VECTOR2 c = field.cell_center(a.x, a.y);
    c.x += field.origin_x - field.drawn_origin.x;
    c.y += field.origin_y - field.drawn_origin.y;
    const bool forward = a.angle == 0 || a.angle == 90;
    return forward ? field.drop_piece(&piece, std::ceil(c.x), std::ceil(c.y))
                   : field.drop_piece(&piece, std::floor(c.x), std::floor(c.y));
  }

  test_support::TEST_GLOBALS globals;
  content_test::GameResources resources;
  test_support::LOGICAL_SCREEN screen;
  // What is drawn of the field a test makes.
  // The wall layout's draws.
  KOR::KC_RANDOM random = KOR::KC_RANDOM::owned(1);
  game::CLevel_FieldDrawing drawing{random};
  int clock = 0;
  int hovered_x = -1;
  int hovered_y = -1;
};

// Two levels of each world, a pack's last level among them.
const int kLevels[] = {1, 4, 10, 17, 23, 31, 38, 45};

TEST_P(BoardPicture, MatchesTheBoardDrawnLayerByLayer) {
  for (const int level : kLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    game::CLevel_Data data;
    ASSERT_TRUE(data.load(level)) << data.error();
    data.prepare_special_cells();
    puzzle_test::RecordingOwner owner;
    game::CLevel_Field field(&owner, &owner, &drawing);
    field.init(data.header(), level);
    clock = 0;
    hovered_x = hovered_y = -1;
    expect_same(field, "intro start");
    field.set_intro_scroll_speed();
    globals.step_time(0.377f);
    field.intro_scroll_step();
    expect_same(field, "intro scrolling");
    globals.step_time(1000.0f);
    while (field.intro_scroll_step() != 0) {
    }
    expect_same(field, "play start");
    EXPECT_GE(drawing.view->board_picture.compositions, 1) << "composed at rest";

    const std::vector<test_support::LEVEL_ACTION> actions = test_support::stored_solution(level);
    ASSERT_FALSE(actions.empty());
    globals.step_time(0.05f);
    int laid = 0;
    size_t next = 0;
    size_t last = 0;
    for (; next < actions.size() && laid < 4; ++next) {
      const test_support::LEVEL_ACTION& a = actions[next];
      ASSERT_TRUE(act(field, a)) << a.type << " at " << a.x << ", " << a.y;
      if (a.destroy) continue;
      last = next;
      // A frame of the scroll toward the new open end and of the clocks.
      clock += 160;
      field.update(clock);
      if (++laid == 3) expect_same(field, "three pieces laid, scrolling");
    }
    // The scroll ends on its target, where the board rests.
    globals.step_time(1000.0f);
    field.update(clock);
    ASSERT_EQ(field.scroll_state, 0);
    expect_same(field, "at rest");
    const int whole = drawing.view->board_picture.compositions;
    hovered_x = actions[last].x;
    hovered_y = actions[last].y;
    field.set_hovered_cell(hovered_x, hovered_y);
    expect_same(field, "aiming at the last piece");
    field.clear_cell(hovered_x, hovered_y, false);
    hovered_x = hovered_y = -1;
    field.set_hovered_cell(-1, -1);
    expect_same(field, "the last piece destroyed");
    ASSERT_TRUE(act(field, actions[last])) << "laid again";
    expect_same(field, "laid again");
    EXPECT_EQ(drawing.view->board_picture.compositions, whole)
        << "a cell aimed at, emptied or laid is composed alone, not the whole picture";

    for (; next < actions.size(); ++next) {
      const test_support::LEVEL_ACTION& a = actions[next];
      ASSERT_TRUE(act(field, a)) << a.type << " at " << a.x << ", " << a.y;
      field.update(clock);  // the board follows the open end, as for a player
    }
    ASSERT_TRUE(field.is_pipeline_complete());
    field.update(clock);
    globals.step_time(0.04f);
    field.start_water();
    for (int f = 0; f < 60; ++f) {
      clock += 40;
      field.update(clock);
    }
    expect_same(field, "water running");
  }
}

// A level of each scrolling direction whose board scrolls in both widths,
// the long board of the frame benchmarks among them; and the frames of the
// scroll's start the board spends covered (a level's opening under the
// menus' backdrop), its picture composed a band a frame meanwhile: a band
// left when the board shows (5 frames), or all of them composed while it
// moved (12).
struct SCROLL_CASE {
  int level;
  int covered_frames;
};
const SCROLL_CASE kScrolls[] = {{1, 0}, {42, 0}, {43, 0}, {44, 0}, {1, 5}, {43, 12}};

// The intro scroll a few pixels a frame, as a player sees it: the picture
// keeps what it showed and composes only the strips the board uncovers,
// and every few frames it must show what the board drawn layer by layer
// shows there.
TEST_P(BoardPicture, AScrolledPictureMatchesTheBoardDrawnWholeWhereItStands) {
  for (const SCROLL_CASE& c : kScrolls) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", covered for " +
                 std::to_string(c.covered_frames) + " frames");
    game::CLevel_Data data;
    ASSERT_TRUE(data.load(c.level)) << data.error();
    data.prepare_special_cells();
    puzzle_test::RecordingOwner owner;
    game::CLevel_Field field(&owner, &owner, &drawing);
    field.init(data.header(), c.level);
    const game::CLevel_BoardPicture& picture = drawing.view->board_picture;
    field.set_intro_scroll_speed();
    ASSERT_GT(field.intro_speed, 0.0f);
    globals.step_time(7.0f / float(int(field.intro_speed)));
    bool scrolling = true;
    for (int step = 0; scrolling; ++step) {
      ASSERT_LT(step, 2000) << "the intro never ends";
      scrolling = field.intro_scroll_step() != 0;
      const bool covered = step < c.covered_frames;
      drawing.view->covered = covered;
      // A covered board's picture is left in part after its first frame.
      if (covered && step == 1) {
        EXPECT_TRUE(picture.composing());
      }
      const bool compared = step % 16 == 0 || step == c.covered_frames;
      if ((covered || !compared) && scrolling) {
        drawing.view->compose_still_layers = true;
        ASSERT_EQ(screen.render->begin_frame(), 1);
        drawing.draw(field, clock, -1, -1);
        screen.render->end_frame();
        continue;
      }
      const std::vector<uint32_t> ring = frame(field, true);
      ASSERT_FALSE(ring.empty());
      EXPECT_EQ(first_difference(frame(field, false), ring, GetParam()), "") << "step " << step;
    }
    EXPECT_FALSE(picture.composing());
    EXPECT_EQ(picture.compositions, 1) << "composed whole only at the start";
    EXPECT_GT(picture.strip_pieces, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, BoardPicture,
                         ::testing::Values(KOR::kNarrowScreenWidth, KOR::kWideScreenWidth));

}  // namespace
