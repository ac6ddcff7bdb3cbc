#include "level/HUD_PANEL_WATER_INSCRIPTION.h"

#include <algorithm>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "foundation/KS_TRANSFORM3.h"
#include "foundation/screen_layout.h"
#include "foundation/text_utilities.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_WLABEL.h"
#include "puzzle/CGame_Config.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// The text's ends keep this far inside the screen's edges.
constexpr float kEdgeMargin = 8.0f;

std::wstring text_of(const char* id) { return KOR::string_table_instance().get_wide(id); }

}  // namespace

HUD_PANEL_WATER_INSCRIPTION::HUD_PANEL_WATER_INSCRIPTION(const pugi::xml_node& element)
    : G_WINDOW(element),
      total_fly_time(
          static_cast<float>(CGame_Config::instance().get_int("totalWaterInscriptionFlyTime"))),
      centre_delay(static_cast<float>(
          CGame_Config::instance().get_int("waterInscriptionDelayTimeInCenter"))) {}

void HUD_PANEL_WATER_INSCRIPTION::show_water_started() {
  show_message(text_of("hud_water_inscription"));
}

void HUD_PANEL_WATER_INSCRIPTION::show_equipment_bonus(int32_t ms) {
  show_message(KOR::wtext_format(text_of("equipment_connect"), {ms / 1000}));
}

void HUD_PANEL_WATER_INSCRIPTION::show_hurry_warning() { show_message(text_of("hurry_warning")); }

void HUD_PANEL_WATER_INSCRIPTION::show_water_waiting(Way_On way) {
  static const char* const words[] = {"water_waiting", "water_waiting_destroy",
                                      "water_waiting_restart", "sealed_destroy", "sealed_restart"};
  show_message(text_of(words[way]));
}

void HUD_PANEL_WATER_INSCRIPTION::on_enable() {
  font_held_ = true;
  if (state == IDLE) hold_font(false);
}

void HUD_PANEL_WATER_INSCRIPTION::on_disable() { font_held_ = false; }

void HUD_PANEL_WATER_INSCRIPTION::hold_font(bool hold) {
  auto* label = widget_of<KOR::KC_GUI_WLABEL>(*this, kTextLabel);
  if (label == nullptr || !is_enabled() || font_held_ == hold) return;
  font_held_ = hold;
  if (hold) {
    label->load_resources();
  } else {
    label->release_resources();
  }
}

void HUD_PANEL_WATER_INSCRIPTION::show_message(const std::wstring& text) {
  hold_font(true);
  state = FLYING_IN;
  screen_width = KOR::screen_layout().width;
  start_time = 0;
  auto* label = widget_of<KOR::KC_GUI_WLABEL>(*this, kTextLabel);
  // Players found the text cut by the screen's edges as it came and went:
  // it flies between the edges, wholly on the screen. Wider than the
  // screen, it stands in the middle.
  const float width = static_cast<float>(screen_width);
  if (label != nullptr) label->set_text(text);
  const float half = text_width() / 2;
  start_x = std::min(half + kEdgeMargin, width / 2);
  end_x = std::max(width - half - kEdgeMargin, width / 2);
  if (label == nullptr) return;
  label->set_visible(1);
  label->set_position(start_x, label->transform->position.y, 0.0f);
}

void HUD_PANEL_WATER_INSCRIPTION::update(int32_t clock) {
  if (clock < 0) return;
  if (start_time == 0) start_time = clock;
  auto* label = widget_of<KOR::KC_GUI_WLABEL>(*this, kTextLabel);
  if (label == nullptr) return;
  const float centre_x = static_cast<float>(screen_width / 2);
  const float flight = (total_fly_time - centre_delay) * 0.5f;
  // Without a flight time left the text is at the end of its flight at once.
  const auto progress = [&](int32_t now) {
    const float elapsed = static_cast<float>(now - start_time) / 1000.0f;
    return flight > 0.0f ? elapsed / flight : 1.0f;
  };
  const float y = label->transform->position.y;
  if (state == FLYING_IN) {
    float t = progress(clock);
    if (t >= 1.0f) {
      state = WAITING;
      start_time = clock;
      t = 1.0f;
    }
    label->set_position((centre_x - start_x) * t + start_x, y, 0.0f);
  }
  if (state == WAITING) {
    const float elapsed = static_cast<float>(clock - start_time) / 1000.0f;
    // A rest of no length (or a broken negative one) still ends at the next
    // later clock, as an endless rest in the middle would.
    const bool rested = centre_delay > 0.0f ? elapsed / centre_delay >= 1.0f : elapsed > 0.0f;
    if (rested) {
      state = FLYING_OUT;
      start_time = clock;
    }
  }
  if (state == FLYING_OUT) {
    float t = progress(clock);
    if (t >= 1.0f) {
      state = IDLE;
      label->set_visible(0);
      hold_font(false);
      t = 1.0f;
    }
    label->set_position((end_x - centre_x) * t + centre_x, y, 0.0f);
  }
}

void HUD_PANEL_WATER_INSCRIPTION::fly_at(float y) {
  auto* label = widget_of<KOR::KC_GUI_WLABEL>(*this, kTextLabel);
  if (label != nullptr) label->set_position(label->transform->position.x, y, 0.0f);
}

float HUD_PANEL_WATER_INSCRIPTION::text_width() const {
  auto* label = widget_of<KOR::KC_GUI_WLABEL>(*this, kTextLabel);
  if (label == nullptr || label->font == nullptr) return 0.0f;
  // The font measures a text's first line: the widest line counts.
  float widest = 0.0f;
  const std::wstring& text = label->text;
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find(L'\n', from), text.size());
    const std::wstring line = text.substr(from, end - from);
    widest = std::max(widest, static_cast<float>(label->font->text_width_w(line.c_str())));
    from = end + 1;
  }
  return widest;
}

void HUD_PANEL_WATER_INSCRIPTION::reset() {
  state = IDLE;
  start_time = -1;
  KOR_GF::show_widget(find_widget(*this, kTextLabel), false);
  hold_font(false);
}

}  // namespace game
