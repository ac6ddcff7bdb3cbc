/*
 * Checks that a position read from an XML element takes its transform from the element's text, and
 * that auto_x and auto_y, when given, place x or y at that fraction of the current screen width or
 * height. The fixture resets the screen before each test. Fractions are applied at construction
 * and again by each set_auto call, so they follow later screen changes.
 */
#include "foundation/KS_AUTO_POSITION.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "harness/test_globals.h"

using namespace KOR;

namespace {

class KS_AUTO_POSITION_test : public ::testing::Test {
 protected:
  // After this reset the screen is 1024 × 768, and the first screen() call sets the base size, so
  // 1366 becomes the base in FirstScreenSizeIsTheBase.
  void SetUp() override { globals_.screen_as_at_start(); }

  // load_string replaces whatever doc_ held, so each returned node is valid only until the next
  // call.
  pugi::xml_node element(const char* xml) {
    EXPECT_TRUE(doc_.load_string(xml));
    return doc_.first_child();
  }

  test_support::TEST_GLOBALS globals_;
  pugi::xml_document doc_;
};

}  // namespace

TEST_F(KS_AUTO_POSITION_test, FirstScreenSizeIsTheBase) {
  globals_.screen(1366, 768);
  globals_.screen(1024, 768);
  EXPECT_EQ(screen_layout().width, 1024);
  EXPECT_EQ(screen_layout().height, 768);
  EXPECT_EQ(screen_layout().base_width, 1366);
  EXPECT_EQ(screen_layout().base_height, 768);
}

TEST_F(KS_AUTO_POSITION_test, FractionsFollowTheScreen) {
  // The twelve numbers are position, pivot, rotation and scale. auto_x overrides the text's x: 0.5
  // × 1024 = 512. y has no fraction, so it keeps the text's 0.
  KS_AUTO_POSITION p(element(R"(<POS auto_x="0.5">0 0 0 0 0 0 0 0 0 1 1 1</POS>)"));
  EXPECT_FLOAT_EQ(p.position.x, 512.0f);
  EXPECT_FLOAT_EQ(p.position.y, 0.0f);
  // A resize alone does not move the position; set_auto with the stored fractions recomputes x as
  // 0.5 × 1366 = 683.
  globals_.screen(1366, 768);
  p.set_auto(p.auto_x, p.auto_y);
  EXPECT_FLOAT_EQ(p.position.x, 683.0f);

  KS_AUTO_POSITION both(
      element(R"(<POS auto_x="0.25" auto_y="0.5">1 2 7 0 0 0 0 0 0 1 1 1</POS>)"));
  // The screen is still 1366 × 768, so x = 0.25 × 1366 = 341.5 and y = 0.5 × 768 = 384, while z
  // keeps the text's 7.
  EXPECT_FLOAT_EQ(both.position.x, 341.5f);
  EXPECT_FLOAT_EQ(both.position.y, 384.0f);
  EXPECT_FLOAT_EQ(both.position.z, 7.0f);
}

TEST_F(KS_AUTO_POSITION_test, WithoutFractionsTheTransformTextHolds) {
  const KS_AUTO_POSITION p(element("<POS>10 20 0 5 6 0 0 0 0.5 2 2 1</POS>"));
  EXPECT_FLOAT_EQ(p.position.x, 10.0f);
  EXPECT_FLOAT_EQ(p.position.y, 20.0f);
  EXPECT_FLOAT_EQ(p.pivot.x, 5.0f);
  EXPECT_FLOAT_EQ(p.rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(p.scale.x, 2.0f);
  EXPECT_EQ(p.auto_x, 0.0f);
  EXPECT_EQ(p.auto_y, 0.0f);

  // With only three numbers, the text's 10 is not applied and x stays 0 with scale 1. The fraction
  // still sets y = 1 × 768.
  const KS_AUTO_POSITION short_text(element(R"(<POS auto_y="1">10 20 30</POS>)"));
  EXPECT_FLOAT_EQ(short_text.position.x, 0.0f);
  EXPECT_FLOAT_EQ(short_text.position.y, 768.0f);
  EXPECT_FLOAT_EQ(short_text.scale.x, 1.0f);
}

TEST_F(KS_AUTO_POSITION_test, SetAutoKeepsDepth) {
  KS_AUTO_POSITION p;
  EXPECT_FLOAT_EQ(p.scale.x, 1.0f);
  p.position.z = 3.0f;
  // Only x and y are recomputed, from 1 × 1024 and 0.5 × 768; the depth set just before is kept.
  p.set_auto(1.0f, 0.5f);
  EXPECT_FLOAT_EQ(p.position.x, 1024.0f);
  EXPECT_FLOAT_EQ(p.position.y, 384.0f);
  EXPECT_FLOAT_EQ(p.position.z, 3.0f);
}
