/*
 * Reduces the desktop to the rectangle no panel claims, keeping for each side the thickest claim
 * whose span meets that edge.
 */
#include "platform/desktop_struts.h"

#include <algorithm>

namespace KOR {

KS_STRUT strut_of_whole_edges(long left, long right, long top, long bottom) {
  // A span end beyond any desktop edge, so the claim meets its whole edge.
  constexpr long kAll = 1L << 30;
  return KS_STRUT{left, right, top, bottom, 0, kAll, 0, kAll, 0, kAll, 0, kAll};
}

void area_less_struts(int width, int height, const std::vector<KS_STRUT>& struts, int area[4]) {
  // Left, right, top, bottom, and the length of the edge each runs along.
  long taken[4] = {0, 0, 0, 0};
  const long edge[4] = {height, height, width, width};
  for (const KS_STRUT& s : struts) {
    for (int side = 0; side < 4; ++side) {
      const long start = s[4 + 2 * side], end = s[5 + 2 * side];
      const bool meets = start <= end && end >= 0 && start < edge[side];
      if (s[side] > 0 && meets) taken[side] = std::max(taken[side], s[side]);
    }
  }
  const long left = taken[0], top = taken[2];
  const long room_w = width - left - taken[1], room_h = height - top - taken[3];
  // Example: 1920 x 1080 with claims of 30 at the top and 40 at the bottom gives 0, 30, 1920,
  // 1010; claims of 600 and 500 leave no height, so the whole desktop is given.
  if (room_w <= 0 || room_h <= 0) {
    area[0] = area[1] = 0;
    area[2] = width;
    area[3] = height;
    return;
  }
  area[0] = static_cast<int>(left);
  area[1] = static_cast<int>(top);
  area[2] = static_cast<int>(room_w);
  area[3] = static_cast<int>(room_h);
}

}  // namespace KOR
