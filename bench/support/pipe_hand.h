#pragma once

// A player's hand laying a level's pipeline on a full-screen game through
// the X server, reading only what the screen shows: it takes the piece it
// needs from where the belt has parked it, holds it over the cell, turns
// it with the right button until the piece shows the openings wanted, and
// lays it; then it waits for the board to follow the pipeline's lead and
// finds how far it moved by the board's left edge.
#include <string>
#include <vector>

#include "harness/desktop_picture.h"
#include "harness/level_solution.h"

namespace bench {

// A vertical board as play begins: the centre of its cell (0, 0) on the
// screen, in the layout's pixels.
struct BOARD_AT {
  int left = 0, top = 0;
};

class PIPE_HAND {
 public:
  PIPE_HAND(Display* display, int layout_width, BOARD_AT board);

  // Lays one-cell pieces of the actions in their order; false, with what
  // did not show in `failure`, when a step went wrong. It returns as soon
  // as the last is laid, the pointer moved off it: a pipeline that the
  // last piece joins has its water running then.
  bool lay(const std::vector<test_support::LEVEL_ACTION>& actions);
  const std::string& failure() const { return failure_; }

 private:
  bool take(bool straight, const std::vector<test_support::LEVEL_ACTION>& rest);
  bool make_room(const std::vector<test_support::LEVEL_ACTION>& rest);
  bool lay_one(const test_support::LEVEL_ACTION& action,
               const std::vector<test_support::LEVEL_ACTION>& rest);
  bool holding() const;
  bool fail(const std::string& what);
  int shift() const;

  Display* display_;
  int layout_;
  BOARD_AT board_;
  std::string failure_;
};

}  // namespace bench
