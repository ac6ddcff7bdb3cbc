/*
 * Reads a font list from XML and keeps only each font's texture name and description name. find
 * builds a KC_FONT the first time its name is asked for, and that font takes one texture
 * reference. release_textures gives the references back and points the built fonts at the default
 * texture; fonts made after that use the default texture too. clear does the same and then empties
 * the list, so a later load starts over.
 */
#include "framework/G_FONT_LIST.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

#include "PRIMITIVES/FONT/KC_FONT.h"
#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "framework/G_SPRITE.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace KOR_GF {

namespace {
constexpr int kFontBufferSize = 600;
}  // namespace

// Here, where the fonts are complete.
G_FONT_LIST::G_FONT_LIST() = default;
G_FONT_LIST::~G_FONT_LIST() = default;

bool G_FONT_LIST::load(const std::string& list_name) {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  if (manager == nullptr) return false;
  pugi::xml_document* list = manager->get_xml(list_name);
  if (list == nullptr) return false;
  const pugi::xml_node fonts = list->child("fonts");
  if (!fonts) {
    manager->release_xml(list);
    return false;
  }
  for (pugi::xml_node entry : fonts.children()) {
    const pugi::xml_attribute name = entry.attribute("name");
    const pugi::xml_attribute texture = entry.attribute("texture");
    const pugi::xml_attribute xml = entry.attribute("xml");
    // has() checks the map filled by earlier entries, so for a repeated name the first entry wins.
    // A second load also skips every name already listed.
    if (!name || !texture || !xml || has(name.value())) continue;
    // The description is only checked for existence here and released at once; find reads it again
    // when it builds the font.
    pugi::xml_document* description = manager->get_xml(xml.value());
    if (description == nullptr) {
      // Texts asking for it fall back as for any unknown font.
      std::fprintf(stderr,
                   "Aquavex: font \"%s\" skipped: its description \"%s\" is missing or broken\n",
                   name.value(), KOR::resource_file_path(xml.value()).c_str());
      continue;
    }
    manager->release_xml(description);
    // The font stays null, so find builds it on first request.
    fonts_[name.value()] = ENTRY{texture.value(), xml.value(), nullptr};
  }
  manager->release_xml(list);
  return true;
}

bool G_FONT_LIST::has(const std::string& name) const { return fonts_.count(name) != 0; }

std::vector<std::string> G_FONT_LIST::page_names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : fonts_) {
    if (std::find(names.begin(), names.end(), entry.texture) == names.end()) {
      names.push_back(entry.texture);
    }
  }
  return names;
}

KOR::KC_FONT* G_FONT_LIST::find(const std::string& name) const {
  auto at = fonts_.find(name);
  if (at == fonts_.end()) return nullptr;
  // The map is mutable, which lets this const method fill in the font.
  ENTRY& entry = at->second;
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  // Without a manager nothing is built, and every call returns null until a manager exists.
  if (entry.font == nullptr && manager != nullptr) {
    // The description was read when listed; one gone since gives a font
    // without glyphs, which draws nothing.
    pugi::xml_document* description = manager->get_xml(entry.description);
    entry.font = std::make_unique<KOR::KC_FONT>(
        description != nullptr ? description->child("font") : pugi::xml_node(),
        released_ ? default_texture() : manager->get_texture(entry.texture), kFontBufferSize);
    manager->release_xml(description);
  }
  return entry.font.get();
}

void G_FONT_LIST::release_textures() {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  if (manager == nullptr) return;
  // Set before the loop, so fonts made after this call also skip their page textures.
  released_ = true;
  for (auto& [name, entry] : fonts_) {
    KOR::KC_FONT* font = entry.font.get();
    // Fonts never asked for hold no texture reference and are skipped.
    if (font == nullptr || font->page() == nullptr) continue;
    manager->release_texture(font->texture());
    // The page may be unloaded below: a later text must not draw from it.
    font->page()->KC_MESH::set_texture(default_texture());
  }
  manager->unload_unused();
}

void G_FONT_LIST::clear() {
  release_textures();
  fonts_.clear();
  // After clear, find takes page textures again.
  released_ = false;
}

}  // namespace KOR_GF
