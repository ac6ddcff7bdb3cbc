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

// Without its font (nothing is drawn then) a line of words is taken as
// the default font's: 24 px high, about 10 px a character.
constexpr float kNominalAdvance = 10.0f;
constexpr float kNominalLine = 24.0f;

KOR::KC_FONT* words_font() { return KOR_GF::font_list_instance().find("default"); }

// Half the box of the words with their rim.
KOR::KS_VECTOR2 half_words(const KOR::KC_FONT* font, const std::wstring& words) {
  const bool measured = font != nullptr && font->line_height() > 0;
  const float width =
      measured ? float(font->text_width_w(words.c_str())) : kNominalAdvance * float(words.size());
  const float line = measured ? float(font->line_height()) : kNominalLine;
  return KOR::KS_VECTOR2{std::floor(width / 2) + kWordsRim, std::floor(line / 2) + kWordsRim};
}

// Where words of that half box meant for `at` are centred: moved in where
// a point by the screen's edge would cut them off.
KOR::KS_VECTOR2 words_centre(KOR::KS_VECTOR2 at, KOR::KS_VECTOR2 rimmed) {
  const KOR::KS_VECTOR2 half = rimmed + KOR::KS_VECTOR2{float(kWordsEdgeMargin)};
  const float width = float(KOR::screen_layout().width);
  const float height = float(KOR::screen_layout().height);
  const float x = half.x * 2 > width ? std::floor(width / 2)
                                     : std::clamp(std::trunc(at.x), half.x, width - half.x);
  const float y = std::clamp(std::trunc(at.y), half.y, std::max(half.y, height - half.y));
  return KOR::KS_VECTOR2{x, y};
}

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
    font =
        kind == KIND_WORDS ? words_font() : KOR_GF::font_list_instance().find("font_cg_25_orange");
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
  about_cell = false;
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

// Players saw points stay over other cells while the board scrolled away
// from the cell that earned them.
void CEffect_Bonus::shift(float dx, float dy) {
  if (kind == KIND_WORDS) return;
  x += dx;
  y += dy;
  current_x += dx;
  current_y += dy;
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
  // The font's middle anchor centres the words on the point.
  font->anchor = 0;
  const KOR::KS_VECTOR2 at = words_centre({current_x, current_y}, half_words(font, words));
  if (rimmed_words_ == nullptr) rimmed_words_ = std::make_unique<KOR::KC_RIMMED_TEXT>(kWordsLook);
  rimmed_words_->draw(*font, static_cast<int>(at.x), static_cast<int>(at.y), words, color.a);
  font->anchor = saved_anchor;
}

KOR::KS_VECTOR2 CEffect_Bonus::words_size(const std::wstring& words) {
  return (half_words(words_font(), words) + KOR::KS_VECTOR2{float(kWordsEdgeMargin)}) * 2.0f;
}

KOR::KS_SCREEN_RECT CEffect_Bonus::words_area() const {
  if (kind != KIND_WORDS) return KOR::KS_SCREEN_RECT{};
  const KOR::KS_VECTOR2 half = half_words(font, words);
  const KOR::KS_VECTOR2 from = words_centre({x, y}, half);
  const KOR::KS_VECTOR2 to = words_centre({x, y - distance}, half);
  return KOR::KS_SCREEN_RECT{std::min(from.x, to.x) - half.x, std::min(from.y, to.y) - half.y,
                             std::max(from.x, to.x) + half.x, std::max(from.y, to.y) + half.y};
}

}  // namespace game
