#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KOR_GF {

class gPlayer;

// The registry of player profiles and the players file "players.xml". It
// owns the profiles; names are unique (exact comparison) and `current` is
// null or one of them. Profiles are made by the game's factory, so the file
// is read into the game's profile class.
class G_PLAYERS {
 public:
  // Makes a profile of the game's class with that name.
  using FACTORY = std::unique_ptr<gPlayer> (*)(const std::wstring& name);

  G_PLAYERS() = default;
  G_PLAYERS(const G_PLAYERS&) = delete;
  G_PLAYERS& operator=(const G_PLAYERS&) = delete;
  ~G_PLAYERS();

  gPlayer* find(const std::wstring& name) const;
  // Takes the profile; false when the name is taken, and the caller keeps it.
  bool add(std::unique_ptr<gPlayer>& player);
  // Deletes the profile, clearing `current` when it was the current one.
  bool remove(const std::wstring& name);
  std::vector<std::wstring> names() const;
  // A new profile with that name, added; null when the name is taken or no
  // factory is set.
  gPlayer* create(const std::wstring& name);

  // Reads folder + "players.xml"; false when there is no such file. A file
  // that cannot be read, does not parse or has any root but one "Players",
  // and anything there that is not a regular file (a pipe, a folder), adds
  // nothing and is renamed to "players.xml.damaged" (or .damaged.1,
  // ...), so a later save cannot overwrite the progress it may still hold.
  // Only "player" elements make profiles. A name the file spells like an
  // earlier one, or that equals another without what a players file cannot
  // hold, gets a number ("Ann 2"), and one left empty is "Player", so no
  // profile is lost. A file of more players than `capacity`, of names
  // longer than `name_length` (cut to it) or of values out of their range
  // (brought within) gives what the game can hold and is set aside whole
  // as a damaged one is, so that the next save loses nothing of it.
  bool load(const std::string& folder);
  // Whether the current player in folder + "players.xml" plays on the whole
  // screen, read before the players are loaded so that the game's window
  // opens in that mode; none where a load would find no current player.
  static std::optional<bool> current_full_screen(const std::string& folder);
  // The players file as a save writes it now.
  std::string file_text() const;
  // Writes `text` to a temporary file beside folder + "players.xml",
  // made with its folder where missing, and renames it over the old one,
  // so a failed write leaves the old file whole. False when the file could
  // not be written.
  static bool write_file(const std::string& folder, const std::string& text);
  static std::string file_path(const std::string& folder);
  // Both, now.
  bool save(const std::string& folder) const { return write_file(folder, file_text()); }

  gPlayer* current = nullptr;
  FACTORY factory = nullptr;
  // The most profiles a load makes, and the longest name it keeps; 0: no
  // limit.
  std::size_t capacity = 0;
  std::size_t name_length = 0;
  // Where the last load put a file it could not read, or one it did not
  // take as it stood (its own place when it could not be moved); empty
  // when none.
  std::string set_aside;
  // The last load left players out, beyond `capacity`; cut names longer
  // than `name_length`; brought values within their range.
  bool overfull = false;
  bool names_cut = false;
  bool values_brought_into_range = false;
  // The names the last load gave profiles whose names in the file were
  // not kept as they stood, in file order.
  std::vector<std::wstring> renamed;
  std::vector<std::unique_ptr<gPlayer>> players;  // in the order loaded or added
};

// The application's players (G_APP_OBJECTS.h says which object answers).
G_PLAYERS& players_instance();
// `G_PLAYERS::create` on the registry singleton.
gPlayer* players_create(const std::wstring& name);

}  // namespace KOR_GF
