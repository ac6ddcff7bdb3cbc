#pragma once

#include <array>
#include <vector>

namespace KOR {

// A panel's claim on the desktop's edges, in the order of the window
// property that carries it: the thickness at the left, right, top and
// bottom, then the span each claim covers along its edge (left start and
// end y, right start and end y, top start and end x, bottom start and end
// x, ends included).
using KS_STRUT = std::array<long, 12>;

// A claim of thickness alone (the older four-number property): each covers
// its whole edge.
KS_STRUT strut_of_whole_edges(long left, long right, long top, long bottom);

// The part of a desktop of that size that no panel claims, as x, y, width,
// height: each edge loses the thickest claim whose span meets it. Claims
// that would leave nothing are not believed, and the whole desktop is
// given.
void area_less_struts(int width, int height, const std::vector<KS_STRUT>& struts, int area[4]);

}  // namespace KOR
