#pragma once

#include <cstddef>

namespace KOR {

// Whether the bytes are an Ogg stream kept whole: pages from the first byte
// to the last, each complete with its checksum right, the last one closing
// the stream. A file cut short or damaged on its way still opens in the
// decoder, which then plays what it can without a word.
bool ogg_stream_whole(const unsigned char* bytes, std::size_t count);

}  // namespace KOR
