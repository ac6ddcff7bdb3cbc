#include <algorithm>
#include <cmath>
#include <tuple>

#include "fieldview/CEffect_Bonus.h"
#include "fieldview/CEffect_BonusList.h"
#include "foundation/screen_layout.h"
#include "framework/window_widgets.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Trophies.h"
#include "level/CLevel_Tutorial.h"
#include "level/CScene_Level.h"
#include "level/HUD_PANEL_TROPHY.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "level/clear_place.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_STRING_TABLE.h"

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

// The tutorial's card itself, for a box that can stand beside it (words
// about the belt were sent to the top of the screen by a card that left
// room beside it above the belt); none while it is hidden.
void add_card(const CLevel_Tutorial* tutorial, std::vector<KOR::KS_SCREEN_RECT>& windows) {
  const KOR::KS_SCREEN_RECT card = tutorial ? tutorial->card_area() : KOR::KS_SCREEN_RECT{};
  if (card.right > card.left && card.bottom > card.top) windows.push_back(card);
}

// A trophy's card while it shows.
void add_trophy_card(const KOR_GF::G_WINDOW* window, std::vector<KOR::KS_SCREEN_RECT>& windows) {
  const auto* popup = dynamic_cast<const HUD_PANEL_TROPHY*>(window);
  if (popup != nullptr && popup->is_open()) windows.push_back(popup->panel_area());
}

// The row the water's words fly along while they show.
void add_water_row(const KOR_GF::G_WINDOW* window, std::vector<KOR::KS_SCREEN_RECT>& windows) {
  const auto* words = dynamic_cast<const HUD_PANEL_WATER_INSCRIPTION*>(window);
  if (words == nullptr || words->state == HUD_PANEL_WATER_INSCRIPTION::IDLE) return;
  const KOR::KC_GUI_OBJECT* label =
      KOR_GF::find_widget(*words, HUD_PANEL_WATER_INSCRIPTION::kTextLabel);
  if (label == nullptr) return;
  const float y = KOR_GF::widget_position(label).y;
  windows.push_back(KOR::KS_SCREEN_RECT{0.0f, y - words->reach().x,
                                        float(KOR::screen_layout().width), y + words->reach().y});
}

// Where the list's words stand through their rise.
void add_words_shown(const CEffect_BonusList& list, std::vector<KOR::KS_SCREEN_RECT>& windows) {
  const std::vector<KOR::KS_SCREEN_RECT> shown = list.words_areas();
  windows.insert(windows.end(), shown.begin(), shown.end());
}

}  // namespace

// Players found the water's words resting over the middle of the board,
// then over the free cells they were about to build on. They cross the
// whole screen, so they take the row nearest the top that crosses no open
// end, start, final or box, then the fewest cells on the pipeline's way
// on and a box's exits ("+15 seconds!" stood over one). Their whole flight
// keeps clear of every HUD window (on a top row they flew over the water
// dial and the pause button; the bottom console's strip above the belt
// carries the other words), of the tutorial's card and a trophy's card.
// Placed anew each frame as the board scrolls, they would otherwise come
// to rest on words standing: those are passed by along the whole row.
void CScene_Level::place_water_words(HUD_PANEL_WATER_INSCRIPTION& words) const {
  const float width = float(KOR::screen_layout().width);
  const KOR::KS_VECTOR2 reach = words.reach();
  const float height = reach.x + reach.y;
  CLEAR_PLACE_QUERY query = keeping_play_in_view(*field, KOR::KS_VECTOR2{width, height},
                                                 KOR::KS_VECTOR2{width / 2, height / 2});
  query.windows = hud_cover();
  add_card_rows(tutorial.get(), query.windows);
  add_trophy_card(hud_window("HUD_TROPHY"), query.windows);
  add_words_shown(*popups, query.windows);
  add_words_shown(*refusal_words_, query.windows);
  const KOR::KS_VECTOR2 place = clear_place(query);
  words.fly_at(place.y - height / 2 + reach.x);
}

// Players found these words written over the very open end they worked
// on, over the cells beside a piece just laid, and over the pipes laid
// beside a refused cell, which they read to see why; "bonuses full" over
// a wheel's ports and the cells the pipeline was about to grow into. So
// they keep play in view as the cards do, then the pipes read around the
// act. They stand still: a rise would carry them over what their place
// keeps clear. They end when the board moves under them ("Blocked" stayed
// by another cell as the board scrolled) or a tutorial card comes over
// them.
void CScene_Level::rest_words(CEffect_BonusList& list, const char* words,
                              KOR::KS_VECTOR2 near) const {
  // The pipes this many cells around the act are the pipeline read there.
  constexpr int kReadReach = 2;
  if (near.y >= bottom_panel_top()) {
    say_at_belt(list, words);
    return;
  }
  const std::wstring text = KOR::string_table_instance().get_wide(words);
  CLEAR_PLACE_QUERY query = words_query(list, CEffect_Bonus::words_size(text), near);
  // The cell acted on, whichever lies under the point, and the pointer.
  query.cells.push_back(box_at(near, KOR::KS_VECTOR2{2.0f * kCellSize, 2.0f * kCellSize}));
  const std::vector<KOR::KS_SCREEN_RECT> read = pipes_near(*field, near, kReadReach);
  query.lesser.insert(query.lesser.end(), read.begin(), read.end());
  const KOR::KS_VECTOR2 place = clear_place(query);
  list.add_cell_words(place.x, place.y, text);
}

