#include "framework/gPlayer.h"

#include <pugixml.hpp>

#include "foundation/text_utilities.h"

namespace KOR_GF {

namespace {

// Six significant digits, so 50 is written "50" and 37.5 "37.5".
constexpr int kVolumeDigits = 6;
constexpr float kLoudest = 100.0f;

// A file may hold anything: what a players file cannot hold is left out,
// so the name can be written back.
std::wstring name_from_text(const std::string& text) {
  return KOR::wtext_xml_chars(KOR::wtext_from_valid_text(text));
}

}  // namespace

gPlayer::gPlayer(const pugi::xml_node& element) { gPlayer::load(element); }

// A damaged file may hold any number, or none (NaN reads as silence).
void gPlayer::load(const pugi::xml_node& element) {
  brought_into_range_ = false;
  name_ = name_from_text(element.attribute("name").as_string());
  sound_volume_ = kept_within(element.attribute("sound_volume").as_float(), 0.0f, kLoudest);
  music_volume_ = kept_within(element.attribute("music_volume").as_float(), 0.0f, kLoudest);
  game_cursor_ = element.attribute("game_cursor").as_bool();
  full_screen = element.attribute(kFullScreenAttribute).as_bool();
}

void gPlayer::save(pugi::xml_node& element) const {
  element.append_attribute("name").set_value(name_utf8().c_str());
  element.append_attribute("sound_volume").set_value(sound_volume_, kVolumeDigits);
  element.append_attribute("music_volume").set_value(music_volume_, kVolumeDigits);
  element.append_attribute("game_cursor").set_value(game_cursor_ != 0);
  element.append_attribute(kFullScreenAttribute).set_value(full_screen != 0);
}

std::string gPlayer::name_utf8() const { return KOR::text_from_wtext(name_); }

}  // namespace KOR_GF
