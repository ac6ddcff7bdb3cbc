/*
 * Draws a greeting bar: the big font prints the greeting with the current player's name at the
 * window's position plus the settings' shift, and a change-player text sits one big-font line
 * below control 1's transform. The constructor reads the colours, font names and offsets.
 * on_enable looks the fonts up and measures the change text, so it must run before the hit
 * rectangle has any size. on_refresh picks the greeting and name again. mouse_move sets
 * current_color_ by hit test, and key_up reads that colour to turn a left release into control 2.
 */
#include "shell/SG_WINDOW_TITLE_TOP.h"

#include <pugixml.hpp>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "SERVICE/engine_globals.h"
#include "foundation/KS_TRANSFORM3.h"
#include "framework/G_FONT_LIST.h"
#include "framework/G_PLAYERS.h"
#include "framework/gPlayer.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_ROOT.h"
#include "platform/KC_INPUT.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// The key code key_up answers; any other code only reaches the base window.
constexpr int kLeftButton = 1;
// The control whose transform places the change text.
constexpr unsigned int kAnchor = 1;
// Sent to on_control on a click, matching the id of change_event_.
constexpr int kChangePlayer = 2;

}  // namespace

SG_WINDOW_TITLE_TOP::SG_WINDOW_TITLE_TOP(const pugi::xml_node& element) : G_WINDOW(element) {
  // Without control 1, anchor_ stays null, change_rect fails and the text never lights.
  if (KOR::KC_GUI_OBJECT* anchor = gui()->find(kAnchor)) anchor_ = anchor->transform;
  // A missing SETTINGS child is an empty node, so every attribute is absent and the members keep
  // their initial values.
  read_settings(element.child("SETTINGS"));
}

void SG_WINDOW_TITLE_TOP::read_settings(const pugi::xml_node& settings) {
  if (const pugi::xml_attribute a = settings.attribute("text_color")) {
    text_color_ = KOR::color_from_hex(a.value());
  }
  if (const pugi::xml_attribute a = settings.attribute("text_color_highlight")) {
    highlight_color_ = KOR::color_from_hex(a.value());
  }
  if (const pugi::xml_attribute a = settings.attribute("font_big")) big_font_name_ = a.value();
  if (const pugi::xml_attribute a = settings.attribute("font_med")) medium_font_name_ = a.value();
  // pugixml's as_int reads a non-numeric value as 0.
  if (const pugi::xml_attribute a = settings.attribute("shift_x")) shift_x_ = a.as_int();
  if (const pugi::xml_attribute a = settings.attribute("shift_y")) shift_y_ = a.as_int();
}

void SG_WINDOW_TITLE_TOP::on_enable() {
  const KOR_GF::G_FONT_LIST& fonts = KOR_GF::font_list_instance();
  // find may give null for an unknown name; draw and the measuring below check for it.
  big_font_ = fonts.find(big_font_name_);
  medium_font_ = fonts.find(medium_font_name_);
  change_text_ = KOR::string_table_instance().get_wide("label_change_player");
  // The change text is measured in the font it is written in.
  if (medium_font_ != nullptr) {
    // Integer halves: a text 101 wide gives 50, so the rectangle spans 100.
    half_text_width_ = medium_font_->text_width_w(change_text_.c_str()) / 2;
    half_line_height_ = medium_font_->line_height() / 2;
  }
}

void SG_WINDOW_TITLE_TOP::on_refresh() {
  const KOR_GF::gPlayer* player = KOR_GF::players_instance().current;
  const KOR::KC_STRING_TABLE& texts = KOR::string_table_instance();
  // The greeting is chosen by whether a player exists; without one the name is empty.
  greeting_ =
      texts.get_wide(player != nullptr ? "label_hello_player_with_name" : "label_hello_player");
  player_name_ = player != nullptr ? player->name() : std::wstring();
}

void SG_WINDOW_TITLE_TOP::draw() {
  G_WINDOW::draw();
  // Without the big font only the base window is drawn.
  if (big_font_ == nullptr) return;
  // The font is shared, so its anchor is set before each print.
  big_font_->anchor = 0;
  // The greeting is a format for the one argument it is given.
  big_font_->print_w(static_cast<int>(placement().position.x + static_cast<float>(shift_x_)),
                     static_cast<int>(placement().position.y + static_cast<float>(shift_y_)),
                     greeting_.c_str(), player_name_);
}

bool SG_WINDOW_TITLE_TOP::change_rect(RECT& rect) const {
  if (anchor_ == nullptr) return false;
  const KOR::KS_TRANSFORM3 world = anchor_->world();
  const int x = static_cast<int>(world.position.x);
  // The centre lies 0.7 of half a line below the anchor: half_line_height_ 10 gives y + 7.
  const int centre_y =
      static_cast<int>(world.position.y + 0.7f * static_cast<float>(half_line_height_));
  const int below = big_font_ != nullptr ? big_font_->line_height() : 0;
  rect = {x - half_text_width_, centre_y - half_line_height_ + below, x + half_text_width_,
          centre_y + half_line_height_ + below};
  return true;
}

KOR::KS_GUI_EVENT* SG_WINDOW_TITLE_TOP::mouse_move() {
  G_WINDOW::mouse_move();
  RECT rect{};
  const KOR::KC_INPUT* input = KOR::KC_INPUT::instance;
  // Strict comparisons: a pointer on an edge is outside.
  const bool inside = input != nullptr && change_rect(rect) && rect.left < input->pointer.x &&
                      input->pointer.x < rect.right && rect.top < input->pointer.y &&
                      input->pointer.y < rect.bottom;
  // The colour doubles as the lit state that key_up checks.
  current_color_ = inside ? highlight_color_ : text_color_;
  return nullptr;
}

KOR::KS_GUI_EVENT* SG_WINDOW_TITLE_TOP::key_up(int code) {
  G_WINDOW::key_up(code);
  // The lit state is tested by comparing argb values with the highlight colour.
  if (code != kLeftButton || current_color_.argb() != highlight_color_.argb()) return nullptr;
  on_control(kChangePlayer);
  // A member event is returned so the caller gets id 2 without an allocation.
  return &change_event_;
}

// Dropping the highlight on deactivation keeps a stale lit state from taking a later click.
void SG_WINDOW_TITLE_TOP::on_deactivate() { current_color_ = text_color_; }

}  // namespace game
