// The board picture: the still layers composed once, the places where
// something moves under a still layer drawn over it each frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/KS_TRANSFORM3.h"
#include "foundation/screen_layout.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/device_pixels.h"
#include "render/KC_RENDER.h"

namespace game {

namespace {

int32_t bits(float f) {
  int32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// How far the sprite's corners lie from its position, in screen pixels,
// with two pixels for filtering and rounding. Asked of every sprite each
// frame: the farthest is found by its square, worked out in double as a
// float's hypot is, so that one root gives the same float.
float reach(const KOR::KC_QUAD& sprite) {
  const KOR::KS_TRANSFORM3* t = sprite.transform();
  const float px = t ? t->pivot.x : 0.0f;
  const float py = t ? t->pivot.y : 0.0f;
  const float scale = t ? std::max(std::fabs(t->scale.x), std::fabs(t->scale.y)) : 1.0f;
  double farthest = 0.0;
  for (int i = 0; i < sprite.num_vertices; ++i) {
    const KOR::KS_VECTOR3& v = sprite.vertices[i].position;
    const double dx = v.x - px, dy = v.y - py;
    farthest = std::max(farthest, dx * dx + dy * dy);
  }
  return float(std::sqrt(farthest)) * scale + 2.0f;
}

// The description: the hovered cell, then the rest of the view's state,
// then each cell (its fields, or -1 for none); the drawing from the
// picture adds the board's fraction of a pixel.
constexpr size_t kHoveredEntries = 2;
constexpr size_t kHeadEntries = std::tuple_size_v<CLevel_FieldView::StillHead>;
constexpr size_t kCellEntries = 10;
constexpr size_t kTailEntries = 2;

}  // namespace

CLevel_FieldView::StillHead CLevel_FieldView::still_head() const {
  const CLevel_Header& h = *level_header;
  return StillHead{bits(hovered_cell.x),
                   bits(hovered_cell.y),
                   visible_left,
                   KOR::screen_layout().width,
                   KOR::screen_layout().height,
                   show_tiles,
                   show_obstacle_masses,
                   show_shadows,
                   show_pipes,
                   show_obstacles,
                   side_layouts_made,
                   h.fieldWidth,
                   h.fieldHeight,
                   h.scrollingType,
                   int32_t(h.decor.size())};
}

void CLevel_FieldView::describe_still_layers(std::vector<int32_t>& out) const {
  out.clear();
  const CLevel_Header& h = *level_header;
  const StillHead head = still_head();
  out.insert(out.end(), head.begin(), head.end());
  for (int x = 0; x < h.fieldWidth; ++x) {
    for (int y = 0; y < h.fieldHeight; ++y) {
      const CLevel_Cell* c = cell(x, y);
      if (c == nullptr) {
        out.push_back(-1);
        continue;
      }
      out.insert(out.end(),
                 {c->contentType, c->isSpecial, c->pipeType, c->pipeAngle, c->pipePartNumber,
                  c->obstacleType, c->obstacleAngle, c->obstaclePartNumber, c->equipmentAnimating,
                  moves(*c) ? 0 : c->equipmentFrame});
    }
  }
}

bool CLevel_FieldView::changed_cells(const std::vector<int32_t>& shown,
                                     const std::vector<int32_t>& wanted,
                                     KOR::KS_SCREEN_RECT* area) const {
  const size_t size = wanted.size();
  if (shown.size() != size || size < kHeadEntries + kTailEntries ||
      !std::equal(wanted.begin() + kHoveredEntries, wanted.begin() + kHeadEntries,
                  shown.begin() + kHoveredEntries) ||
      !std::equal(wanted.end() - kTailEntries, wanted.end(), shown.end() - kTailEntries)) {
    return false;
  }
  bool any = false;
  const auto add = [&](int x, int y) {
    const KOR::KS_VECTOR2 c = cell_center(x, y);
    const float reach = float(kHalfCell) + kCellReach;
    const KOR::KS_SCREEN_RECT cell{c.x - reach, c.y - reach, c.x + reach, c.y + reach};
    *area =
        any ? KOR::KS_SCREEN_RECT{std::min(area->left, cell.left), std::min(area->top, cell.top),
                                  std::max(area->right, cell.right),
                                  std::max(area->bottom, cell.bottom)}
            : cell;
    any = true;
  };
  // The piece under the hand shows translucent: the cell left and the
  // cell reached.
  if (!std::equal(wanted.begin(), wanted.begin() + kHoveredEntries, shown.begin())) {
    for (const std::vector<int32_t>* d : {&shown, &wanted}) {
      float x, y;
      std::memcpy(&x, &(*d)[0], sizeof x);
      std::memcpy(&y, &(*d)[1], sizeof y);
      if (x >= 0.0f && y >= 0.0f) add(int(x), int(y));
    }
  }
  const CLevel_Header& h = *level_header;
  size_t at = kHeadEntries;
  for (int x = 0; x < h.fieldWidth; ++x) {
    for (int y = 0; y < h.fieldHeight; ++y) {
      if (at >= size - kTailEntries) return false;
      if ((wanted[at] == -1) != (shown[at] == -1)) return false;
      const size_t entries = wanted[at] == -1 ? 1 : kCellEntries;
      if (at + entries > size - kTailEntries) return false;
      if (!std::equal(wanted.begin() + long(at), wanted.begin() + long(at + entries),
                      shown.begin() + long(at))) {
        add(x, y);
      }
      at += entries;
    }
  }
  return at == size - kTailEntries;
}

// At a scaled screen an origin placed on whole device pixels comes back a
// float's rounding off them: the fraction is counted in 64ths, so that
// rounding counts as none.
bool CLevel_FieldView::pixel_origin(KOR::KS_IVECTOR2& whole, KOR::KS_IVECTOR2& part) const {
  const KOR::KS_VECTOR2 scale = device_pixel_scale();
  const float x = origin_x * scale.x, y = origin_y * scale.y;
  constexpr float kFar = 1.0e6f;
  if (!(std::fabs(x) < kFar && std::fabs(y) < kFar)) return false;
  whole = KOR::KS_IVECTOR2(int(std::lround(x)), int(std::lround(y)));
  part = KOR::KS_IVECTOR2(int(std::lround((x - float(whole.x)) * 64.0f)),
                          int(std::lround((y - float(whole.y)) * 64.0f)));
  return true;
}

// A moving board keeps its picture: the picture composes only the strips
// the move uncovers. Strips meet without seams where the board sits at the
// same fraction of a pixel, so that fraction is part of the still state: on
// whole pixels it never changes.
bool CLevel_FieldView::update_board_picture(bool hidden) {
  KOR::KS_IVECTOR2 origin;
  KOR::KS_IVECTOR2 part;
  if (!pixel_origin(origin, part)) return false;
  // The cells are described again only after the level counted a change
  // of them; the rest of the view's state is a few numbers, looked at each
  // frame.
  const StillHead head = still_head();
  if (!described_ || head != described_head_ || level_header->cells_changes != described_changes_ ||
      part != described_part_) {
    describe_still_layers(still_layers_);
    still_layers_.insert(still_layers_.end(), {int32_t(part.x), int32_t(part.y)});
    described_head_ = head;
    described_changes_ = level_header->cells_changes;
    described_part_ = part;
    described_ = true;
    ++descriptions;
  }
  return board_picture.update(
      still_layers_, descriptions, origin,
      [this](const KOR::KS_SCREEN_RECT* area) {
        area_ = area;
        draw_board_layers(LAYER_PASS::still);
        area_ = nullptr;
      },
      hidden,
      [this](const std::vector<int32_t>& shown, const std::vector<int32_t>& wanted,
             KOR::KS_SCREEN_RECT* area) { return changed_cells(shown, wanted, area); });
}

void CLevel_FieldView::compose_ahead() {
  if (!compose_still_layers || level_header == nullptr || level_header->cell_at(0, 0) == nullptr ||
      !board_picture.has_target()) {
    return;
  }
  update_board_picture(true);
}

bool CLevel_FieldView::draw_from_board_picture() {
  if (!update_board_picture(covered)) return false;
  board_picture.draw();
  find_moving_places();
  if (moving_places_.empty()) return true;
  // Piece by piece, each drawing only what meets it: every pixel of the
  // places is drawn once.
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  for (const KOR::KS_CLIP_PIECE& piece : render->clip_pieces(moving_places_)) {
    render->begin_clip(piece);
    area_ = &piece.area;
    draw_board_layers(LAYER_PASS::moving_places);
    area_ = nullptr;
    render->end_clip();
  }
  return true;
}

void CLevel_FieldView::add_moving_place(const KOR::KC_QUAD* sprite, float x, float y) {
  if (sprite != nullptr) add_moving_place(reach(*sprite), x, y);
}

void CLevel_FieldView::add_moving_place(float r, float x, float y) {
  moving_places_.push_back(KOR::KS_SCREEN_RECT{x - r, y - r, x + r, y + r});
}

// What draw_open_connections and draw_special_cells draw of the moving
// things, each at the place it is drawn.
void CLevel_FieldView::find_moving_places() {
  moving_places_.clear();
  int lead_column = 0;
  int lead_row = 0;
  leading_open_connection(lead_column, lead_row);
  for (const auto& [key, record] : open_connections) {
    if (record == nullptr) continue;
    const bool any = std::any_of(std::begin(record->opens_from), std::end(record->opens_from),
                                 [](uint8_t side) { return side != 0; });
    if (!any) continue;
    const KOR::KS_VECTOR2 c = cell_center(record->x, record->y);
    const auto glow = glow_sprites.find(glow_frame);
    const bool leading = record->x == lead_column || record->y == lead_row;
    add_moving_place(leading ? (glow == glow_sprites.end() ? nullptr : glow->second.get())
                             : open_connection_sprite.get(),
                     c.x, c.y);
  }
  if (!show_pipes) return;
  const float left = float(visible_left) - 100.0f;
  const float right = float(visible_left) + kCullRight;
  for (int x = 0; x < level_header->fieldWidth; ++x) {
    for (int y = 0; y < level_header->fieldHeight; ++y) {
      const CLevel_Cell* at = cell(x, y);
      const KOR::KS_VECTOR2 c = cell_center(x, y);
      if (at == nullptr || !moves(*at) || c.x < left || c.x > right || c.y < kCullTop ||
          c.y > 850.0f) {
        continue;
      }
      if (at->contentType == CONTENT_EMPTY) {
        const auto coin = coin_sprites.find(coin_frame);
        if (coin != coin_sprites.end()) add_moving_place(coin->second.get(), c.x, c.y);
      } else if (at->pipePartNumber == 0) {
        const KOR::KS_VECTOR2 p = equipment_center(x, y, at->pipeAngle);
        // The place covers whichever of its frames it shows.
        const KOR::KC_QUAD* rest = pipe_sprites[at->pipeType - 1].get();
        float r = rest ? reach(*rest) : 0.0f;
        for (const auto& [key, sprite] : active_equipment_sprites) {
          if (sprite) r = std::max(r, reach(*sprite));
        }
        add_moving_place(r, p.x, p.y);
      }
    }
  }
}

bool CLevel_FieldView::drawn_in_pass(const KOR::KC_QUAD* sprite, float x, float y) const {
  if (layer_pass_ == LAYER_PASS::every || area_ == nullptr) return true;
  const float r = reach(*sprite);
  return x - r < area_->right && x + r > area_->left && y - r < area_->bottom && y + r > area_->top;
}

CLevel_FieldView::CellSpan CLevel_FieldView::cells_near_area() const {
  constexpr float kAll = 1.0e6f;
  if (area_ == nullptr) return CellSpan{-int(kAll), int(kAll), -int(kAll), int(kAll)};
  // The index of the cell centred at `at`, held to a range an int takes.
  const auto index = [](float at, float origin) {
    const float i = (at - origin - float(kHalfCell)) / float(kCellSize);
    return i > kAll ? kAll : i < -kAll ? -kAll : i == i ? i : 0.0f;
  };
  return CellSpan{int(std::floor(index(area_->left - kCellReach, origin_x))),
                  int(std::ceil(index(area_->right + kCellReach, origin_x))),
                  int(std::floor(index(area_->top - kCellReach, origin_y))),
                  int(std::ceil(index(area_->bottom + kCellReach, origin_y)))};
}

}  // namespace game
