#pragma once

#include <string>
#include <utility>

namespace KOR {

// Linked programs kept in files from one run to the next, so that a start
// draws its first frame without the driver's compiler: one file a program,
// named by its sources and by the driver that linked it. A file the driver
// no longer takes, or that was damaged, is dropped and the program made
// again. Works on the current OpenGL context; program names are GLuint.
class GL_PROGRAM_STORE {
 public:
  // Empty: nothing is kept.
  explicit GL_PROGRAM_STORE(std::string folder) : folder_(std::move(folder)) {}

  bool keeps() const { return !folder_.empty(); }

  // A program of those sources as this driver last linked it, or 0.
  unsigned load(const std::string& sources) const;
  // Keeps a program of those sources, linked and retrievable.
  void save(unsigned program, const std::string& sources) const;

 private:
  std::string path_of(const std::string& sources) const;

  std::string folder_;
};

}  // namespace KOR
