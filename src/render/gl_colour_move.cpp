/*
 * Moves a rectangle of a framebuffer's colour within itself by blitting it into a texture of its
 * own and back, one kBandRows-row band at a time. band_for makes the band's texture and
 * framebuffer, keeping them while they are wide enough. release deletes them and zeroes the names,
 * so the next move makes them again.
 */
#define GL_GLEXT_PROTOTYPES
#include "render/gl_colour_move.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>

namespace KOR {

namespace {

// Rows a band holds: few copies a move, little memory.
constexpr int kBandRows = 128;

}  // namespace

unsigned gl_colour_texture(int width, int height) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Only level 0 exists, so the texture is complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // An unsized format takes the order given: a sized one may store another.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  return name;
}

GL_COLOUR_MOVE::~GL_COLOUR_MOVE() { release(); }

void GL_COLOUR_MOVE::release() {
  glDeleteFramebuffers(1, &band_framebuffer_);
  glDeleteTextures(1, &band_colour_);
  band_framebuffer_ = band_colour_ = 0;
  band_width_ = 0;
}

bool GL_COLOUR_MOVE::band_for(int width) {
  if (band_framebuffer_ != 0 && band_width_ >= width) return true;
  release();
  band_colour_ = gl_colour_texture(width, kBandRows);
  glGenFramebuffers(1, &band_framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, band_framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, band_colour_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) {
    release();
    return false;
  }
  band_width_ = width;
  return true;
}

bool GL_COLOUR_MOVE::move(unsigned framebuffer, int x, int y, int width, int height, int dx,
                          int dy) {
  // Only what stays inside after the shift moves: width 100 with dx = −30 gives 70 columns, read
  // from x + 30 and written at x.
  const int columns = width - std::abs(dx), rows = height - std::abs(dy);
  if (columns <= 0 || rows <= 0) return true;
  if (!band_for(columns)) return false;
  const int from_x = x + std::max(-dx, 0), to_x = x + std::max(dx, 0);
  const int from_y = y + std::max(-dy, 0);
  // Moving up, the top band goes first; moving down, the bottom one.
  const int bands = (rows + kBandRows - 1) / kBandRows;
  for (int i = 0; i < bands; ++i) {
    // For dy > 0 (rows run bottom-up) bands go top first, so each band's destination rows overlap
    // only source rows already copied. 300 rows make bands of 128, 128 and 44.
    const int band = dy > 0 ? bands - 1 - i : i;
    const int row = from_y + band * kBandRows;
    const int count = std::min(kBandRows, from_y + rows - row);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, band_framebuffer_);
    glBlitFramebuffer(from_x, row, from_x + columns, row + count, 0, 0, columns, count,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, band_framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, columns, count, to_x, row + dy, to_x + columns, row + dy + count,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // Any GL error left pending, even one from before the call, gives false.
  return glGetError() == GL_NO_ERROR;
}

}  // namespace KOR
