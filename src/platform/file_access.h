#pragma once

#include <cstdio>
#include <string>

namespace KOR {

// Plain files outside the resource folders (pictures read whole, the kept
// GL programs, the user's settings, the frame log), so that every file the
// program opens goes through `platform/`.

// The whole file into `bytes`; false, with `bytes` emptied, when it is no
// regular file or cannot be read.
bool file_read_all(const std::string& path, std::string* bytes);

// Writes `bytes` to `aside`, flushes it to the disk and renames it over
// `path`, then flushes the folder: a failed write, a killed process or a
// power cut leaves the old file or the new one whole, and a second process
// writing the same file at once, with an aside of its own, never half of
// it. False, with the aside removed, when the file could not be written.
bool file_write_replacing(const std::string& path, const std::string& aside,
                          const std::string& bytes);

// Where the file is, when it was last written and how long it is, as one
// text that changes when the file does; empty when it cannot be had.
std::string file_stamp(const std::string& path);

// The file opened to append to, made when missing; null when it cannot be.
std::FILE* file_open_append(const std::string& path);

}  // namespace KOR
