#pragma once

#include <cstdint>

#include "fieldview/field_atlas.h"

namespace game {

// Boxes outlined in one colour with bars of a plain picture: the frames
// that mark board cells, the mark of a two-cell piece on the belt, and the
// margin round the board.
class CLevel_Outline {
 public:
  // The bar's picture; without it a plain quad stands in.
  void load();
  void set_color(uint32_t argb);
  // A filled bar from its top left corner.
  void draw_bar(float left, float top, float width, float height) const;
  // The box's four sides, each `thickness` thick inside it.
  void draw_box(float left, float top, float width, float height, float thickness) const;

 private:
  OWNED_SPRITE bar_;
};

}  // namespace game
