/*
 * Turns the resource manager's list of failed files into one message for the player, leaving out
 * pictures that only decorate. One file is named by its kind and where it is; several are listed
 * with their places and the resources folder. Taking the message also empties the manager's list.
 */
#include "shell/damaged_files.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/resource_file_place.h"

namespace game {

namespace {

// The board's decor and the belt only dress the screen: without them every
// level still plays and reads as it should.
constexpr std::array<std::string_view, 5> kDecoration = {
    "graphics/main/decor_1_2_atlas.png", "graphics/main/decor_3_4_atlas.png",
    "graphics/main/decor_5_6_atlas.png", "graphics/main/decor_7_atlas.png",
    "graphics/main/interface/belt.png",
};

// Exact string match, so a path must be spelled exactly as the manager names it.
bool is_decoration(const std::string& file) {
  return std::find(kDecoration.begin(), kDecoration.end(), file) != kDecoration.end();
}

}  // namespace

// A copy, so callers cannot change the table.
std::vector<std::string> decoration_files() { return {kDecoration.begin(), kDecoration.end()}; }

std::string damaged_files_message(const std::vector<std::string>& files) {
  std::vector<std::string> told;
  std::copy_if(files.begin(), files.end(), std::back_inserter(told),
               [](const std::string& file) { return !is_decoration(file); });
  // An empty list, or one holding only decorations, gives "".
  if (told.empty()) return "";
  if (told.size() == 1) {
    return "The " + KOR::resource_file_kind(told.front()) + " " +
           KOR::resource_file_where(told.front()) +
           " is missing or cannot be read. The game goes on without it; installing the game "
           "again brings it back.";
  }
  std::string list;
  for (const std::string& file : told) {
    // A separator goes before every name but the first: "a, b, c".
    list += (list.empty() ? "" : ", ") + KOR::resource_file_place(file);
  }
  const std::string folder = KOR::resources_folder();
  // Without a resources folder the "in" clause is dropped.
  return "Some of the game's files" + (folder.empty() ? "" : " in \"" + folder + "\"") +
         " are missing or cannot be read: " + list +
         ". The game goes on without them; installing the game again brings them back.";
}

std::string take_damaged_files_message(KOR::KC_RESOURCE_MANAGER* resources) {
  // A null manager gives "".
  return resources != nullptr ? damaged_files_message(resources->take_damaged_files()) : "";
}

void forget_damaged_files(KOR::KC_RESOURCE_MANAGER* resources) {
  // The returned list is dropped: taking it is what empties it.
  if (resources != nullptr) resources->take_damaged_files();
}

}  // namespace game
