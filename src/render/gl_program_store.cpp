/*
 * Keeps linked program binaries as files in folder_, each named by a hash of the driver's vendor,
 * renderer and version strings together with the program's sources. load turns a file back into a
 * program, deleting any file that is too short or that the driver refuses. save writes the
 * binary's format followed by its bytes. An empty folder_ turns both off.
 */
#define GL_GLEXT_PROTOTYPES
#include "render/gl_program_store.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/KC_FILE_SYSTEM.h"
#include "platform/file_access.h"

namespace KOR {

namespace {

std::string gl_text(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text != nullptr ? text : "";
}

}  // namespace

std::string GL_PROGRAM_STORE::path_of(const std::string& sources) const {
  const std::string driver =
      gl_text(GL_VENDOR) + '\n' + gl_text(GL_RENDERER) + '\n' + gl_text(GL_VERSION) + '\n';
  char name[32];
  // The hash is padded to at least 16 hex digits, then given the .bin suffix.
  std::snprintf(name, sizeof name, "%016zx.bin", std::hash<std::string>{}(driver + sources));
  return folder_ + "/" + name;
}

unsigned GL_PROGRAM_STORE::load(const std::string& sources) const {
  if (folder_.empty()) return 0;
  const std::string path = path_of(sources);
  std::string bytes;
  if (!file_read_all(path, &bytes)) return 0;
  GLenum format = 0;
  GLuint program = 0;
  // A file must hold more than the leading GLenum to carry any binary.
  if (bytes.size() > sizeof format) {
    std::memcpy(&format, bytes.data(), sizeof format);
    program = glCreateProgram();
    glProgramBinary(program, format, bytes.data() + sizeof format,
                    static_cast<GLsizei>(bytes.size() - sizeof format));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
  }
  // The error a refused binary leaves must not fail the next check.
  while (glGetError() != GL_NO_ERROR) {
  }
  // A return of 0 means no program was loaded; a later save writes the file again.
  KC_FILE_SYSTEM::remove(path.c_str());
  return 0;
}

void GL_PROGRAM_STORE::save(unsigned program, const std::string& sources) const {
  if (folder_.empty() || !KC_FILE_SYSTEM::create_directories(folder_)) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  GLenum format = 0;
  std::string bytes(sizeof format + static_cast<size_t>(length), '\0');
  // length becomes the number of bytes actually written, and the string is cut to it below.
  glGetProgramBinary(program, length, &length, &format, bytes.data() + sizeof format);
  if (glGetError() != GL_NO_ERROR) return;
  std::memcpy(bytes.data(), &format, sizeof format);
  bytes.resize(sizeof format + static_cast<size_t>(length));
  // Aside under this process's name: another one keeping the same program
  // at once leaves no half a program under the name.
  const std::string path = path_of(sources);
  file_write_replacing(path, path + "." + std::to_string(getpid()) + ".new", bytes);
}

}  // namespace KOR
