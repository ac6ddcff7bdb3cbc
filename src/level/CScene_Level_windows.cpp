/*
 * Runs the level scene's windows across three window managers: the HUD, the bottom panel with tape
 * and press, and the pack close-up. load_resources enables the fixed window lists, and
 * release_resources disables everything again. Several flows pause the level or resume it through
 * the app, and hide bonus buttons. hide_interface slides listed windows away before the pack
 * close-up, and reset_hud_positions puts them back. Every lookup goes by window name, so a missing
 * window is skipped.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "framework/window_pictures.h"
#include "framework/window_refusal.h"
#include "framework/window_widgets.h"
#include "level/CLOSE_UP_WINDOW.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CScene_Level.h"
#include "level/HUD_BUTTON_COMPLETION.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "level/HUD_PANEL_MONEY.h"
#include "level/HUD_PANEL_WATER_INDICATOR.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "level/level_window_factory.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"

namespace game {

namespace {

constexpr const char* kCloseUpList = "xml/Game CloseUpWindows.xml";
// The bottom panel's picture, behind tape and press.
constexpr unsigned int kConsole = 1;

// The HUD windows enabled while the level runs, and those that slide out
// of the way of the pack close-up with their offsets. The trophy pop-up
// takes its pictures and fonts only while it shows: most levels never
// show it.
const char* const kHudEnabled[] = {"HUD_PAUSE", "HUD_COMPLETION",      "HUD_DESTRUCTION",
                                   "HUD_MONEY", "HUD_WATER_INDICATOR", "HUD_WATER_INSCRIPTION"};
const char* const kBottomEnabled[] = {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"};

// A window name and the distance it slides when the interface hides.
struct SLIDE {
  const char* name;
  float offset;
};
const SLIDE kHudSlides[] = {{"HUD_PAUSE", -200.0f},
                            {"HUD_COMPLETION", 200.0f},
                            {"HUD_MONEY", 200.0f},
                            {"HUD_WATER_INDICATOR", -200.0f}};
const SLIDE kBottomSlides[] = {
    {"HUD_BOTTOM_PANEL", 200.0f}, {"HUD_TAPE", 200.0f}, {"HUD_PRESS", 200.0f}};

KOR_GF::G_WINDOW_MANAGER& app_windows() { return *level_app().app_windows(); }

}  // namespace

KOR_GF::G_WINDOW* CScene_Level::hud_window(const char* name) const {
  return hud_windows_->find(name);
}

KOR_GF::G_WINDOW* CScene_Level::bottom_window(const char* name) const {
  return bottom_windows_->find(name);
}

// Rectangles the HUD occupies: the pause button, the water dial's face, and the full-width strip
// from the bottom panel's top to the screen's bottom edge. Missing windows add nothing.
std::vector<KOR::KS_SCREEN_RECT> CScene_Level::hud_cover() const {
  std::vector<KOR::KS_SCREEN_RECT> cover;
  if (const auto* pause = dynamic_cast<const HUD_BUTTON_PAUSE*>(hud_window("HUD_PAUSE"))) {
    cover.push_back(pause->button_area());
  }
  if (const auto* dial =
          dynamic_cast<const HUD_PANEL_WATER_INDICATOR*>(hud_window("HUD_WATER_INDICATOR"))) {
    cover.push_back(dial->face_area());
  }
  const KOR::SCREEN_LAYOUT& screen = KOR::screen_layout();
  cover.push_back(
      KOR::KS_SCREEN_RECT{0.0f, bottom_panel_top(), float(screen.width), float(screen.height)});
  return cover;
}

// The panel's picture may reach above the line below which clicks go to
// tape and press.
float CScene_Level::bottom_panel_top() const {
  // Without the panel, or with a console of no positive height (the negated test also catches
  // NaN), the board's bottom is used.
  const KOR_GF::G_WINDOW* panel = bottom_window("HUD_BOTTOM_PANEL");
  if (panel == nullptr) return kBoardBottom;
  KOR::KC_GUI_OBJECT* console = KOR_GF::find_widget(*panel, kConsole);
  const KOR::KS_VECTOR2 size = KOR_GF::widget_size(console);
  if (!(size.y > 0.0f)) return kBoardBottom;
  // Widget positions are centres, so the top edge is y minus half the height. A console centred at
  // 700 and 120 high gives min(kBoardBottom, 640).
  return std::min(kBoardBottom, KOR_GF::widget_position(console).y - size.y / 2);
}

void CScene_Level::reset_inscription() const {
  auto* inscription =
      dynamic_cast<HUD_PANEL_WATER_INSCRIPTION*>(hud_window("HUD_WATER_INSCRIPTION"));
  if (inscription) inscription->reset();
}

void CScene_Level::set_star_times() const {
  auto* dial = dynamic_cast<HUD_PANEL_WATER_INDICATOR*>(hud_window("HUD_WATER_INDICATOR"));
  if (dial)
    dial->set_star_times(level->header()->water_start_seconds, level->header()->three_star_seconds);
}

void CScene_Level::load_resources() {
  for (const char* name : kHudEnabled) hud_windows_->enable(name);
  if (level_tutorial_active) hud_windows_->enable("HUD_TUTORIAL");
  for (const char* name : kBottomEnabled) bottom_windows_->enable(name);
  // Built once and kept across later calls.
  if (!trophy_pictures_) {
    trophy_pictures_ = std::make_unique<KOR_GF::G_HELD_PICTURES>(trophy_popup_pictures());
  }
}

void CScene_Level::release_resources() {
  hud_windows_->disable_all();
  bottom_windows_->disable_all();
  closeup_windows_->disable_all();
}

std::vector<std::string> CScene_Level::window_pictures() const {
  std::vector<std::string> names = hud_windows_->enabled_pictures();
  // Appends the bottom and close-up managers' pictures after the HUD's; duplicates are kept.
  for (const KOR_GF::G_WINDOW_MANAGER* windows : {bottom_windows_.get(), closeup_windows_.get()}) {
    const std::vector<std::string> more = windows->enabled_pictures();
    names.insert(names.end(), more.begin(), more.end());
  }
  return names;
}

void CScene_Level::open_pause() {
  app_windows().show("WINDOW_PAUSE");
  pause();
}

void CScene_Level::open_shop() {
  // The shop is a menu window, built from the menus' descriptions.
  if (app_windows().find("WINDOW_SHOP") == nullptr) {
    KOR_GF::show_or_refuse(app_windows(), "WINDOW_SHOP", "xml/Windows/WINDOW_SHOP.xml");
    return;
  }
  // Shown before the shop, and closed with it in close_shop.
  app_windows().show("Back");
  app_windows().show("WINDOW_SHOP");
  pause();
  bonuses_->reset_destruction_target();
  bonuses_->hide_bonus_buttons();
}

void CScene_Level::close_shop() {
  app_windows().close("Back");
  app_windows().close("WINDOW_SHOP");
  // Resumed through the app, not the scene.
  level_app().resume_level();
}

// The finish window keeps its own copy of the result: leaving for the
// menus deletes the scene while the window may still be closing.
void CScene_Level::finish_level() {
  reset_inscription();
  bonuses_->reset_destruction_target();
  bonuses_->hide_bonus_buttons();
  if (level_tutorial_active && tutorial) tutorial->hide();
  level_app().show_finish_panel(result);
  KOR_GF::sound_manager_instance().stop("sound_water_flow");
  KOR_GF::play_once("sound_level_finished");
}

std::string CScene_Level::closeup_name() {
  // Five levels per name step, e.g. level 12 gives "CLOSE_UP_PACK_2".
  return "CLOSE_UP_PACK_" + std::to_string(level_app().level_number() / 5);
}

// A pack whose close-up window is missing goes straight to the finish
// window, so the level still ends.
void CScene_Level::open_pack_closeup() {
  const std::string name = closeup_name();
  // A fresh manager replaces any earlier one on each call, and the list is loaded again.
  closeup_windows_ = std::make_unique<KOR_GF::G_WINDOW_MANAGER>(&level_closeup_window_factory);
  closeup_windows_->load_list(kCloseUpList);
  auto* closeup = dynamic_cast<CLOSE_UP_WINDOW*>(closeup_windows_->find(name));
  if (closeup == nullptr) {
    finish_level();
    return;
  }
  closeup_windows_->show(name);
  closeup_windows_->enable(name);
  // The close-up gets the same level_number / 5 as its name.
  closeup->pack = level_app().level_number() / 5;
  state = STATE_PACK_CLOSEUP;
}

void CScene_Level::close_pack_closeup() {
  closeup_windows_->close(closeup_name());
  closeup_windows_->disable_all();
}

void CScene_Level::hide_interface() {
  const float seconds = CGame_Config::instance().get_float("interfaceHidingTime");
  // Only the listed windows slide. HUD_DESTRUCTION and the water inscription stay where they are.
  for (const SLIDE& slide : kHudSlides) {
    if (KOR_GF::G_WINDOW* window = hud_window(slide.name)) {
      window->start_slide(slide.offset, seconds);
    }
  }
  for (const SLIDE& slide : kBottomSlides) {
    if (KOR_GF::G_WINDOW* window = bottom_window(slide.name)) {
      window->start_slide(slide.offset, seconds);
    }
  }
  tape->clear();
}

void CScene_Level::reset_hud_positions() {
  for (const SLIDE& slide : kHudSlides) {
    if (KOR_GF::G_WINDOW* window = hud_window(slide.name)) window->reset_position();
  }
  // HUD_DESTRUCTION is not in the slide lists but is reset with them.
  if (KOR_GF::G_WINDOW* window = hud_window("HUD_DESTRUCTION")) window->reset_position();
  for (const SLIDE& slide : kBottomSlides) {
    if (KOR_GF::G_WINDOW* window = bottom_window(slide.name)) window->reset_position();
  }
}

void CScene_Level::refresh_hud_counts() {
  const CLevel_Player* player = level_app().level_player();
  if (player == nullptr) return;
  if (auto* money = dynamic_cast<HUD_PANEL_MONEY*>(hud_window("HUD_MONEY"))) {
    money->set_money(player->money);
  }
  if (auto* completion = dynamic_cast<HUD_BUTTON_COMPLETION*>(hud_window("HUD_COMPLETION"))) {
    // The completion count goes both here and to the destruction pop-up below.
    completion->set_count(player->completionBonuses);
  }
  if (auto* buttons = dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"))) {
    buttons->set_destruction_count(player->destructionBonuses);
    buttons->set_completion_count(player->completionBonuses);
  }
}

void CScene_Level::close_hud_windows() {
  hud_windows_->close_all();
  bottom_windows_->close_all();
}

// Each manager relays out before refreshing, so windows redraw at their new places.
void CScene_Level::relayout(const KOR::LAYOUT_CHANGE& change) {
  hud_windows_->relayout(change);
  hud_windows_->refresh_all();
  bottom_windows_->relayout(change);
  bottom_windows_->refresh_all();
  press->relayout();
  tape->relayout(change);
  field->shift_for_screen_width(change);
  // A tutorial that is idle is not relaid out.
  if (level_tutorial_active && tutorial && !tutorial->is_idle()) tutorial->relayout();
  place_trophy_popup();
  hand_->note_pointer_rest();
}

}  // namespace game
