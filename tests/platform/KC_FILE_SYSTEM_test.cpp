/*
 * Tests KC_FILE_SYSTEM and KC_RESOURCE loading inside a ResourceSandbox, whose start folder,
 * Resources folder and file system the tests read. Building a file system sets the base and
 * resource folders, makes Resources the current folder, reports a Resources folder it had to
 * create through hook_error, and fills the static instance slot, which it clears again when it
 * goes. The later calls all take relative paths from Resources. They list folders and archive
 * entries, tell archive types by signature, create, copy and remove trees, find the user data
 * root, and load records from plain files or from entries of password-protected archives.
 */
#include "platform/KC_FILE_SYSTEM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/KC_CALLBACK.h"
#include "harness/test_globals.h"
#include "platform/engine_hooks.h"
#include "resources/KC_RESOURCE.h"
#include "support/resource_sandbox.h"

using namespace KOR;
namespace fs = std::filesystem;

namespace {

// Adds one to the int passed as the callback argument, so a test can count how often a hook fired.
int count_call(void* counter) {
  ++*static_cast<int*>(counter);
  return 0;
}

// An unopened stream yields no characters, so a missing file reads as an empty string.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes embedded zero and control bytes unchanged.
void write_all(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// 5 + 101 + 101 + 100 + 4 gives a 311-character name.
std::string long_entry_name() {
  return "Deep/" + std::string(100, 'a') + "/" + std::string(100, 'b') + "/" +
         std::string(100, 'c') + ".xml";
}

}  // namespace

TEST(KC_FILE_SYSTEM, StartDirectoryGivesBaseAndResourceFolders) {
  ResourceSandbox sandbox;
  const std::string start = sandbox.start().string();
  // base_dir is the start folder with a trailing slash, and resource_dir adds Resources/ to it.
  EXPECT_EQ(std::string(sandbox.file_system().base_dir()), start + "/");
  EXPECT_EQ(std::string(sandbox.file_system().resource_dir()), start + "/Resources/");
  EXPECT_EQ(fs::current_path(), sandbox.resources());
  EXPECT_EQ(KC_FILE_SYSTEM::instance, &sandbox.file_system());
  // Relative paths now count from Resources.
  EXPECT_EQ(KC_FILE_SYSTEM::path_type("xml/Levels"), PATH_FILE);
}

TEST(KC_FILE_SYSTEM, MissingResourcesFolderIsCreatedAndReported) {
  int calls = 0;
  KC_CALLBACK counter(count_call, "count", &calls);
  test_support::TEST_SLOTS hooks;
  // The error hook counts each report made while the slot stays set.
  hooks.set(hook_error, &counter);
  {
    // This sandbox starts without a Resources folder, so building its file system must create one.
    ResourceSandbox sandbox(false);
    EXPECT_EQ(KC_FILE_SYSTEM::path_type(sandbox.resources().string()), PATH_DIRECTORY);
    EXPECT_EQ(fs::current_path(), sandbox.resources());
  }
  // Checked after the scope closes, so all reports up to teardown are counted, and there must be
  // exactly one.
  EXPECT_EQ(calls, 1);
}

TEST(KC_FILE_SYSTEM, DeepStartDirectoryIsKeptWhole) {
  test_support::TEST_GLOBALS globals;
  const fs::path previous = fs::current_path();
  // mkdtemp replaces the XXXXXX with unique characters and creates the folder.
  std::string pattern = (fs::temp_directory_path() / "aquavex-deep-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  fs::path deep = root;
  // Six levels of 200 characters each put the path past 1200 characters, over the 1024 checked
  // below.
  for (int i = 0; i < 6; ++i) deep /= std::string(200, static_cast<char>('a' + i));
  fs::create_directories(deep);
  fs::current_path(deep);
  {
    KC_FILE_SYSTEM file_system;
    EXPECT_GT(deep.string().size(), 1024u);
    EXPECT_EQ(std::string(file_system.resource_dir()), deep.string() + "/Resources/");
    EXPECT_EQ(fs::current_path(), deep / "Resources");
  }
  // A file system clears the slot it took when it goes.
  EXPECT_EQ(KC_FILE_SYSTEM::instance, nullptr);
  // The previous folder is restored first, so later tests do not start inside the tree being
  // removed.
  fs::current_path(previous);
  fs::remove_all(root);
}

TEST(KC_FILE_SYSTEM, ListsFoldersFilesAndArchives) {
  ResourceSandbox sandbox;
  std::vector<std::string> folders;
  // true lists folders only and "*" matches every name; names come back in byte order, which is
  // why capitalised names sort first below.
  KC_FILE_SYSTEM::list_folder(".", folders, true, "*");
  EXPECT_EQ(folders, (std::vector<std::string>{"graphics", "sounds", "xml"}));
  std::vector<std::string> files;
  KC_FILE_SYSTEM::list_folder("xml", files, false, "*");
  EXPECT_EQ(files, (std::vector<std::string>{"Levels", "Plain", "broken.xml", "strings.xml"}));
  std::vector<std::string> xml_only;
  // Filtering by "xml" keeps only files with that extension in the Resources root, so
  // xml/broken.xml is not listed.
  KC_FILE_SYSTEM::list_folder(".", xml_only, false, "xml");
  EXPECT_EQ(xml_only, (std::vector<std::string>{"game.xml"}));
  std::vector<std::string> none;
  KC_FILE_SYSTEM::list_folder("no-such-folder", none, false, "*");
  EXPECT_TRUE(none.empty());

  std::vector<std::string> entries;
  // Entries keep the archive's stored order rather than a sorted one, and the folder entry is
  // listed with its trailing slash.
  KC_FILE_SYSTEM::list_archive("xml/Levels", "", entries);
  EXPECT_EQ(entries,
            (std::vector<std::string>{"Levels/", "Levels/level_1.xml", "Levels/level_2.xml",
                                      "Levels/ten.bin", "Levels/back1.png"}));
  std::vector<std::string> plain;
  KC_FILE_SYSTEM::list_archive("xml/Plain", "", plain);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[2], long_entry_name()) << "long entry names are listed whole";
  std::vector<std::string> not_archives;
  // Both non-archives go into one vector; neither adds an entry.
  KC_FILE_SYSTEM::list_archive("graphics/main/backs/back1.png", "", not_archives);
  KC_FILE_SYSTEM::list_archive("game.xml", "", not_archives);
  EXPECT_TRUE(not_archives.empty());
}

TEST(KC_FILE_SYSTEM, RecognisesArchiveSignatures) {
  ResourceSandbox sandbox;
  write_all("rar", "Rar!\x1a\x07");
  write_all("short", "PK");
  const struct {
    const char* path;
    int32_t type;
  } cases[] = {
      {"xml/Levels", ARCHIVE_ZIP},
      {"graphics/main/backs/back1.png", ARCHIVE_PNG},
      {"rar", ARCHIVE_RAR},
      {"game.xml", 0},
      {"short", 0},
      {"missing", -1},
  };
  // A file with no known signature gives 0, even the two-byte one; a missing file gives -1.
  for (const auto& c : cases) EXPECT_EQ(KC_FILE_SYSTEM::archive_type(c.path), c.type) << c.path;
}

TEST(KC_FILE_SYSTEM, CreatesNestedFoldersAndKeepsExistingOnes) {
  ResourceSandbox sandbox;
  // An existing folder counts as success, and every missing level of a nested path is made.
  EXPECT_TRUE(KC_FILE_SYSTEM::create_directories("xml"));
  EXPECT_TRUE(KC_FILE_SYSTEM::create_directories("one/two/three"));
  EXPECT_EQ(KC_FILE_SYSTEM::path_type("one/two/three"), PATH_DIRECTORY);
  EXPECT_TRUE(file_exists("one/two"));
  EXPECT_FALSE(file_exists("one/four"));
}

TEST(KC_FILE_SYSTEM, CopiesAndRemovesFolderTrees) {
  ResourceSandbox sandbox;
  // The destination comes first and the source second; a folder is copied with its whole tree.
  ASSERT_TRUE(KC_FILE_SYSTEM::copy("copy", "graphics"));
  EXPECT_EQ(read_all("copy/main/backs/back1.png"), read_all("graphics/main/backs/back1.png"));
  EXPECT_TRUE(KC_FILE_SYSTEM::copy("copy/ten.bin", "ten.bin"));
  EXPECT_EQ(read_all("copy/ten.bin"), "0123456789");

  // Copying a folder into itself would never end; it is refused.
  EXPECT_FALSE(KC_FILE_SYSTEM::copy("graphics/main/again", "graphics"));
  EXPECT_FALSE(file_exists("graphics/main/again"));
  EXPECT_FALSE(KC_FILE_SYSTEM::copy("x", "missing"));
  // A null destination fails rather than copying.
  EXPECT_FALSE(KC_FILE_SYSTEM::copy(nullptr, "ten.bin"));

  EXPECT_TRUE(KC_FILE_SYSTEM::remove("copy"));
  EXPECT_FALSE(file_exists("copy"));
  // A second remove of the same path fails because nothing is left to remove.
  EXPECT_FALSE(KC_FILE_SYSTEM::remove("copy"));
  EXPECT_FALSE(KC_FILE_SYSTEM::remove(nullptr));
}

TEST(KC_FILE_SYSTEM, UserDataRootComesFromTheDataFolder) {
  test_support::TEST_GLOBALS globals;
  ResourceSandbox sandbox;
  const std::string data_home = (sandbox.start() / "data-home").string();
  // An absolute XDG_DATA_HOME is returned as given, with no trailing slash added.
  globals.env("XDG_DATA_HOME", data_home.c_str());
  const char* root = KC_FILE_SYSTEM::appdata_dir();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(root), data_home);
}

