#include <cstdlib>
#include <string>

#include "platform/host_folders.h"

namespace KOR {

namespace {

std::string without_trailing_slashes(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// The folder the variable names where it is an absolute path; an unset,
// empty or relative one is to be ignored for the folder below HOME (an
// empty one would put the files at the root of the file system, a relative
// one below whatever folder the game has changed into).
std::string xdg_root(const char* variable, const char* below_home) {
  const char* named = std::getenv(variable);
  if (named != nullptr && named[0] == '/') return without_trailing_slashes(named);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return without_trailing_slashes(home) + below_home;
}

// What the variable holds, as far as finding a folder goes.
std::string variable_state(const char* variable) {
  const char* value = std::getenv(variable);
  const std::string name = variable;
  if (value == nullptr) return name + " is not set";
  if (value[0] == '\0') return name + " is empty";
  return name + " is \"" + value + "\", not an absolute path";
}

}  // namespace

std::string host_user_data_root() { return xdg_root("XDG_DATA_HOME", "/.local/share"); }

std::string host_user_data_root_missing_reason() {
  if (!host_user_data_root().empty()) return {};
  return variable_state("XDG_DATA_HOME") + " and " + variable_state("HOME");
}

std::string host_user_cache_root() { return xdg_root("XDG_CACHE_HOME", "/.cache"); }

}  // namespace KOR