// The panel has no line to spare above the belt: words on its copper bar
// reached over the board's bottom row (the start box, a laid pipe on level
// 2), and before that over the tops of the belt's two-cell pieces. So they
// stand on the board just above the panel, over the belt's middle, or in
// the two rows above the panel where they hide the least, the fewest laid
// pipes among it; higher only where those rows hide play.
void CScene_Level::say_at_belt(CEffect_BonusList& list, const char* words) const {
  constexpr float kStep = 10.0f;
  constexpr float kBeltRows = 2.0f * kCellSize;
  const std::wstring text = KOR::string_table_instance().get_wide(words);
  const KOR::KS_VECTOR2 size = CEffect_Bonus::words_size(text);
  const KOR::KS_VECTOR2 near{tape->belt_middle().x, bottom_panel_top() - size.y / 2};
  CLEAR_PLACE_QUERY query = words_query(list, size, near);
  const std::vector<KOR::KS_SCREEN_RECT> pipes = laid_pipes(*field);
  query.lesser.insert(query.lesser.end(), pipes.begin(), pipes.end());
  std::vector<KOR::KS_VECTOR2> by_belt;
  const float last_x = float(KOR::screen_layout().width) - size.x / 2;
  for (float up = 0.0f; up <= kBeltRows; up += kStep) {
    for (float x = size.x / 2; x < last_x + kStep; x += kStep) {
      by_belt.push_back(KOR::KS_VECTOR2{std::min(x, last_x), near.y - up});
    }
  }
  std::stable_sort(by_belt.begin(), by_belt.end(), [near](KOR::KS_VECTOR2 a, KOR::KS_VECTOR2 b) {
    return std::hypot(a.x - near.x, a.y - near.y) < std::hypot(b.x - near.x, b.y - near.y);
  });
  KOR::KS_VECTOR2 place = clear_place_among(query, by_belt);
  const COVER_COST hidden = cover_cost(box_at(place, size), query);
  if (std::get<0>(hidden) > 0 || std::get<1>(hidden) > 0) place = clear_place(query);
  list.add_words(place.x, place.y, text, false);
}

// Words of one list take the place of those it shows; the other list's
// are passed by.
CLEAR_PLACE_QUERY CScene_Level::words_query(const CEffect_BonusList& list, KOR::KS_VECTOR2 size,
                                            KOR::KS_VECTOR2 near) const {
  CLEAR_PLACE_QUERY query = keeping_play_in_view(*field, size, near);
  query.windows = hud_cover();
  add_card(tutorial.get(), query.windows);
  add_trophy_card(hud_window("HUD_TROPHY"), query.windows);
  add_water_row(hud_window("HUD_WATER_INSCRIPTION"), query.windows);
  for (const CEffect_BonusList* other : {popups.get(), refusal_words_.get()}) {
    if (other != &list) add_words_shown(*other, query.windows);
  }
  return query;
}

// A trophy's card takes the place nearest the top's middle that hides no
// HUD window (the belt's pieces and the press among them), no cell in play
// and not the tutorial's card, then the fewest laid pipes, cells on the
// pipeline's way on and box exits (players found it over the pipeline
// mid-board), then the fewest cells of the way to the final pipe (it stood
// over the rows a pipeline climbed through to the final pipe). It moves
// only for a place that hides less than its own as the board scrolls under
// it.
void CScene_Level::place_trophy_popup() const {
  auto* popup = dynamic_cast<HUD_PANEL_TROPHY*>(hud_window("HUD_TROPHY"));
  if (popup == nullptr || !popup->is_open()) return;
  const KOR::KS_SCREEN_RECT area = popup->panel_area();
  const KOR::KS_VECTOR2 size{area.right - area.left, area.bottom - area.top};
  CLEAR_PLACE_QUERY query = keeping_play_in_view(
      *field, size, KOR::KS_VECTOR2{float(KOR::screen_layout().width) / 2, size.y / 2});
  query.least = cells_to_final(*field);
  query.windows = hud_cover();
  const std::vector<KOR::KS_SCREEN_RECT> pipes = laid_pipes(*field);
  query.lesser.insert(query.lesser.end(), pipes.begin(), pipes.end());
  add_card(tutorial.get(), query.windows);
  const COVER_COST hidden = cover_cost(area, query);
  if (popup->placed() && hidden == COVER_COST{}) return;
  const KOR::KS_VECTOR2 place = clear_place(query);
  if (popup->placed() && cover_cost(box_at(place, size), query) >= hidden) return;
  popup->place_panel(place);
}

}  // namespace game
