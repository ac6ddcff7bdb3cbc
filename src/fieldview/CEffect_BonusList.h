#pragma once

#include <string>
#include <vector>

#include "fieldview/CEffect_Bonus.h"
#include "fieldview/CEffect_List.h"

namespace game {

// Rising pop-ups: the board's, owned by the level scene, and the words
// that answer a refused click, on the board or in a menu.
class CEffect_BonusList : public CEffect_List<CEffect_Bonus> {
 public:
  // How far above the pointer words that answer a click rise from, clear of
  // its arrow.
  static constexpr float kWordsAbovePointer = 44.0f;

  // A new pop-up of that kind at the screen point (x, y); `value` is the
  // number a kind-0 pop-up shows.
  void add(int kind, float x, float y, int value);
  // A few words rising from the screen point (x, y), or standing there
  // when `rises` is false; words already showing give way to them.
  void add_words(float x, float y, const std::wstring& words, bool rises = true);
  // Words standing at (x, y) that say something about the board cell
  // there.
  void add_cell_words(float x, float y, const std::wstring& words);
  // The board moved: words about a cell would now stand by another.
  void end_cell_words();
  // Words the area would cover, or that would cover it, end.
  void end_words_over(const KOR::KS_SCREEN_RECT& area);
  // Where the words showing stand on the screen through their rise.
  std::vector<KOR::KS_SCREEN_RECT> words_areas() const;
};

}  // namespace game
