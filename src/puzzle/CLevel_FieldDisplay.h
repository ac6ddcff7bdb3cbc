#pragma once

#include <map>

namespace game {

class CLevel_Field;
struct CLevel_Header;
struct CLevel_OpenConnection;

// What the board tells whoever draws it, each as it happens. A field
// without a display plays the same and is drawn by nobody.
class CLevel_FieldDisplay {
 public:
  // Level `level` (1..45) is attached to the board: first (`restart`
  // false), or again for a restart or the next level read into the same
  // header. What was drawn of the board before goes.
  virtual void board_attached(CLevel_Header* header, int level, bool restart) = 0;
  // The board is laid out, columns x rows cells.
  virtual void board_sized(int columns, int rows) = 0;
  // The board's top left corner stands at (x, y), on whole device pixels.
  virtual void board_placed(float x, float y) = 0;
  // The logical screen has changed width.
  virtual void screen_width_changed() = 0;
  // The level attached to `field` is ready to play: first, or again
  // (`restart`).
  virtual void level_started(const CLevel_Field& field, bool restart) = 0;
  // The cell under the pointer; (-1, -1) for none.
  virtual void hovered_cell_changed(int x, int y) = 0;
  // The empty cells that pipes open into; the records stay the field's.
  virtual void open_connections_changed(
      const std::map<int, CLevel_OpenConnection*>& connections) = 0;
  // The water has started to flow from the start.
  virtual void water_started() = 0;
  // One frame on the level clock (ms), with the water flowing or not.
  virtual void clock_moved(int clock_ms, bool water_flowing) = 0;

 protected:
  ~CLevel_FieldDisplay() = default;
};

}  // namespace game
