#include "PRIMITIVES/FONT/KC_RIMMED_TEXT.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <vector>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "PRIMITIVES/KC_QUAD.h"
#include "harness/null_render.h"

namespace KOR {
namespace {

using primitives_test::NullRender;

// On an 8 × 4 page: 'A' a 2 × 2 opaque white square, 'B' a 2 × 1 white bar
// at half alpha.
const char* kFont = R"(<font>
  <common lineHeight="4"/>
  <pages><page id="0" file="ignored.png"/></pages>
  <chars count="2">
    <char id="65" x="0" y="0" width="2" height="2" xoffset="0" yoffset="1" xadvance="3"/>
    <char id="66" x="4" y="0" width="2" height="1" xoffset="0" yoffset="0" xadvance="3"/>
  </chars>
</font>)";

constexpr int kPageWidth = 8;
constexpr int kPageHeight = 4;

struct BGRA {
  int b, g, r, a;
  bool operator==(const BGRA&) const = default;
};

BGRA texel(const KS_RIMMED_PICTURE& picture, int x, int y) {
  const uint32_t t = picture.argb[size_t(y) * picture.width + x];
  return {int(t & 0xFF), int(t >> 8 & 0xFF), int(t >> 16 & 0xFF), int(t >> 24)};
}

class RimmedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.load_string(kFont));
    page.assign(size_t(kPageWidth) * kPageHeight * 4, 0);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) paint(x, y, 255);
    }
    paint(4, 0, 128);
    paint(5, 0, 128);
    page_texture = r.texture(kPageWidth, kPageHeight);
    ASSERT_TRUE(page_texture->upload_pixels(page.data()));
    font = std::make_unique<KC_FONT>(doc.child("font"), page_texture, 600);
  }

  void paint(int x, int y, uint8_t alpha) {
    uint8_t* t = page.data() + (size_t(y) * kPageWidth + x) * 4;
    t[0] = t[1] = t[2] = 255;
    t[3] = alpha;
  }

  KS_RIMMED_PICTURE compose(const wchar_t* text, const KS_RIM& rim) {
    return compose_rimmed_text(*font, text, rim,
                               {page.data(), kPageWidth, kPageHeight, GPU_PIXELS::BGRA});
  }

  // The upper left corner of each quad drawn since the last call.
  std::vector<KS_VECTOR2> corners() {
    std::vector<KS_VECTOR2> out;
    const auto p = r.drawn();
    for (size_t i = 0; i + 3 < p.size(); i += 4) out.push_back({p[i][0], p[i][1]});
    return out;
  }

  NullRender r;
  pugi::xml_document doc;
  std::vector<uint8_t> page;
  KC_TEXTURE* page_texture = nullptr;
  std::unique_ptr<KC_FONT> font;
};

TEST_F(RimmedTextTest, TheRimSurroundsTheLettersAndLeavesItsFarCornersOut) {
  const KS_RIMMED_PICTURE picture = compose(L"A", {2, 0x102030u, 0xFFE4DCu});
  // The glyph's 2 × 2 and two pixels of rim every way; 'A' sits a pixel
  // below the pen.
  ASSERT_EQ(picture.width, 6);
  ASSERT_EQ(picture.height, 6);
  EXPECT_EQ(picture.origin.x, -2);
  EXPECT_EQ(picture.origin.y, -1);
  const BGRA rim{0x30, 0x20, 0x10, 255};
  const BGRA letters{0xDC, 0xE4, 0xFF, 255};
  const BGRA clear{0, 0, 0, 0};
  const struct {
    int x, y;
    BGRA want;
  } cases[] = {
      {2, 2, letters}, {3, 3, letters},  // the glyph's own texels
      {1, 2, rim},     {2, 0, rim},      // a step and two steps beside it
      {1, 0, rim},     {0, 1, rim},      // three steps, round the corner
      {0, 0, clear},   {5, 5, clear},    // four steps: the cut corners
      {5, 0, clear},   {0, 5, clear},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texel(picture, c.x, c.y), c.want) << c.x << "," << c.y;
  }
}