// A relative data folder would lie below whatever folder the game has
// changed into (its Resources): the rules for these folders say to ignore it.
TEST(KC_FILE_SYSTEM, ARelativeDataFolderIsIgnored) {
  test_support::TEST_GLOBALS globals;
  ResourceSandbox sandbox;
  const std::string home = (sandbox.start() / "home").string();
  globals.env("HOME", home.c_str());
  globals.env("XDG_DATA_HOME", "relative/data");
  const char* root = KC_FILE_SYSTEM::appdata_dir();
  // With the relative value dropped, the root falls back to HOME plus /.local/share, as the XDG
  // base-directory rules give.
  EXPECT_EQ(root ? std::string(root) : "", home + "/.local/share");
}

// Reads one record from a folder or an archive entry, as the manager does.
class LoadResource : public ::testing::Test {
 protected:
  // An empty folder means a file in the Resources root; a folder naming an archive file reads the
  // entry called name. The call returns 1 on success or a negative code.
  int load(const std::string& folder, const std::string& name, const std::string& password = "") {
    record_.folder = folder;
    record_.name = name;
    record_.password = password;
    return record_.load_bytes(sandbox_.file_system());
  }
  // Freeing in TearDown also covers tests that stop early on a failed ASSERT.
  void TearDown() override { record_.free_bytes(); }

