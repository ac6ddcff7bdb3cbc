// The board picture on the recording device: composed whole when the view
// changes and only then, only the area of the cells that changed composed
// when cells do, only the strips a move uncovers composed
// while the board moves by whole pixels, and composed whole again after a
// long or fractional move, a device reset or a new back buffer size.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FieldViewBoard.h"
#include "puzzle/CLevel_Field.h"

namespace field_view_test {
namespace {

class BoardPictureTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    view.compose_still_layers = true;
    at(4, 1).contentType = CONTENT_OBSTACLE;
    at(4, 1).obstacleType = 1;
    pipe(1, 1, 1, 0);
    at(2, 3).isSpecial = 1;
    // Coins told apart by their size, small enough to leave the pipe and
    // its place apart.
    for (int n = 1; n <= 4; ++n) view.coin_sprites[n] = quad(48, 48);
  }

  bool drew(float width) const {
    for (const Drawn& d : last) {
      if (d.w == width) return true;
    }
    return false;
  }

  // One frame; the number of times the picture has been composed.
  int frame() {
    view.draw(-1, -1);
    last = drawn();
    return view.board_picture.compositions;
  }

  // The board moved by whole device pixels.
  void move_by(float dx, float dy) {
    const KOR::KS_VECTOR2 scale = render.render.screen_pixel_scale();
    pixels.x += dx;
    pixels.y += dy;
    view.set_origin(pixels.x / scale.x, pixels.y / scale.y);
  }

  // The areas one frame's passes were limited to: a pass starts as a frame
  // does, with a clear within its scissor (a clip of the moving places
  // draws within its own).
  std::vector<std::string> scissors_of_frame() {
    render.gpu->calls.clear();
    frame();
    std::vector<std::string> out;
    const std::vector<std::string>& calls = render.gpu->calls;
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
      if (calls[i].rfind("scissor", 0) == 0 && calls[i + 1].rfind("clear", 0) == 0) {
        out.push_back(calls[i].substr(8));
      }
    }
    return out;
  }

  // An open connection into (x, y) from above: the one there is, so it
  // glows.
  void open_into(int x, int y) {
    opening.x = x;
    opening.y = y;
    opening.opens_from[SIDE_UP] = 1;
    view.set_open_connections({{1, &opening}});
  }

  std::vector<Drawn> last;
  KOR::KS_VECTOR2 pixels{0.0f, 0.0f};
  CLevel_OpenConnection opening;
};

TEST_F(BoardPictureTest, ComposedWhenAStillLayerChangesAndNotOnAFrameWhereNothingStillDid) {
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(frame(), 1);
  // The water, drawn over the picture, does not touch it.
  const int before_water = view.board_picture.strip_pieces;
  at(1, 1).waterFill = 0.5f;
  at(1, 1).waterInflowSide = 2;
  view.set_water_visible(true);
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(view.board_picture.strip_pieces, before_water);

  // A change of cells composes their area alone; a change of the whole
  // view composes it whole. The frame after composes nothing.
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool whole;
  };
  const std::vector<Change> changes = {
      {"an open connection", [&] { open_into(3, 4); }, false},
      {"the glow's next frame", [&] { view.glow_frame = 2; }, false},
      {"the coins' next frame", [&] { view.coin_frame = 3; }, false},
      {"a piece laid", [&] { pipe(3, 2, 2, 90); }, false},
      {"a piece turned", [&] { at(3, 2).pipeAngle = 180; }, false},
      {"a piece destroyed", [&] { at(3, 2).reset(); }, false},
      {"a rock removed", [&] { at(4, 1).reset(); }, false},
      {"a coin taken", [&] { at(2, 3).isSpecial = 0; }, false},
      {"equipment set running",
       [&] {
         pipe(0, 4, 14, 0);
         at(0, 4).equipmentAnimating = 1;
       },
       false},
      {"the destruction aim", [&] { view.set_hovered_cell(1, 1); }, false},
      {"a layer switched", [&] { view.show_obstacles = 0; }, true},
      {"a new wall layout", [&] { view.reset_layout(); }, true},
  };
  const game::CLevel_BoardPicture& picture = view.board_picture;
  int composed = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const int pieces = picture.strip_pieces;
    if (c.whole) ++composed;
    EXPECT_EQ(frame(), composed);
    EXPECT_EQ(picture.strip_pieces > pieces, !c.whole) << "the changed cells' area composed";
    const int after = picture.strip_pieces;
    EXPECT_EQ(frame(), composed);
    EXPECT_EQ(picture.strip_pieces, after) << "nothing composed while nothing still changed";
  }
}

