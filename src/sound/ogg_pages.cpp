/*
 * Walks the Ogg pages from the first byte, checking each one's capture pattern, header, segment
 * table and checksum, and answers the end of the page flagged as the stream's last. The checksum
 * table is built once, on the first call to add_to_checksum, and page_checksum feeds it the page
 * with its stored field replaced by zeros.
 */
#include "sound/ogg_pages.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace KOR {

namespace {

constexpr std::size_t kHeaderBytes = 27;
constexpr std::size_t kSegmentCountAt = 26;
constexpr std::size_t kChecksumAt = 22;
// The end-of-stream flag, in the header-type byte at offset 5.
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

std::uint32_t add_to_checksum(std::uint32_t crc, const unsigned char* bytes, std::size_t count) {
  static const std::array<std::uint32_t, 256> table = checksum_table();
  // The table is indexed by the top byte of the running value xored with the next byte, most
  // significant bit first.
  for (std::size_t i = 0; i < count; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFF];
  return crc;
}

// The checksum field counts as zeros.
std::uint32_t page_checksum(const unsigned char* page, std::size_t size) {
  static constexpr unsigned char kZeros[4] = {};
  std::uint32_t crc = add_to_checksum(0, page, kChecksumAt);
  crc = add_to_checksum(crc, kZeros, sizeof kZeros);
  return add_to_checksum(crc, page + kChecksumAt + 4, size - kChecksumAt - 4);
}

std::uint32_t stored_checksum(const unsigned char* page) {
  return std::uint32_t(page[kChecksumAt]) | std::uint32_t(page[kChecksumAt + 1]) << 8 |
         std::uint32_t(page[kChecksumAt + 2]) << 16 | std::uint32_t(page[kChecksumAt + 3]) << 24;
}

}  // namespace

std::size_t ogg_stream_length(const unsigned char* bytes, std::size_t count) {
  std::size_t at = 0;
  while (at < count) {
    if (count - at < kHeaderBytes || std::memcmp(bytes + at, "OggS", 4) != 0) return 0;
    const unsigned char* page = bytes + at;
    const std::size_t segments = page[kSegmentCountAt];
    if (count - at < kHeaderBytes + segments) return 0;
    // A page is 27 header bytes, one lacing byte per segment, then the lacing values summed: two
    // segments of 255 and 10 give 27 + 2 + 265 = 294.
    std::size_t size = kHeaderBytes + segments;
    for (std::size_t s = 0; s < segments; ++s) size += page[kHeaderBytes + s];
    // One short or damaged page answers 0, not the length of the pages before it.
    if (count - at < size || page_checksum(page, size) != stored_checksum(page)) return 0;
    at += size;
    if ((page[5] & kLastPage) != 0) return at;
  }
  // Bytes that end without a last page also answer 0.
  return 0;
}

}  // namespace KOR
