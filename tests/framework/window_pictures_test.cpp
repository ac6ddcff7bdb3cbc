/*
 * Checks window_pictures, which reads a list of window descriptions and returns the distinct
 * picture files named by the requested windows. It also checks G_HELD_PICTURES, which keeps
 * pictures loaded for as long as it lives. The fixture writes the list and descriptions into a
 * sandbox folder and mounts it. The cases then trace which entries count, the order pictures come
 * back in, and that every file read is given back.
 */
#include "framework/window_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/framework_resources.h"

namespace {

using NAMES = std::vector<std::string>;

// A list of three windows beside damaged and missing entries. Window A
// names its backdrop and three pictures, one of them twice, on widgets
// nested at several depths; B shares one picture with A.
class WindowPictures : public ::testing::Test {
 protected:
  WindowPictures() {
    const std::filesystem::path folder = res.sandbox.resources() / "xml" / "Pictures";
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const char* name, const char* text) {
      std::ofstream(folder / name) << text;
    };
    // The second to fourth entries point to a missing file, an unterminated document and no file
    // at all; the cases show none of them adds a picture.
    write("list.xml",
          "<windows><window file=\"xml/Pictures a.xml\"/><window file=\"xml/Pictures gone.xml\"/>"
          "<window file=\"xml/Pictures broken.xml\"/><window note=\"no file\"/>"
          "<window file=\"xml/Pictures b.xml\"/><window file=\"xml/Pictures c.xml\"/></windows>");
    // The empty TEXTURE and the FONT attribute add nothing; only FONT_TEXTURE counts as a picture,
    // and a.png is named twice.
    write("a.xml",
          "<window _name=\"A\"><background SIZE=\"1 1\">graphics a_back.png</background>"
          "<GUI><IMAGE TEXTURE=\"graphics a.png\"/><BUTTON5 TEXTURE=\"\">"
          "<WLABEL FONT=\"fonts f.xml\" FONT_TEXTURE=\"fonts f.png\"/></BUTTON5>"
          "<IMAGE TEXTURE=\"graphics a.png\"/></GUI></window>");
    write("b.xml",
          "<window _name=\"B\"><background/><GUI><IMAGE TEXTURE=\"graphics b.png\"/>"
          "<IMAGE TEXTURE=\"graphics a.png\"/></GUI></window>");
    write("c.xml", "<window _name=\"C\"><GUI><IMAGE TEXTURE=\"graphics c.png\"/></GUI></window>");
    // Also named B but never closed, so x.png must not turn up when B is asked for.
    write("broken.xml", "<window _name=\"B\"><GUI><IMAGE TEXTURE=\"graphics x.png\"");
    res.manager.add_repository("xml/Pictures", "");
  }

  framework_test::FrameworkResources res;
};

TEST_F(WindowPictures, OnlyTheNamedWindowsPicturesEachOnce) {
  // For B then A, pictures still come in list order with A's first, and the shared a.png appears
  // once.
  const struct {
    const char* list;
    NAMES windows;
    NAMES pictures;
  } cases[] = {
      {"xml/Pictures list.xml", {"A"}, {"graphics a_back.png", "graphics a.png", "fonts f.png"}},
      {"xml/Pictures list.xml",
       {"B", "A"},
       {"graphics a_back.png", "graphics a.png", "fonts f.png", "graphics b.png"}},
      {"xml/Pictures list.xml", {"C", "nobody"}, {"graphics c.png"}},
      {"xml/Pictures list.xml", {"nobody"}, {}},
      {"xml/Pictures list.xml", {}, {}},
      {"xml/Pictures missing.xml", {"A"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KOR_GF::window_pictures(c.list, c.windows), c.pictures)
        << c.list << ", first window " << (c.windows.empty() ? "none" : c.windows.front());
  }
  // The list and descriptions are given back once read.
  for (const char* name : {"xml/Pictures list.xml", "xml/Pictures a.xml", "xml/Pictures c.xml"}) {
    EXPECT_EQ(res.references(name), 0) << name;
  }
}

TEST_F(WindowPictures, HeldPicturesAreLoadedWhileHeldAndGivenBackAfter) {
  {
    // A name with no file behind it does not stop the other picture from loading.
    const KOR_GF::G_HELD_PICTURES held({"graphics page.png", "graphics nothing.png"});
    EXPECT_TRUE(res.is_loaded("graphics page.png"));
    EXPECT_EQ(res.references("graphics page.png"), 1);
  }
  // Leaving the scope drops the holder's single reference.
  EXPECT_EQ(res.references("graphics page.png"), 0);
}

}  // namespace
