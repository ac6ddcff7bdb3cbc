#pragma once

namespace game {

// The piece the player holds, as the field's rules see it: a pipe type at
// a whole-degree angle. The completion preview also shows one on a cell;
// how it looks is the piece's own business.
class CLevel_Piece {
 public:
  virtual int type() const = 0;
  virtual int angle_degrees() const = 0;
  // Not shown: no pipe fits where the preview was asked for.
  virtual void hide() = 0;
  // Shown as the faint preview of pipe `type` at `degrees`, centred on
  // (x, y).
  virtual void show_preview(int type, float degrees, float x, float y) = 0;

 protected:
  ~CLevel_Piece() = default;
};

}  // namespace game
