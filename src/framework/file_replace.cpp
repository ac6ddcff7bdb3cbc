/*
 * Helpers for files that must survive failure: one renders a pugixml document as the text its file
 * holds, one writes through a temporary file beside the target, one moves an unreadable file out
 * of the way under a free name, and one reads an XML file whole before parsing it.
 */
#include "framework/file_replace.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "platform/KC_FILE_SYSTEM.h"
#include "platform/file_access.h"

namespace KOR_GF {

std::string xml_file_text(const pugi::xml_document& document, bool bom) {
  std::ostringstream text;
  const unsigned flags = pugi::format_indent | (bom ? pugi::format_write_bom : 0u);
  document.save(text, "\t", flags, pugi::encoding_utf8);
  return text.str();
}

bool write_text_replacing(const std::string& path, const std::string& text) {
  // The temporary name is the path with .tmp appended, so save.xml is written as save.xml.tmp
  // first.
  return KOR::file_write_replacing(path, path + ".tmp", text);
}

std::string set_aside_damaged(const std::string& path) {
  const std::string base = path + ".damaged";
  std::string kept_as = base;
  for (int n = 1; KOR::KC_FILE_SYSTEM::path_type(kept_as) != KOR::PATH_MISSING; ++n) {
    kept_as = base + "." + std::to_string(n);
  }
  return std::rename(path.c_str(), kept_as.c_str()) == 0 ? kept_as : path;
}

bool read_xml_file(const std::string& path, pugi::xml_document* document) {
  std::string bytes;
  if (KOR::file_read_all(path, &bytes) &&
      document->load_buffer(bytes.data(), bytes.size()).status == pugi::status_ok) {
    return true;
  }
  document->reset();
  return false;
}

}  // namespace KOR_GF
