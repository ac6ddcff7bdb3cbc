/*
 * Draws the level's board and what surrounds it, handing board events on to the field view and
 * grid it owns. board_attached must come before board_sized and board_placed, since those reach
 * the view and grid it makes. On a fresh start, level_started loads the water strip and pump
 * sprites; it makes the pack pictures on every start. Each frame, clock_moved steps the water and
 * timers, and draw lays down the view, debug grid, water strip, pump gauge and pack pictures in
 * that order.
 */
#include "fieldview/CLevel_FieldDrawing.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "fieldview/CLevel_Grid.h"
#include "fieldview/CWater_Animations.h"
#include "foundation/screen_layout.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Packs 3, 6 and 9 have their picture close above the board and no stripe.
bool close_pack(int pack) { return pack == 3 || pack == 6 || pack == 9; }
}  // namespace

// The generator is held by reference and given to each view for its layout, so it must outlive
// this object.
CLevel_FieldDrawing::CLevel_FieldDrawing(KOR::KC_RANDOM& random) : random_(random) {}

CLevel_FieldDrawing::~CLevel_FieldDrawing() {
  view.reset();
  grid.reset();
  water_strip.reset();
}

void CLevel_FieldDrawing::board_attached(CLevel_Header* header, int level, bool restart) {
  // A restart keeps the grid and its debug flag; the view is always made anew.
  if (!restart) {
    grid_debug = 0;
    grid = std::make_unique<CLevel_Grid>();
  }
  std::unique_ptr<CLevel_FieldView> before = std::move(view);
  view = std::make_unique<CLevel_FieldView>();
  // The old view is destroyed when this function returns, after its target has been taken.
  if (before) view->board_picture.take_target(before->board_picture);
  view->compose_still_layers = true;
  view->layout_random = &random_;
  view->set_level(header);
  view->load_graphics(level);
}

void CLevel_FieldDrawing::board_sized(int columns, int rows) {
  grid->set_size(columns, rows);
  grid->build();
}

void CLevel_FieldDrawing::board_placed(float x, float y) {
  view->set_origin(x, y);
  grid->set_position(x, y);
}

void CLevel_FieldDrawing::screen_width_changed() { view->update_visible_window(); }

void CLevel_FieldDrawing::level_started(const CLevel_Field& field, bool restart) {
  if (!restart) {
    water_strip = std::make_unique<CWater_Animations>();
    water_strip->load();
    pump_gutter.reset(texture_sprite("graphics/main/interface pump_gutter.png", KOR::HS_MID));
    pump_gauge.reset(texture_sprite("graphics/main/interface pump_water.png", KOR::HS_UL));
    gauge_height = pump_gauge ? int(pump_gauge->height()) : 0;
  }
  // Redone on every start, restarts included; the water strip is only reset.
  make_pack_pictures(field);
  if (restart && water_strip) water_strip->reset();
}

void CLevel_FieldDrawing::hovered_cell_changed(int x, int y) { view->set_hovered_cell(x, y); }

void CLevel_FieldDrawing::open_connections_changed(
    const std::map<int, CLevel_OpenConnection*>& connections) {
  view->set_open_connections(connections);
}

void CLevel_FieldDrawing::water_started() { view->set_water_visible(true); }

void CLevel_FieldDrawing::clock_moved(int clock_ms, bool water_flowing) {
  // Water frames advance only while the water flows; the timers and the strip always advance.
  if (water_flowing) view->advance_water_frame(clock_ms);
  view->update_timers(clock_ms);
  if (water_strip) water_strip->update(clock_ms);
}

void CLevel_FieldDrawing::make_pack_pictures(const CLevel_Field& field) {
  pack_back.reset();
  pack_stripe.reset();
  if (!field.closes_pack()) return;
  // Integer division: level 15 is pack 3.
  int pack = field.level_number / 5;
  // The picture is looked for as a file below the resource folder, then
  // taken through the resource manager.
  const std::string folder =
      KOR::KC_FILE_SYSTEM::instance ? KOR::KC_FILE_SYSTEM::instance->resource_dir() : "";
  const std::string file = folder + "graphics/main/backs/back" + std::to_string(pack) + ".png";
  // With no file for the pack, pack 1's picture is used, and pack 1's stripe rule too.
  if (!KOR::file_exists(file.c_str())) pack = 1;
  pack_back.reset(
      texture_sprite("graphics/main/backs back" + std::to_string(pack) + ".png", KOR::HS_MID));
  if (!close_pack(pack)) {
    pack_stripe.reset(texture_sprite("graphics/main/interface stripe.png", KOR::HS_MID));
  }
}

