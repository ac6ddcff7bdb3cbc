#pragma once

#include <string>

namespace KOR {
class KC_RESOURCE_MANAGER;
}

namespace game {

// The message naming the files that failed to load since the last call, or
// "" when there are none to tell. A picture that only decorates is left
// out: its loss is written to stderr only.
std::string take_damaged_files_message(KOR::KC_RESOURCE_MANAGER* resources);

// Forgets the files that failed so far, which a message of their own has
// already named.
void forget_damaged_files(KOR::KC_RESOURCE_MANAGER* resources);

}  // namespace game
