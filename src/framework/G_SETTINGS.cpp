#include "framework/G_SETTINGS.h"

#include <pugixml.hpp>

#include "foundation/KS_AUTO_POSITION.h"
#include "foundation/KS_IVECTOR2.h"
#include "framework/file_replace.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_WINDOW.h"
#include "platform/file_access.h"

namespace KOR_GF {

unsigned char G_SETTINGS::fullscreen = 1;
unsigned char G_SETTINGS::wide_desktop = 0;

namespace {

constexpr const char* kDefaultSettings = "xml/Settings.xml";

}  // namespace

bool desktop_is_wide(const KOR::KS_IVECTOR2& desktop) {
  return KOR::screen_is_wide(desktop.x, desktop.y);
}

int logical_screen_width(bool wide_desktop, bool full_screen) {
  return wide_desktop && full_screen ? KOR::kWideScreenWidth : KOR::kNarrowScreenWidth;
}

std::string settings_load(const std::string& path) {
  using KOR::KC_FILE_SYSTEM;
  // A file there that cannot be read or does not parse is set aside for
  // the defaults.
  std::string kept_as;
  pugi::xml_document document;
  if (KC_FILE_SYSTEM::path_type(path) != KOR::PATH_MISSING && !read_xml_file(path, &document)) {
    kept_as = set_aside_damaged(path);
  }
  if (KC_FILE_SYSTEM::path_type(path) == KOR::PATH_MISSING) {
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!folder.empty()) KC_FILE_SYSTEM::create_directories(folder);
    // Written as the saves are, so a power cut never leaves an empty file.
    std::string defaults;
    if (!KOR::file_read_all(kDefaultSettings, &defaults) || !write_text_replacing(path, defaults)) {
      return kept_as;
    }
    document.load_string(defaults.c_str());
  }
  G_SETTINGS::wide_desktop = desktop_is_wide(KOR::platform_desktop_size());
  if (const pugi::xml_node screen = document.child("screen")) {
    G_SETTINGS::fullscreen = screen.attribute("fullscreen").as_bool();
  }
  return kept_as;
}

}  // namespace KOR_GF
