#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace KOR {

class GPU_ALPHA_MAP;

// A picture decoded from PNG or JPEG bytes: width × height pixels of four
// bytes, red first.
struct GPU_PICTURE {
  struct FREE {
    void operator()(std::uint8_t* pixels) const;
  };
  std::unique_ptr<std::uint8_t, FREE> rgba;
  int width = 0;
  int height = 0;
  // No pixel lets anything below show through.
  bool opaque = false;
  // Where pixels do, when some do.
  std::shared_ptr<const GPU_ALPHA_MAP> alpha;
  // Every pixel opaque white: a draw of it shows its vertex colours alone.
  bool white = false;
};

// An opaque black picture, as one decoded would be.
void black_picture(int width, int height, GPU_PICTURE* out);

// False when the bytes do not decode. Touches nothing shared, so any thread
// may decode.
bool decode_picture(const void* bytes, std::size_t count, GPU_PICTURE* out);

}  // namespace KOR
