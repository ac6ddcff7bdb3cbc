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

void CEffect_BonusList::add_cell_words(float x, float y, const std::wstring& words) {
  add_words(x, y, words, false);
  for (const auto& [id, shown] : effects()) {
    if (shown->kind == CEffect_Bonus::KIND_WORDS) shown->about_cell = true;
  }
}

void CEffect_BonusList::end_cell_words() {
  end_if(
      [](const CEffect_Bonus& e) { return e.kind == CEffect_Bonus::KIND_WORDS && e.about_cell; });
}

void CEffect_BonusList::end_words_over(const KOR::KS_SCREEN_RECT& area) {
  end_if([&](const CEffect_Bonus& e) {
    return e.kind == CEffect_Bonus::KIND_WORDS && KOR::rects_overlap(e.words_area(), area);
  });
}

std::vector<KOR::KS_SCREEN_RECT> CEffect_BonusList::words_areas() const {
  std::vector<KOR::KS_SCREEN_RECT> areas;
  for (const auto& [id, shown] : effects()) {
    if (shown->kind == CEffect_Bonus::KIND_WORDS) areas.push_back(shown->words_area());
  }
  return areas;
}

}  // namespace game
