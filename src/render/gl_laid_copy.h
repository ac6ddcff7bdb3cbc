#pragma once

#include "foundation/KS_IVECTOR2.h"
#include "render/gpu.h"

namespace KOR {

// A picture of the target's size laid over it texel for pixel, copied as
// rows instead of drawn: a software device then copies memory where a draw
// samples every texel, and the pixels are the texels either way.
class GL_LAID_COPY {
 public:
  GL_LAID_COPY() = default;
  ~GL_LAID_COPY();
  GL_LAID_COPY(const GL_LAID_COPY&) = delete;
  GL_LAID_COPY& operator=(const GL_LAID_COPY&) = delete;

  // Screen pixel (x, y) of the framebuffer, within `clip` (top row 0), gets
  // texel ((x + wrap.x) mod width, (y + wrap.y) mod height) of the texture,
  // whose first row is the picture's top, as the framebuffer's is when
  // `top_down` (else its rows run up from the bottom). The texture is the
  // framebuffer's size. False when the texture cannot be read. The scissor
  // must be off; the caller binds its framebuffer again after. Texture and
  // framebuffer names are GLuint.
  bool copy(unsigned texture, int width, int height, KS_IVECTOR2 wrap, unsigned framebuffer,
            bool top_down, const GPU_RECT& clip);

 private:
  unsigned read_framebuffer_ = 0;
};

}  // namespace KOR
