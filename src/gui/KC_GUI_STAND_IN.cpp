/*
 * Shows a plain coloured card where a widget's picture is missing, optionally with a caption
 * printed in a GUI font. The card is an untextured quad coloured per look. The caption's font is
 * made on the first load that has a caption, and later loads only swap its page texture; release
 * gives the page texture back.
 */
#include "gui/KC_GUI_STAND_IN.h"

#include <algorithm>
#include <utility>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "PRIMITIVES/KC_QUAD.h"
#include "gui/gui_fonts.h"
#include "gui/gui_resources.h"
#include "resources/KC_STRING_TABLE.h"

namespace KOR {

namespace {

// By the looks of a five-look strip: normal, under the pointer, pressed,
// selected or checked, disabled. Strips of fewer looks use the first ones.
constexpr uint32_t kCardColors[] = {0xFFE8DCC0u, 0xFFFFF8E6u, 0xFFBFA878u, 0xFFF2C94Cu,
                                    0xFFA9A9A9u};
constexpr uint32_t kCaptionInk = 0xFF1B2A4Au;

}  // namespace

KC_GUI_STAND_IN::KC_GUI_STAND_IN(LOOK look) : look_(std::move(look)) {}

KC_GUI_STAND_IN::~KC_GUI_STAND_IN() = default;

std::unique_ptr<KC_QUAD> KC_GUI_STAND_IN::make_card(KS_TRANSFORM3* transform) const {
  auto card = std::make_unique<KC_QUAD>();
  card->use_transform(transform);
  card->set_size(look_.width, look_.height);
  card->set_hot_spot(HS_MID);
  card->set_color(card_color(0));
  return card;
}

uint32_t KC_GUI_STAND_IN::card_color(int frame) {
  constexpr int kLooks = static_cast<int>(sizeof(kCardColors) / sizeof(kCardColors[0]));
  // Frames past the table use the last colour and negative ones the first: frame 7 gives entry 4,
  // frame -1 entry 0.
  return kCardColors[std::clamp(frame, 0, kLooks - 1)];
}

void KC_GUI_STAND_IN::load() {
  // A card without a caption fetches no font page, so it holds no reference to release.
  if (look_.caption.empty()) return;
  KC_TEXTURE* page = gui_get_texture(look_.font_texture);
  // Later loads only hand the freshly fetched page to the existing font.
  if (font_ != nullptr) {
    if (font_->page() != nullptr) font_->page()->KC_MESH::set_texture(page);
    return;
  }
  text_ = string_table_instance().get_wide(look_.caption);
  font_ = gui_make_font(look_.font, page);
  font_->set_color(kCaptionInk);
}

void KC_GUI_STAND_IN::release() {
  if (font_ != nullptr) gui_release_mesh_texture(font_->page());
}

void KC_GUI_STAND_IN::draw_caption(const KS_TRANSFORM3* transform) {
  if (font_ != nullptr) font_->print_w_in(transform, HS_MID, text_.c_str());
}

}  // namespace KOR
