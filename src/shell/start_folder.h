#pragma once

namespace KOR {
class KC_FILE_SYSTEM;
}

namespace game {

// The game reads its data from the "Resources" folder of the folder it
// starts in. True when that folder holds anything; otherwise the player is
// told where the game looked and how to start it, and the empty folder goes
// (the file system makes one where it finds none), so that a start from
// another folder leaves nothing behind there.
bool start_folder_holds_game(KOR::KC_FILE_SYSTEM& files);

}  // namespace game
