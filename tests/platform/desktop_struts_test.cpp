/*
 * Tests area_less_struts, which takes a desktop size and a list of panel claims and writes the
 * usable area as x, y, width and height. Each edge gives up the thickest claim whose span meets
 * the desktop. Where the claims would leave no area, the whole desktop is kept.
 */
#include "platform/desktop_struts.h"

#include <gtest/gtest.h>

#include <vector>

using KOR::KS_STRUT;

TEST(desktop_struts, EachEdgeLosesTheThickestClaimThatMeetsIt) {
  constexpr long kAll = 1L << 30;
  struct CASE {
    const char* what;
    std::vector<KS_STRUT> struts;
    int area[4];
  };
  // Each strut gives the left, right, top and bottom thicknesses, then inclusive start and end
  // spans in the same edge order, as in the EWMH partial-strut layout.
  const CASE cases[] = {
      {"no panel: the whole desktop", {}, {0, 0, 1366, 768}},
      {"a bar along the bottom", {{0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1365}}, {0, 0, 1366, 748}},
      {"the older four numbers: a bar along the top",
       {KOR::strut_of_whole_edges(0, 0, 25, 0)},
       {0, 25, 1366, 743}},
      {"a panel on each side",
       {{40, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0}, {0, 30, 0, 0, 0, 0, 100, 400, 0, 0, 0, 0}},
       {40, 0, 1296, 768}},
      {"two bars at the bottom: the thicker counts",
       {{0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 600}, {0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 700, 1365}},
       {0, 0, 1366, 736}},
      {"a claim on a span off this desktop",
       {{0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 1366, 3000}},
       {0, 0, 1366, 768}},
      {"a span that ends before it starts",
       {{0, 0, 20, 0, 0, 0, 0, 0, 900, 100, 0, 0}},
       {0, 0, 1366, 768}},
      {"claims that leave nothing",
       {{0, 0, 400, 400, 0, 0, 0, 0, 0, kAll, 0, kAll}},
       {0, 0, 1366, 768}},
  };
  for (const CASE& c : cases) {
    // Filling area with -1 first makes any field left unwritten show up as a failure.
    int area[4] = {-1, -1, -1, -1};
    KOR::area_less_struts(1366, 768, c.struts, area);
    EXPECT_EQ(area[0], c.area[0]) << c.what;
    EXPECT_EQ(area[1], c.area[1]) << c.what;
    EXPECT_EQ(area[2], c.area[2]) << c.what;
    EXPECT_EQ(area[3], c.area[3]) << c.what;
  }
}
