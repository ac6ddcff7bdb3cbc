#include "fieldview/CEffect_BonusList.h"

namespace game {

void CEffect_BonusList::add(int kind, float x, float y, int value) {
  insert()->init(kind, x, y, value);
}

// Words already showing start again from the new point rather than
// stacking a copy: clicks repeated on a refused cell would pile up lines
// that cover one another.
void CEffect_BonusList::add_words(float x, float y, const std::wstring& words) {
  CEffect_Bonus* effect = nullptr;
  for (const auto& [id, shown] : effects()) {
    if (shown->kind == CEffect_Bonus::KIND_WORDS && shown->words == words) effect = shown.get();
  }
  if (effect == nullptr) effect = insert();
  effect->init(CEffect_Bonus::KIND_WORDS, x, y, 0);
  effect->words = words;
}

}  // namespace game
