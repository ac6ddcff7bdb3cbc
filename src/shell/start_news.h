#pragma once

#include <string>

namespace KOR_GF {
class G_PLAYERS;
}

namespace game {

// What the players file's load did not take as the file held it, and where
// the file as it was is kept; empty when there is nothing to tell.
std::string players_file_news(const KOR_GF::G_PLAYERS& players);
// Tells, each in a box and once, at the start: the players file's news,
// a settings file set aside (kept as `settings_kept_as`), names changed, or
// that there is no per-user folder (`user_folder` empty), so that no
// progress will be kept.
void tell_user_files(const KOR_GF::G_PLAYERS& players, const std::string& settings_kept_as,
                     const std::string& user_folder);

}  // namespace game
