#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KS_IVECTOR2.h"
#include "render/gpu.h"

namespace KOR {

class KC_FONT;
class KC_QUAD;
class KC_RENDER;
struct KC_TEXTURE;

// A rim about letters: how far it reaches past them, in pixels, and the
// colours (0xRRGGBB) the font's page is tinted with for the rim and for
// the letters. The rim is the letters moved a step or more every way
// beneath them, the far corners left out so that it stays round.
struct KS_RIM {
  int reach = 2;
  uint32_t rim_rgb = 0x000000u;
  uint32_t letters_rgb = 0xFFFFFFu;
};

// Text with its rim as one picture: width × height texels as 0xAARRGGBB
// words, alpha straight; its upper left lies `origin` from the point the
// font writes the text from, with the font's anchor.
struct KS_RIMMED_PICTURE {
  int width = 0;
  int height = 0;
  KS_IVECTOR2 origin;
  std::vector<uint32_t> argb;
};

// A font page's texels: width × height × 4 bytes in the page's order.
struct KS_PAGE_TEXELS {
  const uint8_t* texels = nullptr;
  int width = 0;
  int height = 0;
  GPU_PIXELS order = GPU_PIXELS::BGRA;
};

// The picture of the text with its rim, composed from the font's page.
// Empty when the font lays out no glyph.
KS_RIMMED_PICTURE compose_rimmed_text(const KC_FONT& font, const wchar_t* text, const KS_RIM& rim,
                                      const KS_PAGE_TEXELS& page);

// Text with a rim drawn as one kept picture: laid over the screen copy by
// copy, the rim cost a pass of the text for each of its steps, every
// frame. The picture is made again only when the text, the font or its
// anchor change. For a font drawn at its page's size.
class KC_RIMMED_TEXT {
 public:
  explicit KC_RIMMED_TEXT(const KS_RIM& rim);
  ~KC_RIMMED_TEXT();
  KC_RIMMED_TEXT(const KC_RIMMED_TEXT&) = delete;
  KC_RIMMED_TEXT& operator=(const KC_RIMMED_TEXT&) = delete;

  // The text and its rim where font.draw_text_w(x, y, text) writes the
  // letters, at that opacity.
  void draw(const KC_FONT& font, int x, int y, const std::wstring& text, uint8_t alpha);

 private:
  void remake(const KC_FONT& font, const std::wstring& text);
  void release();

  KS_RIM rim_;
  // What the kept picture shows.
  const KC_FONT* font_ = nullptr;
  unsigned anchor_ = 0;
  std::wstring text_;
  KS_IVECTOR2 origin_;
  // The picture's texture and the renderer that keeps it: a renderer gone
  // has let it go with the rest of its textures.
  KC_RENDER* render_ = nullptr;
  KC_TEXTURE* texture_ = nullptr;
  std::unique_ptr<KC_QUAD> quad_;
};

}  // namespace KOR
