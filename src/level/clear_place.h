#pragma once

#include <tuple>
#include <vector>

#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"

namespace game {

class CLevel_Field;

// The empty cells the pipeline's open ends point into, and those a box's
// free sides open into, as screen squares: where the next piece goes.
std::vector<KOR::KS_SCREEN_RECT> cells_aimed_at(const CLevel_Field& field);

// The empty cells a box's free sides open into, as screen squares.
std::vector<KOR::KS_SCREEN_RECT> box_exit_cells(const CLevel_Field& field);

// The start, the final pipe and every box, as screen squares.
std::vector<KOR::KS_SCREEN_RECT> fixed_cells(const CLevel_Field& field);

// The board cells a card or a word must leave in view, as screen squares:
// the cells open ends point into and the cells beside them, and the fixed
// cells.
std::vector<KOR::KS_SCREEN_RECT> cells_in_play(const CLevel_Field& field);

// The empty cells a pipeline from an open end may take to the final pipe,
// as screen squares: every empty cell of the rectangle the open end and the
// final pipe span, then once more those of the two ways along its edges
// (up or along first), the likeliest, so where nothing passes them all by
// the fewer of those hidden the better.
std::vector<KOR::KS_SCREEN_RECT> cells_to_final(const CLevel_Field& field);

// Every laid pipe, as screen squares.
std::vector<KOR::KS_SCREEN_RECT> laid_pipes(const CLevel_Field& field);

// The pipes lying within `reach` cells of the screen point, as screen
// squares: the pipeline a player reads beside the cell they act on.
std::vector<KOR::KS_SCREEN_RECT> pipes_near(const CLevel_Field& field, KOR::KS_VECTOR2 point,
                                            int reach);

// A box of `size` to stand somewhere on the screen, clear of `windows`
// (the HUD's), of `cells` (in play), of `lesser` (cells worth keeping in
// view, ranked below those in play: pipes read, cells on the way) and last
// of `least` (ranked below those: the far way to the final pipe), as near
// `near` as that allows.
struct CLEAR_PLACE_QUERY {
  KOR::KS_VECTOR2 size;
  KOR::KS_VECTOR2 near;
  std::vector<KOR::KS_SCREEN_RECT> windows;
  std::vector<KOR::KS_SCREEN_RECT> cells;
  std::vector<KOR::KS_SCREEN_RECT> lesser{};
  std::vector<KOR::KS_SCREEN_RECT> least{};
};

// How far on from the open ends the cells kept in view reach: the next few
// straight on, or every cell to the final pipe.
enum class WAY_ON { NEXT_CELLS, TO_FINAL };

// A box of `size` near `near` that keeps the board's play in view: the
// cells in play first, then the cells on the pipeline's way on and a box's
// exits (players found cards and words over both). No window yet.
CLEAR_PLACE_QUERY keeping_play_in_view(const CLevel_Field& field, KOR::KS_VECTOR2 size,
                                       KOR::KS_VECTOR2 near, WAY_ON way = WAY_ON::NEXT_CELLS);

// What a box hides, ranked: windows (a box off the screen counts as one),
// cells in play, lesser cells, least cells.
using COVER_COST = std::tuple<int, int, int, int>;
COVER_COST cover_cost(const KOR::KS_SCREEN_RECT& box, const CLEAR_PLACE_QUERY& query);

// The box's centre, wholly on the screen, where it hides the least, then
// lies nearest `near`. Where nothing can be passed by, the least covered
// place still wins.
KOR::KS_VECTOR2 clear_place(const CLEAR_PLACE_QUERY& query);

// Of the given centres, the first where the box hides the least.
KOR::KS_VECTOR2 clear_place_among(const CLEAR_PLACE_QUERY& query,
                                  const std::vector<KOR::KS_VECTOR2>& centres);

KOR::KS_SCREEN_RECT box_at(KOR::KS_VECTOR2 centre, KOR::KS_VECTOR2 size);

}  // namespace game
