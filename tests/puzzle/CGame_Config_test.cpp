/*
 * Checks CGame_Config lookups against a small pugixml document that SetUp installs in the
 * singleton and TearDown removes. It also checks that with no document every lookup gives zero or
 * an empty string.
 */
#include "puzzle/CGame_Config.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "foundation/text_utilities.h"

namespace {

using game::CGame_Config;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        document.load_string("<config>"
                             "<speedOfTape text=\"12abc\"/>"
                             "<interfaceHidingTime text=\"0.25\"/>"
                             "<noText value=\"3\"/>"
                             "<shop_5_upgrade2_value text=\"15\"/>"
                             "<twice text=\"1\"/><twice text=\"2\"/>"
                             "</config>"));
    // The singleton is handed the document's address, so TearDown resets it to null before the
    // document goes away. ConfigWithoutDocument relies on that reset.
    CGame_Config::instance().set_document(&document);
  }
  void TearDown() override { CGame_Config::instance().set_document(nullptr); }

  pugi::xml_document document;
};

TEST_F(ConfigTest, ValuesByKey) {
  const CGame_Config& c = CGame_Config::instance();
  // "12abc" reads as 12: the leading digits count and the rest is dropped.
  EXPECT_EQ(c.get_int("speedOfTape"), 12);
  EXPECT_EQ(c.get_float("speedOfTape"), 12.0f);
  EXPECT_EQ(c.get_float("interfaceHidingTime"), 0.25f);
  // noText carries only a value attribute, not text, so it reads as 0.
  EXPECT_EQ(c.get_int("noText"), 0);
  EXPECT_EQ(c.get_int("missing"), 0);
  EXPECT_EQ(c.get_string("missing"), "");
  // With a key given twice, the first element wins.
  EXPECT_EQ(c.get_int("twice"), 1);
  EXPECT_EQ(c.get_int(""), 0);
  // The wide-key form built from pieces must find the same entry as the narrow key.
  EXPECT_EQ(c.get_int_w(L"shop_5_upgrade" + KOR::wtext_from_int(2) + L"_value"),
            c.get_int("shop_5_upgrade2_value"));
  EXPECT_EQ(c.get_float_w(L"interfaceHidingTime"), 0.25f);
}

TEST(ConfigWithoutDocument, AnswersZeroEverywhere) {
  const CGame_Config& c = CGame_Config::instance();
  EXPECT_EQ(c.get_int("speedOfTape"), 0);
  EXPECT_EQ(c.get_float("speedOfTape"), 0.0f);
  EXPECT_EQ(c.get_string("speedOfTape"), "");
}

}  // namespace
