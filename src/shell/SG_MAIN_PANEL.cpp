/*
 * Keeps the hub's money and star labels filled from the current player and switches between the
 * tab windows listed by tab number: switch_tab closes the old tab's window, then select_tab marks
 * the new tab's button and shows its window. Each label keeps its first text as a template and is
 * refilled from it, so numbers never pile up. Clicks are ignored while a story comic is open or
 * the current tab's window is still moving. Back closes the tab window and the panel, and
 * on_closed goes to the title only when Back was the last control; close_for_level clears that
 * control first.
 */
#include "shell/SG_MAIN_PANEL.h"

#include <algorithm>

#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/text_utilities.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "shell/asked_window.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_main.h"
#include "shell/menu_app.h"
#include "shell/world_music.h"

namespace game {

namespace {

using KOR::KC_GUI_BUTTON5;

// Three stars a level.
constexpr int kStarsPerWorld = 3 * gPlayer_Flumo::kLevelsPerWorld;
constexpr unsigned kHotSpotUpperLeft = 1;

// The window of each tab, by tab number.
const char* const kTabWindows[] = {nullptr, "WINDOW_WORLDS", "WINDOW_LEVELS", "WINDOW_SHOP",
                                   "WINDOW_TROPHIES"};
// The button marked while its tab is current (the levels tab has none).
const unsigned int kTabButtons[] = {0, SG_MAIN_PANEL::kWorldsTab, 0, SG_MAIN_PANEL::kShopTab,
                                    SG_MAIN_PANEL::kTrophiesTab};

// Only 1 to 4 index the table, so NO_TAB or a number like 5 gives null instead of reading past the
// array.
const char* tab_window(int tab) {
  return tab >= SG_MAIN_PANEL::TAB_WORLDS && tab <= SG_MAIN_PANEL::TAB_TROPHIES ? kTabWindows[tab]
                                                                                : nullptr;
}

}  // namespace

SG_MAIN_PANEL* main_panel() {
  // The cast gives null when the window of that name is not an SG_MAIN_PANEL.
  return dynamic_cast<SG_MAIN_PANEL*>(windows().find("WINDOW_MAIN_PANEL"));
}

// Stops at the first of the three comic windows found open.
bool story_comic_open() {
  for (const char* comic : {"WINDOW_COMICS1", "WINDOW_COMICS2", "WINDOW_COMICS3"}) {
    const KOR_GF::G_WINDOW* window = windows().find_open(comic);
    if (window != nullptr && window->is_open()) return true;
  }
  return false;
}

void SG_MAIN_PANEL::on_open_begin() {
  // The bar's full width is read only once, because refresh_stars later shrinks the bar and a
  // second reading would take the already cut width.
  if (stars_bar_width_ == 0) {
    if (auto* bar = dynamic_cast<KOR::KC_GUI_IMAGE*>(gui()->find(kStarsBar))) {
      stars_bar_width_ = static_cast<int>(bar->width());
    }
  }
  refresh_money();
  refresh_stars();
  const gPlayer_Flumo* player = current_player();
  // The marker follows the player's new-trophy flag; with no player it is hidden.
  if (player != nullptr && player->has_new_trophy()) {
    show_trophy_marker();
  } else {
    hide_trophy_marker();
  }
}

// The first call stores the label's text in `kept`; later calls format from that copy, not from
// the label's current text. A label with empty text leaves `kept` empty, so it is read again next
// time.
void SG_MAIN_PANEL::fill_label(unsigned int id, std::wstring& kept,
                               std::initializer_list<int> numbers) {
  auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(gui()->find(id));
  if (label == nullptr) return;
  if (kept.empty()) kept = label->text;
  label->set_text(KOR::wtext_format(kept, numbers));
}

void SG_MAIN_PANEL::refresh_money() {
  const gPlayer_Flumo* player = current_player();
  if (player == nullptr) return;
  fill_label(kMoneyLabel, money_template_, {player->money});
}

void SG_MAIN_PANEL::refresh_stars() {
  const gPlayer_Flumo* player = current_player();
  // Stars are counted only on the worlds and levels tabs; on any other tab the labels keep what
  // they last showed.
  if (player == nullptr || (tab_ != TAB_WORLDS && tab_ != TAB_LEVELS)) return;
  int earned = 0;
  int possible = 0;
  // Without the stars label, earned and possible stay 0, so the bar is left untouched by the check
  // below.
  if (gui()->find(kStarsLabel) != nullptr) {
    if (tab_ == TAB_WORLDS) {
      earned = player->total_stars();
      possible = kStarsPerWorld * player->world_count();
    } else {
      earned = player->world_stars(current_world_number);
      possible = kStarsPerWorld;
    }
  }
  fill_label(kStarsLabel, stars_template_, {earned, possible});
  auto* bar = dynamic_cast<KOR::KC_GUI_IMAGE*>(gui()->find(kStarsBar));
  if (bar == nullptr || bar->quad == nullptr || possible == 0) return;
  // A hand-edited file may claim more stars than there are.
  const float share =
      std::clamp(static_cast<float>(earned) / static_cast<float>(possible), 0.0f, 1.0f);
  // The texture's horizontal range and the widget's width shrink by the same share, so the picture
  // is cut rather than squeezed.
  bar->quad->set_uv_rect(0.0f, 0.0f, share, 1.0f);
  bar->set_size(static_cast<int>(share * static_cast<float>(stars_bar_width_)),
                static_cast<int>(bar->height()));
  bar->quad->set_hot_spot(kHotSpotUpperLeft);
}

void SG_MAIN_PANEL::select_tab(int tab) {
  // A tab whose window could not be built refuses, and the current one stays.
  if (tab_window(tab) != nullptr && windows().find(kTabWindows[tab]) == nullptr) {
    show_asked(kTabWindows[tab]);
    return;
  }
  KOR_GF::play_once("sound_gui_window");
  tab_ = tab;
  // All three tab buttons are enabled again first, so the previous tab loses its mark; the levels
  // tab has no button to mark.
  for (unsigned int id : {kWorldsTab, kTrophiesTab, kShopTab}) {
    if (auto* button = dynamic_cast<KC_GUI_BUTTON5*>(gui()->find(id))) button->enable();
  }
  // With NO_TAB the buttons are enabled and tab_ is set, but no window is shown.
  if (tab_window(tab) == nullptr) return;
  if (auto* button = dynamic_cast<KC_GUI_BUTTON5*>(gui()->find(kTabButtons[tab]))) {
    button->select();
  }
  windows().show(kTabWindows[tab]);
  // Runs after tab_ is set, since the count switches between all worlds and the chosen world by
  // tab.
  refresh_stars();
}

std::vector<std::string> SG_MAIN_PANEL::tab_windows(int tab) const {
  // The panel's own name comes first, followed by the tab's window when the tab is 1 to 4.
  std::vector<std::string> names = {name()};
  if (const char* window = tab_window(tab)) names.emplace_back(window);
  return names;
}

void SG_MAIN_PANEL::show_trophy_marker() {
  // The flag is kept even when the badge widget is absent.
  trophy_marker_ = 1;
  if (KOR::KC_GUI_OBJECT* marker = gui()->find(kTrophyBadge)) marker->set_visible(1);
}

void SG_MAIN_PANEL::hide_trophy_marker() {
  trophy_marker_ = 0;
  if (KOR::KC_GUI_OBJECT* marker = gui()->find(kTrophyBadge)) marker->set_visible(0);
}

bool SG_MAIN_PANEL::tab_window_busy() const {
  // False with no tab or when the window is not found; true while it is opening, closing or
  // closed.
  const char* name = tab_window(tab_);
  const KOR_GF::G_WINDOW* window = name != nullptr ? windows().find(name) : nullptr;
  return window != nullptr && window->state() != KOR_GF::WINDOW_OPENED;
}

void SG_MAIN_PANEL::close_for_level() {
  // Clearing the last control keeps on_closed from leading to the title when a Back click came
  // before.
  last_control_ = 0;
  close();
  KOR_GF::play_once("sound_gui_window");
}

void SG_MAIN_PANEL::on_closed() {
  if (last_control_ == kBackButton) menu_app().show_title();
  // Cleared so that a later close by other means does not reuse this choice.
  last_control_ = 0;
}

bool SG_MAIN_PANEL::switch_tab(int tab) {
  // Indexes the table directly, so callers pass only 1 to 4. A missing window returns false with
  // no sound; choosing the current tab only plays the click.
  if (windows().find(kTabWindows[tab]) == nullptr) return false;
  KOR_GF::play_once("sound_button_click");
  if (tab_ != tab) {
    if (const char* current = tab_window(tab_)) windows().close(current);
    select_tab(tab);
  }
  return true;
}

void SG_MAIN_PANEL::on_control(int widget_id) {
  if (story_comic_open() || tab_window_busy()) return;
  // Every accepted click is recorded, so on_closed sees Back only when it was the latest.
  last_control_ = widget_id;
  switch (widget_id) {
    case kWorldsTab:
      // Title music returns only when the worlds tab could be switched to.
      if (switch_tab(TAB_WORLDS)) return_to_title_music();
      break;
    case kTrophiesTab:
      // The marker stays when the trophies window does not exist, since the tab cannot open.
      if (windows().find(kTabWindows[TAB_TROPHIES]) == nullptr) break;
      hide_trophy_marker();
      switch_tab(TAB_TROPHIES);
      break;
    case kShopTab:
      switch_tab(TAB_SHOP);
      break;
    case kBackButton:
      // A repeated Back while the panel is already closing is ignored.
      if (!is_open()) break;
      KOR_GF::play_once("sound_button_click");
      if (const char* current = tab_window(tab_)) windows().close(current);
      close();
      return_to_title_music();
      break;
    default:
      break;
  }
}

}  // namespace game
