#pragma once

#include <memory>
#include <vector>

namespace KOR {

// One character of a bitmap font: its place on the page (texture
// coordinates and pixels) and how it sits on and moves the pen.
struct KS_GLYPH {
  int id = 0;
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  int width = 0;
  int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  bool operator==(const KS_GLYPH&) const = default;
};

// A font's glyphs, sorted by code, one glyph a code.
using KS_GLYPH_TABLE = std::vector<KS_GLYPH>;

// The table alike to `glyphs` that a font already holds, else `glyphs`
// kept for the next: every label holds a font of its own, and a window's
// labels of one face then share one table instead of a copy each.
std::shared_ptr<const KS_GLYPH_TABLE> shared_glyph_table(KS_GLYPH_TABLE glyphs);

}  // namespace KOR
