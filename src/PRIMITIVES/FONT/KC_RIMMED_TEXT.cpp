/*
 * Makes one picture of wide text with a rim around it. compose_rimmed_text places the glyphs
 * through KC_FONT::lay_out_w and takes their bounding box, grown by the rim's reach. It then lays
 * copies of the glyphs, tinted in the rim colour, at every offset inside a diamond, and lays the
 * letters on top last. Layers are blended with alpha multiplied in and turned back to straight
 * ARGB at the end. KC_RIMMED_TEXT keeps that picture as a texture, keyed on the font, its anchor
 * and the text. It reads the page back from the renderer only when it has to make the picture
 * again, and otherwise draws one quad per call.
 */
#include "PRIMITIVES/FONT/KC_RIMMED_TEXT.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/KS_COLORF.h"
#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"

namespace KOR {

namespace {

// A glyph where the text lays it, in whole pixels from the pen point.
struct PLACED {
  const KS_GLYPH* glyph;
  int x;
  int y;
};

int nearest(float v) { return static_cast<int>(std::lround(v)); }

// A diamond of steps that leaves out the centre, where the letters go: reach 2 keeps (2,1) at
// distance 3 but drops (2,2) at distance 4, giving 20 offsets.
bool in_rim(int dx, int dy, int reach) {
  const int far = std::abs(dx) + std::abs(dy);
  return far > 0 && far <= reach + 1;
}

// A page texel of that order as a colour.
KS_COLORF texel_colour(const uint8_t* texel, GPU_PIXELS order) {
  // Byte 1 is green and byte 3 is alpha in both orders; only red and blue change places.
  const uint32_t red = texel[order == GPU_PIXELS::BGRA ? 2 : 0];
  const uint32_t blue = texel[order == GPU_PIXELS::BGRA ? 0 : 2];
  return KS_COLORF(uint32_t{texel[3]} << 24 | red << 16 | uint32_t{texel[1]} << 8 | blue);
}

// Layers kept with their alpha multiplied in: laid over one another in this
// form they give what blending them over the screen gives.
class COMPOSITION {
 public:
  COMPOSITION(const KS_PAGE_TEXELS& page, int left, int top, int width, int height)
      : page_(page), left_(left), top_(top), width_(width), layers_(size_t(width) * height) {}

  // The glyph's texels tinted `rgb`, moved by (dx, dy), over what lies there.
  void lay(const PLACED& placed, int dx, int dy, uint32_t rgb) {
    const KS_GLYPH& g = *placed.glyph;
    // Texture fractions turned back to page pixels, rounded to the nearest.
    const int u0 = nearest(g.left * float(page_.width));
    const int v0 = nearest(g.top * float(page_.height));
    const KS_COLORF tint(0xFF000000u | rgb);
    for (int row = 0; row < g.height; ++row) {
      const int v = v0 + row;
      if (v < 0 || v >= page_.height) continue;
      for (int column = 0; column < g.width; ++column) {
        const int u = u0 + column;
        if (u < 0 || u >= page_.width) continue;
        const KS_COLORF texel =
            texel_colour(page_.texels + (size_t(v) * page_.width + u) * 4, page_.order) * tint;
        if (texel.a == 0.0f) continue;
        // The box was grown by reach on every side, so any offset within reach stays inside it.
        KS_COLORF& under =
            layers_[size_t(placed.y + dy + row - top_) * width_ + (placed.x + dx + column - left_)];
        // Alpha-multiplied "over": 0.5-alpha white on opaque black gives colour 0.5 and alpha 0.5
        // + 1 × 0.5 = 1.
        under = KS_COLORF(texel.r * texel.a, texel.g * texel.a, texel.b * texel.a, texel.a) +
                under * (1.0f - texel.a);
      }
    }
  }

  // Alpha straight again, as textures hold it.
  std::vector<uint32_t> argb() const {
    std::vector<uint32_t> out(layers_.size(), 0);
    for (size_t i = 0; i < layers_.size(); ++i) {
      const KS_COLORF& l = layers_[i];
      // Texels nothing covered stay 0; the others have their colour divided by alpha again.
      if (l.a > 0.0f) out[i] = KS_COLORF(l.r / l.a, l.g / l.a, l.b / l.a, l.a).argb();
    }
    return out;
  }

