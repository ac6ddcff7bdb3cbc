#pragma once

#include <vector>

#include "fieldview/field_atlas.h"
#include "foundation/KS_VECTOR2.h"

namespace game {

class CPipe_Sprite;

// One opening of a piece: the middle of the side of its cells through which
// a pipe leaves the piece, and the way out, in degrees clockwise from up.
struct CLevel_Opening {
  KOR::KS_VECTOR2 at;
  float degrees = 0.0f;
};

// The openings of a piece of pipe type 1..12 drawn turned by `degrees`
// about `middle`, as its picture shows them: a two-cell piece's join of
// its own two cells is none. Other types have none.
std::vector<CLevel_Opening> piece_openings(int type, float degrees, KOR::KS_VECTOR2 middle);

// Arrows out of every opening of the piece in the hand. The picture of a
// bend does not tell at a glance which two sides it opens, least of all
// over grass, rock and pipes alike; the arrows do.
class CLevel_Openings {
 public:
  static constexpr const char* kPicture = "graphics/main/interface opening_arrow.png";

  // The arrow's picture; without it a plain quad stands in.
  void load();
  // Arrows on the piece as it is drawn now: shaking, swinging through a
  // turn, and no more opaque than the piece.
  void draw(const CPipe_Sprite& piece) const;

 private:
  OWNED_SPRITE arrow_;
};

}  // namespace game
