#pragma once

#include <memory>
#include <string>

#include "fieldview/field_atlas.h"
#include "foundation/KS_COLOR.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"

namespace KOR {
class KC_FONT;
class KC_RIMMED_TEXT;
}  // namespace KOR

namespace game {

// A pop-up rising from a board point and fading out: a number of points
// (kind 0), the icon of a destruction (1) or completion (2) bonus
// received, or a few words (3) centred on the point, which stay twice as
// long and fade only in their second half. Driven by frame_dt, so it keeps
// its pace whatever the clock.
class CEffect_Bonus {
 public:
  enum { KIND_NUMBER = 0, KIND_DESTRUCTION_ICON = 1, KIND_COMPLETION_ICON = 2, KIND_WORDS = 3 };

  CEffect_Bonus();
  ~CEffect_Bonus();
  CEffect_Bonus(const CEffect_Bonus&) = delete;
  CEffect_Bonus& operator=(const CEffect_Bonus&) = delete;

  void init(int kind, float x, float y, int value);
  // True once its time is up; the clock is not used.
  bool update(int time);
  void draw();
  // Numbers and icons move with the board they rose from; words keep the
  // screen place chosen clear of what is in play.
  void shift(float dx, float dy);
  // The room a line of words needs on the screen: its letters and rim
  // with the margin kept from the screen's edge.
  static KOR::KS_VECTOR2 words_size(const std::wstring& words);
  // Every place the words' letters and rim take on the screen through
  // their rise; empty for the other kinds.
  KOR::KS_SCREEN_RECT words_area() const;

  OWNED_SPRITE icon_sprite;
  float x = -200.0f;
  float y = -200.0f;
  int kind = KIND_NUMBER;
  int value = 0;
  float total_time = 0.0f;
  float elapsed = 0.0f;
  float distance = 0.0f;
  KOR::KC_FONT* font = nullptr;
  KOR::KS_COLOR color;
  float current_x = 0.0f;
  float current_y = 0.0f;
  std::wstring words;
  // Words said about a board cell: they end when the board moves under them.
  bool about_cell = false;

 private:
  void draw_words();

  // The words with their rim, made when the words are first drawn.
  std::unique_ptr<KOR::KC_RIMMED_TEXT> rimmed_words_;
};

}  // namespace game