 private:
  const KS_PAGE_TEXELS& page_;
  int left_;
  int top_;
  int width_;
  std::vector<KS_COLORF> layers_;
};

}  // namespace

KS_RIMMED_PICTURE compose_rimmed_text(const KC_FONT& font, const wchar_t* text, const KS_RIM& rim,
                                      const KS_PAGE_TEXELS& page) {
  KS_RIMMED_PICTURE picture;
  if (page.texels == nullptr) return picture;
  // A negative reach counts as no rim.
  const int reach = std::max(0, rim.reach);
  std::vector<PLACED> glyphs;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  font.lay_out_w(0, 0, text, [&](const KS_GLYPH& glyph, KS_VECTOR2 at) {
    // Glyphs with no picture, such as a space, neither widen the box nor get laid.
    if (glyph.width <= 0 || glyph.height <= 0) return;
    const PLACED placed{&glyph, nearest(at.x), nearest(at.y)};
    glyphs.push_back(placed);
    left = std::min(left, placed.x - reach);
    top = std::min(top, placed.y - reach);
    // Right and bottom lie one past the last texel, so the differences below are sizes.
    right = std::max(right, placed.x + glyph.width + reach);
    bottom = std::max(bottom, placed.y + glyph.height + reach);
  });
  if (glyphs.empty()) return picture;
  COMPOSITION composition(page, left, top, right - left, bottom - top);
  // The rim goes down first, so the letters laid after it cover it.
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!in_rim(dx, dy, reach)) continue;
      for (const PLACED& placed : glyphs) composition.lay(placed, dx, dy, rim.rim_rgb);
    }
  }
  for (const PLACED& placed : glyphs) composition.lay(placed, 0, 0, rim.letters_rgb);
  picture.width = right - left;
  picture.height = bottom - top;
  // Relative to the pen point (0, 0) used for the layout, so draw adds its own x and y.
  picture.origin = KS_IVECTOR2(left, top);
  picture.argb = composition.argb();
  return picture;
}

KC_RIMMED_TEXT::KC_RIMMED_TEXT(const KS_RIM& rim) : rim_(rim) {}

KC_RIMMED_TEXT::~KC_RIMMED_TEXT() { release(); }

void KC_RIMMED_TEXT::draw(const KC_FONT& font, int x, int y, const std::wstring& text,
                          uint8_t alpha) {
  // The rim is fixed at construction, so only the font, its anchor and the text can call for a new
  // picture.
  if (&font != font_ || font.anchor != anchor_ || text != text_) remake(font, text);
  // A failed remake leaves no quad. The key was still taken, so nothing is drawn or tried again
  // until the key changes.
  if (quad_ == nullptr) return;
  // White with only alpha set, so the picture's own colours show through and only its opacity
  // changes.
  quad_->set_color(uint32_t{alpha} << 24 | 0x00FFFFFFu);
  const KS_IVECTOR2 size = texture_->size();
  quad_->setup(float(x + origin_.x), float(y + origin_.y), 0.0f, 0.0f, 1.0f, 1.0f, size.x, size.y);
}

void KC_RIMMED_TEXT::remake(const KC_FONT& font, const std::wstring& text) {
  // Releasing first means any later failure leaves no picture from an earlier text.
  release();
  font_ = &font;
  anchor_ = font.anchor;
  text_ = text;
  KC_RENDER* render = KC_RENDER::instance;
  const KC_TEXTURE* page = font.texture();
  if (render == nullptr || page == nullptr || page->texture == nullptr) return;
  // Read for this text alone and let go: the page stays on the device only.
  const GPU_TEXTURE& device_page = *page->texture;
  // Four bytes per texel, matching KS_PAGE_TEXELS.
  std::vector<uint8_t> texels(size_t(device_page.width) * device_page.height * 4);
  if (!render->read_pixels(page, texels.data())) return;
  const KS_RIMMED_PICTURE picture = compose_rimmed_text(
      font, text.c_str(), rim_,
      {texels.data(), device_page.width, device_page.height, device_page.order});
  if (picture.width == 0) return;
  texture_ = render->create_texture(picture.width, picture.height);
  if (texture_ == nullptr) return;
  // Set only once a texture exists, so release hands it back to the renderer that made it.
  render_ = render;
  if (!render->upload_pixels(texture_, picture.argb.data())) {
    release();
    return;
  }
  origin_ = picture.origin;
  quad_ = std::make_unique<KC_QUAD>(texture_, nullptr);
}

void KC_RIMMED_TEXT::release() {
  quad_.reset();
  // A texture is handed back only while the renderer that made it is still the current instance;
  // otherwise only the pointer is dropped.
  if (texture_ != nullptr && render_ == KC_RENDER::instance) render_->release_texture(texture_);
  texture_ = nullptr;
  render_ = nullptr;
}

}  // namespace KOR
