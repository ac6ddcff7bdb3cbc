#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/KS_IVECTOR2.h"
#include "foundation/KS_SCREEN_RECT.h"

namespace KOR {
class KC_RENDER;
struct KS_RENDER_TARGET;
struct GPU_RECT;
}  // namespace KOR

namespace game {

// The board's still layers composed into a picture the back buffer's size
// and laid down each frame in their place. The picture is kept wrapped
// around: when the board moves by less than the screen, only the strips it
// uncovers are composed, each where the wrap puts it, and the picture is
// laid in up to four pieces. It is composed whole when what it shows
// changes (told by a description of the still state), when the board moves
// a screen or more, when the device has emptied its targets in a reset, or
// when the back buffer changed size. The board is placed on whole device
// pixels, so strips composed at different moments meet without seams.
// While the board is covered (a level opening under the menus' backdrop), a
// whole composition is spread over the next frames, a band of rows each,
// so that no frame pays for all of it; what is left is composed at once
// when the board shows. Where only a few cells changed (a piece laid or
// destroyed, the piece under the hand, a coin's or a glow's frame), their
// areas alone are composed again.
class CLevel_BoardPicture {
 public:
  CLevel_BoardPicture() = default;
  ~CLevel_BoardPicture();
  CLevel_BoardPicture(const CLevel_BoardPicture&) = delete;
  CLevel_BoardPicture& operator=(const CLevel_BoardPicture&) = delete;

  // Draws the still layers into a pass: the whole screen for a null area,
  // else only what meets the area (screen units); the pass keeps to it.
  using Compose = std::function<void(const KOR::KS_SCREEN_RECT* area)>;
  // The areas (screen units) where the still layers described by `shown`
  // and `wanted` may differ; false when that cannot be told, and the
  // picture is composed whole. No areas: nothing that shows differs.
  using Changes =
      std::function<bool(const std::vector<int32_t>& shown, const std::vector<int32_t>& wanted,
                         std::vector<KOR::KS_SCREEN_RECT>* areas)>;

  // Within the open frame, brings the picture to `still` with the board's
  // origin at `origin` (device pixels): `compose` draws the still layers
  // into each pass. `stamp` names the description: one given before with
  // the same stamp is the same, and is neither compared nor copied again.
  // `covered`: nothing of the picture shows this frame, so a whole
  // composition may be left in part to later frames. False, with the
  // picture left to be composed whole, when the renderer gives no picture.
  // `changes`, when given, tells where a new `still` differs.
  bool update(const std::vector<int32_t>& still, int stamp, KOR::KS_IVECTOR2 origin,
              const Compose& compose, bool covered = false, const Changes& changes = nullptr);
  // Makes the picture's target, or a new one when the back buffer changed
  // size, ahead of the frame that first composes it: at a large screen the
  // making alone takes a good part of a frame.
  void make_target();
  // Takes the target of the picture a board shown before this one had (the
  // same level restarted), unless this picture has one: it is composed
  // whole all the same, but making a target takes a good part of a frame.
  void take_target(CLevel_BoardPicture& before);
  // Whether bands of a whole composition are still to be composed.
  bool composing() const { return !pending_.empty(); }
  // Whether the target is made, for the screen as it now is.
  bool has_target() const;
  // Lays the picture over the whole back buffer.
  void draw() const;

  // Times the picture was composed whole, and passes that composed a piece
  // of an uncovered strip or of a band left to a later frame.
  int compositions = 0;
  int strip_pieces = 0;

 private:
  // The renderer the target belongs to; a target of another renderer is
  // forgotten.
  bool owned_by_current_renderer() const;
  // The areas `changes` tells, or false when the picture must be composed
  // whole to show `still`.
  bool changed_areas(const std::vector<int32_t>& still, int stamp, const Changes& changes,
                     std::vector<KOR::KS_SCREEN_RECT>* areas) const;
  // The picture shows `still`, named `stamp`; copied only when new.
  void shows(const std::vector<int32_t>& still, int stamp);
  // The picture shows nothing known: it is composed whole next time.
  void forget();
  bool compose_whole(const std::vector<int32_t>& still, int stamp, KOR::KS_IVECTOR2 origin,
                     const Compose& compose, bool covered);
  // Composes the next band left of a whole composition, or all of them.
  bool compose_pending(bool all, const Compose& compose);
  // The strips a move of the board uncovers, each in its pieces.
  bool compose_strips(KOR::KS_IVECTOR2 move, const Compose& compose);
  bool compose_area(const KOR::GPU_RECT& screen, const Compose& compose);
  // A rectangle of device pixels in screen units, a unit wider each way.
  KOR::KS_SCREEN_RECT screen_units(const KOR::GPU_RECT& pixels) const;
  // The device pixels that cover an area in screen units, within the
  // picture.
  KOR::GPU_RECT device_pixels(const KOR::KS_SCREEN_RECT& area) const;

  KOR::KC_RENDER* render_ = nullptr;
  KOR::KS_RENDER_TARGET* target_ = nullptr;
  int device_resets_ = -1;
  std::vector<int32_t> still_;
  int stamp_ = 0;
  // The board's origin the picture shows, and where the screen's top left
  // pixel lies in it.
  KOR::KS_IVECTOR2 origin_;
  KOR::KS_IVECTOR2 wrap_;
  // Rows of the picture (its own, not the screen's) left to compose, a band
  // each, first to last: a picture pixel keeps its board pixel as the board
  // moves, so a band stays due where it lies in the picture.
  std::vector<KOR::KS_IVECTOR2> pending_;
  // The changed areas of a frame, their room kept.
  std::vector<KOR::KS_SCREEN_RECT> changed_;
};

}  // namespace game
