/*
 * Copies a framebuffer-sized texture onto a framebuffer with blits, reading it through a
 * framebuffer of its own that is made once and kept. The clip is cut to the texture, and
 * wrapped_pieces splits it by the wrap into rectangles, each blitted once. The texture is detached
 * afterwards, whether or not it was copied.
 */
#define GL_GLEXT_PROTOTYPES
#include "render/gl_laid_copy.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "render/screen_wrap.h"

namespace KOR {

GL_LAID_COPY::~GL_LAID_COPY() { glDeleteFramebuffers(1, &read_framebuffer_); }

bool GL_LAID_COPY::copy(unsigned texture, int width, int height, KS_IVECTOR2 wrap,
                        unsigned framebuffer, bool top_down, const GPU_RECT& clip) {
  const int left = std::max(clip.x, 0), top = std::max(clip.y, 0);
  const int right = std::min(clip.x + clip.width, width);
  const int bottom = std::min(clip.y + clip.height, height);
  // An empty clip copies nothing and succeeds.
  if (right <= left || bottom <= top) return true;
  if (read_framebuffer_ == 0) glGenFramebuffers(1, &read_framebuffer_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_framebuffer_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  bool readable = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (readable) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The wrap is brought into 0..width − 1 even when negative: −3 with a width of 100 gives 97.
    wrap.x = (wrap.x % width + width) % width;
    wrap.y = (wrap.y % height + height) % height;
    for (const KS_WRAPPED_PIECE& piece :
         wrapped_pieces(GPU_RECT{left, top, right - left, bottom - top}, wrap, width, height)) {
      const GPU_RECT& from = piece.area;
      const int x = from.x - piece.shift.x, y = from.y - piece.shift.y;
      // Rows of a framebuffer that runs up from the bottom are turned over.
      const int y0 = top_down ? y : height - y, y1 = top_down ? y + from.height : y0 - from.height;
      glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, x, y0,
                        x + from.width, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  }
  // The texture is not held here past the copy.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_framebuffer_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  return readable && glGetError() == GL_NO_ERROR;
}

}  // namespace KOR