  // The string spans record_.size bytes, so a counted terminator shows up as a trailing zero.
  std::string bytes() const { return std::string(static_cast<char*>(record_.data), record_.size); }

  ResourceSandbox sandbox_;
  // One record is reused by every load, which is why the tests free its bytes between loads.
  KC_RESOURCE record_{""};
};

TEST_F(LoadResource, FolderFileCountsItsTerminatorArchiveEntryDoesNot) {
  // A folder file of 10 bytes is loaded with its terminator counted, giving size 11.
  ASSERT_EQ(load("", "ten.bin"), 1);
  EXPECT_EQ(record_.kind, RESOURCE_BYTES);
  EXPECT_EQ(record_.size, 11);
  EXPECT_EQ(bytes(), std::string("0123456789\0", 11));
  record_.free_bytes();

  ASSERT_EQ(load("xml/Levels", "Levels/ten.bin", "tolva"), 1);
  EXPECT_EQ(record_.size, 10);
  EXPECT_EQ(bytes(), "0123456789");
  // An uncounted zero follows, so text readers stop inside the buffer.
  EXPECT_EQ(static_cast<char*>(record_.data)[10], '\0');
}

TEST_F(LoadResource, ArchiveEntriesWithAndWithoutPassword) {
  ASSERT_EQ(load("xml/Levels", "Levels/level_2.xml", "tolva"), 1);
  EXPECT_NE(bytes().find("fieldWidth=\"12\""), std::string::npos);
  record_.free_bytes();
  // An entry stored without encryption reads also when a password is given.
  ASSERT_EQ(load("xml/Plain", "Inner/inner.xml", "tolva"), 1);
  EXPECT_EQ(bytes(), "<inner/>\n");
  record_.free_bytes();
  ASSERT_EQ(load("xml/Plain", long_entry_name()), 1);
  EXPECT_EQ(bytes(), "<long/>\n");
}

