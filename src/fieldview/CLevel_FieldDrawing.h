#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "fieldview/field_atlas.h"
#include "foundation/KC_RANDOM.h"
#include "puzzle/CLevel_FieldDisplay.h"

namespace game {

class CLevel_Field;
class CLevel_FieldView;
class CLevel_Grid;
class CWater_Animations;

// All that is drawn of a level's board: the board's view, the debug grid
// over it, the water band along its lower edge, the pump gutter and its
// gauge on the start cell and, on the last level of a pack, the pack's
// pictures above it. The field tells it what changes; whoever holds both
// draws it with the field.
class CLevel_FieldDrawing final : public CLevel_FieldDisplay {
 public:
  // Each view's wall layout draws from `random`, the level's generator.
  explicit CLevel_FieldDrawing(KOR::KC_RANDOM& random);
  CLevel_FieldDrawing(const CLevel_FieldDrawing&) = delete;
  CLevel_FieldDrawing& operator=(const CLevel_FieldDrawing&) = delete;
  ~CLevel_FieldDrawing();

  // A new view on each level; a first one also a new grid, the debug
  // switch off.
  void board_attached(CLevel_Header* header, int level, bool restart) override;
  void board_sized(int columns, int rows) override;
  // The view and the grid over it stand there.
  void board_placed(float x, float y) override;
  void screen_width_changed() override;
  // The pack pictures anew; a first start also makes the water band and
  // the pump, a restart sends the band back to its first frame.
  void level_started(const CLevel_Field& field, bool restart) override;
  void hovered_cell_changed(int x, int y) override;
  void open_connections_changed(const std::map<int, CLevel_OpenConnection*>& connections) override;
  void water_started() override;
  // The view's water and animation clocks and the band's.
  void clock_moved(int clock_ms, bool water_flowing) override;

  // The board, the debug grid, the water band, the pump with its gauge and
  // on a fifth level the pack pictures; (hovered_x, hovered_y) is the
  // destruction target cell, -1 for none. Nothing before a level is
  // attached.
  void draw(const CLevel_Field& field, int clock_ms, int hovered_x, int hovered_y);

  uint8_t grid_debug = 0;
  std::unique_ptr<CLevel_Grid> grid;
  std::unique_ptr<CLevel_FieldView> view;
  std::unique_ptr<CWater_Animations> water_strip;
  OWNED_SPRITE pack_back;
  OWNED_SPRITE pack_stripe;
  OWNED_SPRITE pump_gutter;
  OWNED_SPRITE pump_gauge;
  int gauge_height = 0;

 private:
  void make_pack_pictures(const CLevel_Field& field);
  void draw_pump(const CLevel_Field& field, int clock_ms);
  void draw_pack_pictures(const CLevel_Field& field);

  KOR::KC_RANDOM& random_;
};

}  // namespace game
