#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KOR {

// A combination of the states a draw runs with for which a software
// rasteriser compiles a drawing routine of its own, the first time it is
// drawn with: a hundredth of a second or more each, a visible stall when a
// level's first frame meets a dozen at once. Only what tells routines apart
// is kept; matrices, colours and the scissor are not.
struct GL_DRAW_STATE {
  // What the routine is for: a draw; a clear limited by the scissor, which
  // the rasteriser draws as a rectangle; or the copy of a frame target onto
  // the back buffer.
  enum OPERATION : uint8_t { DRAW, CLEAR, COPY };
  enum COLOURING : uint8_t { UNTEXTURED, TEXTURED, SPRITE, TEXTURED_WHITE };
  // The screen is the back buffer or a frame target; the device makes a
  // screen's state ready on both.
  enum TARGET : uint8_t { SCREEN, TEXTURE_TARGET };
  // Texels in memory: none bound, BGRA or RGBA.
  enum TEXELS : uint8_t { NONE, BGRA, RGBA };
  enum PRIMITIVE : uint8_t { POINTS, LINES, TRIANGLES };

  OPERATION operation = DRAW;
  // A clear's planes.
  bool clears_colour = false, clears_depth = false, clears_stencil = false;
  COLOURING colouring = UNTEXTURED;
  bool blend = false;
  bool additive = false;
  bool depth_test = false;
  bool stencil = false;
  // The stencil test passes when its reference is less than the plane,
  // else always; failing and passing replace the plane or keep it.
  bool stencil_less = false;
  bool stencil_fail_replaces = false;
  bool stencil_pass_replaces = false;
  TARGET target = SCREEN;
  // A texture target's: its texels and whether it has depth and stencil.
  TEXELS target_texels = NONE;
  bool target_depth_stencil = false;
  TEXELS texels = NONE;
  // Each side of the bound texture a power of two.
  bool texture_width_pow2 = false;
  bool texture_height_pow2 = false;
  bool linear_filter = false;
  bool wrap_u = false, wrap_v = false;
  PRIMITIVE primitive = TRIANGLES;

  // Alike states give alike keys; no two unlike ones share one.
  uint32_t key() const;
  // As a line of the table in gl_draw_states.cpp would give it.
  std::string text() const;
};

// Those the title, the menus, the first comic, a level's play and its pause
// window draw with, at any screen size: the device makes them ready before
// the first splash card has gone.
const std::vector<GL_DRAW_STATE>& gl_first_draw_states();

}  // namespace KOR
