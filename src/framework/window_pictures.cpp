/*
 * Finds the pictures that chosen windows name, so they can be loaded before those windows first
 * show, and holds them loaded meanwhile. window_pictures reads the list document through the
 * engine's resource manager and opens each entry's file attribute as a description. When the
 * description root's _name is one asked for, it gathers the backdrop text and every TEXTURE
 * attribute from the root down; each description read, and finally the list, is released.
 * G_HELD_PICTURES gets one texture per name when built and releases each when destroyed.
 */
#include "framework/window_pictures.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string_view>

#include "SERVICE/engine_globals.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace KOR_GF {

namespace {

void add_picture(const char* name, std::vector<std::string>* names) {
  // Empty names are dropped and a repeat is kept only at its first place, so the result follows
  // the order of first mention.
  if (*name == '\0' || std::find(names->begin(), names->end(), name) != names->end()) return;
  names->push_back(name);
}

void add_pictures(const pugi::xml_node& node, std::vector<std::string>* names) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    // Only the end of the attribute name is tested, case and all: BACK_TEXTURE counts, while
    // texture does not.
    if (std::string_view(a.name()).ends_with("TEXTURE")) add_picture(a.value(), names);
  }
  for (const pugi::xml_node& child : node.children()) add_pictures(child, names);
}

}  // namespace

void add_window_pictures(const pugi::xml_node& window, std::vector<std::string>* names) {
  // A window's backdrop names its picture as the element's text.
  add_picture(window.child("background").child_value(), names);
  add_pictures(window, names);
}

std::vector<std::string> window_pictures(const std::string& list_name,
                                         const std::vector<std::string>& window_names) {
  std::vector<std::string> names;
  KOR::KC_RESOURCE_MANAGER* resources = KOR::engine_resource_manager;
  pugi::xml_document* list = resources != nullptr ? resources->get_xml(list_name) : nullptr;
  if (list == nullptr) return names;
  for (const pugi::xml_node& entry : list->document_element().children()) {
    const pugi::xml_attribute file = entry.attribute("file");
    pugi::xml_document* description = file ? resources->get_xml(file.value()) : nullptr;
    if (description == nullptr) continue;
    const pugi::xml_node window = description->document_element();
    const std::string name = window.attribute("_name").value();
    if (std::find(window_names.begin(), window_names.end(), name) != window_names.end()) {
      add_window_pictures(window, &names);
    }
    resources->release_xml(description);
  }
  resources->release_xml(list);
  return names;
}

G_HELD_PICTURES::G_HELD_PICTURES(const std::vector<std::string>& names) {
  if (KOR::engine_resource_manager == nullptr) return;
  for (const std::string& name : names) {
    held_.push_back(KOR::engine_resource_manager->get_texture(name));
  }
}

G_HELD_PICTURES::~G_HELD_PICTURES() {
  if (KOR::engine_resource_manager == nullptr) return;
  for (KOR::KC_TEXTURE* texture : held_) KOR::engine_resource_manager->release_texture(texture);
}

}  // namespace KOR_GF
