#include "render/gl_draw_states.h"

namespace KOR {

uint32_t GL_DRAW_STATE::key() const {
  uint32_t k = 0;
  const auto put = [&k](uint32_t value, int bits) { k = k << bits | value; };
  put(operation, 2);
  put(clears_colour, 1);
  put(clears_depth, 1);
  put(clears_stencil, 1);
  put(colouring, 2);
  put(blend, 1);
  put(additive, 1);
  put(depth_test, 1);
  put(stencil, 1);
  put(stencil_less, 1);
  put(stencil_fail_replaces, 1);
  put(stencil_pass_replaces, 1);
  put(target, 1);
  put(target_texels, 2);
  put(target_depth_stencil, 1);
  put(texels, 2);
  put(texture_width_pow2, 1);
  put(texture_height_pow2, 1);
  put(linear_filter, 1);
  put(wrap_u, 1);
  put(wrap_v, 1);
  put(primitive, 2);
  return k;
}

std::string GL_DRAW_STATE::text() const {
  static const char* const operations[] = {"DRAW", "CLEAR", "COPY"};
  static const char* const colourings[] = {"UNTEXTURED", "TEXTURED", "SPRITE", "TEXTURED_WHITE"};
  static const char* const texel_names[] = {"NONE", "BGRA", "RGBA"};
  static const char* const primitives[] = {"POINTS", "LINES", "TRIANGLES"};
  std::string out = "{";
  if (operation != DRAW) out += ".operation = " + std::string(operations[operation]) + ", ";
  const auto flag = [&out](const char* name, bool on) {
    if (on) out += std::string(", .") + name + " = true";
  };
  out += std::string(clears_colour ? ".clears_colour = true, " : "") +
         (clears_depth ? ".clears_depth = true, " : "") +
         (clears_stencil ? ".clears_stencil = true, " : "");
  out += ".colouring = " + std::string(colourings[colouring]);
  flag("blend", blend);
  flag("additive", additive);
  flag("depth_test", depth_test);
  flag("stencil", stencil);
  flag("stencil_less", stencil_less);
  flag("stencil_fail_replaces", stencil_fail_replaces);
  flag("stencil_pass_replaces", stencil_pass_replaces);
  if (target == TEXTURE_TARGET) {
    out +=
        ", .target = TEXTURE_TARGET, .target_texels = " + std::string(texel_names[target_texels]);
  }
  flag("target_depth_stencil", target_depth_stencil);
  if (texels != NONE) out += ", .texels = " + std::string(texel_names[texels]);
  flag("texture_width_pow2", texture_width_pow2);
  flag("texture_height_pow2", texture_height_pow2);
  flag("linear_filter", linear_filter);
  flag("wrap_u", wrap_u);
  flag("wrap_v", wrap_v);
  if (primitive != TRIANGLES) out += ", .primitive = " + std::string(primitives[primitive]);
  return out + "}";
}

namespace {

using S = GL_DRAW_STATE;

// A picture: clamped, blended or not, tinted or white, by the texture's
// sides; filtered linearly, or its nearest texel sampled where it is laid a
// texel on a pixel.
S picture(S::COLOURING colouring, bool blend, bool width_pow2, bool height_pow2,
          bool linear = true) {
  return S{.colouring = colouring,
           .blend = blend,
           .texels = S::RGBA,
           .texture_width_pow2 = width_pow2,
           .texture_height_pow2 = height_pow2,
           .linear_filter = linear};
}

}  // namespace

// Found by drawing the game through the title, the first comic, the menus,
// level 1's opening and its pause window, a level's belt left full, clears
// and copies with them; the display test of this table
// (tests/e2e/draw_states_display_test.cpp) walks the same way and names a
// state missing here in the form of these lines.
const std::vector<GL_DRAW_STATE>& gl_first_draw_states() {
  static const std::vector<GL_DRAW_STATE> states = [] {
    std::vector<S> all;
    for (const S::COLOURING colouring : {S::TEXTURED, S::TEXTURED_WHITE}) {
      for (const bool blend : {false, true}) {
        for (const bool width_pow2 : {false, true}) {
          for (const bool height_pow2 : {false, true}) {
            all.push_back(picture(colouring, blend, width_pow2, height_pow2));
            // Windows, pages and the HUD's panels laid over the scene.
            if (blend) all.push_back(picture(colouring, blend, width_pow2, height_pow2, false));
          }
        }
      }
    }
    // Made pictures (the loader's background, the letterbox), point-filtered.
    all.push_back({.colouring = S::TEXTURED_WHITE, .texels = S::BGRA});
    all.push_back({.colouring = S::TEXTURED_WHITE,
                   .blend = true,
                   .texels = S::BGRA,
                   .texture_width_pow2 = true,
                   .texture_height_pow2 = true,
                   .linear_filter = true});
    // Pictures laid a texel on a pixel over what lies below, which sample
    // the nearest texel.
    all.push_back({.colouring = S::TEXTURED, .texels = S::RGBA});
    all.push_back({.colouring = S::TEXTURED_WHITE, .texels = S::RGBA});
    all.push_back({.colouring = S::TEXTURED_WHITE, .texels = S::RGBA, .texture_width_pow2 = true});
    all.push_back({.colouring = S::TEXTURED_WHITE, .texels = S::RGBA, .texture_height_pow2 = true});
    all.push_back({.colouring = S::TEXTURED_WHITE, .texels = S::BGRA, .texture_height_pow2 = true});
    // Words made into pictures of their own (a full belt's), laid a texel
    // on a pixel over the scene, standing and fading.
    for (const S::COLOURING colouring : {S::TEXTURED_WHITE, S::TEXTURED}) {
      all.push_back({.colouring = colouring, .blend = true, .texels = S::BGRA});
    }
    // Pictures all of white, which show their vertex colours alone: the dim
    // behind a window, and opaque bands.
    all.push_back({.colouring = S::UNTEXTURED, .blend = true});
    all.push_back({.colouring = S::UNTEXTURED});
    // A clip: its mask written, then a picture tested against it.
    all.push_back({.colouring = S::UNTEXTURED,
                   .blend = true,
                   .stencil = true,
                   .stencil_pass_replaces = true});
    all.push_back({.colouring = S::TEXTURED_WHITE,
                   .blend = true,
                   .stencil = true,
                   .stencil_less = true,
                   .texels = S::RGBA,
                   .texture_width_pow2 = true,
                   .linear_filter = true});
    // Clears kept to a rectangle, which the rasteriser draws as one: the
    // kept frame's, and a texture target's.
    all.push_back({.operation = S::CLEAR,
                   .clears_colour = true,
                   .clears_depth = true,
                   .clears_stencil = true});
    all.push_back({.operation = S::CLEAR,
                   .clears_colour = true,
                   .target = S::TEXTURE_TARGET,
                   .target_texels = S::BGRA});
    // The kept frame copied onto the back buffer.
    all.push_back({.operation = S::COPY});
    // The board's picture, drawn into a texture of its own.
    S board = picture(S::TEXTURED_WHITE, true, true, false);
    board.target = S::TEXTURE_TARGET;
    board.target_texels = S::BGRA;
    all.push_back(board);
    // Beyond the board, its margin and edge: plain bars in that texture.
    all.push_back(
        {.colouring = S::UNTEXTURED, .target = S::TEXTURE_TARGET, .target_texels = S::BGRA});
    return all;
  }();
  return states;
}

}  // namespace KOR
