#include "fieldview/CEffect_BonusList.h"

namespace game {

void CEffect_BonusList::add(int kind, float x, float y, int value) {
  insert()->init(kind, x, y, value);
}

void CEffect_BonusList::add_words(float x, float y, const std::wstring& words) {
  CEffect_Bonus* effect = insert();
  effect->init(CEffect_Bonus::KIND_WORDS, x, y, 0);
  effect->words = words;
}

}  // namespace game
