#include <malloc.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host.h"

namespace KOR {

void host_return_free_memory() { malloc_trim(0); }

// glibc serves a block of at least this size from a mapping of its own, but
// by default raises the size to that of the largest such block freed (up to
// 32 MB): once the first picture is given back, pictures, decoded images and
// the GL driver's buffers come from the heap, and the holes they leave among
// smaller blocks stay resident. Fixed, the size stays where it starts.
// It also gives a thread that allocates while another holds a heap a heap of
// its own, up to eight for each core, each keeping pages for the few blocks
// that stay in it: a picture decoder's alpha maps among the decode buffers it
// freed, the sound threads' few. The game's threads seldom allocate at once.
void host_keep_large_blocks_apart() {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 1);
}

// The whole pages inside the block; a system that cannot map them in one
// request leaves them to be mapped as they are written.
void* host_allocate_mapped(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block == nullptr) return nullptr;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  return block;
}

std::vector<HOST_SPAN> host_anonymous_mappings() {
  std::vector<HOST_SPAN> found;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, path;
    unsigned long inode = 1;
    fields >> range >> permissions >> offset >> device >> inode >> path;
    if (inode != 0 || permissions != "rw-p") continue;
    if (!path.empty()) continue;  // [heap], [stack]
    const auto dash = range.find('-');
    if (dash == std::string::npos) continue;
    found.push_back({std::stoul(range.substr(0, dash), nullptr, 16),
                     std::stoul(range.substr(dash + 1), nullptr, 16)});
  }
  return found;
}

bool host_read_mapped(std::uintptr_t from, void* to, std::size_t bytes) {
  const iovec local{to, bytes};
  const iovec remote{reinterpret_cast<void*>(from), bytes};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(bytes);
}

namespace {

bool all_zero(const std::vector<std::uint64_t>& words, std::size_t from, std::size_t count) {
  return std::all_of(words.begin() + static_cast<std::ptrdiff_t>(from),
                     words.begin() + static_cast<std::ptrdiff_t>(from + count),
                     [](std::uint64_t word) { return word == 0; });
}

}  // namespace

// Read through a copy, a piece at a time: a page another thread unmaps
// meanwhile is kept, not a fault.
std::size_t host_return_zero_pages(const HOST_SPAN& span) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t piece = 16 * page;
  const std::size_t page_words = page / sizeof(std::uint64_t);
  std::vector<std::uint64_t> words(piece / sizeof(std::uint64_t));
  const std::uintptr_t first = (span.begin + page - 1) / page * page;
  const std::uintptr_t end = span.end / page * page;
  std::size_t returned = 0;
  for (std::uintptr_t at = first; at < end; at += piece) {
    const std::uintptr_t bytes = std::min(piece, end - at);
    if (!host_read_mapped(at, words.data(), bytes)) continue;
    std::uintptr_t run = 0;  // start of the zero pages before `page_at`, 0 when none
    for (std::uintptr_t page_at = at; page_at <= at + bytes; page_at += page) {
      const bool zero = page_at < at + bytes &&
                        all_zero(words, (page_at - at) / sizeof(std::uint64_t), page_words);
      if (zero && run == 0) run = page_at;
      if (zero || run == 0) continue;
      if (madvise(reinterpret_cast<void*>(run), page_at - run, MADV_DONTNEED) == 0) {
        returned += page_at - run;
      }
      run = 0;
    }
  }
  return returned;
}

}  // namespace KOR
