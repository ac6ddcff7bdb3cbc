/*
 * Decodes PNG and JPEG bytes into four-byte pixels with the bundled single-header decoder, and
 * makes opaque black pictures. After decoding, the pixels are scanned to set `opaque` and `white`.
 * An alpha map is built only for pictures with some transparency whose size `GPU_ALPHA_MAP::fits`
 * accepts. The pixels are given back through GPU_PICTURE::FREE, which calls the decoder's own
 * free.
 */
#include "render/gpu_picture.h"

#include <climits>
#include <cstdlib>

#include "platform/host.h"
#include "render/gpu_alpha_map.h"

// The decoder's large blocks, the inflated rows and the picture, are
// written whole at once.
#define STBI_MALLOC(bytes) KOR::host_allocate_mapped(bytes)
#define STBI_REALLOC(block, bytes) std::realloc(block, bytes)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace KOR {

namespace {

// A picture without an alpha channel, or whose alpha is full everywhere.
bool all_opaque(const stbi_uc* rgba, int pixels, int channels) {
  // Four channels are always requested, so a source without alpha comes back with every alpha byte
  // 0xFF and need not be scanned.
  if (channels == 1 || channels == 3) return true;
  for (int i = 0; i < pixels; ++i) {
    if (rgba[4 * i + 3] != 0xFF) return false;
  }
  return true;
}

bool all_white(const stbi_uc* rgba, int pixels) {
  for (int i = 0; i < pixels; ++i) {
    if (rgba[4 * i] != 0xFF || rgba[4 * i + 1] != 0xFF || rgba[4 * i + 2] != 0xFF ||
        rgba[4 * i + 3] != 0xFF) {
      return false;
    }
  }
  return true;
}

}  // namespace

void GPU_PICTURE::FREE::operator()(std::uint8_t* pixels) const { stbi_image_free(pixels); }

bool decode_picture(const void* bytes, std::size_t count, GPU_PICTURE* out) {
  // The decoder takes its length as int, so anything longer than INT_MAX is refused before the
  // cast.
  if (bytes == nullptr || count == 0 || count > INT_MAX) return false;
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes),
                                          static_cast<int>(count), &width, &height, &channels, 4);
  if (pixels == nullptr) return false;
  out->rgba.reset(pixels);
  out->width = width;
  out->height = height;
  out->opaque = all_opaque(pixels, width * height, channels);
  // Checked only for opaque pictures, since `white` needs alpha 0xFF everywhere too.
  out->white = out->opaque && all_white(pixels, width * height);
  if (!out->opaque && GPU_ALPHA_MAP::fits(width, height)) {
    out->alpha = std::make_shared<const GPU_ALPHA_MAP>(pixels, width, height);
  }
  return true;
}

void black_picture(int width, int height, GPU_PICTURE* out) {
  const std::size_t pixels = std::size_t(width) * std::size_t(height);
  // calloc leaves every byte zero, i.e. black and fully transparent; the loop below then sets each
  // alpha byte.
  auto* rgba = static_cast<std::uint8_t*>(std::calloc(pixels, 4));
  out->rgba.reset(rgba);
  // On allocation failure the picture comes back empty, 0 x 0 with no pixels.
  out->width = rgba != nullptr ? width : 0;
  out->height = rgba != nullptr ? height : 0;
  out->opaque = true;
  out->white = false;
  // For 2 x 1 the block is 8 bytes and bytes 3 and 7 become 0xFF.
  for (std::size_t i = 0; rgba != nullptr && i < pixels; ++i) rgba[4 * i + 3] = 0xFF;
}

}  // namespace KOR
