#pragma once

namespace KOR {

// A colour texture for a picture that is copied to and from others of its
// kind and the window: stored in the window's pixel order, so that a
// software device copies it as memory instead of shading each pixel. Its
// name (GLuint), bound to GL_TEXTURE_2D.
unsigned gl_colour_texture(int width, int height);

// Moves the colour of a framebuffer within itself on the current OpenGL
// context. A copy whose source and destination overlap in one picture is
// undefined, so the rows go through a band of their own, a band at a time,
// in the order that reads each row before it is written over. Framebuffer
// names are GLuint.
class GL_COLOUR_MOVE {
 public:
  GL_COLOUR_MOVE() = default;
  ~GL_COLOUR_MOVE();
  GL_COLOUR_MOVE(const GL_COLOUR_MOVE&) = delete;
  GL_COLOUR_MOVE& operator=(const GL_COLOUR_MOVE&) = delete;

  // The part of the picture of `framebuffer` at (x, y), width x height with
  // rows bottom-up, moved within itself by dx to the right and dy up; the
  // rest is left as it is. False when the band cannot be made. The scissor
  // must be off; the caller binds its framebuffer again after.
  bool move(unsigned framebuffer, int x, int y, int width, int height, int dx, int dy);
  // The band goes; the next move makes it anew.
  void release();

 private:
  bool band_for(int width);

  unsigned band_framebuffer_ = 0;
  unsigned band_colour_ = 0;
  int band_width_ = 0;
};

}  // namespace KOR
