/*
 * Decides whether the start folder's resource folder holds anything, listing it with both flag
 * settings into one vector. An empty folder is removed and the player is told where the game looks
 * and how to start it.
 */
#include "shell/start_folder.h"

#include <string>
#include <vector>

#include "platform/KC_FILE_SYSTEM.h"
#include "platform/host.h"

namespace game {

bool start_folder_holds_game(KOR::KC_FILE_SYSTEM& files) {
  std::string folder = files.resource_dir();
  std::vector<std::string> entries;
  KOR::KC_FILE_SYSTEM::list_folder(folder, entries, true, "*");
  KOR::KC_FILE_SYSTEM::list_folder(folder, entries, false, "*");
  if (!entries.empty()) return true;
  // Drops the path's last character, so the folder removed and named in the box is the path
  // without it.
  folder.pop_back();
  // Out of the folder first: it is the current one.
  files.set_current_dir(files.base_dir());
  KOR::KC_FILE_SYSTEM::remove(folder.c_str());
  KOR::host_message_box(
      "Aquavex",
      "No game data was found in \"" + folder +
          "\": the game reads its data from the \"Resources\" folder of the folder "
          "it is started in. Start it with its launcher (\"aquavex\" in the games folder it "
          "was installed in, or its menu entry), or start a build with scripts/play.");
  return false;
}

}  // namespace game