void CLevel_FieldDrawing::draw(const CLevel_Field& field, int clock_ms, int hovered_x,
                               int hovered_y) {
  // Nothing is drawn before the level header and the view exist.
  if (field.level_header == nullptr || !view) return;
  view->draw(hovered_x, hovered_y);
  if (grid_debug) grid->draw();
  if (water_strip) {
    // The strip stands 10 pixels above the board's bottom edge.
    water_strip->y = float(field.board_height) + view->origin_y - 10.0f;
    water_strip->draw();
  }
  if (pump_gutter && pump_gauge) draw_pump(field, clock_ms);
  if (field.closes_pack()) draw_pack_pictures(field);
}

void CLevel_FieldDrawing::draw_pump(const CLevel_Field& field, int clock_ms) {
  const KOR::KS_IVECTOR2 start = field.start_cell();
  const KOR::KS_VECTOR2 c = field.cell_center(start.x, start.y);
  pump_gutter->set_position(c.x, c.y, 0.0f);
  const CLevel_Header& h = *field.level_header;
  // The fraction of the gauge filled: with stepOfWaterFlowingOut 1 and water_start_seconds 20,
  // 5000 ms gives 0.25. Zero seconds leaves the gauge empty.
  float e = h.water_start_seconds > 0
                ? float(clock_ms) * h.stepOfWaterFlowingOut / 1000.0f / float(h.water_start_seconds)
                : 0.0f;
  e = std::clamp(e, 0.0f, 1.0f);
  const int fill = int(e * float(gauge_height));
  const float gh = float(fill);
  const float gw = pump_gauge->width();
  // Shows the texture's bottom fraction e, so the fill is cut from the full picture rather than
  // squeezed.
  pump_gauge->set_uv_rect(0.0f, 1.0f - e, 1.0f, 1.0f);
  pump_gauge->set_size(int(gw), fill);
  // The gauge fills from the cell edge the water comes in by: the bottom,
  // the left, the top or the right for the four growth directions.
  float turn = 0.0f;
  // By default the gauge's upper-left corner sits at the cell's left edge, gh above its bottom, so
  // the gauge grows upward.
  KOR::KS_VECTOR2 at{c.x - kHalfCell, c.y + kHalfCell - gh};
  switch (h.scrollingType) {
    case SCROLL_RIGHT:
      turn = kPi / 2.0f;
      at = {c.x - kHalfCell + gh, c.y - kHalfCell};
      break;
    case SCROLL_DOWN:
      turn = kPi;
      at = {c.x - kHalfCell + gw, c.y - kHalfCell + gh};
      break;
    case SCROLL_LEFT:
      turn = 3.0f * kPi / 2.0f;
      at = {c.x + kHalfCell - gh, c.y - kHalfCell + gw};
      break;
    default:
      break;
  }
  pump_gutter->set_rotation(turn);
  pump_gauge->set_rotation(turn);
  pump_gauge->set_position(at.x, at.y, 0.0f);
  pump_gutter->draw();
  pump_gauge->draw();
}

void CLevel_FieldDrawing::draw_pack_pictures(const CLevel_Field& field) {
  const float offset = close_pack(field.level_number / 5) ? 100.0f : 0.0f;
  // Drawn while intro_y is positive, or at 0 while origin_y plus the offset is positive: origin_y
  // -60 in pack 3 gives 40, so it is drawn.
  if (!(field.intro_y > 0.0f || (field.intro_y == 0.0f && field.origin_y + offset > 0.0f))) {
    return;
  }
  const float x = float(KOR::screen_layout().width / 2);
  // Beside the board where the view draws it, on whole pixels.
  const float top = view->origin_y;
  if (pack_stripe) {
    pack_stripe->set_position(x, top - 0.5f * float(field.pack_gap), 0.0f);
    pack_stripe->draw();
  }
  if (pack_back) {
    // The picture's centre sits a gap plus half its height above the board, so its bottom edge is
    // one gap above.
    pack_back->set_position(x, top - float(field.pack_gap) - pack_back->height() / 2.0f, 0.0f);
    pack_back->draw();
  }
}

}  // namespace game
