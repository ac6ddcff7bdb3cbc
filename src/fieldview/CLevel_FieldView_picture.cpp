// The board picture: the still layers composed once, the places where
// something moves under a still layer drawn over it each frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/KS_TRANSFORM3.h"
#include "foundation/KS_VERTEX.h"
#include "foundation/screen_layout.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/device_pixels.h"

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
// then each cell (its fields, or -1 for none), the last two the frames of
// its coin and of its open connections; the drawing from the picture adds
// the board's fraction of a pixel.
constexpr size_t kHoveredEntries = 2;
constexpr size_t kHeadEntries = std::tuple_size_v<CLevel_FieldView::StillHead>;
constexpr size_t kCellEntries = 12;
// The fields the frames of running equipment, a coin and open connections
// change.
constexpr size_t kEquipmentFrameEntry = 9;
constexpr size_t kCoinFrameEntry = 10;
constexpr size_t kConnectionFrameEntry = 11;
constexpr size_t kTailEntries = 2;

// An open connection's part of its cell's frame: its sides, whether it is
// a box's side, and whether it glows in which frame. Two at one cell both
// count.
int32_t open_connection_frame(int32_t before, const CLevel_OpenConnection& record, bool glows,
                              int glow_frame) {
  uint32_t sides = 0;
  for (int side = 0; side < 4; ++side) sides |= record.opens_from[side] ? 1u << side : 0u;
  const uint32_t own = 1u << 12 | (record.box_side ? 1u << 11 : 0u) | sides |
                       (glows ? uint32_t(glow_frame) << 4 : 0u);
  return int32_t(uint32_t(before) * 8191u + own);
}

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
  // Where each cell's frame lies in the description, -1 for no cell.
  std::vector<long> frame_at(size_t(std::max(0, h.fieldWidth * h.fieldHeight)), -1);
  for (int x = 0; x < h.fieldWidth; ++x) {
    for (int y = 0; y < h.fieldHeight; ++y) {
      const CLevel_Cell* c = cell(x, y);
      if (c == nullptr) {
        out.push_back(-1);
        continue;
      }
      const bool coin = c->contentType == CONTENT_EMPTY && c->isSpecial;
      out.insert(out.end(),
                 {c->contentType, c->isSpecial, c->pipeType, c->pipeAngle, c->pipePartNumber,
                  c->obstacleType, c->obstacleAngle, c->obstaclePartNumber, c->equipmentAnimating,
                  c->equipmentFrame, coin ? coin_frame : 0, 0});
      frame_at[size_t(x * h.fieldHeight + y)] = long(out.size()) - 1;
    }
  }
  int lead_column = 0;
  int lead_row = 0;
  leading_open_connection(lead_column, lead_row);
  for (const auto& [key, record] : open_connections) {
    if (record == nullptr || record->x < 0 || record->y < 0 || record->x >= h.fieldWidth ||
        record->y >= h.fieldHeight) {
      continue;
    }
    const long at = frame_at[size_t(record->x * h.fieldHeight + record->y)];
    if (at < 0) continue;
    out[size_t(at)] = open_connection_frame(out[size_t(at)], *record,
                                            mark_glows(*record, lead_column, lead_row), glow_frame);
  }
}

void CLevel_FieldView::frames_key(std::vector<int32_t>& out) const {
  out.clear();
  out.insert(out.end(), {glow_frame, coin_frame, equipment_steps_});
  for (const auto& [key, record] : open_connections) {
    if (record == nullptr) continue;
    out.insert(out.end(), {key, record->x, record->y});
    out.insert(out.end(), std::begin(record->opens_from), std::end(record->opens_from));
    out.push_back(record->box_side);
  }
}

float CLevel_FieldView::frame_reach(const std::map<int, OWNED_SPRITE>& frames,
                                    const KOR::KC_QUAD* also) const {
  float r = also ? reach(*also) : 0.0f;
  for (const auto& [key, sprite] : frames) {
    if (sprite) r = std::max(r, reach(*sprite));
  }
  return r;
}

