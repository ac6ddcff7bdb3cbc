#include <algorithm>

#include "foundation/screen_layout.h"
#include "level/CLevel_Trophies.h"
#include "level/CLevel_Tutorial.h"
#include "level/CScene_Level.h"
#include "level/HUD_PANEL_TROPHY.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "level/clear_place.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

// The rows of the tutorial's card across the screen; none while it is
// hidden.
void add_card_rows(const CLevel_Tutorial* tutorial, std::vector<KOR::KS_SCREEN_RECT>& windows) {
  const KOR::KS_VECTOR2 rows = tutorial ? tutorial->card_rows() : KOR::KS_VECTOR2{};
  if (rows.y > rows.x) {
    windows.push_back(KOR::KS_SCREEN_RECT{0.0f, rows.x, float(KOR::screen_layout().width), rows.y});
  }
}

bool hides_any(const KOR::KS_SCREEN_RECT& area, const std::vector<KOR::KS_SCREEN_RECT>& rects) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const KOR::KS_SCREEN_RECT& r) { return KOR::rects_overlap(area, r); });
}

}  // namespace

// Players found the water's words resting over the middle of the board.
// They cross the whole screen, so they take the row nearest the top that
// crosses no open end, start, final or box, where they rest in the middle
// clear of every HUD window (the bottom console's strip above the belt
// carries the other words), of the tutorial's card and a trophy's card.
void CScene_Level::place_water_words(HUD_PANEL_WATER_INSCRIPTION& words) const {
  const float width = float(KOR::screen_layout().width);
  const KOR::KS_VECTOR2 reach = words.reach();
  const float height = reach.x + reach.y;
  CLEAR_PLACE_QUERY query{KOR::KS_VECTOR2{width, height},
                          KOR::KS_VECTOR2{width / 2, height / 2},
                          {},
                          cells_in_play(*field)};
  // Only the windows beside the resting text count; it flies past the rest.
  // A text of unknown width (no font) counts as half the screen's.
  const float text_width = words.text_width() > 0.0f ? words.text_width() : width / 2;
  const float rest_left = (width - text_width) / 2;
  const float rest_right = width - rest_left;
  for (KOR::KS_SCREEN_RECT window : hud_cover()) {
    window.left = std::max(window.left, rest_left);
    window.right = std::min(window.right, rest_right);
    if (window.left < window.right) query.windows.push_back(window);
  }
  add_card_rows(tutorial.get(), query.windows);
  const auto* popup = dynamic_cast<const HUD_PANEL_TROPHY*>(hud_window("HUD_TROPHY"));
  if (popup != nullptr && popup->is_open()) query.windows.push_back(popup->panel_area());
  const KOR::KS_VECTOR2 place = clear_place(query);
  words.fly_at(place.y - height / 2 + reach.x);
}

// A trophy's card takes the place nearest the top's middle that hides no
// HUD window (the belt's pieces and the press among them), no cell in play
// and not the tutorial's card; it moves only when the board brings a cell
// in play under it.
void CScene_Level::place_trophy_popup() const {
  auto* popup = dynamic_cast<HUD_PANEL_TROPHY*>(hud_window("HUD_TROPHY"));
  if (popup == nullptr || !popup->is_open()) return;
  const KOR::KS_SCREEN_RECT area = popup->panel_area();
  const KOR::KS_VECTOR2 size{area.right - area.left, area.bottom - area.top};
  CLEAR_PLACE_QUERY query{size, KOR::KS_VECTOR2{float(KOR::screen_layout().width) / 2, size.y / 2},
                          hud_cover(), cells_in_play(*field)};
  add_card_rows(tutorial.get(), query.windows);
  // A board that scrolls under the card brings other cells under it.
  if (popup->placed() && !hides_any(area, query.windows) && !hides_any(area, query.cells)) return;
  popup->place_panel(clear_place(query));
}

}  // namespace game
