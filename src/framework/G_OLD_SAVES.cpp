/*
 * Keeps player records in a map keyed by id, writes them to an XML players file under base_, and
 * reads them back. The constructor makes the Saves and Statistics folders. Only when nothing
 * exists at the players path does it create the default player for current_player_id and write the
 * file. player() returns an existing record or creates one with the starting bonuses and 18 zeroed
 * trophies. write_statistics formats one level's figures into a text block.
 */
#include "framework/G_OLD_SAVES.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "foundation/text_utilities.h"
#include "framework/file_replace.h"
#include "platform/KC_FILE_SYSTEM.h"

namespace KOR_GF {

// Written to the file as currentPlayer; it starts at 1.
int current_player_id = 1;
// Set by every constructor and cleared only by the destructor of the object it points to.
G_OLD_SAVES* G_OLD_SAVES::instance = nullptr;

namespace {

// A new player starts with trophy numbers 1 to 18, all at zero.
constexpr int kTrophies = 18;

// For example, numbered("trophy", 3) gives "trophy3".
std::string numbered(const char* name, int number) { return name + std::to_string(number); }

// The number after the prefix of an attribute name; false for another name.
bool number_after(const char* name, const char* prefix, int* number) {
  const size_t length = std::strlen(prefix);
  // At least one character must follow the prefix: "trophy" alone fails and "trophy7" gives 7.
  // atoi stops at the first non-digit, so "trophyX" gives 0 and still returns true.
  if (std::strncmp(name, prefix, length) != 0 || name[length] == 0) return false;
  *number = std::atoi(name + length);
  return true;
}

}  // namespace

G_OLD_SAVES::G_OLD_SAVES(const std::string& user_data_root, int starting_completion_bonuses,
                         int starting_destruction_bonuses)
    : base_(user_data_root + "/Tenvik" + "/Flumo"),
      starting_completion_(starting_completion_bonuses),
      starting_destruction_(starting_destruction_bonuses) {
  // Set before the calls below.
  instance = this;
  KOR::KC_FILE_SYSTEM::create_directories(base_ + "/Saves");
  KOR::KC_FILE_SYSTEM::create_directories(base_ + "/Statistics");
  // Anything already at the path is left untouched and is not read here; reading it takes a call
  // to load.
  if (KOR::KC_FILE_SYSTEM::path_type(players_path()) != KOR::PATH_MISSING) return;
  // player() increments the count for each record it creates, so the count starts from zero for
  // the default player.
  player_count_ = 0;
  player(current_player_id);
  save();
}

G_OLD_SAVES::~G_OLD_SAVES() {
  if (instance == this) instance = nullptr;
}

G_OLD_SAVES::PLAYER& G_OLD_SAVES::player(int id) {
  const auto found = players_.find(id);
  // An existing id comes back unchanged, so the starting values apply only when a record is
  // created.
  if (found != players_.end()) return found->second;
  PLAYER& made = players_[id];
  made.id = id;
  made.completion_bonuses = starting_completion_;
  made.destruction_bonuses = starting_destruction_;
  // With keys 1 to 18, save writes trophy1 to trophy18 for a new player.
  for (int n = 1; n <= kTrophies; ++n) made.trophies[n] = 0;
  ++player_count_;
  return made;
}

bool G_OLD_SAVES::save() {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("players");
  // Writes the kept counter, not the size of the map; after a load the counter holds the file's
  // numberOfPlayers.
  root.append_attribute("numberOfPlayers").set_value(player_count_);
  root.append_attribute("currentPlayer").set_value(current_player_id);
  for (const auto& [id, p] : players_) {
    pugi::xml_node element = root.append_child("player");
    element.append_attribute("id").set_value(id);
    element.append_attribute("name").set_value(KOR::text_from_wtext(p.name).c_str());
    element.append_attribute("money").set_value(p.money);
    element.append_attribute("score").set_value(p.score);
    element.append_attribute("completionBonuses").set_value(p.completion_bonuses);
    element.append_attribute("destructionBonuses").set_value(p.destruction_bonuses);
    element.append_attribute("soundVolume").set_value(p.sound_volume);
    element.append_attribute("musicVolume").set_value(p.music_volume);
    // The flags are stored as ints and written as booleans.
    element.append_attribute("isFullscreen").set_value(p.fullscreen != 0);
    element.append_attribute("isCustomCursor").set_value(p.custom_cursor != 0);
    pugi::xml_node trophies = element.append_child("trophies");
    for (const auto& [n, value] : p.trophies) {
      trophies.append_attribute(numbered("trophy", n).c_str()).set_value(value);
    }
    // A player with no goods gets no goods element. Loading it reads no attributes, so the goods
    // stay empty.
    if (p.goods.empty()) continue;
    pugi::xml_node goods = element.append_child("goods");
    for (const auto& [n, value] : p.goods) {
      goods.append_attribute(numbered("item", n).c_str()).set_value(value);
    }
  }
  return save_xml_replacing(document, players_path(), false);
}

bool G_OLD_SAVES::load() {
  pugi::xml_document document;
  // A file that cannot be parsed leaves players_ and player_count_ as they were.
  if (!document.load_file(players_path().c_str())) return false;
  const pugi::xml_node root = document.child("players");
  // A missing root or attribute reads as 0, and then no players are found, yet the load still
  // returns true.
  player_count_ = root.attribute("numberOfPlayers").as_int();
  for (pugi::xml_node e = root.child("player"); e; e = e.next_sibling("player")) {
    PLAYER p;
    p.id = e.attribute("id").as_int();
    // A missing name reads as "Player", missing volumes as 1 and a missing custom cursor flag as
    // true. Other missing numbers read as 0.
    p.name = KOR::wtext_from_text(e.attribute("name").as_string("Player"));
    p.money = e.attribute("money").as_int();
    p.score = e.attribute("score").as_int();
    p.completion_bonuses = e.attribute("completionBonuses").as_int();
    p.destruction_bonuses = e.attribute("destructionBonuses").as_int();
    p.sound_volume = e.attribute("soundVolume").as_float(1.0f);
    p.music_volume = e.attribute("musicVolume").as_float(1.0f);
    p.fullscreen = e.attribute("isFullscreen").as_bool() ? 1 : 0;
    p.custom_cursor = e.attribute("isCustomCursor").as_bool(true) ? 1 : 0;
    // Shared by both loops; number_after writes it only when the name matches.
    int n = 0;
    for (const pugi::xml_attribute a : e.child("trophies").attributes()) {
      if (number_after(a.name(), "trophy", &n)) p.trophies[n] = a.as_int();
    }
    for (const pugi::xml_attribute a : e.child("goods").attributes()) {
      if (number_after(a.name(), "item", &n)) p.goods[n] = a.as_int();
    }
    // A later element with the same id replaces an earlier one. Records already in the map but
    // absent from the file are kept. p's trophies hold only the numbers found in the file, unlike
    // a record made by player().
    players_[p.id] = p;
  }
  return true;
}

bool G_OLD_SAVES::write_statistics(int pack, int level, int completion_uses, int destruction_uses,
                                   int press_uses, int seconds) const {
  std::ostringstream text;
  // The two leading newlines separate this block from whatever text comes before it.
  text << "\n\n"
       << "Pack: " << pack << "\n"
       << "Level: " << level << "\n"
       << "Number of use of completion bonus: " << completion_uses << "\n"
       << "Number of use of destruction bonus: " << destruction_uses << "\n"
       << "Number of use of press: " << press_uses << "\n"
       << "Time of level completion: " << seconds << " seconds\n";
  return write_text_replacing(base_ + "/Statistics/stat.txt", text.str());
}

}  // namespace KOR_GF
