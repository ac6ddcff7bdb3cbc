#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "desktop_game.h"
#include "e2e_game.h"
#include "harness/game_process.h"
#include "harness/own_desktop.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

const std::string kId = AQUAVEX_APP_ID;

// Runs a shell command; its exit status, with what it wrote in `said`.
int run(const std::string& command, const fs::path& output, std::string& said) {
  const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
  said = e2e::file_text(output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `cmake --install` of the build tree the test belongs to: its own program
// and assembled Resources, as a player installs the game flavour.
int install(const std::string& prefix, const std::string& destdir, const fs::path& output,
            std::string& said) {
  const std::string stage = destdir.empty() ? "" : "DESTDIR='" + destdir + "' ";
  return run(stage + "'" + AQUAVEX_CMAKE_COMMAND + "' --install '" + AQUAVEX_BUILD_DIR +
                 "' --prefix '" + prefix + "'",
             output, said);
}

// The value of a key of the desktop entry; empty when it has none.
std::string entry_value(const std::string& entry, const std::string& key) {
  const size_t at = entry.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return entry.substr(start, entry.find('\n', start) - start);
}

// A PNG's width and height, from its header.
std::pair<int, int> png_size(const fs::path& path) {
  const std::string bytes = e2e::file_text(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto number = [&](size_t at) {
    int n = 0;
    for (size_t i = at; i < at + 4; ++i) n = n * 256 + static_cast<unsigned char>(bytes[i]);
    return n;
  };
  return {number(16), number(20)};
}

// The release number of the game description's version text ("Version 1.0"
// gives "1.0"); empty when it has none.
std::string release_of(const fs::path& game_description) {
  std::smatch found;
  const std::string text = e2e::file_text(game_description);
  return std::regex_search(text, found, std::regex("<version value=\"Version ([^\"]+)\"/>"))
             ? found[1].str()
             : "";
}

bool executable(const fs::path& path) {
  return fs::is_regular_file(path) &&
         (fs::status(path).permissions() & fs::perms::others_exec) != fs::perms::none;
}

// Every file and folder below the folder, with its size and time of change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> listing(const fs::path& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    found[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                    entry.last_write_time()};
  }
  return found;
}

// Installed as a player installs it, into a fresh prefix, the game is laid
// out as Debian's games are, with a menu entry and a software-centre
// description the desktop's own validators accept; the menu entry's
// command, run from the player's home folder, opens the title and plays a
// level, and the game writes nothing below the prefix.
TEST(install_e2e, TheMenuEntryStartsTheInstalledGameFromHomeAndItWritesOnlyInThePlayersFolders) {
  TempFolder root("aquavex-install");
  const fs::path output = root.path() / "said.txt";
  std::string said;

  // A stage for a package: the files go below it, the entry names the
  // prefix they will have.
  ASSERT_EQ(install("/opt/aquavex", (root.path() / "stage").string(), output, said), 0) << said;
  const fs::path staged = root.path() / "stage" / "opt" / "aquavex";
  EXPECT_TRUE(executable(staged / "games" / "aquavex"));
  EXPECT_EQ(
      entry_value(e2e::file_text(staged / "share" / "applications" / (kId + ".desktop")), "Exec"),
      "/opt/aquavex/games/aquavex");

  const fs::path prefix = root.path() / "prefix";
  ASSERT_EQ(install(prefix.string(), "", output, said), 0) << said;
  const fs::path data = prefix / "share" / "games" / "aquavex" / "Resources";
  const fs::path entry_file = prefix / "share" / "applications" / (kId + ".desktop");
  const fs::path icons = prefix / "share" / "icons" / "hicolor";
  const fs::path metainfo = prefix / "share" / "metainfo" / (kId + ".metainfo.xml");
  EXPECT_TRUE(executable(prefix / "games" / "aquavex"));
  EXPECT_TRUE(executable(prefix / "lib" / "games" / "aquavex" / "aquavex"));
  for (const char* file :
       {"xml/game.xml", "xml/Levels", "xml/Config", "graphics/window_icon.png"}) {
    EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
  }
  // Docks and software centres pick the size they show.
  for (const int size : {32, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(png_size(icons / folder / "apps" / (kId + ".png")), std::make_pair(size, size))
        << "the icon's size is its folder's: " << folder;
  }
  EXPECT_NE(e2e::file_text(icons / "scalable" / "apps" / (kId + ".svg")).find("<svg "),
            std::string::npos);

  // What the desktop reads, checked by its own validators.
  const std::string entry = e2e::file_text(entry_file);
  EXPECT_EQ(entry_value(entry, "Exec"), (prefix / "games" / "aquavex").string());
  EXPECT_EQ(entry_value(entry, "Icon"), kId);
  EXPECT_EQ(entry_value(entry, "Categories"), "Game;LogicGame;");
  EXPECT_EQ(entry_value(entry, "Terminal"), "false");
  EXPECT_EQ(run("desktop-file-validate '" + entry_file.string() + "'", output, said), 0) << said;
  EXPECT_EQ(said, "") << "the entry draws no hint either";
  EXPECT_EQ(run("appstreamcli validate --no-net '" + metainfo.string() + "'", output, said), 0)
      << said;
  const std::string description = e2e::file_text(metainfo);
  EXPECT_NE(description.find("<launchable type=\"desktop-id\">" + kId + ".desktop<"),
            std::string::npos);
  EXPECT_TRUE(std::regex_search(
      description, std::regex("<release version=\"" + release_of(data / "xml/game.xml") +
                              "\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>")))
      << "the release is the game's own version:\n"
      << description;
  EXPECT_EQ(description.find(".example"), std::string::npos) << "no invented address";

  // The manifest the README removes the game by names every file installed.
  std::set<std::string> manifest;
  std::ifstream lines(fs::path(AQUAVEX_BUILD_DIR) / "install_manifest.txt");
  for (std::string line; std::getline(lines, line);) manifest.insert(line);
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(prefix)) {
    if (!file.is_directory()) {
      EXPECT_EQ(manifest.count(file.path().string()), 1u) << file.path();
    }
  }

  const auto installed = listing(prefix);
  TempFolder home("aquavex-home");
  {
    XSetErrorHandler(&e2e::ignore_x_error);
    e2e::DESKTOP_GAME game(
        1024, 768, e2e::MANAGER::none, "aquavex-installed",
        [](const fs::path& folder) { e2e::write_ada(folder, true, 0); }, home.path(),
        entry_value(entry, "Exec"));
    ASSERT_TRUE(game.started());
    EXPECT_TRUE(e2e::enter_level(game.display(), 1024, 1))
        << "from the title to level 1; the game said:\n"
        << game.said();
    e2e::send_close_box(game.display(), game.window());
    EXPECT_EQ(game.process().wait(), 0) << game.said();
    EXPECT_EQ(e2e::file_text(game.folder() / "players.xml").rfind("\xEF\xBB\xBF", 0), 0u)
        << "the profile is saved in the player's data folder";
  }
  EXPECT_TRUE(listing(prefix) == installed) << "the game wrote below its prefix";
  EXPECT_TRUE(fs::is_empty(home.path()))
      << "the game left something in the folder it was started from";
}

}  // namespace