// Describing the board walks every cell: a frame where nothing it shows
// changed keeps the last description, and each change (a cell the level
// counts as changed, a frame of the coins or the glow, or the view's own
// state) is described once.
TEST_F(BoardPictureTest, TheStillBoardIsDescribedOnceAndAgainOnlyAfterAChange) {
  frame();
  ASSERT_EQ(view.descriptions, 1);
  // The water is drawn over the picture, not described.
  view.set_water_visible(true);
  for (int n = 0; n < 3; ++n) frame();
  EXPECT_EQ(view.descriptions, 1) << "described again with nothing still changed";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"an open connection", [&] { open_into(3, 4); }},
      {"the glow's next frame", [&] { view.glow_frame = 2; }},
      {"the coins' next frame", [&] { view.coin_frame = 3; }},
      {"a piece laid", [&] { pipe(3, 2, 2, 90); }},
      {"a coin taken", [&] { at(2, 3).isSpecial = 0; }},
      {"the destruction aim", [&] { view.set_hovered_cell(1, 1); }},
      {"a layer switched", [&] { view.show_obstacles = 0; }},
      {"a new wall layout", [&] { view.reset_layout(); }},
      {"the board at a fraction of a pixel", [&] { move_by(0.5f, 0.0f); }},
  };
  int described = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    frame();
    EXPECT_EQ(view.descriptions, ++described);
    frame();
    frame();
    EXPECT_EQ(view.descriptions, described) << "described again after the change";
  }
}

TEST_F(BoardPictureTest, AMoveComposesOnlyTheStripsItUncoversWhereTheWrapPutsThem) {
  ASSERT_EQ(frame(), 1);
  struct Step {
    const char* what;
    float dx, dy;
    bool whole;
    // Picture areas "x y width height", the screen's top left corner
    // lying at the wrap.
    std::vector<std::string> strips;
  };
  const std::vector<Step> steps = {
      {"no move", 0, 0, false, {}},
      {"down 3: the top rows, at the picture's foot", 0, 3, false, {"0 765 1024 3"}},
      {"right 5: the left columns, cut where the rows wrap",
       5,
       0,
       false,
       {"1019 765 5 3", "1019 0 5 765"}},
      {"up 4 and left 2: columns and rows, each cut at both wraps",
       -2,
       -4,
       false,
       {"1019 1 2 767", "1019 0 2 1", "1021 765 3 3", "0 765 1019 3", "1021 0 3 1", "0 0 1019 1"}},
      {"a whole screen down", 0, 768, true, {}},
      {"a screen but a pixel to the left", -1023, 0, false, {"0 0 1023 768"}},
      {"half a pixel", 0.5f, 0, true, {}},
      {"whole pixels from there", 0, -2, false, {"0 0 1024 2"}},
      {"back onto whole pixels", -0.5f, 0, true, {}},
  };
  int whole = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int pieces = view.board_picture.strip_pieces;
    move_by(step.dx, step.dy);
    EXPECT_EQ(scissors_of_frame(), step.strips);
    EXPECT_EQ(view.board_picture.compositions, whole += step.whole);
    EXPECT_EQ(view.board_picture.strip_pieces - pieces, int(step.strips.size()));
  }
}

