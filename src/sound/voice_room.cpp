#include "sound/voice_room.h"

#include <algorithm>
#include <cstdint>

namespace KOR {

namespace {

// A table holds at least this many places, one voice apart.
constexpr std::size_t kLeastVoices = 64;
// Where the table may start, in words from the mapping's start: after the
// allocator's header, up to three pages (a checked build's allocator keeps a
// page and a guard zone before a block).
constexpr std::size_t kLongestHeader = 3 * 4096 / sizeof(std::uintptr_t);

bool is_new(const HOST_SPAN& span, const std::vector<HOST_SPAN>& before) {
  return std::none_of(before.begin(), before.end(), [&span](const HOST_SPAN& old) {
    return old.begin == span.begin && old.end == span.end;
  });
}

// Whether the span starts with a table of voice places: pointers inside it,
// past the table, evenly spaced.
bool holds_voice_table(const HOST_SPAN& span) {
  std::vector<std::uintptr_t> word(kLongestHeader + kLeastVoices);
  const std::size_t bytes = word.size() * sizeof(std::uintptr_t);
  if (span.end - span.begin < bytes || !host_read_mapped(span.begin, word.data(), bytes)) {
    return false;
  }
  for (std::size_t head = 0; head < kLongestHeader; ++head) {
    const std::uintptr_t* place = word.data() + head;
    const std::uintptr_t table_end = span.begin + (head + kLeastVoices) * sizeof(std::uintptr_t);
    if (place[0] < table_end || place[1] <= place[0]) continue;
    const std::uintptr_t step = place[1] - place[0];
    bool even = true;
    for (std::size_t i = 0; i < kLeastVoices && even; ++i) {
      const std::uintptr_t voice = place[0] + step * i;
      even = place[i] == voice && voice + step <= span.end;
    }
    if (even) return true;
  }
  return false;
}

}  // namespace

std::size_t return_unused_voice_room(const std::vector<HOST_SPAN>& before) {
  std::size_t returned = 0;
  for (const HOST_SPAN& span : host_anonymous_mappings()) {
    if (is_new(span, before) && holds_voice_table(span)) returned += host_return_zero_pages(span);
  }
  return returned;
}

}  // namespace KOR