float CLevel_FieldView::equipment_reach(const CLevel_Cell& at) const {
  const int type = at.pipeType;
  const KOR::KC_QUAD* rest = type >= 1 && type <= 17 ? pipe_sprites[type - 1].get() : nullptr;
  float r = rest ? reach(*rest) : 0.0f;
  for (const auto& [key, sprite] : active_equipment_sprites) {
    if (sprite) r = std::max(r, reach(*sprite));
  }
  return r;
}

bool CLevel_FieldView::changed_cells(const std::vector<int32_t>& shown,
                                     const std::vector<int32_t>& wanted,
                                     std::vector<KOR::KS_SCREEN_RECT>* areas) const {
  areas->clear();
  const size_t size = wanted.size();
  if (shown.size() != size || size < kHeadEntries + kTailEntries ||
      !std::equal(wanted.begin() + kHoveredEntries, wanted.begin() + kHeadEntries,
                  shown.begin() + kHoveredEntries) ||
      !std::equal(wanted.end() - kTailEntries, wanted.end(), shown.end() - kTailEntries)) {
    return false;
  }
  const auto add = [&](const KOR::KS_VECTOR2& c, float reach) {
    areas->push_back(KOR::KS_SCREEN_RECT{c.x - reach, c.y - reach, c.x + reach, c.y + reach});
  };
  const float cell_reach = float(kHalfCell) + kCellReach;
  // The piece under the hand shows translucent: the cell left and the
  // cell reached.
  if (!std::equal(wanted.begin(), wanted.begin() + kHoveredEntries, shown.begin())) {
    for (const std::vector<int32_t>* d : {&shown, &wanted}) {
      float x, y;
      std::memcpy(&x, &(*d)[0], sizeof x);
      std::memcpy(&y, &(*d)[1], sizeof y);
      if (x >= 0.0f && y >= 0.0f) add(cell_center(int(x), int(y)), cell_reach);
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
      const auto first = wanted.begin() + long(at);
      const auto before = shown.begin() + long(at);
      if (entries == kCellEntries &&
          std::equal(first, first + long(kEquipmentFrameEntry), before)) {
        // Only frames changed: where their sprites reach.
        if (wanted[at + kEquipmentFrameEntry] != shown[at + kEquipmentFrameEntry]) {
          const CLevel_Cell* c = cell(x, y);
          if (c != nullptr) add(equipment_center(x, y, c->pipeAngle), equipment_reach(*c));
        }
        if (wanted[at + kCoinFrameEntry] != shown[at + kCoinFrameEntry]) {
          add(cell_center(x, y), frame_reach(coin_sprites, nullptr));
        }
        if (wanted[at + kConnectionFrameEntry] != shown[at + kConnectionFrameEntry]) {
          add(cell_center(x, y), frame_reach(glow_sprites, open_connection_sprite.get()));
        }
      } else if (!std::equal(first, first + long(entries), before)) {
        add(cell_center(x, y), cell_reach);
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
  // of them or a frame they show moved on; the rest of the view's state
  // is a few numbers, looked at each frame.
  const StillHead head = still_head();
  frames_key(frames_key_);
  if (!described_ || head != described_head_ || level_header->cells_changes != described_changes_ ||
      part != described_part_ || frames_key_ != described_frames_) {
    describe_still_layers(still_layers_);
    still_layers_.insert(still_layers_.end(), {int32_t(part.x), int32_t(part.y)});
    described_head_ = head;
    described_frames_.swap(frames_key_);
    described_changes_ = level_header->cells_changes;
    described_part_ = part;
    described_ = true;
    ++descriptions;
  }
  return board_picture.update(
      still_layers_, descriptions, origin,
      [this](const KOR::KS_SCREEN_RECT* area) {
        area_ = area;
        draw_board_layers();
        area_ = nullptr;
      },
      hidden,
      [this](const std::vector<int32_t>& shown, const std::vector<int32_t>& wanted,
             std::vector<KOR::KS_SCREEN_RECT>* areas) {
        return changed_cells(shown, wanted, areas);
      });
}

void CLevel_FieldView::compose_ahead() {
  if (!compose_still_layers || level_header == nullptr || level_header->cell_at(0, 0) == nullptr ||
      !board_picture.has_target()) {
    return;
  }
  update_board_picture(true);
}

bool CLevel_FieldView::drawn_in_pass(const KOR::KC_QUAD* sprite, float x, float y) const {
  if (area_ == nullptr) return true;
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
