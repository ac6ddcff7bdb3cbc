/*
 * Checks how the application's window factory and the level's three factories turn a window
 * description into a window. The helper make parses one description and calls a factory. It
 * captures what the factory writes to stderr during that call alone, so each case can check both
 * the window and the message. The tests cover these points: the _type and _name attributes choose
 * the class and name the window; a description that cannot be built yields no window and a line
 * naming the window and the reason; each factory builds only its own types, with the tutorial
 * panel depending on the tutorial flag. A last test checks that localise_labels replaces wide
 * label text found at any depth from the string table.
 */
#include "shell/window_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "level/CLevel_Tutorial.h"
#include "level/level_window_factory.h"
#include "level/window_classes.h"
#include "resources/KC_STRING_TABLE.h"
#include "support/game_globals.h"

namespace {

using game::window_factory;

// The window the factory makes of one description, with what it said.
struct MADE {
  std::unique_ptr<KOR_GF::G_WINDOW> window;
  std::string said;
};

// An empty string parses to an empty document, which is still handed to the factory; the
// empty-string case below relies on this.
MADE make(const std::string& xml, KOR_GF::G_WINDOW_FACTORY factory = &window_factory) {
  pugi::xml_document description;
  description.load_string(xml.c_str());
  testing::internal::CaptureStderr();
  MADE made;
  made.window = factory(description);
  made.said = testing::internal::GetCapturedStderr();
  return made;
}

TEST(window_factory, TypeKeysChooseTheWindowClassAndNameTheInstance) {
  // No message is expected for a window that builds.
  MADE confirm = make(R"(<WINDOW _type="G_WINDOW_CONFIRM" _name="Confirm_Exit"/>)");
  ASSERT_NE(dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(confirm.window.get()), nullptr);
  EXPECT_EQ(confirm.window->name(), "Confirm_Exit");
  EXPECT_EQ(confirm.said, "");
  // The element's own name does not matter, only its attributes.
  MADE edit = make(R"(<anything _type="G_WINDOW_EDITBOX" _name="Players_EditBox"/>)");
  EXPECT_NE(dynamic_cast<KOR_GF::G_WINDOW_EDITBOX*>(edit.window.get()), nullptr);
  MADE simple = make(R"(<WINDOW _type="G_WINDOW_SIMPLE" _name="Back" layer="0"/>)");
  EXPECT_NE(dynamic_cast<KOR_GF::G_WINDOW_SIMPLE*>(simple.window.get()), nullptr);
  EXPECT_EQ(simple.window->name(), "Back");
}

// Nothing is built, and the line on stderr names the window and the reason.
TEST(window_factory, DescriptionsItCannotBuildAreSkippedWithAClearMessage) {
  struct CASE {
    const char* xml;
    const char* says;
  };
  // Each case gives a description and a part of the stderr line it must produce. Type names are
  // matched exactly, so the lowercase spelling is reported as an unknown type. A missing _type is
  // reported with the window's name when there is one.
  const CASE cases[] = {
      {R"(<WINDOW _type="sg_window_title" _name="Title"/>)",
       "window \"Title\" skipped: unknown type \"sg_window_title\""},
      {R"(<WINDOW _type="" _name="Title"/>)", "window \"Title\" skipped: unknown type \"\""},
      {R"(<WINDOW _type="SG_WINDOW_TITLE"/>)", "skipped: the description has no \"_name\""},
      {R"(<WINDOW _name="Logo"/>)", "window \"Logo\" skipped: the description has no \"_type\""},
      {"", "skipped: the description has no \"_type\""},
      // A level's window type is none of the application's.
      {R"(<WINDOW _type="HUD_PANEL_MONEY" _name="HUD_MONEY"/>)",
       "window \"HUD_MONEY\" skipped: unknown type \"HUD_PANEL_MONEY\""},
  };
  for (const CASE& c : cases) {
    MADE made = make(c.xml);
    EXPECT_EQ(made.window, nullptr) << c.xml;
    EXPECT_NE(made.said.find(c.says), std::string::npos) << c.xml << " said: " << made.said;
  }
}

// The application and the level scene's three managers each build only
// their own classes; the tutorial panel only while the tutorial runs, and
// leaving it out otherwise is no fault to report.
TEST(window_factory, EachManagersFactoryBuildsOnlyItsOwnClasses) {
  // The factory under test, the window type, the tutorial flag to set first, whether a window
  // should be built, and the message expected (an empty string demands silence on stderr).
  struct CASE {
    KOR_GF::G_WINDOW_FACTORY factory;
    const char* type;
    bool tutorial;
    bool built;
    const char* says;
  };
  const char* unknown = "window \"W\" skipped: unknown type";
  const CASE cases[] = {
      {&window_factory, "HUD_PANEL_WATER_INDICATOR", false, false, unknown},
      {&game::level_hud_window_factory, "HUD_PANEL_WATER_INDICATOR", false, true, ""},
      {&game::level_hud_window_factory, "HUD_PANEL_WATER_INSCRIPTION", false, true, ""},
      {&game::level_hud_window_factory, "SG_WINDOW_CREDITS", false, false, unknown},
      {&game::level_bottom_window_factory, "HUD_PANEL_WATER_INDICATOR", false, false, unknown},
      {&game::level_closeup_window_factory, "HUD_PANEL_WATER_INSCRIPTION", false, false, unknown},
      {&game::level_hud_window_factory, "HUD_PANEL_TUTORIAL", false, false, ""},
      {&game::level_hud_window_factory, "HUD_PANEL_TUTORIAL", true, true, ""},
      {&game::level_bottom_window_factory, "HUD_PANEL_TUTORIAL", true, false, unknown},
      {&window_factory, "HUD_PANEL_TUTORIAL", true, false, unknown},
  };
  test_support::TEST_GAME_GLOBALS game_globals;
  for (const CASE& c : cases) {
    // The tutorial flag is set before each build, because the level HUD factory decides about the
    // tutorial panel when it is called.
    game_globals.tutorial(c.tutorial);
    MADE made = make(std::string("<WINDOW _type=\"") + c.type + "\" _name=\"W\"/>", c.factory);
    EXPECT_EQ(made.window != nullptr, c.built) << c.type;
    // The level HUD factory refusing the tutorial panel outside the tutorial must write nothing at
    // all.
    if (*c.says == '\0') {
      EXPECT_EQ(made.said, "") << c.type;
    } else {
      EXPECT_NE(made.said.find(c.says), std::string::npos) << c.type << " said: " << made.said;
    }
  }
}

TEST(window_factory, WideLabelsAtAnyDepthTakeTheirTextFromTheStringTable) {
  pugi::xml_document strings;
  // One workbook row gives an id in its first cell and the text in its second.
  strings.load_string(
      "<Workbook><Worksheet><Table>"
      "<Row><Cell><Data>title_play</Data></Cell><Cell><Data>Spielen</Data></Cell></Row>"
      "</Table></Worksheet></Workbook>");
  KOR::string_table_instance().load(strings, 0, 0);

  // The tree puts the first label two levels below the root and a second wide label directly under
  // it, so the walk must reach nested children as well as direct ones.
  KOR::KC_GUI_OBJECT root(0);
  auto* panel = new KOR::KC_GUI_OBJECT(1);
  auto* inner = new KOR::KC_GUI_OBJECT(2);
  auto* deep = new KOR::KC_GUI_WLABEL(3);
  deep->text = L"title_play";
  auto* unknown = new KOR::KC_GUI_WLABEL(4);
  unknown->text = L"no_such_id";
  auto* narrow = new KOR::KC_GUI_LABEL(5, nullptr, "title_play");
  root.add_child(panel);
  panel->add_child(inner);
  inner->add_child(deep);
  root.add_child(unknown);
  root.add_child(narrow);

  game::localise_labels(&root);
  // Passing no root must be harmless.
  game::localise_labels(nullptr);
  EXPECT_EQ(deep->text, L"Spielen");
  // Even an id missing from the table has its text replaced.
  EXPECT_EQ(unknown->text, L"etwas");
  EXPECT_EQ(narrow->text, "title_play") << "a narrow label keeps its text as written";
}

}  // namespace
