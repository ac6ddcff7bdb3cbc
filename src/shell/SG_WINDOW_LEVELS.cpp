/*
 * Shows the chosen world's levels and packs, open or locked, from the player's unlocked count, and
 * starts a chosen level in three steps: on_control calls prepare_level and closes this window and
 * the main panel, update calls stage_level on each late frame of the closing, and on_closed calls
 * start_level. chosen_button_ links these steps, and refresh sets it back to 0 on each opening. A
 * pending comic is shown once the window has opened, and a left click on the comic band shows the
 * current world's comic again.
 */
#include "shell/SG_WINDOW_LEVELS.h"

#include <algorithm>

#include "SERVICE/engine_globals.h"
#include "foundation/text_utilities.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "gui/gui_input.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_main.h"
#include "shell/menu_app.h"
#include "shell/star_images.h"

namespace game {

namespace {

constexpr int kLevelsPerWorld = gPlayer_Flumo::kLevelsPerWorld;
constexpr int kLevelsPerPack = 5;
constexpr int kPacksPerWorld = 3;
// Nine packs of five cover three worlds, three packs each.
constexpr int kPacks = 9;
// Compared with the key code passed to key_down.
constexpr int kLeftButton = 1;
// The chosen level is made in the closing's last frames, this many seconds
// before it ends: a step after each frame (CMenu_App::stage_level), the
// steps few.
constexpr float kStageAhead = 0.1f;

void show(KOR::KC_GUI_OBJECT* widget, bool visible) {
  if (widget != nullptr) widget->set_visible(visible ? 1 : 0);
}

}  // namespace

SG_WINDOW_LEVELS* levels_window() {
  return dynamic_cast<SG_WINDOW_LEVELS*>(windows().find("WINDOW_LEVELS"));
}

void SG_WINDOW_LEVELS::refresh() {
  chosen_button_ = 0;
  const gPlayer_Flumo* player = current_player();
  if (player == nullptr) return;
  const int world = current_world_number;
  const int unlocked = player->unlocked_level_count();
  // Example with fifteen levels a world and 20 unlocked: world 1 gets 15 open, world 2 gets 5, and
  // world 3 gets 0 after clamping up from -10.
  const int open = std::clamp(unlocked - kLevelsPerWorld * (world - 1), 0, kLevelsPerWorld);
  // Rounded up, so 20 unlocked opens 4 packs and 16 opens 4 too.
  const int packs_open = (unlocked + kLevelsPerPack - 1) / kLevelsPerPack;
  for (int pack = 1; pack <= kPacks; ++pack) {
    // World 2 covers packs 4 to 6.
    const bool in_world =
        kPacksPerWorld * world - kPacksPerWorld < pack && pack <= kPacksPerWorld * world;
    show(gui()->find(open_pack_picture(pack)), in_world && pack <= packs_open);
    show(gui()->find(locked_pack_picture(pack)), in_world && pack > packs_open);
  }
  for (int i = 1; i <= kLevelsPerWorld; ++i) {
    auto* button = dynamic_cast<KOR::KC_GUI_BUTTON5*>(gui()->find(level_button(i)));
    const bool is_open = i <= open;
    // A locked place shows its lock, and its button is disabled as well as hidden.
    show(gui()->find(level_lock(i)), !is_open);
    if (button != nullptr) {
      if (is_open) {
        button->enable();
      } else {
        button->disable();
      }
      show(button, is_open);
    }
    // Numbers count across worlds, so place 3 of world 2 reads 18.
    const int level = kLevelsPerWorld * (world - 1) + i;
    if (auto* number = dynamic_cast<KOR::KC_GUI_WLABEL*>(gui()->find(level_number_label(i)))) {
      number->set_text(KOR::wtext_from_int(level));
    }
    // A locked row shows no stars, not those of the world shown before.
    show_stars(*gui(), i, is_open ? player->level_stars(level) : 0);
  }
}

void SG_WINDOW_LEVELS::on_open_begin() {
  KOR_GF::play_once("sound_gui_window");
  refresh();
}

void SG_WINDOW_LEVELS::on_opened() {
  // It holds its own pictures now (SG_WINDOW_WORLDS::on_opened).
  if (KOR::engine_resource_manager != nullptr) KOR::engine_resource_manager->end_preparation();
  // The won level, still stored in current_level_number, picks the comic: the last of world 1 or
  // of world 2.
  if (!comic_pending_) return;
  if (current_level_number == kLevelsPerWorld) windows().show("WINDOW_COMICS2");
  if (current_level_number == 2 * kLevelsPerWorld) windows().show("WINDOW_COMICS3");
}

KOR::KS_GUI_EVENT* SG_WINDOW_LEVELS::key_down(int code) {
  // The band itself, not every point as high as it: the main panel's
  // buttons above it must keep working.
  auto* band = dynamic_cast<KOR::KC_GUI_IMAGE*>(gui()->find(kComicBand));
  // The base handler runs for every key, so clicks still reach the widgets after the band shows a
  // comic.
  if (code == kLeftButton && band != nullptr && !story_comic_open() &&
      KOR::gui_pointer_in(*band, band->hit_area.get()) && current_world_number >= 1 &&
      current_world_number <= 3) {
    KOR_GF::play_once("sound_button_click");
    windows().show("WINDOW_COMICS" + KOR::text_from_int(current_world_number));
  }
  return G_WINDOW::key_down(code);
}

void SG_WINDOW_LEVELS::on_control(int widget_id) {
  if (story_comic_open() || widget_id < 1 || widget_id > kLevelsPerWorld) return;
  // Place 3 in world 2 gives 15 * 2 + 3 - 15 = 18.
  const int level = kLevelsPerWorld * current_world_number + widget_id - kLevelsPerWorld;
  const gPlayer_Flumo* player = current_player();
  if (player == nullptr || player->is_level_locked(level)) return;
  KOR_GF::play_once("sound_button_click");
  current_level_number = level;
  chosen_button_ = widget_id;
  // The timer restarts so update counts only this closing.
  closing_time_ = 0.0f;
  menu_app().prepare_level();
  close();
  // The main panel closes as well, without leading to the title.
  if (SG_MAIN_PANEL* panel = main_panel()) panel->close_for_level();
  KOR_GF::play_once("sound_gui_window");
}

int SG_WINDOW_LEVELS::update() {
  if (chosen_button_ != 0 && state() == KOR_GF::WINDOW_CLOSING) {
    closing_time_ += KOR::frame_dt;
    // Example: with a show time of 0.5 seconds, stage_level is called on every frame from 0.4
    // seconds on.
    if (closing_time_ >= show_time() - kStageAhead) {
      menu_app().stage_level(current_level_number);
    }
  }
  return G_WINDOW::update();
}

void SG_WINDOW_LEVELS::on_closed() {
  // A window closed without a chosen level starts nothing.
  if (chosen_button_ != 0) menu_app().start_level();
}

}  // namespace game
