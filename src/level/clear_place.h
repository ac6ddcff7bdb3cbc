#pragma once

#include <vector>

#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"

namespace game {

class CLevel_Field;

// The board cells a card or a word must leave in view, as screen squares:
// each empty cell a pipe opens into and the cells beside it, the start,
// the final pipe and every box.
std::vector<KOR::KS_SCREEN_RECT> cells_in_play(const CLevel_Field& field);

// The pipes lying within `reach` cells of the screen point, as screen
// squares: the pipeline a player reads beside the cell they act on.
std::vector<KOR::KS_SCREEN_RECT> pipes_near(const CLevel_Field& field, KOR::KS_VECTOR2 point,
                                            int reach);

// A box of `size` to stand somewhere on the screen, clear of `windows`
// (the HUD's), of `cells` and of `pipes`, as near `near` as that allows.
struct CLEAR_PLACE_QUERY {
  KOR::KS_VECTOR2 size;
  KOR::KS_VECTOR2 near;
  std::vector<KOR::KS_SCREEN_RECT> windows;
  std::vector<KOR::KS_SCREEN_RECT> cells;
  std::vector<KOR::KS_SCREEN_RECT> pipes{};
};

// The box's centre, wholly on the screen, where it overlaps the fewest
// windows, then the fewest cells, then the fewest pipes, then lies nearest
// `near`. Where nothing can be passed by, the least covered place still
// wins.
KOR::KS_VECTOR2 clear_place(const CLEAR_PLACE_QUERY& query);

KOR::KS_SCREEN_RECT box_at(KOR::KS_VECTOR2 centre, KOR::KS_VECTOR2 size);

}  // namespace game
