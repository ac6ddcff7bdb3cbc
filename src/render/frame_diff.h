#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "render/KS_LIGHT.h"
#include "render/gpu.h"

namespace KOR {

class GPU_ALPHA_MAP;

constexpr int kFrameLights = 8;

// Material and lights as a lit draw sees them.
struct FRAME_LIGHTING {
  KS_MATERIAL material;
  std::array<KS_LIGHT, kFrameLights> lights{};
  std::array<bool, kFrameLights> on{};
  bool same(const FRAME_LIGHTING& other) const;
};

// Every device state a draw on the back buffer depends on.
struct FRAME_STATE {
  bool blend = false, additive = false, depth_test = false, lighting = false;
  bool point_sprites = false, antialias = false;
  GPU_FILTER filter = GPU_FILTER::POINT;
  bool wrap_u = true, wrap_v = true, wrap_w = true;
  bool stencil = false;
  GPU_COMPARE stencil_func = GPU_COMPARE::ALWAYS;
  int stencil_ref = 0;
  GPU_STENCIL_OP stencil_fail = GPU_STENCIL_OP::KEEP, stencil_pass = GPU_STENCIL_OP::KEEP;
  // Drawing limited to this rectangle (pixels, top row 0): a clip.
  bool scissor = false;
  GPU_RECT scissor_rect;
  std::array<std::array<float, 16>, 3> matrices{{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                                 {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                                 {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
  GPU_TEXTURE* texture = nullptr;
  // Changes with every upload, unlock or drawing into the texture, and is
  // never reused, so a texture made where a released one lived differs.
  uint64_t texture_content = 0;
  // 0 for the built-in vertex shader; each loaded one has its own number.
  uint64_t vertex_shader = 0;
  std::shared_ptr<const FRAME_LIGHTING> lights;  // read only while lighting

  bool operator==(const FRAME_STATE& other) const;
};

// One command for the back buffer as the frame asked for it.
struct FRAME_COMMAND {
  enum class KIND { CLEAR, DRAW, POINTS };
  KIND kind = KIND::DRAW;
  FRAME_STATE state;
  // Clear.
  unsigned clear_flags = 0;
  uint32_t clear_color = 0;
  float clear_depth = 1.0f;
  int clear_stencil = 0;
  // Draw: KS_VERTEX records as they came; points for POINTS.
  GPU_PRIMITIVE type = GPU_PRIMITIVE::TRIANGLES;
  int vertex_count = 0;
  int primitive_count = 0;
  std::vector<uint8_t> vertices;
  std::vector<uint16_t> indices;
  std::vector<GPU_POINT> points;
  // What it may touch on a screen of the recorded size: empty when nothing.
  GPU_RECT bounds;
  // Pixels it surely paints over whatever lay there, writing nothing else:
  // the insides of the largest of its opaque axis-aligned quads (where their
  // picture's texels are opaque), joined where they line up.
  std::vector<GPU_RECT> covers;
  // Its stencil test passes only within `reach`, what draws marked in the
  // stencil since the frame cleared it (the bounds are cut to them too).
  bool stencil_limited = false;
  std::vector<GPU_RECT> reach;
  // The alpha of its picture, where its transparent texels leave the screen
  // as it was; kept here, as the texture may go before the frame is
  // compared.
  std::shared_ptr<const GPU_ALPHA_MAP> see_through;
  uint64_t hash = 0;
  // Drawn within layers that move as one (GPU_LAYER_ORIGIN).
  bool moving = false;
  // The draw lays `laid`, a picture of the screen's size.
  bool lays_picture = false;
  GPU_LAID_PICTURE laid;

  // The commands alike, as they draw: whether they move or lay a picture
  // is left out.
  bool operator==(const FRAME_COMMAND& other) const;
};

// Last frame's picture moved by (dx, dy) pixels to serve this frame: the
// moving layers, commands [before_first, before_end) of the last frame and
// [now_first, now_end) of this one, moved by (unit_x, unit_y) in the units
// of their vertices between the two. Only `area` of the picture moves
// (cut at its edges); around it the picture stands.
struct FRAME_MOVE {
  int dx = 0, dy = 0;
  double unit_x = 0, unit_y = 0;
  size_t before_first = 0, before_end = 0, now_first = 0, now_end = 0;
  GPU_RECT area;
};

// The part of a screen of that size a move need carry: all but the bands
// along its edges that draws after the moving layers paint over alike in
// both frames (opaque, at one place); empty when nothing is left.
GPU_RECT moved_area(const std::vector<FRAME_COMMAND>& before, const std::vector<FRAME_COMMAND>& now,
                    int width, int height, const FRAME_MOVE& move);

// Parts of the moved area that stand through the move: each the largest
// cover of a draw after the moving layers that stands alike in both frames,
// where no draw after them differs between the two. The last frame's
// pixels there are this frame's, so a device may keep them through the
// move instead of shading them again. Only a few, large enough to spare
// more shading than keeping them costs, none overlapping another.
std::vector<GPU_RECT> standing_islands(const std::vector<FRAME_COMMAND>& before,
                                       const std::vector<FRAME_COMMAND>& now,
                                       const FRAME_MOVE& move);

// Fills in a recorded command's bounds and hash for a screen of that size.
// A recorded frame's commands then go, in order, to its FRAME_STENCIL.
void frame_command_finish(FRAME_COMMAND& command, int width, int height);
// Its two halves: the hash of what the command draws, and what it may touch
// and surely paints over (bounds, covers, the alpha it sees through). Two
// commands alike (==) on screens of one size have the same of both.
uint64_t frame_command_hash(const FRAME_COMMAND& command);
void frame_command_shape(FRAME_COMMAND& command, int width, int height);

// The rectangles of a screen of that size whose pixels may differ between
// two frames drawn from these commands, merged into a few. Every pixel
// outside them is the same in both: the commands touching it are the same,
// in the same order.
std::vector<GPU_RECT> frame_changes(std::span<const FRAME_COMMAND> before,
                                    std::span<const FRAME_COMMAND> now, int width, int height);

// The same, keeping its tables for the next frame's comparison.
class FRAME_DIFF {
 public:
  std::vector<GPU_RECT> changes(std::span<const FRAME_COMMAND> before,
                                std::span<const FRAME_COMMAND> now, int width, int height);
  // The rectangles whose pixels may differ between the last frame's picture
  // moved as `move` says and this frame's: within the moved area, what the
  // move uncovers, what lies outside the moving layers in either frame (the
  // last frame's moved with the picture), and what changed within them
  // beyond the move; around it, what the draws after the moving layers
  // changed.
  std::vector<GPU_RECT> moved_changes(const std::vector<FRAME_COMMAND>& before,
                                      const std::vector<FRAME_COMMAND>& now, int width, int height,
                                      const FRAME_MOVE& move);

 private:
  std::vector<uint64_t> keys_before_, keys_now_;
  std::vector<uint64_t> primitives_before_, primitives_now_;
  std::vector<uint8_t> tiles_;
  std::vector<GPU_RECT> exact_;
  std::vector<uint32_t> lengths_;
  std::vector<std::pair<size_t, size_t>> pairs_;
};

// Where a frame's draws marked the stencil since the frame cleared it: a
// draw whose stencil test fails on the cleared value (one clipped to a few
// places) draws only there, and its bounds and reach say so.
class FRAME_STENCIL {
 public:
  // A frame begins: nothing is known of the stencil until it is cleared.
  void begin() { known_ = false; }
  // Each command as the frame records it, once finished.
  void note(FRAME_COMMAND& command, int width, int height);

 private:
  bool known_ = false;
  int cleared_ = 0;
  std::vector<GPU_RECT> marks_;
};

// Writes the stencil, which later draws may test where it is not redrawn.
bool writes_stencil(const FRAME_COMMAND& command);

bool rects_overlap(const GPU_RECT& a, const GPU_RECT& b);
// The rectangle holding both; an empty one adds nothing.
GPU_RECT rect_joined(const GPU_RECT& a, const GPU_RECT& b);
// Empty when they do not overlap.
GPU_RECT rect_intersection(const GPU_RECT& a, const GPU_RECT& b);
// What of `rect` lies above, below, left and right of `part`, a rectangle
// within it: none of them empty.
std::vector<GPU_RECT> rect_around(const GPU_RECT& rect, const GPU_RECT& part);
// The rectangles with what of each lies within `hole` cut away.
std::vector<GPU_RECT> cut_around(const std::vector<GPU_RECT>& rects, const GPU_RECT& hole);

// Whether the command paints every pixel of the rectangle over whatever lay
// there, so that nothing drawn before it shows there.
bool command_covers(const FRAME_COMMAND& command, const GPU_RECT& rect);

}  // namespace KOR
