/*
 * Builds the wording that messages use to name a resource file. It walks each '/' prefix of the
 * path and asks the file system what lies at Resources/prefix, stopping at the first prefix that
 * is a file (an archive) or is missing.
 */
#include "resources/resource_file_place.h"

#include "platform/KC_FILE_SYSTEM.h"

namespace KOR {

namespace {

std::string quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

}  // namespace

std::string resources_folder() {
  if (KC_FILE_SYSTEM::instance == nullptr) return "";
  std::string folder = KC_FILE_SYSTEM::instance->resource_dir();
  // Keeps a lone "/" as is; "/opt/x/" becomes "/opt/x".
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string resource_file_place(const std::string& file) {
  const std::string folder = resources_folder();
  if (folder.empty()) return quoted(file);
  // For "xml/Levels/a.xml", the prefixes "xml" and then "xml/Levels" are checked; if the second is
  // a file, the result is "a.xml" in the archive "xml/Levels".
  for (size_t slash = file.find('/'); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    const std::string archive = file.substr(0, slash);
    const int type = KC_FILE_SYSTEM::path_type(folder + "/" + archive);
    if (type == PATH_FILE) {
      return quoted(file.substr(slash + 1)) + " in the archive " + quoted(archive);
    }
    // What is missing is the folder or archive that would hold it.
    if (type == PATH_MISSING) return quoted(archive);
  }
  // There is no slash, or every prefix is of another type, such as a folder.
  return quoted(file);
}

std::string resource_file_where(const std::string& file) {
  const std::string folder = resources_folder();
  return folder.empty() ? resource_file_place(file)
                        : resource_file_place(file) + " in " + quoted(folder);
}

}  // namespace KOR
