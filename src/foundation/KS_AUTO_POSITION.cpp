/*
 * Loads a transform from an XML element, then turns fractional auto_x and auto_y into pixels of
 * the current screen layout, overriding x or y. For example, auto_x 0.5 on a 1366-wide layout
 * gives x 683. A missing attribute leaves that axis as parsed.
 */
#include "foundation/KS_AUTO_POSITION.h"

#include <pugixml.hpp>

namespace KOR {

KS_AUTO_POSITION::KS_AUTO_POSITION(const pugi::xml_node& element) { load(element); }

void KS_AUTO_POSITION::load(const pugi::xml_node& element) {
  parse(element.text().as_string());
  if (const pugi::xml_attribute a = element.attribute("auto_x")) {
    auto_x = a.as_float();
    position.x = auto_x * static_cast<float>(screen_layout().width);
  }
  if (const pugi::xml_attribute a = element.attribute("auto_y")) {
    auto_y = a.as_float();
    position.y = auto_y * static_cast<float>(screen_layout().height);
  }
}

void KS_AUTO_POSITION::set_auto(float fx, float fy) {
  auto_x = fx;
  auto_y = fy;
  position.x = fx * static_cast<float>(screen_layout().width);
  position.y = fy * static_cast<float>(screen_layout().height);
}

}  // namespace KOR
