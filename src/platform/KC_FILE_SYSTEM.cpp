/*
 * Finds the program's data folders, answers path queries, copies and removes whole trees, lists
 * folders and archives, and loads resource bytes. The constructor takes the start directory as
 * base, makes "Resources" below it the current directory and registers the object as instance.
 * load_bytes and open_file both refuse paths with a ".." part and join the folder to
 * resource_path. They then branch on path_type: a directory holds a plain file, a regular file is
 * an archive read through the zip helpers. Folder-file bytes come from new[], which free_bytes
 * undoes with delete[].
 */
#include "platform/KC_FILE_SYSTEM.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "foundation/KC_CALLBACK.h"
#include "foundation/text_utilities.h"
#include "platform/engine_hooks.h"
#include "platform/host_folders.h"
#include "platform/zip_archive.h"

namespace KOR {

namespace fs = std::filesystem;

KC_FILE_SYSTEM* KC_FILE_SYSTEM::instance = nullptr;

// Both paths end in '/', so later code appends a folder name directly.
KC_FILE_SYSTEM::KC_FILE_SYSTEM() {
  const std::string start = query_current_dir();
  base_path = start + "/";
  resource_path = start + "/Resources/";
  // When "Resources" is missing, the folder is created and the error hook is invoked;
  // engine_last_error is set only if the creation fails.
  if (path_type(resource_path) == PATH_MISSING) {
    if (!create_directories(resource_path))
      engine_last_error = "Cant create \"Resources\"directory";
    callback_invoke(hook_error, nullptr);
  }
  set_current_dir(resource_path);
  instance = this;
}

KC_FILE_SYSTEM::~KC_FILE_SYSTEM() {
  // Clears the pointer only if it is still this object, so a newer file system stays registered
  // when an older one is destroyed.
  if (instance == this) instance = nullptr;
}

int KC_FILE_SYSTEM::set_current_dir(const std::string& path) {
  // A failed change is not acted on: later loads report the missing files.
  std::error_code error;
  fs::current_path(path, error);
  // Records the requested path even when the change failed.
  current_path = path;
  return 0;
}

const char* KC_FILE_SYSTEM::query_current_dir() {
  // Sized by the system, so a deep start directory is never cut.
  char* cwd = getcwd(nullptr, 0);
  // A failed getcwd leaves an empty start, so base_path becomes "/" and resource_path
  // "/Resources/".
  current_path = cwd != nullptr ? cwd : "";
  std::free(cwd);
  return current_path.c_str();
}

int KC_FILE_SYSTEM::path_type(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder answers PATH_DIRECTORY.
  if (stat(path.c_str(), &info) != 0) return PATH_MISSING;
  if (S_ISDIR(info.st_mode)) return PATH_DIRECTORY;
  return S_ISREG(info.st_mode) ? PATH_FILE : PATH_OTHER;
}

const char* KC_FILE_SYSTEM::appdata_dir() {
  // Static storage keeps the returned pointer valid until the next call overwrites it.
  static std::string root;
  root = host_user_data_root();
  return root.empty() ? nullptr : root.c_str();
}

bool KC_FILE_SYSTEM::create_directories(const std::string& path) {
  // Any existing path, even a file, counts as success.
  if (path_type(path) != PATH_MISSING) return true;
  bool created = true;
  std::string rest = path;
  std::string prefix;
  for (const std::string& part : text_split(rest, '/', false)) {
    prefix += part;
    // A part that fails is remembered, but the later parts are still tried.
    if (path_type(prefix) == PATH_MISSING && mkdir(prefix.c_str(), 0755) != 0) created = false;
  }
  return created;
}

namespace {

bool copy_file_bytes(const std::string& destination, const std::string& source) {
  std::error_code error;
  return fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
}

// Sub-folders first, then files, as the recursive operations walk them.
std::vector<std::string> folder_contents(const std::string& folder) {
  std::vector<std::string> names;
  KC_FILE_SYSTEM::list_folder(folder, names, true, "*");
  KC_FILE_SYSTEM::list_folder(folder, names, false, "*");
  return names;
}

bool is_inside(const std::string& path, const std::string& folder) {
  std::error_code error;
  const fs::path inner = fs::weakly_canonical(path, error);
  const fs::path outer = fs::weakly_canonical(folder, error);
  // Compares path components, not characters: "/a/b/c" is inside "/a/b", while "/a/bc" is not.
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

bool KC_FILE_SYSTEM::copy(const char* destination, const char* source) {
  if (destination == nullptr || source == nullptr) return false;
  switch (path_type(source)) {
    case PATH_FILE:
      return copy_file_bytes(destination, source);
    case PATH_DIRECTORY:
      // A copy into the source's own tree would keep finding its own output.
      if (is_inside(destination, source)) return false;
      if (!create_directories(destination)) return false;
      // Depth first; the first failure stops the walk, and what was copied so far stays.
      for (const std::string& name : folder_contents(source)) {
        const std::string to = std::string(destination) + "/" + name;
        const std::string from = std::string(source) + "/" + name;
        if (!copy(to.c_str(), from.c_str())) return false;
      }
      return true;
    default:
      return false;
  }
}

bool KC_FILE_SYSTEM::remove(const char* path) {
  if (path == nullptr) return false;
  switch (path_type(path)) {
    case PATH_FILE:
      return unlink(path) == 0;
    case PATH_DIRECTORY:
      // Contents go first because rmdir only removes an empty folder; a failure leaves the rest in
      // place.
      for (const std::string& name : folder_contents(path)) {
        const std::string inner = std::string(path) + "/" + name;
        if (!remove(inner.c_str())) return false;
      }
      return rmdir(path) == 0;
    default:
      return false;
  }
}

void KC_FILE_SYSTEM::list_folder(const std::string& folder, std::vector<std::string>& list,
                                 bool folders, const std::string& pattern) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  // A missing or unreadable folder appends nothing.
  if (error) return;
  // "*" selects every name, as the "*.*" search it stands for.
  const std::string match = "*." + pattern;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    // An entry whose type cannot be read counts as not a folder, so it is listed among files.
    if (entry.is_directory(error) != folders) continue;
    if (pattern != "*" && fnmatch(match.c_str(), name.c_str(), 0) != 0) continue;
    names.push_back(name);
  }
  // Byte order, so that listings do not depend on the file system's order.
  std::sort(names.begin(), names.end());
  // Each call sorts only its own batch, so folder_contents gives sorted folders followed by sorted
  // files.
  list.insert(list.end(), names.begin(), names.end());
}

namespace {

int load_archive_entry(const std::string& archive, const std::string& name,
                       const std::string& password, char*& bytes, int32_t& size) {
  // An empty entry name is refused before the archive is opened.
  if (name.empty()) return -1;
  char* read = nullptr;
  int32_t length = 0;
  const int result = zip_read_entry(archive, name, password, read, length);
  // A zip failure passes its code through, leaving the caller's bytes and size as they were.
  if (result != 1) return result;
  bytes = read;
  size = length;
  return 1;
}

int load_folder_file(const std::string& path, char*& bytes, int32_t& size) {
  struct stat info {};
  // The bound leaves room for the added zero: a file of INT32_MAX - 1 bytes reports a size of
  // INT32_MAX.
  if (stat(path.c_str(), &info) != 0 || info.st_size >= INT32_MAX) return -108;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -108;
  const size_t length = static_cast<size_t>(info.st_size);
  // Allocation failure yields null rather than throwing, so it becomes -109.
  char* read_bytes = new (std::nothrow) char[length + 1];
  const size_t read = read_bytes != nullptr ? std::fread(read_bytes, 1, length, file) : 0;
  std::fclose(file);
  if (read_bytes == nullptr || read != length) {
    delete[] read_bytes;
    return -109;
  }
  // The zero lets text be parsed in place; a 10-byte file reports size 11.
  read_bytes[length] = '\0';
  bytes = read_bytes;
  size = static_cast<int32_t>(length + 1);
  return 1;
}

}  // namespace

void KC_FILE_SYSTEM::list_archive(const std::string& path, const std::string& /*password*/,
                                  std::vector<std::string>& list) {
  // Only ZIP archives are listed; any other file appends nothing.
  if (archive_type(path) == ARCHIVE_ZIP) zip_list_entries(path, list);
}

int32_t KC_FILE_SYSTEM::archive_type(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  // -1 means the file cannot be opened; 0 means it is shorter than four bytes or has no known
  // signature.
  if (file == nullptr) return -1;
  unsigned char bytes[4];
  const size_t read = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  if (read != sizeof bytes) return 0;
  // Built byte by byte, so the value matches the constants whatever the host's byte order.
  const int32_t signature = static_cast<int32_t>(
      static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
      static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  const bool known =
      signature == ARCHIVE_ZIP || signature == ARCHIVE_RAR || signature == ARCHIVE_PNG;
  return known ? signature : 0;
}

bool KC_FILE_SYSTEM::climbs_out(const std::string& path) {
  size_t start = 0;
  // The bound reaches past the last slash, so the final part is tested as well: "a/.." and "../b"
  // climb out, "a..b" and "..x" do not.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (path.compare(start, slash - start, "..") == 0) return true;
    start = slash + 1;
  }
  return false;
}

int KC_FILE_SYSTEM::load_bytes(const std::string& folder, const std::string& name,
                               const std::string& password, char*& bytes, int32_t& size) const {
  // Checked before any file is touched, so no path leaves the resource folder.
  if (climbs_out(folder) || climbs_out(name)) return -1;
  const std::string path = resource_path + folder;
  switch (path_type(path)) {
    case PATH_DIRECTORY:
      return load_folder_file(path + "/" + name, bytes, size);
    case PATH_FILE:
      return load_archive_entry(path, name, password, bytes, size);
    default:
      return -1;
  }
}

void KC_FILE_SYSTEM::free_bytes(char* bytes) { delete[] bytes; }

int KC_FILE_SYSTEM::open_file(const std::string& folder, const std::string& name, FILE*& file,
                              int32_t& size) const {
  if (climbs_out(folder) || climbs_out(name)) return -1;
  const std::string path = resource_path + folder;
  switch (path_type(path)) {
    case PATH_DIRECTORY: {
      FILE* opened = std::fopen((path + "/" + name).c_str(), "rb");
      if (opened == nullptr) return -108;
      // The size comes from seeking to the end, after which the stream is rewound for the caller.
      std::fseek(opened, 0, SEEK_END);
      const long length = std::ftell(opened);
      std::fseek(opened, 0, SEEK_SET);
      size = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
      file = opened;
      return 1;
    }
    case PATH_FILE:
      return 1;
    default:
      return -1;
  }
}

// Pipes and devices count as existing too; only a failed stat answers false.
bool file_exists(const char* path) { return KC_FILE_SYSTEM::path_type(path) != PATH_MISSING; }

}  // namespace KOR
