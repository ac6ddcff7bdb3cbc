/*
 * Serves the game's tuning values from one XML document held by the single shared instance. load
 * keeps only a pointer to the resource manager's document, and each getter reads the key's text
 * attribute under the config root, converted by pugixml. Answers follow whichever document load or
 * set_document set last.
 */
#include "puzzle/CGame_Config.h"

#include <pugixml.hpp>

#include "SERVICE/engine_globals.h"
#include "foundation/text_utilities.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace game {

namespace {

pugi::xml_attribute value_of(const pugi::xml_document* document, const std::string& key) {
  // A null attribute converts to 0, 0.0 or an empty string, so a missing document, key or element
  // needs no further check.
  if (!document || key.empty()) return pugi::xml_attribute();
  return document->child("config").child(key.c_str()).attribute("text");
}

}  // namespace

CGame_Config& CGame_Config::instance() {
  static CGame_Config config;
  return config;
}

bool CGame_Config::load() {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  document_ = manager ? manager->get_xml(kResourceName) : nullptr;
  return loaded();
}

bool CGame_Config::loaded() const { return document_ != nullptr && document_->child("config"); }

float CGame_Config::get_float(const std::string& key) const {
  return value_of(document_, key).as_float();
}

int CGame_Config::get_int(const std::string& key) const {
  return value_of(document_, key).as_int();
}

std::string CGame_Config::get_string(const std::string& key) const {
  return value_of(document_, key).as_string();
}

float CGame_Config::get_float_w(const std::wstring& key) const {
  return get_float(KOR::text_from_wtext(key));
}

int CGame_Config::get_int_w(const std::wstring& key) const {
  return get_int(KOR::text_from_wtext(key));
}

}  // namespace game
