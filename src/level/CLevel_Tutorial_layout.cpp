#include <algorithm>

#include "PRIMITIVES/KC_QUAD.h"
#include "bots/KC_BASE.h"
#include "bots/KC_BOT_MOVE_LOOP.h"
#include "bots/bot_creators.h"
#include "foundation/screen_layout.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "level/CLevel_Hand.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CScene_Level.h"
#include "level/HUD_BUTTON_COMPLETION.h"
#include "level/HUD_PANEL_PRESS.h"
#include "level/HUD_PANEL_TUTORIAL.h"
#include "level/HUD_PANEL_WATER_INDICATOR.h"
#include "level/clear_place.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

constexpr float kOff = -500.0f;
constexpr float kCardOff = -1000.0f;
// An arrow at a cell stands this far up and left of the cell's centre.
constexpr float kCellOffset = 20.0f;
constexpr float kDegrees = 0.017453292f;
const char* const kLoopNames[] = {"bot_move_arrow1", "bot_move_arrow2"};

// Keeps the cell, which step 8's gate once read.
void at_point(TUTORIAL_ARROW& arrow, KOR::KS_VECTOR2 at) {
  arrow.at_cell = 0;
  arrow.x = at.x;
  arrow.y = at.y;
}

void set_cell(TUTORIAL_ARROW& arrow, int x, int y) {
  arrow.at_cell = 1;
  arrow.cell_x = x;
  arrow.cell_y = y;
}

// The centre of a thing of half-size `half` moved no further than keeps
// the thing on the screen.
KOR::KS_VECTOR2 inside_screen(KOR::KS_VECTOR2 at, KOR::KS_VECTOR2 half) {
  const float right = float(KOR::screen_layout().width) - half.x;
  const float bottom = float(KOR::screen_layout().height) - half.y;
  return KOR::KS_VECTOR2{std::clamp(at.x, half.x, std::max(half.x, right)),
                         std::clamp(at.y, half.y, std::max(half.y, bottom))};
}

template <typename WINDOW>
const WINDOW* window_of(KOR_GF::G_WINDOW_MANAGER& windows, const char* name) {
  return dynamic_cast<const WINDOW*>(windows.find(name));
}

}  // namespace

void CLevel_Tutorial::layout() {
  for (int n = 1; n <= kGoalStep; ++n) layouts_[n];
  layouts_[kNoStep];
  TUTORIAL_LAYOUT& at = layouts_[step];
  at.arrow[0].angle = at.arrow[1].angle = 0.0f;
  const int width = KOR::screen_layout().width;
  const bool narrow = width == KOR::kNarrowScreenWidth;
  const float a = float(narrow ? 272 : width / 2 - 400);
  // The arrows at the belt's end and its call button go with the belt: the
  // two widths' belts lie 165 pixels apart, not the layouts' half
  // difference of 171, which left the arrows 6 pixels off at 1366.
  const float belt = float(scene_.tape->origin_x());
  const KOR::KS_VECTOR2 half{arrow_width_ / 2.0f, arrow_height_ / 2.0f};
  const KOR::KS_VECTOR2 none{kOff, kOff};
  switch (step) {
    case 1:
    case 9:
      at.text_x = a + 310.0f;
      at.text_y = 530.0f;
      at_point(at.arrow[0], scene_.first_tape_piece_position() - half);
      if (step == 1) {
        set_cell(at.arrow[1], 7, 18);
      } else {
        set_cell(at.arrow[1], 9, 24);
      }
      break;
    case 2:
    case 3:
      at.text_x = a + 220.0f;
      at.text_y = 360.0f;
      set_cell(at.arrow[0], 7, 17);
      at_point(at.arrow[1], none);
      break;
    case 4: {
      at.text_x = a + 350.0f;
      at.text_y = 250.0f;
      const auto* dial =
          window_of<HUD_PANEL_WATER_INDICATOR>(scene_.hud_windows(), "HUD_WATER_INDICATOR");
      const KOR::KS_VECTOR2 clock = dial ? dial->clock_position() : KOR::KS_VECTOR2{};
      at_point(at.arrow[0], clock - half + KOR::KS_VECTOR2{0.0f, 50.0f});
      at.arrow[0].angle = 270.0f;
      set_cell(at.arrow[1], 14, 14);
      break;
    }
    case 5:
      at.text_x = a;
      at.text_y = 360.0f;
      set_cell(at.arrow[0], 9, 21);
      at_point(at.arrow[1], none);
      break;
    case 6: {
      at.text_x = a;
      at.text_y = 140.0f;
      const auto* button = window_of<HUD_BUTTON_COMPLETION>(scene_.hud_windows(), "HUD_COMPLETION");
      at_point(at.arrow[0], (button ? button->button_position() : KOR::KS_VECTOR2{}) - half);
      set_cell(at.arrow[1], 6, 14);
      break;
    }
    case 7: {
      at.text_x = a;
      at.text_y = 140.0f;
      const KOR::KS_IVECTOR2 final_pipe = field_->final_cell();
      set_cell(at.arrow[0], final_pipe.x, final_pipe.y + 1);
      at_point(at.arrow[1], none);
      break;
    }
    case kGoalStep: {
      at.text_x = a;
      at.text_y = 140.0f;
      const KOR::KS_IVECTOR2 final_pipe = field_->final_cell();
      set_cell(at.arrow[0], final_pipe.x, final_pipe.y);
      at_point(at.arrow[1], none);
      break;
    }
    case 8: {
      const auto* press = window_of<HUD_PANEL_PRESS>(scene_.bottom_windows(), "HUD_PRESS");
      at_point(at.arrow[0], (press ? press->press_centre() : KOR::KS_VECTOR2{}) - half);
      at_point(at.arrow[1], KOR::KS_VECTOR2{belt + 692.0f, 670.0f} - half);
      at.text_x = a - 50.0f;
      at.text_y = at.arrow[0].y - 140.0f;
      break;
    }
    case 10:
      at_point(at.arrow[0], none);
      at_point(at.arrow[1], KOR::KS_VECTOR2{belt + 722.0f, 685.0f} - half);
      at.text_x = at.arrow[1].x - 200.0f;
      at.text_y = at.arrow[1].y - 140.0f;
      break;
    default:
      at.text_x = at.text_y = kCardOff;
      at_point(at.arrow[0], none);
      at_point(at.arrow[1], none);
      break;
  }
}

