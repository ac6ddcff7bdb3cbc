/*
 * Checks that atlas_sprite turns an item of an images element into a quad sized from its aW and aH
 * and pivoted by the hot spot. The quad's texture coordinates are cut kAtlasInset inside the
 * item's rectangle. The test also checks that release_sprite nulls the pointer and drops the
 * texture reference.
 */
#include "fieldview/field_atlas.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/KS_TRANSFORM3.h"
#include "foundation/KS_VERTEX.h"
#include "support/field_graphics_fixture.h"

namespace {

class AtlasTest : public puzzle_test::FieldGraphicsFixture {};

TEST_F(AtlasTest, AnItemBecomesAQuadOfItsSizeCutJustInsideItsRectangle) {
  pugi::xml_document doc;
  doc.load_string(
      "<images><image id=\"a\" aX=\"512\" aY=\"256\" aW=\"100.7\" aH=\"64\"/>"
      "<other id=\"b\" aX=\"0\" aY=\"0\" aW=\"8\" aH=\"8\"/></images>");
  // The game-elements atlas image is 2048 wide and as tall as its items.
  KOR::KC_QUAD* q =
      game::atlas_sprite(doc.child("images"), "a", "graphics/main game_elements_atlas.png",
                         KOR::HS_MID, game::kAtlasInset, game::kAtlasInset);
  ASSERT_NE(q, nullptr);
  // The v coordinates are divided by the loaded texture's height, so the test reads that height
  // back instead of assuming it.
  const float height = float(q->texture()->size().y);
  EXPECT_EQ(q->width(), 100.0f);
  EXPECT_EQ(q->height(), 64.0f);
  EXPECT_EQ(q->transform()->pivot, KOR::KS_VECTOR3(50, 32, 0));
  // 512 / 2048 = 0.25. The bottom-right u uses the unrounded 100.7, while the quad's width is kept
  // at 100.
  EXPECT_EQ(q->vertices[0].u, 0.25f + game::kAtlasInset);
  EXPECT_FLOAT_EQ(q->vertices[0].v, 256.0f / height + game::kAtlasInset);
  EXPECT_EQ(q->vertices[2].u, 0.25f + 100.7f / 2048.0f - game::kAtlasInset);
  EXPECT_FLOAT_EQ(q->vertices[2].v, (256.0f + 64.0f) / height - game::kAtlasInset);
  EXPECT_EQ(references("graphics/main game_elements_atlas.png"), 1);
  game::release_sprite(q);
  // The caller's pointer itself comes back null, and the atlas reference count falls to zero.
  EXPECT_EQ(q, nullptr);
  EXPECT_EQ(references("graphics/main game_elements_atlas.png"), 0);

  // Any element name is an item; a missing item is an empty quad.
  KOR::KC_QUAD* other = game::atlas_sprite(
      doc.child("images"), "b", "graphics/main game_elements_atlas.png", KOR::HS_UL, 0, 0);
  EXPECT_EQ(other->width(), 8.0f);
  KOR::KC_QUAD* missing = game::atlas_sprite(
      doc.child("images"), "zz", "graphics/main game_elements_atlas.png", KOR::HS_UL, 0, 0);
  // A missing item still yields a quad that holds a texture reference, so it is released like the
  // others.
  EXPECT_EQ(missing->width(), 0.0f);
  game::release_sprite(other);
  game::release_sprite(missing);
}

}  // namespace
