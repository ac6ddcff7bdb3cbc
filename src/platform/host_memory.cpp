#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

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

}  // namespace KOR
