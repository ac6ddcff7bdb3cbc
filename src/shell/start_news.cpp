/*
 * Turns the results of loading the players file and the fate of the settings file into message
 * boxes at start. players_file_news gathers each flag the load set (overfull, names cut, values
 * brought into range) as a pair of phrases: what the file held and what the game took instead.
 * listed joins each list of phrases. When a file was set aside but no flag is set, the message
 * instead says the file could not be read. tell_user_files shows, in this order, the missing user
 * folder, that news, a set-aside settings file and renamed players.
 */
#include "shell/start_news.h"

#include <cstddef>
#include <vector>

#include "foundation/text_utilities.h"
#include "framework/G_PLAYERS.h"
#include "platform/host.h"
#include "platform/host_folders.h"
#include "shell/SG_WINDOW_PLAYERS.h"

namespace game {

namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The separator goes before every part but the first, and only the last part takes " and ". An
    // empty list gives empty text.
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// A player who finds a name changed learns why, and under which names the
// progress now is; a long list names the first few.
void tell_players_renamed(const std::vector<std::wstring>& names) {
  constexpr std::size_t kNamed = 5;
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) {
    list += (i == 0 ? "\"" : ", \"") + KOR::text_from_wtext(names[i]) + "\"";
  }
  // With 7 names, the first 5 are quoted and " and 2 more" follows.
  if (names.size() > kNamed) list += " and " + std::to_string(names.size() - kNamed) + " more";
  KOR::host_message_box("Aquavex",
                        "Some player names in the players file were spelled like another or held "
                        "characters that cannot be stored. Such characters were left out, and a "
                        "name that equalled another took a number: these players are now "
                        "called " +
                            list + ".");
}

// Without a folder the saves would fail later with words that are not so
// (a full disk); the player learns at once what is missing.
void tell_no_user_folder() {
  KOR::host_message_box("Aquavex",
                        "No folder for the players' progress could be found: " +
                            KOR::host_user_data_root_missing_reason() +
                            ". Set one of them to a folder to keep progress; the game can be "
                            "played, but no progress will be kept.");
}

}  // namespace

std::string players_file_news(const KOR_GF::G_PLAYERS& players) {
  // Without a set-aside name nothing is told, whatever flags the load set.
  if (players.set_aside.empty()) return {};
  std::vector<std::string> held;
  std::vector<std::string> taken;
  if (players.overfull) {
    held.push_back("more players than the game can show");
    taken.push_back("the first " + std::to_string(kPlayerRows) + " players");
  }
  if (players.names_cut) {
    const std::string letters = std::to_string(kPlayerNameLetters) + " letters";
    held.push_back("names longer than the " + letters + " a name holds");
    taken.push_back("those names cut to " + letters);
  }
  if (players.values_brought_into_range) {
    held.push_back("numbers out of their range");
    taken.push_back("those numbers brought within it");
  }
  // No flag was set but a file was set aside, so the message says the file could not be read
  // rather than what it held.
  if (held.empty()) {
    return "The players file could not be read; it is kept as \"" + players.set_aside +
           "\" and the game starts without players.";
  }
  return "The players file held " + listed(held) + ". It is kept whole as \"" + players.set_aside +
         "\" and the game starts with " + listed(taken) + ".";
}

void tell_user_files(const KOR_GF::G_PLAYERS& players, const std::string& settings_kept_as,
                     const std::string& user_folder) {
  if (user_folder.empty()) tell_no_user_folder();
  if (const std::string news = players_file_news(players); !news.empty()) {
    KOR::host_message_box("Aquavex", news);
  }
  if (!settings_kept_as.empty()) {
    KOR::host_message_box("Aquavex", "The settings file could not be read; it is kept as \"" +
                                         settings_kept_as +
                                         "\" and the game starts with the default settings.");
  }
  // Renamed players are told last and apart from the players file's news, since this check does
  // not depend on a file being set aside.
  if (!players.renamed.empty()) tell_players_renamed(players.renamed);
}

}  // namespace game
