/*
 * Builds a window from an XML description by looking up its "_type" in a class table, then puts
 * its labels into the player's language. make_window reads only the description's first element.
 * It refuses the element with a stderr line when "_type" or "_name" is absent or the type has no
 * entry; otherwise it passes the element to the entry's maker. localise_labels then walks the
 * widget tree depth first, treating each wide label's text as a string-table key and replacing it
 * with the table's text.
 */
#include "level/window_classes.h"

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "foundation/text_utilities.h"
#include "framework/G_WINDOW.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// A window that cannot be built is skipped, and the game goes on without
// it; the line says which one, so broken game data is found.
std::unique_ptr<KOR_GF::G_WINDOW> skip(const char* name, const std::string& why) {
  // An absent "_name" reads as an empty value here, so the line then speaks of a window
  // description rather than a named window.
  const std::string which =
      *name != '\0' ? std::string("window \"") + name + "\"" : std::string("a window description");
  std::fprintf(stderr, "Aquavex: %s skipped: %s\n", which.c_str(), why.c_str());
  return nullptr;
}

}  // namespace

const WINDOW_CLASS* find_window_class(std::span<const WINDOW_CLASS> classes, const char* type) {
  for (const WINDOW_CLASS& entry : classes) {
    // The first match wins, so a later entry with the same type is never reached.
    if (std::strcmp(entry.type, type) == 0) return &entry;
  }
  return nullptr;
}

std::unique_ptr<KOR_GF::G_WINDOW> make_window(const pugi::xml_document& description,
                                              std::span<const WINDOW_CLASS> classes) {
  const pugi::xml_node element = description.first_child();
  const pugi::xml_attribute type = element.attribute("_type");
  const pugi::xml_attribute name = element.attribute("_name");
  if (!type || !name) {
    // Names the missing attribute; when both are absent the message speaks of "_type".
    return skip(name.value(), std::string("the description has no ") +
                                  (type ? "\"_name\"" : "\"_type\"") + " (element <" +
                                  element.name() + ">)");
  }
  const WINDOW_CLASS* entry = find_window_class(classes, type.value());
  if (entry == nullptr) {
    return skip(name.value(), std::string("unknown type \"") + type.value() + "\"");
  }
  std::unique_ptr<KOR_GF::G_WINDOW> window = entry->make(element);
  // A window without a GUI keeps no labels to translate, so localisation is skipped.
  if (window->gui() != nullptr) localise_labels(window->gui()->root);
  return window;
}

void localise_labels(KOR::KC_GUI_OBJECT* widget) {
  if (widget == nullptr) return;
  if (widget->kind == KOR::GUI_KIND_WLABEL) {
    auto* label = static_cast<KOR::KC_GUI_WLABEL*>(widget);
    label->set_text(KOR::string_table_instance().get_wide(KOR::text_from_wtext(label->text)));
  }
  for (KOR::KC_GUI_OBJECT* child : widget->children) localise_labels(child);
}

}  // namespace game
