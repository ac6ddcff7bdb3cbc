#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>

#include "platform/host_folders.h"

namespace KOR {

namespace {

std::string without_trailing_slashes(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace

std::string host_user_data_root() {
  // A relative data folder is to be ignored, and SDL would use it as it
  // stands, below whatever folder the game has changed into.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] != '\0' && data_home[0] != '/') {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.local/share";
  }
  // With no company and an empty product name the preference path is the
  // data root itself, followed by separators we trim.
  char* path = SDL_GetPrefPath(nullptr, "");
  if (path == nullptr) return {};
  const std::string root = path;
  SDL_free(path);
  return without_trailing_slashes(root);
}

std::string host_user_cache_root() {
  // Relative folders are to be ignored, as for the data folder.
  const char* cache_home = std::getenv("XDG_CACHE_HOME");
  if (cache_home != nullptr && cache_home[0] == '/') return without_trailing_slashes(cache_home);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.cache";
}

}  // namespace KOR
