/*
 * Splits possibly overlapping rectangles into pieces that do not overlap and cover the same
 * pixels. It cuts the screen into bands between the sorted, unique top and bottom edges, and
 * merges the x-spans that cover each band. A piece from the band above is extended downward when
 * its span matches exactly.
 */
#include "render/clip_pieces.h"

#include <algorithm>
#include <utility>

namespace KOR {

std::vector<GPU_RECT> clip_pieces(const std::vector<GPU_RECT>& rects) {
  std::vector<int> edges;
  for (const GPU_RECT& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    edges.push_back(r.y);
    edges.push_back(r.y + r.height);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<GPU_RECT> pieces;
  // Pieces reaching down to the band being cut, by their span.
  std::vector<size_t> open;
  std::vector<std::pair<int, int>> spans;
  // For example, {0,0,10,10} and {5,5,10,10} give edges 0,5,10,15. These yield the pieces
  // {0,0,10,5}, {0,5,15,5} and {5,10,10,5}.
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    const int top = edges[band], bottom = edges[band + 1];
    spans.clear();
    for (const GPU_RECT& r : rects) {
      // Bands lie between adjacent edges, so each rectangle either covers a band wholly or misses
      // it.
      if (r.width > 0 && r.y <= top && r.y + r.height >= bottom) {
        spans.emplace_back(r.x, r.x + r.width);
      }
    }
    std::sort(spans.begin(), spans.end());
    std::vector<size_t> now_open;
    for (size_t i = 0; i < spans.size();) {
      int left = spans[i].first, right = spans[i].second;
      // Spans that only touch, where one starts exactly at the other's end, are merged too.
      for (++i; i < spans.size() && spans[i].first <= right; ++i) {
        right = std::max(right, spans[i].second);
      }
      const auto above = std::find_if(open.begin(), open.end(), [&](size_t p) {
        return pieces[p].x == left && pieces[p].x + pieces[p].width == right;
      });
      if (above != open.end()) {
        pieces[*above].height = bottom - pieces[*above].y;
        now_open.push_back(*above);
      } else {
        now_open.push_back(pieces.size());
        pieces.push_back(GPU_RECT{left, top, right - left, bottom - top});
      }
    }
    // Only pieces from the band just above can be extended, so a band with no spans ends every
    // piece.
    open.swap(now_open);
  }
  return pieces;
}

}  // namespace KOR
