#include "platform/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace KOR {

namespace {

bool write_all(int file, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(file, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += static_cast<size_t>(step);
  }
  return true;
}

// The bytes reach the disk before the rename can make them the file: after
// a power cut the file is the old one or the new one, never an empty one.
bool write_synced(const std::string& path, const std::string& bytes) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  const bool written = write_all(file, bytes) && ::fsync(file) == 0;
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

bool file_read_all(const std::string& path, std::string* bytes) {
  bytes->clear();
  // A pipe or a device there could block the reader for ever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.bad()) return true;
  bytes->clear();
  return false;
}

bool file_write_replacing(const std::string& path, const std::string& aside,
                          const std::string& bytes) {
  if (!write_synced(aside, bytes) || std::rename(aside.c_str(), path.c_str()) != 0) {
    std::remove(aside.c_str());
    return false;
  }
  sync_folder_of(path);
  return true;
}

std::string file_stamp(const std::string& path) {
  std::error_code error;
  const std::filesystem::path where = std::filesystem::absolute(path, error);
  const auto written = std::filesystem::last_write_time(where, error);
  if (error) return std::string();
  const auto size = std::filesystem::file_size(where, error);
  if (error) return std::string();
  return where.string() + '|' + std::to_string(written.time_since_epoch().count()) + '|' +
         std::to_string(size);
}

std::FILE* file_open_append(const std::string& path) { return std::fopen(path.c_str(), "a"); }

}  // namespace KOR
