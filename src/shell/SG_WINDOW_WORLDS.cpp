/*
 * Shows one button per world, 1 to 9, each with a caption and stars, all built from the current
 * player. Opening stops the music of the world chosen before, resets the choice to 0, clears the
 * floating words and refreshes. A press on a locked card floats its caption above the pointer
 * through a CEffect_BonusList, which is updated and drawn each frame. Choosing an open world
 * records current_world_number, closes the window and starts its music. on_closed reads that
 * number: 0 ends the picture preparation begun by on_opened, any other value switches the main
 * panel to the levels tab.
 */
#include "shell/SG_WINDOW_WORLDS.h"

#include <string>

#include "SERVICE/engine_globals.h"
#include "foundation/text_utilities.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_ROOT.h"
#include "platform/KC_INPUT.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/KC_STRING_TABLE.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_main.h"
#include "shell/menu_app.h"
#include "shell/star_images.h"
#include "shell/world_music.h"

namespace game {

namespace {

// Button ids tried by refresh and key_down; ids without a button are skipped.
constexpr int kMostWorldButtons = 9;
constexpr int kLeftButton = 1;
// The window whose pictures on_opened prepares.
constexpr const char* kLevelChoice = "WINDOW_LEVELS";

std::wstring caption_text(const gPlayer_Flumo& player, int world) {
  const KOR::KC_STRING_TABLE& texts = KOR::string_table_instance();
  if (!player.is_world_open(world)) {
    // A world opens with the level after the last of the world before.
    const int opening_level = gPlayer_Flumo::kLevelsPerWorld * (world - 1);
    // Its one argument is the level number computed above: world 3 names 2 × kLevelsPerWorld.
    return KOR::wtext_format(texts.get_wide("label_world_locked"), {opening_level});
  }
  // Stars earned in the world against three for each of its levels.
  return KOR::wtext_format(texts.get_wide("label_world_stars"),
                           {player.world_stars(world), 3 * gPlayer_Flumo::kLevelsPerWorld});
}

}  // namespace

void SG_WINDOW_WORLDS::refresh() {
  const gPlayer_Flumo* player = current_player();
  // Without a player the buttons and captions keep whatever they showed.
  if (player == nullptr) return;
  for (int world = 1; world <= kMostWorldButtons; ++world) {
    auto* button = dynamic_cast<KOR::KC_GUI_BUTTON5*>(gui()->find(world_button(world)));
    if (button == nullptr) continue;
    // The caption is set for locked and open worlds alike, so a locked card names its opening
    // level.
    KOR_GF::set_label_text(*this, world_caption(world), caption_text(*player, world));
    if (player->is_world_open(world)) {
      button->enable();
      // The rating, not the raw star count, picks how many stars show.
      show_stars(*gui(), world, player->world_rating(world));
    } else {
      button->disable();
      show_stars(*gui(), world, 0);
    }
  }
}

void SG_WINDOW_WORLDS::on_open_begin() {
  // The previous world's music is stopped before the choice is reset to 0, which would lose its
  // number.
  stop_world_music(current_world_number);
  KOR_GF::play_once("sound_gui_window");
  // Zero means no world chosen; on_closed branches on it.
  current_world_number = 0;
  locked_words_.clear();
  refresh();
}

// At rest, before any world is chosen, the frames are idle: the level
// choice's pictures decode meanwhile, so that a world card opens it
// without decoding any. It lets them go once it has opened.
void SG_WINDOW_WORLDS::on_opened() { windows().prepare_pictures({kLevelChoice}); }

KOR::KS_GUI_EVENT* SG_WINDOW_WORLDS::key_down(int code) {
  // The base window handles the key first, and its event is returned on every path.
  KOR::KS_GUI_EVENT* event = G_WINDOW::key_down(code);
  const gPlayer_Flumo* player = current_player();
  if (code != kLeftButton || player == nullptr || KOR::KC_INPUT::instance == nullptr) {
    return event;
  }
  for (int world = 1; world <= kMostWorldButtons; ++world) {
    auto* button = dynamic_cast<KOR::KC_GUI_BUTTON5*>(gui()->find(world_button(world)));
    // Open worlds are skipped: only a locked card under the pointer answers.
    if (button == nullptr || player->is_world_open(world) ||
        !button->strip.contains_pointer(*button)) {
      continue;
    }
    KOR_GF::play_once("sound_tube_wrong");
    const KOR::KS_IVECTOR2 at = KOR::KC_INPUT::instance->pointer;
    // The words rise from kWordsAbovePointer above the pointer.
    locked_words_.add_words(static_cast<float>(at.x),
                            static_cast<float>(at.y) - CEffect_BonusList::kWordsAbovePointer,
                            caption_text(*player, world));
    // One card answers per press, even if cards overlap.
    break;
  }
  return event;
}

int SG_WINDOW_WORLDS::update() {
  locked_words_.update(0);  // the words keep their own time
  return G_WINDOW::update();
}

void SG_WINDOW_WORLDS::draw() {
  G_WINDOW::draw();
  // The words are drawn after the window so they stand on top.
  locked_words_.draw();
}

void SG_WINDOW_WORLDS::on_control(int widget_id) {
  const gPlayer_Flumo* player = current_player();
  // Widget ids equal world numbers, as world_button returns its argument.
  const int world = widget_id;
  // Ids outside 1..world_count, locked worlds and ids without a button are ignored.
  if (player == nullptr || world < 1 || world > player->world_count() ||
      !player->is_world_open(world) ||
      dynamic_cast<KOR::KC_GUI_BUTTON5*>(gui()->find(world_button(world))) == nullptr) {
    return;
  }
  KOR_GF::play_once("sound_button_click");
  // Set before close() so on_closed sees the choice.
  current_world_number = world;
  close();
  KOR_GF::play_once("sound_gui_window");
  play_world_music(world);
}

void SG_WINDOW_WORLDS::on_closed() {
  // Zero means the window closed without a world chosen.
  if (current_world_number == 0) {
    // Another screen follows: the level choice's pictures are let go.
    if (KOR::engine_resource_manager != nullptr) KOR::engine_resource_manager->end_preparation();
    return;
  }
  // main_panel may be null, in which case no tab changes.
  if (SG_MAIN_PANEL* panel = main_panel()) panel->select_tab(SG_MAIN_PANEL::TAB_LEVELS);
}

}  // namespace game
