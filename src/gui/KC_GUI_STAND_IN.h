#pragma once

#include <memory>
#include <string>

namespace KOR {

class KC_FONT;
class KC_QUAD;
struct KS_TRANSFORM3;

// What a widget shows in place of a picture that could not be read: a
// plain card of the size the picture was made at, with the widget's caption
// written on it, so the widget keeps its place and its click.
class KC_GUI_STAND_IN {
 public:
  struct LOOK {
    int width = 0;
    int height = 0;
    // A string-table id; empty for a card without words.
    std::string caption;
    std::string font;
    std::string font_texture;
  };

  explicit KC_GUI_STAND_IN(LOOK look);
  ~KC_GUI_STAND_IN();
  KC_GUI_STAND_IN(const KC_GUI_STAND_IN&) = delete;
  KC_GUI_STAND_IN& operator=(const KC_GUI_STAND_IN&) = delete;

  int width() const { return look_.width; }
  int height() const { return look_.height; }

  // The card as a quad without texture in the widget's transform, centred
  // on its position; its caller owns it.
  std::unique_ptr<KC_QUAD> make_card(KS_TRANSFORM3* transform) const;
  // The card's colour for a look of the widget's strip.
  static uint32_t card_color(int frame);

  // One reference to the caption's font page; the font is made at the
  // first load.
  void load();
  void release();
  void draw_caption(const KS_TRANSFORM3* transform);

 private:
  LOOK look_;
  std::wstring text_;
  std::unique_ptr<KC_FONT> font_;
};

}  // namespace KOR