KOR::KS_VECTOR2 CLevel_Tutorial::cell_point(int x, int y) const {
  return field_->cell_center(x, y) - KOR::KS_VECTOR2{kCellOffset, kCellOffset};
}

void CLevel_Tutorial::place_arrow_at(int arrow, KOR::KS_VECTOR2 at) {
  arrows_[arrow]->set_position(at.x, at.y, 0.0f);
}

// An arrow at a point of the screen stands whole on it: at the narrow
// width the press is at the screen's left edge, and the arrow pointing at
// it from above and left would hang over the edge. Arrows off the screen
// stay off.
KOR::KS_VECTOR2 CLevel_Tutorial::screen_point(const TUTORIAL_ARROW& a) const {
  const KOR::KS_VECTOR2 at{a.x, a.y};
  return a.x == kOff ? at : inside_screen(at, KOR::KS_VECTOR2{arrow_width_, arrow_height_} * 0.5f);
}

KOR::KS_VECTOR2 CLevel_Tutorial::arrow_point(int arrow) const {
  const TUTORIAL_ARROW& a = current_layout().arrow[arrow];
  return a.at_cell ? cell_point(a.cell_x, a.cell_y) : screen_point(a);
}

void CLevel_Tutorial::place_arrow(int arrow) {
  place_arrow_at(arrow, arrow_point(arrow));
  arrows_[arrow]->set_rotation(current_layout().arrow[arrow].angle * kDegrees);
}

void CLevel_Tutorial::bounce(int arrow) {
  bots_.remove(kLoopNames[arrow], std::string(), 0);
  KOR::KC_BASE* loop =
      KOR::bot_create_move_loop(arrows_[arrow]->transform(), 0.5f, 5.0f, 5.0f, 0.0f);
  if (loop == nullptr) return;
  loop->name = kLoopNames[arrow];
  bots_.add(loop);
}

void CLevel_Tutorial::start_arrow_bot(int arrow) {
  if (arrow != 1 && arrow != 2) return;
  place_arrow_at(arrow - 1, KOR::KS_VECTOR2{kOff, kOff});
  bounce(arrow - 1);
}