TEST_F(RimmedTextTest, SeeThroughLettersAreLaidOverTheirRimAsBlendingWouldLayThem) {
  // 'B' at half alpha, white letters on a black rim a pixel wide. Its
  // left texel has the rim of its right one beneath it: letters at half
  // over rim at half give alpha 0.75 and two parts white to one of black.
  const KS_RIMMED_PICTURE picture = compose(L"B", {1, 0x000000u, 0xFFFFFFu});
  ASSERT_EQ(picture.width, 4);
  ASSERT_EQ(picture.height, 3);
  const BGRA left = texel(picture, 1, 1);
  EXPECT_NEAR(left.a, 191, 1);
  EXPECT_NEAR(left.r, 170, 1);
  EXPECT_EQ(left.r, left.g);
  EXPECT_EQ(left.r, left.b);
  // Beside the bar, rim alone: black at the bar's alpha.
  EXPECT_EQ(texel(picture, 0, 1), (BGRA{0, 0, 0, 128}));
}

// A decoded page holds red first, a made one blue first: a coloured glyph
// keeps its colour either way.
TEST_F(RimmedTextTest, APageIsReadInItsOwnOrder) {
  page[0] = 0xFF;  // the first byte of 'A''s first texel, the rest of it dark
  page[1] = page[2] = 0;
  const struct {
    GPU_PIXELS order;
    BGRA want;
  } cases[] = {{GPU_PIXELS::RGBA, {0, 0, 0xFF, 255}}, {GPU_PIXELS::BGRA, {0xFF, 0, 0, 255}}};
  for (const auto& c : cases) {
    const KS_RIMMED_PICTURE picture = compose_rimmed_text(
        *font, L"A", {1, 0, 0xFFFFFF}, {page.data(), kPageWidth, kPageHeight, c.order});
    EXPECT_EQ(texel(picture, 1, 1), c.want);
  }
}

TEST_F(RimmedTextTest, NothingToWriteGivesNoPicture) {
  for (const wchar_t* text : {L"", L"\n"}) {
    EXPECT_EQ(compose(text, {2, 0, 0xFFFFFF}).width, 0);
  }
  EXPECT_EQ(
      compose_rimmed_text(*font, L"A", {}, {nullptr, kPageWidth, kPageHeight, GPU_PIXELS::BGRA})
          .width,
      0);
}

TEST_F(RimmedTextTest, ThePictureLiesWhereTheFontWritesTheLettersFromAnyAnchor) {
  KC_RIMMED_TEXT rimmed({2, 0x000000u, 0xFFFFFFu});
  for (const unsigned anchor : {0u, 1u, 4u}) {
    font->anchor = anchor;
    font->draw_text_w(40, 30, L"AB");
    const std::vector<KS_VECTOR2> glyphs = corners();
    ASSERT_EQ(glyphs.size(), 2u);
    rimmed.draw(*font, 40, 30, L"AB", 255);
    const std::vector<KS_VECTOR2> drawn = corners();
    ASSERT_EQ(drawn.size(), 1u) << "one quad for the words and their rim";
    // The picture's left column is the rim two pixels left of 'A'; its top
    // row two above 'B', the higher glyph.
    EXPECT_EQ(drawn[0].x + 2, glyphs[0].x) << anchor;
    EXPECT_EQ(drawn[0].y + 2, glyphs[1].y) << anchor;
  }
}

TEST_F(RimmedTextTest, APictureIsMadeOnceForEachTextAndFadesByItsVertexAlpha) {
  const int textures = r.gpu->live_textures;
  {
    KC_RIMMED_TEXT rimmed({2, 0x000000u, 0xFFFFFFu});
    const int made = r.gpu->textures_made;
    rimmed.draw(*font, 10, 10, L"AB", 255);
    rimmed.draw(*font, 12, 8, L"AB", 100);
    EXPECT_EQ(r.gpu->textures_made, made + 1);
    r.render.flush();
    ASSERT_FALSE(r.gpu->draws.empty());
    EXPECT_EQ(r.gpu->draws.back().colors.back() >> 24, 100u);
    rimmed.draw(*font, 10, 10, L"BA", 255);
    EXPECT_EQ(r.gpu->textures_made, made + 2);
    EXPECT_EQ(r.gpu->live_textures, textures + 1) << "the last text's picture is let go";
  }
  EXPECT_EQ(r.gpu->live_textures, textures);
}

}  // namespace
}  // namespace KOR