TEST_F(BoardPictureTest, ADeviceResetOrANewBackBufferSizeComposesAgain) {
  ASSERT_EQ(frame(), 1);
  render.render.reset_device();
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(frame(), 2);
  render.gpu->drawable_width = 1366;
  EXPECT_EQ(frame(), 3);
  EXPECT_EQ(frame(), 3);
}

// A restarted level's new view composes its first picture into the target
// the view before it had, rather than making one; a picture with a target
// of its own keeps it, and the other keeps its own.
TEST_F(BoardPictureTest, ARestartedBoardComposesIntoThePictureOfTheBoardBefore) {
  const auto drawn_view = [this] {
    auto other = std::make_unique<CLevel_FieldView>();
    other->compose_still_layers = true;
    other->set_level(&header);
    other->set_origin(0.0f, 0.0f);
    other->draw(-1, -1);
    return other;
  };
  std::unique_ptr<CLevel_FieldView> before = drawn_view();
  const int made = render.gpu->textures_made;
  const int targets = render.gpu->live_targets;
  view.board_picture.take_target(before->board_picture);
  before.reset();
  EXPECT_EQ(render.gpu->live_targets, targets) << "the view before let the picture go";
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(render.gpu->textures_made, made) << "a target was made again";

  std::unique_ptr<CLevel_FieldView> another = drawn_view();
  view.board_picture.take_target(another->board_picture);
  another.reset();
  EXPECT_EQ(render.gpu->live_targets, targets) << "one of the two targets was lost";
  EXPECT_EQ(frame(), 1);
}

// A board not shown yet (a restart made while the pause window closes)
// composes ahead only into a target made for it, a band a call after the
// first, which plans them; the frame that then shows it composes nothing.
TEST_F(BoardPictureTest, ABoardComposedAheadIsShownWithNothingLeftToCompose) {
  const game::CLevel_BoardPicture& picture = view.board_picture;
  const int made = render.gpu->textures_made;
  view.compose_ahead();
  EXPECT_EQ(render.gpu->textures_made, made) << "a target made within a frame";
  EXPECT_EQ(picture.compositions, 0);

  view.board_picture.make_target();
  view.compose_ahead();
  ASSERT_EQ(picture.compositions, 1);
  EXPECT_TRUE(picture.composing());
  EXPECT_EQ(picture.strip_pieces, 0) << "the first call only plans the bands";
  int calls = 0;
  while (picture.composing() && calls < 100) {
    const int pieces = picture.strip_pieces;
    view.compose_ahead();
    ++calls;
    EXPECT_EQ(picture.strip_pieces - pieces, 1) << "one band a call";
  }
  EXPECT_EQ(calls, 8) << "a 768-row screen's bands of 96 rows";

  const int pieces = picture.strip_pieces;
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(picture.strip_pieces, pieces) << "the showing frame composed again";
}

// The coins are in the picture: a frame of theirs composes only where the
// coin's sprite reaches, and between frames nothing but the rims is drawn
// over the picture.
TEST_F(BoardPictureTest, AtRestOnlyTheRimsAreDrawnOverThePicture) {
  view.open_connections.clear();
  frame();
  frame();
  ASSERT_EQ(frame(), 1);
  EXPECT_FALSE(drew(48)) << "the coin is in the picture";
  EXPECT_FALSE(drew(101)) << "the resting pipe is in the picture";
  EXPECT_TRUE(drew(201)) << "the rims stay above the water, drawn each frame";

  view.coin_frame = 2;
  const std::vector<std::string> areas = scissors_of_frame();
  ASSERT_EQ(areas.size(), 1u) << "the one coin's area";
  std::istringstream area(areas[0]);
  int x = 0, y = 0, width = 0, height = 0;
  area >> x >> y >> width >> height;
  // A 48-pixel coin turned any way, and a little for filtering.
  EXPECT_GT(width, 48);
  EXPECT_LE(width, 80);
  EXPECT_GT(height, 48);
  EXPECT_LE(height, 80);
  EXPECT_EQ(frame(), 1);
  EXPECT_FALSE(drew(48));
}

}  // namespace
}  // namespace field_view_test
