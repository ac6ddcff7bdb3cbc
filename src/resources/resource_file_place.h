#pragma once

#include <string>

namespace KOR {

// The Resources folder the game was started with, as a message names it;
// "" before there is a file system.
std::string resources_folder();
// A file below the Resources folder as a message names it: the path in
// quotes, the entry in quotes within the archive on disk that holds it
// (`"Levels/level_1.xml" in the archive "xml/Levels"`), or the folder or
// archive that would hold it where that is missing.
std::string resource_file_place(const std::string& file);
// The place, then the Resources folder it lies in, so that a player can
// find it (`"xml/game.xml" in "/opt/aquavex/Resources"`).
std::string resource_file_where(const std::string& file);

}  // namespace KOR
