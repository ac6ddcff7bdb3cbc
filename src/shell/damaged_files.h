#pragma once

#include <string>
#include <vector>

namespace KOR {
class KC_RESOURCE_MANAGER;
}

namespace game {

// The pictures that only decorate, as the resource manager names a failed
// file: a path below Resources.
std::vector<std::string> decoration_files();

// The message naming the files of the list, decorations left out; "" when
// none is left to tell.
std::string damaged_files_message(const std::vector<std::string>& files);

// The message naming the files that failed to load since the last call, or
// "" when there are none to tell. A picture that only decorates is left
// out: its loss is written to stderr only.
std::string take_damaged_files_message(KOR::KC_RESOURCE_MANAGER* resources);

// Forgets the files that failed so far, which a message of their own has
// already named.
void forget_damaged_files(KOR::KC_RESOURCE_MANAGER* resources);

}  // namespace game
