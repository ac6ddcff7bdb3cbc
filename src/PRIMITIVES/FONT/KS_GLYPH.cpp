#include "PRIMITIVES/FONT/KS_GLYPH.h"

#include <algorithm>
#include <mutex>

namespace KOR {

namespace {

std::mutex tables_lock;
// Only those a font still holds are found; a table no font holds is gone.
std::vector<std::weak_ptr<const KS_GLYPH_TABLE>> tables;

}  // namespace

std::shared_ptr<const KS_GLYPH_TABLE> shared_glyph_table(KS_GLYPH_TABLE glyphs) {
  const std::lock_guard<std::mutex> hold(tables_lock);
  std::erase_if(tables, [](const auto& table) { return table.expired(); });
  for (const auto& table : tables) {
    auto held = table.lock();
    if (held != nullptr && *held == glyphs) return held;
  }
  glyphs.shrink_to_fit();
  auto made = std::make_shared<const KS_GLYPH_TABLE>(std::move(glyphs));
  tables.push_back(made);
  return made;
}

}  // namespace KOR
