#include "framework/G_PLAYERS.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "foundation/text_utilities.h"
#include "framework/file_replace.h"
#include "framework/gPlayer.h"
#include "platform/KC_FILE_SYSTEM.h"

namespace KOR_GF {

namespace {

constexpr const char* kFileName = "players.xml";
constexpr const char* kRoot = "Players";
// For a name that held nothing a players file can keep.
constexpr const wchar_t* kUnnamed = L"Player";

// The first name of "name 2", "name 3", ... that no profile has, the name
// shortened where the number would make it longer than `length` (0: no
// limit), so that the next load keeps it as it is.
std::wstring free_name(const G_PLAYERS& players, const std::wstring& name, std::size_t length) {
  std::wstring free;
  for (int n = 2; free.empty() || players.find(free) != nullptr; ++n) {
    const std::wstring number = L" " + std::to_wstring(n);
    const std::size_t room = length > number.size() ? length - number.size() : 0;
    free = (length != 0 ? name.substr(0, room) : name) + number;
  }
  return free;
}

// A players file has one root, "Players"; anything else was not written by
// the game, or was damaged after, and reading it would drop or invent
// profiles.
bool is_players_file(const pugi::xml_document& document) {
  int roots = 0;
  for (const pugi::xml_node& node : document.children()) {
    if (node.type() == pugi::node_element) ++roots;
  }
  return roots == 1 && std::strcmp(document.document_element().name(), kRoot) == 0;
}

}  // namespace

// Here, where the profiles are complete.
G_PLAYERS::~G_PLAYERS() = default;

gPlayer* G_PLAYERS::find(const std::wstring& name) const {
  for (const std::unique_ptr<gPlayer>& player : players) {
    if (player->name() == name) return player.get();
  }
  return nullptr;
}

bool G_PLAYERS::add(std::unique_ptr<gPlayer>& player) {
  if (find(player->name()) != nullptr) return false;
  players.push_back(std::move(player));
  return true;
}

bool G_PLAYERS::remove(const std::wstring& name) {
  for (auto it = players.begin(); it != players.end(); ++it) {
    if ((*it)->name() != name) continue;
    if (current == it->get()) current = nullptr;
    players.erase(it);
    return true;
  }
  return false;
}

std::vector<std::wstring> G_PLAYERS::names() const {
  std::vector<std::wstring> list;
  for (const std::unique_ptr<gPlayer>& player : players) list.push_back(player->name());
  return list;
}

gPlayer* G_PLAYERS::create(const std::wstring& name) {
  if (factory == nullptr || find(name) != nullptr) return nullptr;
  players.push_back(factory(name));
  return players.back().get();
}

bool G_PLAYERS::load(const std::string& folder) {
  set_aside.clear();
  overfull = false;
  names_cut = false;
  values_brought_into_range = false;
  renamed.clear();
  const std::string path = file_path(folder);
  if (KOR::KC_FILE_SYSTEM::path_type(path) == KOR::PATH_MISSING) return false;
  pugi::xml_document document;
  // A file there that cannot be read (damaged, unreadable, too big, no
  // regular file) may still hold progress: the next save must not
  // overwrite it.
  if (!read_xml_file(path, &document) || !is_players_file(document)) {
    set_aside = set_aside_damaged(path);
    return true;
  }
  const pugi::xml_node root = document.document_element();
  // Profiles by their names as spelled in the file, which may differ from
  // the names they are given.
  std::map<std::string, gPlayer*> spelled;
  for (const std::unique_ptr<gPlayer>& player : players)
    spelled[player->name_utf8()] = player.get();
  if (factory != nullptr) {
    for (const pugi::xml_node& element : root.children("player")) {
      // Players beyond those the game can show could neither be chosen
      // nor deleted, yet every save would write them all back.
      if (capacity != 0 && players.size() >= capacity) {
        overfull = true;
        break;
      }
      const std::string name = element.attribute("name").as_string();
      std::unique_ptr<gPlayer> player = factory(std::wstring());
      player->load_profile(element);
      gPlayer* const read = player.get();
      values_brought_into_range |= read->load_brought_into_range();
      // An empty name could not be marked current, nor chosen in a list.
      if (read->name().empty() && !name.empty()) read->set_name(kUnnamed);
      // A name the name box cannot hold could not be typed again, and one
      // of megabytes would be laid out in every frame that shows it.
      const bool cut = name_length != 0 && read->name().size() > name_length;
      if (cut) read->set_name(read->name().substr(0, name_length));
      names_cut |= cut;
      const std::wstring given = read->name();
      // A second profile spelled alike, or a name that lost what the file
      // could not keep, gets a number, so no profile is lost.
      if (!add(player)) {
        player->set_name(free_name(*this, player->name(), name_length));
        add(player);
      }
      // A cut name is told as cut, unless it took a number too.
      if (cut ? read->name() != given : read->name_utf8() != name) {
        renamed.push_back(read->name());
      }
      // The current player is the first of its spelling.
      spelled.try_emplace(name, read);
    }
  }
  // The whole file stays as it was beside the players loaded from it.
  if (overfull || names_cut || values_brought_into_range) set_aside = set_aside_damaged(path);
  const std::string current_name = root.attribute("current").as_string();
  const auto named = spelled.find(current_name);
  if (!current_name.empty() && named != spelled.end()) current = named->second;
  return true;
}

std::optional<bool> G_PLAYERS::current_full_screen(const std::string& folder) {
  const std::string path = file_path(folder);
  pugi::xml_document document;
  if (!read_xml_file(path, &document) || !is_players_file(document)) return std::nullopt;
  const pugi::xml_node root = document.document_element();
  const std::string current_name = root.attribute("current").as_string();
  if (current_name.empty()) return std::nullopt;
  // The first of its spelling, as for a load.
  const pugi::xml_node current =
      root.find_child_by_attribute("player", "name", current_name.c_str());
  if (!current) return std::nullopt;
  return current.attribute(gPlayer::kFullScreenAttribute).as_bool();
}

std::string G_PLAYERS::file_text() const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kRoot);
  root.append_attribute("current").set_value(current ? current->name_utf8().c_str() : "");
  for (const std::unique_ptr<gPlayer>& player : players) {
    pugi::xml_node element = root.append_child("player");
    player->save_profile(element);
  }
  return xml_file_text(document, true);
}

bool G_PLAYERS::write_file(const std::string& folder, const std::string& text) {
  KOR::KC_FILE_SYSTEM::create_directories(folder);
  return write_text_replacing(file_path(folder), text);
}

std::string G_PLAYERS::file_path(const std::string& folder) { return folder + kFileName; }

gPlayer* players_create(const std::wstring& name) { return players_instance().create(name); }

}  // namespace KOR_GF
