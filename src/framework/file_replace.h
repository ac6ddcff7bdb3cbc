#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace KOR_GF {

// Both write beside the file, flush it to the disk and rename it over the
// old one, then flush the folder: a failed write, a killed process or a
// power cut leaves the old file or the new one whole. False when the file
// could not be written.
bool save_xml_replacing(const pugi::xml_document& document, const std::string& path, bool bom);
bool write_text_replacing(const std::string& path, const std::string& text);

}  // namespace KOR_GF
