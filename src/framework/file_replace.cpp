#include "framework/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "platform/KC_FILE_SYSTEM.h"

namespace KOR_GF {

namespace {

bool write_all(int file, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t step = ::write(file, text.data() + written, text.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += static_cast<size_t>(step);
  }
  return true;
}

// The bytes reach the disk before the rename can make them the file: after
// a power cut the file is the old one or the new one, never an empty one.
bool write_synced(const std::string& path, const std::string& text) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  const bool written = write_all(file, text) && ::fsync(file) == 0;
  return ::close(file) == 0 && written;
}

// The rename itself lives in the folder, which is flushed after it.
void sync_folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

bool save_xml_replacing(const pugi::xml_document& document, const std::string& path, bool bom) {
  std::ostringstream text;
  const unsigned flags = pugi::format_indent | (bom ? pugi::format_write_bom : 0u);
  document.save(text, "\t", flags, pugi::encoding_utf8);
  return write_text_replacing(path, text.str());
}

bool write_text_replacing(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  if (!write_synced(temporary, text) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  sync_folder_of(path);
  return true;
}

std::string set_aside_damaged(const std::string& path) {
  const std::string base = path + ".damaged";
  std::string kept_as = base;
  for (int n = 1; KOR::KC_FILE_SYSTEM::path_type(kept_as) != KOR::PATH_MISSING; ++n) {
    kept_as = base + "." + std::to_string(n);
  }
  return std::rename(path.c_str(), kept_as.c_str()) == 0 ? kept_as : path;
}

}  // namespace KOR_GF
