#include "fieldview/CEffect_BonusList.h"

namespace game {

void CEffect_BonusList::add(int kind, float x, float y, int value) {
  insert()->init(kind, x, y, value);
}

// One line of words at a time: new words take the place of those showing,
// from the new point, rather than draw over them. Two refusals in quick
// succession would otherwise stack lines that cover one another.
void CEffect_BonusList::add_words(float x, float y, const std::wstring& words, bool rises) {
  CEffect_Bonus* effect = nullptr;
  for (const auto& [id, shown] : effects()) {
    if (shown->kind == CEffect_Bonus::KIND_WORDS) effect = shown.get();
  }
  if (effect == nullptr) effect = insert();
  effect->init(CEffect_Bonus::KIND_WORDS, x, y, 0);
  effect->words = words;
  if (!rises) effect->distance = 0.0f;
}

std::vector<KOR::KS_SCREEN_RECT> CEffect_BonusList::words_areas() const {
  std::vector<KOR::KS_SCREEN_RECT> areas;
  for (const auto& [id, shown] : effects()) {
    if (shown->kind == CEffect_Bonus::KIND_WORDS) areas.push_back(shown->words_area());
  }
  return areas;
}

}  // namespace game
