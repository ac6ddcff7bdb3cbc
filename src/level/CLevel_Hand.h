#pragma once

#include <cstdint>

#include "foundation/KS_IVECTOR2.h"
#include "foundation/KS_VECTOR2.h"
#include "level/CLevel_CellFrames.h"
#include "level/CLevel_Openings.h"
#include "puzzle/CLevel_Field.h"

namespace game {

class CPipe_Sprite;
class CScene_Level;

// The player's hand in a level: the piece taken from the belt follows the
// pointer showing what a left click would do there, with arrows out of its
// openings, turns on a right click, and is laid on the board, put back on
// the belt or crushed in the press by a left click, or refused with a
// sound, a shake and words saying why. After a lay the open end the view
// holds is marked. It works on its scene's board, belt, press and piece in
// the hand.
class CLevel_Hand {
 public:
  // What a left click with the piece in the hand does, beyond a drop's
  // outcomes on the board: nothing, the piece back onto the belt or into
  // the press, or refused by a full belt, a belt whose only room is the
  // end kept for new pieces, a cooling press or the tutorial.
  enum {
    HAND_NOTHING = 100,
    HAND_TO_TAPE,
    HAND_TO_PRESS,
    HAND_BELT_FULL,
    HAND_BELT_END_KEPT,
    HAND_PRESS_COOLING,
    HAND_TUTORIAL,
  };

  explicit CLevel_Hand(CScene_Level& scene) : scene_(scene) {}
  CLevel_Hand(const CLevel_Hand&) = delete;
  CLevel_Hand& operator=(const CLevel_Hand&) = delete;

  // A new play of the level: no open end marked, its words not yet said.
  void reset();
  // The pictures of the mark and of the arrows.
  void load();
  static KOR::KS_VECTOR2 pointer_position();
  // Whether an outcome of click_outcome lays nothing and says why.
  static bool refuses(int outcome);
  // The pointer comes to rest where it is now, on the board as it stands
  // or on the belt's piece under it.
  void note_pointer_rest();
  // Where a click at the screen point is aimed: while the pointer has not
  // moved since it came to rest, at the point of the board, or (for a quick
  // click) of the belt's piece, it came to rest on, wherever that has moved
  // since; else the point itself.
  KOR::KS_VECTOR2 aimed_point(KOR::KS_VECTOR2 at) const;
  // Where a held piece is aimed at the board's cells, not the belt, the
  // press or the pause button.
  bool over_board(float x, float y) const;
  // Each frame, before the board moves: how fast the pointer went since
  // the frame before, `elapsed_ms` ago.
  void note_frame(float elapsed_ms);
  // The player aims: a piece in the hand over the board in play, the
  // pointer at rest or moving slowly. A pointer sweeping past is not
  // aiming: the board may go on after the open end meanwhile.
  bool aiming() const;
  // The piece in the hand stands on the board's cells a click would be
  // judged at, in play: it shows where the click goes, and the pointer
  // would only hide a corner of it.
  bool aims_at_cells() const;
  // What a left click at (x, y) would do with the piece in the hand, and at
  // which angle a laid piece goes down; the preview and the click share it.
  CLevel_Drop click_outcome(float x, float y);
  void follow_pointer();
  // A right click: the hand turns a quarter on from the turn it shows.
  void turn();
  // A left click at (x, y) with the piece in the hand.
  void click(float x, float y);
  // A refused click says so by ear, by the piece shaking and in words.
  void refuse(int outcome, float x, float y);
  // After a lay on `laid` ((-1, -1) for a bonus's change): the open end
  // the view follows is marked where the piece did not open it, and the
  // first time in a level a few words say why; where the view stays by a
  // joined box, the words name the box's free sides.
  void mark_view_holder(KOR::KS_IVECTOR2 laid = {-1, -1});
  // The open end marked as holding the view; (-1, -1) for none.
  KOR::KS_IVECTOR2 view_holder() const { return view_holder_; }
  // Each frame: the mark goes once its end is closed, and blinks on.
  void advance();
  void draw_mark();
  // The piece in the hand, lifted, raised off the cells, and on the cells
  // the arrows out of its openings; nothing while the level is paused, whose window would show
  // it through its veil.
  void draw_piece() const;

 private:
  bool in_press_area(float x, float y) const;
  // Where a click with the piece in the hand on the belt at x leads.
  int belt_outcome(float x) const;
  // The hand at (x, y): the piece shown as a click there would lay or
  // refuse it; what the click would do.
  CLevel_Drop aim(KOR::KS_VECTOR2 at);
  // Warns of the seal of the laid piece on `cell`; (-1, -1) for none.
  void warn_of_seal(KOR::KS_IVECTOR2 cell, KOR::KS_VECTOR2 at);
  // Lays the held piece as the click at (x, y) decided.
  void place(const CLevel_Drop& click, float x, float y);

  CScene_Level& scene_;
  // Water-blue frames around the open end that holds the view, (-1, -1)
  // for none; whether the words have said why in this play of the level,
  // of an open end, of the final pipe's inlet and of a joined box.
  CLevel_CellFrames view_frame_{0x0046C8FFu};
  KOR::KS_IVECTOR2 view_holder_{-1, -1};
  bool view_hold_told_ = false;
  bool final_hold_told_ = false;
  bool box_hold_told_ = false;
  // Where the pointer came to rest, on the screen and from the board's
  // origin; the belt's piece it rested on with the hand empty (null for
  // none), and where on that piece.
  KOR::KS_VECTOR2 rest_pointer_{-1.0f, -1.0f};
  KOR::KS_VECTOR2 rest_on_board_;
  const CPipe_Sprite* rest_piece_ = nullptr;
  KOR::KS_VECTOR2 rest_on_piece_;
  // The level time the pointer came to rest. A click within a hand's
  // reaction of it is aimed at the belt's piece it rested on.
  int32_t rest_time_ = 0;
  static constexpr int32_t kQuickClickMs = 500;
  // The cell whose sealing the hand last warned of; (-1, -1) for none.
  KOR::KS_IVECTOR2 warned_cell_{-1, -1};
  CLevel_Openings openings_;
  // Whether the piece last stood on the board's cells.
  bool on_cells_ = false;
  // The pointer at the last frame; whether it moved faster than a hand
  // aiming at a cell moves (pixels a second) in that frame, and in the
  // last two.
  KOR::KS_VECTOR2 frame_pointer_{-1.0f, -1.0f};
  bool moved_fast_before_ = false;
  bool moving_fast_ = false;
  static constexpr float kAimingSpeed = 800.0f;
};

}  // namespace game
