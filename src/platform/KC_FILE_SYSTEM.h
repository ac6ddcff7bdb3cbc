#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace KOR {

// First four bytes of a file, read as a little-endian int32.
constexpr int32_t ARCHIVE_ZIP = 0x04034B50;
constexpr int32_t ARCHIVE_RAR = 0x21726152;
constexpr int32_t ARCHIVE_PNG = 0x474E5089;

// Path types answered by `path_type`.
constexpr int PATH_MISSING = 0;
constexpr int PATH_FILE = 1;
constexpr int PATH_DIRECTORY = 2;
// Neither a regular file nor a folder: a pipe, a device, a socket. Opening
// one may block for ever or never end.
constexpr int PATH_OTHER = 3;

// Where the program's data lies: the start directory and "Resources" below
// it, which becomes the current directory for the whole run. Also the only
// way resource bytes enter the program (`load_bytes`).
class KC_FILE_SYSTEM {
 public:
  // The newest file system becomes `instance`, until it goes.
  KC_FILE_SYSTEM();
  KC_FILE_SYSTEM(const KC_FILE_SYSTEM&) = delete;
  KC_FILE_SYSTEM& operator=(const KC_FILE_SYSTEM&) = delete;
  ~KC_FILE_SYSTEM();

  static KC_FILE_SYSTEM* instance;

  const char* base_dir() const { return base_path.c_str(); }
  const char* resource_dir() const { return resource_path.c_str(); }
  int set_current_dir(const std::string& path);
  const char* query_current_dir();

  static int path_type(const std::string& path);
  // The per-user data root; null when it cannot be located.
  static const char* appdata_dir();
  static bool create_directories(const std::string& path);
  static bool copy(const char* destination, const char* source);
  static bool remove(const char* path);
  // Appends bare names: sub-folders (never "." or "..") or files.
  static void list_folder(const std::string& folder, std::vector<std::string>& list, bool folders,
                          const std::string& pattern);
  // Appends every entry's full name in archive order; the password is not
  // needed to list.
  static void list_archive(const std::string& path, const std::string& password,
                           std::vector<std::string>& list);
  static int32_t archive_type(const std::string& path);
  // True when a ".." part of the relative path would leave the folder it is
  // taken from.
  static bool climbs_out(const std::string& path);

  // Reads file `name` of the resource folder `folder`, or entry `name` of
  // the archive `folder` names, whole; free the bytes with `free_bytes`. A
  // folder file's size counts the zero that ends its bytes; an entry's
  // zero follows uncounted. 1 read; -1 missing repository, unreadable
  // archive or entry; -108 folder file that cannot be sized or opened; -109
  // short or corrupt read. On failure `bytes` and `size` are left as they
  // were.
  int load_bytes(const std::string& folder, const std::string& name, const std::string& password,
                 char*& bytes, int32_t& size) const;
  static void free_bytes(char* bytes);
  // Opens a folder file to read as a stream, its size capped at INT32_MAX;
  // 1 also for an archive, which leaves `file` and `size` alone. -1
  // missing repository; -108 a file that cannot be opened.
  int open_file(const std::string& folder, const std::string& name, FILE*& file,
                int32_t& size) const;

 private:
  std::string base_path;
  std::string resource_path;
  std::string current_path;
};

// True when the path names a file or a folder.
bool file_exists(const char* path);

}  // namespace KOR
