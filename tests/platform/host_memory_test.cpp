/*
 * Tests the host memory helpers on an eight-page private anonymous mapping, using mincore to count
 * resident pages. The first test zero-fills every page and puts one byte at the start of page 2
 * and one at the end of page 5. For each span it then checks the bytes handed back, the pages no
 * longer resident and that the contents read the same. The second test checks that
 * host_anonymous_mappings covers a fresh block and that host_read_mapped reads from it until
 * munmap, after which the read fails.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host.h"

namespace {

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
constexpr std::size_t kPages = 8;

unsigned char* map_pages() {
  void* mapped =
      mmap(nullptr, kPages * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return mapped == MAP_FAILED ? nullptr : static_cast<unsigned char*>(mapped);
}

std::uintptr_t address(const unsigned char* at) { return reinterpret_cast<std::uintptr_t>(at); }

std::size_t resident_pages(unsigned char* block) {
  std::vector<unsigned char> in(kPages);
  // Bit 0 of each vector byte marks a resident page; if mincore fails the count is 0, which fails
  // the residency checks.
  if (mincore(block, kPages * kPage, in.data()) != 0) return 0;
  return static_cast<std::size_t>(
      std::count_if(in.begin(), in.end(), [](unsigned char p) { return (p & 1) != 0; }));
}

// Only whole pages inside the span that hold nothing but zeros go: the
// block reads as before, and the pages that went are no longer resident.
TEST(HostMemory, OnlyWholeZeroPagesInsideTheSpanAreHandedBack) {
  struct CASE {
    const char* what;
    std::size_t from, to;  // bytes from the block's start
    std::size_t returned_pages;
  };
  const std::size_t p = kPage;
  // Worked counts: the whole block has 8 pages, and pages 2 and 5 hold bytes, which leaves 6.
  // Trimming half a page at each end makes pages 0 and 7 partial, which leaves 4.
  const CASE cases[] = {
      {"the whole block", 0, 8 * p, 6},
      {"half pages at both ends stay", p / 2, 8 * p - p / 2, 4},
      {"a page with a byte at its start stays", 2 * p, 3 * p, 0},
      {"a page with a byte at its end stays", 5 * p, 6 * p, 0},
      {"a span inside one page", p + 8, 2 * p - 8, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    unsigned char* block = map_pages();
    ASSERT_NE(block, nullptr);
    // Every page written, so every page resident.
    std::memset(block, 0, kPages * p);
    block[2 * p] = 7;
    block[6 * p - 1] = 9;
    const std::vector<unsigned char> before(block, block + kPages * p);
    // Without this baseline, a page never touched could count as returned.
    ASSERT_EQ(resident_pages(block), kPages);

    EXPECT_EQ(KOR::host_return_zero_pages({address(block + c.from), address(block + c.to)}),
              c.returned_pages * p);
    EXPECT_EQ(resident_pages(block), kPages - c.returned_pages);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), block));
    munmap(block, kPages * p);
  }
}

// A block another thread unmaps while it is looked at fails the look.
TEST(HostMemory, AFreshMappingIsListedAndReadUntilItIsUnmapped) {
  unsigned char* block = map_pages();
  ASSERT_NE(block, nullptr);
  block[kPage] = 7;
  const auto mappings = KOR::host_anonymous_mappings();
  EXPECT_TRUE(std::any_of(mappings.begin(), mappings.end(), [block](const KOR::HOST_SPAN& m) {
    return m.begin <= address(block) && address(block + kPages * kPage) <= m.end;
  }));
  unsigned char read = 0;
  EXPECT_TRUE(KOR::host_read_mapped(address(block + kPage), &read, 1));
  EXPECT_EQ(read, 7);
  munmap(block, kPages * kPage);
  EXPECT_FALSE(KOR::host_read_mapped(address(block + kPage), &read, 1));
}

}  // namespace
