#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "gui/KC_GUI_BUTTON2.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_CHECKBOX5.h"
#include "gui/KC_GUI_CHECKBOX_IOS.h"
#include "gui/KC_GUI_PANEL.h"
#include "gui/KC_GUI_PANEL9.h"
#include "gui/KC_GUI_PROGRESS_BAR.h"
#include "gui/KC_GUI_STAND_IN.h"
#include "gui/gui_builder.h"
#include "gui/gui_xml.h"

namespace KOR {

namespace {

unsigned int widget_id(const pugi::xml_node& node) {
  // The id is read as a saturated int and then made unsigned, so "-1" becomes the largest unsigned
  // int.
  return static_cast<unsigned int>(gui_xml_int(node, "ID"));
}

// The panel's GRAB hook from the "SCRIPTS" entries read after the common
// ones; the last entry wins.
void build_grab_hook(KC_GUI_PANEL_BASE* panel, const pugi::xml_node& node) {
  gui_xml_each_hook(node, [panel](const char* event, const pugi::xml_node& entry) {
    if (gui_xml_same_name(event, "GRAB")) gui_xml_set_hook(panel->hook_grab, entry, panel);
  });
}

// The card the widget shows when its picture cannot be read: the size the
// picture was made at ("STAND_IN_SIZE", one frame) and the caption it carries
// ("CAPTION", a string-table id, in "FONT" on "FONT_TEXTURE"). Without a
// size a missing picture leaves nothing to see or click.
void build_stand_in(KC_GUI_STRIP& strip, const pugi::xml_node& node) {
  const KS_VECTOR2 size = gui_xml_float_pair(node, "STAND_IN_SIZE");
  if (size.x < 1.0f || size.y < 1.0f) return;
  strip.set_stand_in(std::make_unique<KC_GUI_STAND_IN>(KC_GUI_STAND_IN::LOOK{
      static_cast<int>(size.x), static_cast<int>(size.y), gui_xml_text(node, "CAPTION"),
      gui_xml_text(node, "FONT"), gui_xml_text(node, "FONT_TEXTURE")}));
}

}  // namespace

KC_GUI_OBJECT* gui_build_button5(const pugi::xml_node& node) {
  for (const char* required : {"ID", "TEXTURE"}) {
    if (!gui_xml_has(node, required)) return nullptr;
  }
  KC_GUI_BUTTON5* button = new KC_GUI_BUTTON5(widget_id(node), gui_xml_text(node, "TEXTURE"));
  build_stand_in(button->strip, node);
  gui_build_common(button, node);
  // A disabled button also shows its disabled look.
  if (gui_xml_has(node, "ENABLE") && !gui_xml_bool(node, "ENABLE")) button->disable();
  return button;
}

KC_GUI_OBJECT* gui_build_button2(const pugi::xml_node& node) {
  for (const char* required : {"ID", "TEXTURE"}) {
    if (!gui_xml_has(node, required)) return nullptr;
  }
  KC_GUI_BUTTON2* button = new KC_GUI_BUTTON2(widget_id(node), gui_xml_text(node, "TEXTURE"));
  build_stand_in(button->strip, node);
  gui_build_common(button, node);
  return button;
}

KC_GUI_OBJECT* gui_build_panel(const pugi::xml_node& node) {
  for (const char* required : {"ID", "TEXTURE"}) {
    if (!gui_xml_has(node, required)) return nullptr;
  }
  KC_GUI_PANEL* panel = new KC_GUI_PANEL(widget_id(node), gui_xml_text(node, "TEXTURE"));
  // Without MOVABLE the panel keeps its own default.
  if (gui_xml_has(node, "MOVABLE")) panel->movable = gui_xml_bool(node, "MOVABLE");
  build_stand_in(panel->strip, node);
  gui_build_common(panel, node);
  // Read after the common step, which only fills the DOWN, UP, ENTER and LEAVE hooks.
  build_grab_hook(panel, node);
  return panel;
}

KC_GUI_OBJECT* gui_build_panel9(const pugi::xml_node& node) {
  if (!gui_xml_has(node, "ID")) return nullptr;
  // Nine slice textures named by row and column; an absent attribute is passed on as an empty
  // name.
  static const char* const kNames[KC_GUI_PANEL9::kSlices] = {
      "TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
  std::array<std::string, KC_GUI_PANEL9::kSlices> names;
  for (int i = 0; i < KC_GUI_PANEL9::kSlices; ++i) names[i] = gui_xml_text(node, kNames[i]);
  KC_GUI_PANEL9* panel = new KC_GUI_PANEL9(widget_id(node), names);
  if (gui_xml_has(node, "MOVABLE")) panel->movable = gui_xml_bool(node, "MOVABLE");
  gui_build_common(panel, node);
  build_grab_hook(panel, node);
  return panel;
}

KC_GUI_OBJECT* gui_build_checkbox(const pugi::xml_node& node) {
  for (const char* required : {"ID", "TEXTURE"}) {
    if (!gui_xml_has(node, required)) return nullptr;
  }
  KC_GUI_CHECKBOX5* box = new KC_GUI_CHECKBOX5(widget_id(node), gui_xml_text(node, "TEXTURE"));
  build_stand_in(box->strip, node);
  gui_build_common(box, node);
  return box;
}

KC_GUI_OBJECT* gui_build_checkbox_ios(const pugi::xml_node& node) {
  for (const char* required : {"ID", "TX_PANEL", "TX_BTN"}) {
    if (!gui_xml_has(node, required)) return nullptr;
  }
  KC_GUI_CHECKBOX_IOS* box = new KC_GUI_CHECKBOX_IOS(
      widget_id(node), gui_xml_text(node, "TX_PANEL"), gui_xml_text(node, "TX_BTN"));
  gui_build_common(box, node);
  return box;
}

KC_GUI_OBJECT* gui_build_progress_bar(const pugi::xml_node& node) {
  for (const char* required : {"ID", "TEXTURE"}) {
    if (!gui_xml_has(node, required)) return nullptr;
  }
  KC_GUI_PROGRESS_BAR* bar =
      new KC_GUI_PROGRESS_BAR(widget_id(node), gui_xml_text(node, "TEXTURE"));
  gui_build_common(bar, node);
  // A later FILLED entry replaces an earlier one.
  gui_xml_each_hook(node, [bar](const char* event, const pugi::xml_node& entry) {
    if (gui_xml_same_name(event, "FILLED")) gui_xml_set_hook(bar->hook_filled, entry, bar);
  });
  return bar;
}

}  // namespace KOR
