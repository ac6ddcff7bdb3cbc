#include "fieldview/CEffect_Bonus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "PRIMITIVES/FONT/KC_RIMMED_TEXT.h"
#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "fieldview/CEffect_List.h"
#include "fieldview/field_atlas.h"
#include "foundation/screen_layout.h"
#include "framework/G_FONT_LIST.h"
#include "puzzle/CGame_Config.h"

namespace game {

namespace {

constexpr float kFarOffScreen = 100000.0f;
// Words moved in from the screen's edge keep this much room between their
// rim and it.
constexpr int kWordsEdgeMargin = 6;
// Words stay this many times a pop-up's time, rising at its pace: a reason
// takes longer to read than a number.
constexpr float kWordsLifeScale = 2.0f;
// Light words in a dark rim read over any ground. The rim reaches two
// pixels past the letters: thick enough to part them from light grass,
// sand or the copper bar.
constexpr int kWordsRim = 2;
constexpr KOR::KS_RIM kWordsLook{kWordsRim, 0x100404u, 0xFFE4DCu};

const char* icon_name(int kind) {
  switch (kind) {
    case CEffect_Bonus::KIND_DESTRUCTION_ICON:
      return "graphics/main/interface destruction_icon.png";
    case CEffect_Bonus::KIND_COMPLETION_ICON:
      return "graphics/main/interface completion_icon.png";
    default:
      return "";  // the renderer's default texture
  }
}

// How far right of the pop-up's x a number of that many characters starts.
float number_offset(int value) {
  switch (std::to_string(value).size()) {
    case 2:
      return 15.0f;
    case 3:
      return 25.0f;
    case 4:
      return 35.0f;
    default:
      return 10.0f;
  }
}

}  // namespace

CEffect_Bonus::CEffect_Bonus() = default;

CEffect_Bonus::~CEffect_Bonus() = default;

void CEffect_Bonus::init(int kind_, float x_, float y_, int value_) {
  kind = kind_;
  x = x_;
  y = y_;
  value = value_;
  // Numbers and words are text: only the icons have a picture.
  if (kind == KIND_DESTRUCTION_ICON || kind == KIND_COMPLETION_ICON) {
    color = KOR::KS_COLOR();
    icon_sprite.reset(texture_sprite(icon_name(kind), KOR::HS_MID));
    if (icon_sprite != nullptr) icon_sprite->set_position(x, y, 0.0f);
  } else {
    font = KOR_GF::font_list_instance().find(kind == KIND_WORDS ? "default" : "font_cg_25_orange");
  }
  current_x = x;
  current_y = y;
  distance = CGame_Config::instance().get_float("fadeEffectDistance");
  total_time = CGame_Config::instance().get_float("fadeEffectTotalTime");
  if (kind == KIND_WORDS) {
    total_time *= kWordsLifeScale;
    distance *= kWordsLifeScale;
  }
  elapsed = 0.0f;
}

bool CEffect_Bonus::update(int) {
  elapsed += KOR::frame_dt.load();
  // No life time: gone before it is ever drawn.
  if (!(total_time > 0.0f)) return true;
  const float p = elapsed / total_time;
  current_x = x;
  current_y = y - p * distance;
  // Words stand whole for the first half of their time, then fade.
  const float shown = kind == KIND_WORDS ? std::min(1.0f, 2.0f - 2.0f * p) : 1.0f - p;
  color.a = fade_alpha(255.0f * shown);
  return p >= 1.0f;
}

void CEffect_Bonus::draw() {
  if (kind == KIND_DESTRUCTION_ICON || kind == KIND_COMPLETION_ICON) {
    if (icon_sprite == nullptr) return;
    icon_sprite->set_position(current_x, current_y, 0.0f);
    icon_sprite->set_color(color);
    icon_sprite->draw();
    return;
  }
  if (font == nullptr || font->page() == nullptr) return;
  // A pop-up carried far off the screen by a damaged rise distance is not
  // written: its place would overflow the font's pixel arithmetic.
  if (!(std::fabs(current_x) < kFarOffScreen && std::fabs(current_y) < kFarOffScreen)) return;
  if (kind == KIND_WORDS) {
    draw_words();
    return;
  }
  if (kind != KIND_NUMBER) return;
  // The font is shared: borrow its colour and anchor and give them back.
  const uint32_t saved_color = font->page()->vertex_color(0);
  const unsigned saved_anchor = font->anchor;
  font->set_color(color.argb());
  font->anchor = 0;
  font->print(static_cast<int>(current_x + number_offset(value)), static_cast<int>(current_y), "%i",
              value);
  font->set_color(saved_color);
  font->anchor = saved_anchor;
}

// The font is shared, as above.
void CEffect_Bonus::draw_words() {
  const unsigned saved_anchor = font->anchor;
  // The font's middle anchor centres the words on the point, moved in
  // where a point by the screen's edge would cut them off.
  font->anchor = 0;
  const int half = font->text_width_w(words.c_str()) / 2 + kWordsRim + kWordsEdgeMargin;
  const int width = KOR::screen_layout().width;
  const int left =
      half * 2 > width ? width / 2 : std::clamp(static_cast<int>(current_x), half, width - half);
  const int half_high = font->line_height() / 2 + kWordsRim + kWordsEdgeMargin;
  const int height = KOR::screen_layout().height;
  const int middle = std::clamp(static_cast<int>(current_y), half_high, height - half_high);
  if (rimmed_words_ == nullptr) rimmed_words_ = std::make_unique<KOR::KC_RIMMED_TEXT>(kWordsLook);
  rimmed_words_->draw(*font, left, middle, words, color.a);
  font->anchor = saved_anchor;
}

}  // namespace game
