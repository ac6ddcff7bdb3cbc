/*
 * Shows the tutorial card's text, moves the card and reports where it stands, and ends the
 * tutorial from its button. The card's position is its middle: move_card sets it, and card_area
 * reads it back with card_size to get the rectangle. card_rows takes the top and bottom from that
 * rectangle.
 */
#include "level/HUD_PANEL_TUTORIAL.h"

#include "foundation/KS_TRANSFORM3.h"
#include "framework/menu_sound.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_PANEL.h"
#include "level/CLevel_App.h"
#include "level/CScene_Level.h"

namespace game {

void HUD_PANEL_TUTORIAL::show_text(const std::wstring& text) {
  set_label_text(*this, kTextLabel, text);
}

bool HUD_PANEL_TUTORIAL::move_card(float x, float y) {
  auto* card = widget_of<KOR::KC_GUI_PANEL>(*this, kCard);
  if (card == nullptr) return false;
  card->set_position(x, y, 0.0f);
  return true;
}

KOR::KS_VECTOR2 HUD_PANEL_TUTORIAL::card_size() const {
  return KOR_GF::widget_size(widget_of<KOR::KC_GUI_PANEL>(*this, kCard));
}

KOR::KS_VECTOR2 HUD_PANEL_TUTORIAL::card_rows() const {
  const KOR::KS_SCREEN_RECT area = card_area();
  return KOR::KS_VECTOR2{area.top, area.bottom};
}

// The card is placed by its middle.
KOR::KS_SCREEN_RECT HUD_PANEL_TUTORIAL::card_area() const {
  const auto* card = widget_of<KOR::KC_GUI_PANEL>(*this, kCard);
  if (card == nullptr) return KOR::KS_SCREEN_RECT{};
  // A card of 200 by 100 at (300, 400) gives a rectangle from (200, 350) to (400, 450).
  const KOR::KS_VECTOR2 middle{card->transform->position.x, card->transform->position.y};
  const KOR::KS_VECTOR2 half = card_size() * 0.5f;
  return KOR::KS_SCREEN_RECT{middle.x - half.x, middle.y - half.y, middle.x + half.x,
                             middle.y + half.y};
}

void HUD_PANEL_TUTORIAL::on_control(int widget_id) {
  if (widget_id != kEndButton) return;
  KOR_GF::play_once("sound_button_click");
  // The window closes even when there is no current level scene to end the tutorial.
  if (CScene_Level* scene = level_app().current_level_scene()) scene->end_tutorial();
  close();
}

}  // namespace game