TEST_F(LoadResource, FailuresReturnTheirCodeAndLeaveTheRecordAlone) {
  // Cutting the copy to half its size loses its tail, and loading from it gives -1 below.
  fs::copy_file("xml/Levels", "truncated");
  fs::resize_file("truncated", fs::file_size("truncated") / 2);
  std::string corrupt = read_all("xml/Plain");
  // find returns the first match, the name in the entry's local header, which comes before the
  // central directory.
  corrupt[corrupt.find("top.xml") + 9] ^= 0x55;  // inside the entry's compressed data
  write_all("corrupt", corrupt);
  write_all("empty_zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  // Relative to Resources this lands in the start folder, one level above the resource root.
  write_all("../outside.txt", "secret");

  const struct {
    const char* folder;
    std::string name;
    const char* password;
    int result;
  } cases[] = {
      {"xml/Levels", "Levels/level_1.xml", "wrong", -109},
      {"xml/Levels", "Levels/level_1.xml", "", -109},
      {"xml/Levels", "Levels/level_9.xml", "tolva", -1},
      {"xml/Levels", "levels/level_1.xml", "tolva", -1},
      {"xml/Levels", "", "tolva", -1},
      {"truncated", "Levels/level_1.xml", "tolva", -1},
      {"corrupt", "top.xml", "", -109},
      {"empty_zip", "anything", "", -1},
      {"no-such-repository", "game.xml", "", -1},
      {"xml", "missing.xml", "", -108},
      {"", "../outside.txt", "", -1},
      {"xml/..", "game.xml", "", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(load(c.folder, c.name, c.password), c.result) << c.folder << " " << c.name;
    // Every failure must leave the record empty, with no data, kind RESOURCE_NONE and size 0.
    EXPECT_EQ(record_.data, nullptr);
    EXPECT_EQ(record_.kind, RESOURCE_NONE);
    EXPECT_EQ(record_.size, 0);
    record_.free_bytes();
  }
}

TEST_F(LoadResource, ArchiveSizesBeyondARecordAreRefused) {
  // Claim a 4 GB entry in the central directory of a copy.
  fs::copy_file("xml/Plain", "huge");
  std::string bytes = read_all("huge");
  const size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // In the ZIP format, offset 24 of a central directory header holds the entry's uncompressed
  // size, and these four bytes overwrite it.
  bytes.replace(central + 24, 4, "\xf0\xff\xff\xfe", 4);
  write_all("huge", bytes);
  // The oversized claim fails with the same code as damaged data, and nothing is allocated.
  EXPECT_EQ(load("huge", "top.xml"), -109);
  EXPECT_EQ(record_.data, nullptr);
}

TEST_F(LoadResource, OpenFileKeepsTheStreamUntilClosed) {
  record_.folder = "";
  record_.name = "ten.bin";
  // open_file keeps an open stream instead of reading bytes, and its size of 10 counts no
  // terminator.
  ASSERT_EQ(record_.open_file(sandbox_.file_system()), 1);
  EXPECT_EQ(record_.kind, RESOURCE_FILE);
  EXPECT_EQ(record_.size, 10);
  // The record is marked loaded by hand before release, which then returns true and clears data.
  record_.loaded = 1;
  EXPECT_TRUE(record_.release());
  EXPECT_EQ(record_.data, nullptr);
  record_.name = "missing";
  // A missing file gives -108 here, just as load_bytes does.
  EXPECT_EQ(record_.open_file(sandbox_.file_system()), -108);
}
