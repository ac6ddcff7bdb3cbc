#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace KOR_GF {

// The document as its file holds it: indented with tabs, in UTF-8.
std::string xml_file_text(const pugi::xml_document& document, bool bom);

// Writes beside the file, flushes it to the disk and renames it over the
// old one, then flushes the folder: a failed write, a killed process or a
// power cut leaves the old file or the new one whole. False when the file
// could not be written.
bool write_text_replacing(const std::string& path, const std::string& text);

// Renames a file that cannot be read to the first free name of the form
// <path>.damaged, .damaged.1, ..., so no save overwrites what it may still
// hold; that name, or the path itself where the rename fails (a read-only
// folder, where no save replaces it either).
std::string set_aside_damaged(const std::string& path);

// Reads a regular file whole and parses it from memory (a pipe there would
// hold the reader for ever). False, with the document emptied, when there
// is no regular file, it cannot be read or it does not parse.
bool read_xml_file(const std::string& path, pugi::xml_document* document);

}  // namespace KOR_GF
