#include "shell/game_repositories.h"

#include "resources/KC_RESOURCE_MANAGER.h"

namespace game {

namespace {

// Given by the build, which packs the two repositories with the same one.
constexpr const char* kArchivePassword = AQUAVEX_ARCHIVE_PASSWORD;

struct REPOSITORY {
  const char* folder;
  const char* password;
};

// Below the Resources folder itself, in the order mounted.
const REPOSITORY kRepositories[] = {
    {"xml", ""}, {"xml/Levels", kArchivePassword}, {"xml/Config", kArchivePassword}};

}  // namespace

void mount_repositories(KOR::KC_RESOURCE_MANAGER* manager) {
  if (manager == nullptr) return;
  if (manager->main_records.empty()) manager->add_repository("", "");
  for (const REPOSITORY& repository : kRepositories) {
    if (manager->find_repository(repository.folder) != nullptr) continue;
    manager->add_repository(repository.folder, repository.password);
  }
}

}  // namespace game
