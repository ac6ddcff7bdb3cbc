#pragma once

#include <cstddef>

namespace KOR {

// The length of the Ogg stream kept whole that the bytes begin with: pages
// from the first byte on, each complete with its checksum right, up to the
// one closing the stream; 0 when they begin with none. The bytes are that
// stream whole when it is as long as they are. A file cut short or damaged
// on its way still opens in the decoder, which then plays what it can
// without a word.
std::size_t ogg_stream_length(const unsigned char* bytes, std::size_t count);

}  // namespace KOR