KOR::KS_VECTOR2 CLevel_Tutorial::card_anchor() const {
  const TUTORIAL_LAYOUT& at = current_layout();
  for (const TUTORIAL_ARROW& a : at.arrow) {
    if (a.at_cell) return field_->cell_center(a.cell_x, a.cell_y);
  }
  return KOR::KS_VECTOR2{at.text_x, at.text_y};
}

// Players found the card over the very pipe end the step asked them to
// build on, so it looks for the nearest place that hides nothing in play:
// not the marked cells, not an arrow, no open end, no HUD window; then no
// cell a pipeline may take from an open end to the final pipe (step 7's
// card, beside the final pipe, stood over the column the pipeline had to
// climb, whichever way round the rule thought it would go). Nor does it
// come up under the pointer: the goal card's "Skip tutorial" stood under
// the pointer resting on the gap just filled, where the click that goes
// on would skip the tutorial.
bool CLevel_Tutorial::place_card() {
  HUD_PANEL_TUTORIAL* card = window();
  if (card == nullptr) return false;
  if (step == kNoStep) return card->move_card(kCardOff, kCardOff);
  CLEAR_PLACE_QUERY query =
      keeping_play_in_view(*field_, card->card_size(), card_anchor(), WAY_ON::TO_FINAL);
  query.windows = scene_.hud_cover();
  const KOR::KS_VECTOR2 square{float(kCellSize), float(kCellSize)};
  for (const KOR::KS_IVECTOR2 cell : marked_cells()) {
    query.cells.push_back(box_at(field_->cell_center(cell.x, cell.y), square));
  }
  const KOR::KS_VECTOR2 arrow_size{arrow_width_, arrow_height_};
  for (int arrow = 0; arrow < 2; ++arrow) {
    if (current_layout().arrow[arrow].x != kOff || current_layout().arrow[arrow].at_cell) {
      query.cells.push_back(box_at(arrow_point(arrow), arrow_size));
    }
  }
  query.cells.push_back(box_at(CLevel_Hand::pointer_position(), square));
  const KOR::KS_VECTOR2 place = clear_place(query);
  card_from_anchor_ = place - query.near;
  return card->move_card(place.x, place.y);
}

// While the board scrolls the card goes with its cell, no further than the
// screen's edge; where the scroll ends it finds its place anew.
void CLevel_Tutorial::update(float dy, bool ended) {
  if ((dy == 0.0f && !ended) || step == kNoStep) return;
  const TUTORIAL_LAYOUT& at = current_layout();
  for (int arrow = 0; arrow < 2; ++arrow) {
    const TUTORIAL_ARROW& a = at.arrow[arrow];
    if (!a.at_cell) continue;
    const KOR::KS_VECTOR2 centre = field_->cell_center(a.cell_x, a.cell_y);
    place_arrow_at(arrow, centre - KOR::KS_VECTOR2{kCellOffset, kCellOffset});
    if (!ended) continue;
    const int other = 1 - arrow;
    if (at.arrow[other].x != kOff) {
      place_arrow_at(other, screen_point(at.arrow[other]));
      bounce(other);
    }
    bounce(arrow);
  }
  if (ended) {
    place_card();
  } else {
    follow_with_card();
  }
}

void CLevel_Tutorial::follow_with_card() {
  HUD_PANEL_TUTORIAL* card = window();
  if (card == nullptr) return;
  const KOR::KS_VECTOR2 place =
      inside_screen(card_anchor() + card_from_anchor_, card->card_size() * 0.5f);
  card->move_card(place.x, place.y);
}

void CLevel_Tutorial::update_bots() {
  bots_.update();
  marks_.advance();
}

void CLevel_Tutorial::draw_arrows() {
  marks_.draw(*field_, marked_cells());
  for (OWNED_SPRITE& arrow : arrows_) {
    if (arrow) arrow->draw();
  }
}

KOR::KS_VECTOR2 CLevel_Tutorial::arrow_position(int arrow) const {
  const KOR::KS_TRANSFORM3* t = arrows_[arrow - 1] ? arrows_[arrow - 1]->transform() : nullptr;
  return t ? KOR::KS_VECTOR2{t->position.x, t->position.y} : KOR::KS_VECTOR2{kOff, kOff};
}

float CLevel_Tutorial::arrow_rotation(int arrow) const {
  const KOR::KS_TRANSFORM3* t = arrows_[arrow - 1] ? arrows_[arrow - 1]->transform() : nullptr;
  return t ? t->rotation.z : 0.0f;
}

}  // namespace game
