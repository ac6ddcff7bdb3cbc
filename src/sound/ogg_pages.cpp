#include "sound/ogg_pages.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace KOR {

namespace {

constexpr std::size_t kHeaderBytes = 27;
constexpr std::size_t kSegmentCountAt = 26;
constexpr std::size_t kChecksumAt = 22;
constexpr unsigned char kLastPage = 0x04;

// The Ogg page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected,
// over the page with its checksum field as zeros.
std::array<std::uint32_t, 256> checksum_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[i] = r;
  }
  return table;
}

std::uint32_t page_checksum(const unsigned char* page, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = checksum_table();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = i >= kChecksumAt && i < kChecksumAt + 4 ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

std::uint32_t stored_checksum(const unsigned char* page) {
  return std::uint32_t(page[kChecksumAt]) | std::uint32_t(page[kChecksumAt + 1]) << 8 |
         std::uint32_t(page[kChecksumAt + 2]) << 16 | std::uint32_t(page[kChecksumAt + 3]) << 24;
}

}  // namespace

bool ogg_stream_whole(const unsigned char* bytes, std::size_t count) {
  std::size_t at = 0;
  bool closed = false;
  while (at < count) {
    if (closed || count - at < kHeaderBytes || std::memcmp(bytes + at, "OggS", 4) != 0) {
      return false;
    }
    const unsigned char* page = bytes + at;
    const std::size_t segments = page[kSegmentCountAt];
    if (count - at < kHeaderBytes + segments) return false;
    std::size_t size = kHeaderBytes + segments;
    for (std::size_t s = 0; s < segments; ++s) size += page[kHeaderBytes + s];
    if (count - at < size || page_checksum(page, size) != stored_checksum(page)) return false;
    closed = (page[5] & kLastPage) != 0;
    at += size;
  }
  return closed;
}

}  // namespace KOR
