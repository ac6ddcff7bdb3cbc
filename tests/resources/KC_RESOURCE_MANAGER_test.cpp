/*
 * Tests KC_RESOURCE_MANAGER against a sandboxed resource folder. The fixture mounts the main
 * folder, plain folders and one password archive. Each test then resolves names, loads records
 * through the typed getters, releases them, and runs unload passes that free loaded records nobody
 * holds. Names take the form "repository key" with exactly one blank, or a bare key. Records
 * expose ref_count, loaded, kind and data, so the tests can follow them through loading and
 * freeing. Error reporting goes through the hook_error slot, engine_last_error, stderr and
 * take_damaged_files, and a fake clock drives the timing of memory hand-back.
 */
#include "resources/KC_RESOURCE_MANAGER.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "foundation/KC_CALLBACK.h"
#include "harness/test_globals.h"
#include "platform/engine_hooks.h"
#include "resources/KC_RESOURCE.h"
#include "resources/KC_STRING_TABLE.h"
#include "resources/resource_file_place.h"
#include "support/fake_clock.h"
#include "support/resource_sandbox.h"

using namespace KOR;

namespace {

// Five entries of the xml/Levels archive, the directory entry included. Once all are loaded and
// released, one unload pass is expected to free exactly 5 records, one per entry here.
const char* const LEVELS_ENTRIES[] = {"Levels/", "Levels/level_1.xml", "Levels/level_2.xml",
                                      "Levels/ten.bin", "Levels/back1.png"};

// Body for a KC_CALLBACK. The void* is an int counter, raised by one each time the error hook
// fires, so a test can count error reports.
int count_call(void* counter) {
  ++*static_cast<int*>(counter);
  return 0;
}

}  // namespace

class ResourceManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // A return of 1 means the repository mounted. The empty name is the main repository, the one
    // bare keys such as "game.xml" resolve to.
    ASSERT_EQ(manager_.add_repository("", ""), 1);
    ASSERT_EQ(manager_.add_repository("xml", ""), 1);
    // Mounted with the password "tolva". WrongPasswordFailsCleanly shows that another password, or
    // none, mounts but then loads nothing.
    ASSERT_EQ(manager_.add_repository("xml/Levels", "tolva"), 1);
    ASSERT_EQ(manager_.add_repository("xml/Plain", ""), 1);
    ASSERT_EQ(manager_.add_repository("graphics/main/backs", ""), 1);
  }

  // Declared before manager_, so the sandbox is built first and torn down after the manager.
  ResourceSandbox sandbox_;
  KC_RESOURCE_MANAGER manager_;
};

TEST_F(ResourceManager, ResolvesNamesByTheBlankGrammar) {
  // A null key means find must return nullptr for that name. Otherwise the record's name and
  // folder must match.
  const struct {
    const char* name;
    const char* key;  // null: nothing found
    const char* folder;
  } cases[] = {
      {"xml strings.xml", "strings.xml", "xml"},
      {"strings.xml", "strings.xml", "xml"},
      {"game.xml", "game.xml", ""},
      {"graphics/main/backs back1.png", "back1.png", "graphics/main/backs"},
      {"graphics/main/backs/back1.png", nullptr, nullptr},
      {"xml/Levels Levels/level_1.xml", "Levels/level_1.xml", "xml/Levels"},
      {"xml/Plain Inner/inner.xml", "Inner/inner.xml", "xml/Plain"},
      {"xml strings.xml extra", nullptr, nullptr},
      {"xml  strings.xml", nullptr, nullptr},
      {"xml ", nullptr, nullptr},
      {"nothing strings.xml", nullptr, nullptr},
      {" strings.xml", nullptr, nullptr},
      {"xml Strings.xml", nullptr, nullptr},
      {"xml game.xml", nullptr, nullptr},
  };
  // The table pins the grammar. Exactly one blank splits repository from key, and the key is
  // looked up only in that repository, so "xml game.xml" fails although game.xml is in the main
  // folder. Keys are case-sensitive. A slash path, a doubled, leading or trailing blank, or a
  // third word finds nothing.
  for (const auto& c : cases) {
    const KC_RESOURCE* record = manager_.find(c.name);
    if (c.key == nullptr) {
      EXPECT_EQ(record, nullptr) << '"' << c.name << '"';
      continue;
    }
    ASSERT_NE(record, nullptr) << '"' << c.name << '"';
    EXPECT_EQ(record->name, c.key);
    EXPECT_EQ(record->folder, c.folder);
  }
}

// A manager with only the main repository. "strange" names no repository, so "strange name.xml" is
// taken whole as a key, and "xml strings.xml" finds nothing.
TEST_F(ResourceManager, AnUnknownRepositoryMakesTheWholeNameAPlainKey) {
  std::ofstream("strange name.xml") << "<strange/>";
  KC_RESOURCE_MANAGER manager;
  ASSERT_EQ(manager.add_repository("", ""), 1);
  ASSERT_NE(manager.find("strange name.xml"), nullptr);
  EXPECT_EQ(manager.find("xml strings.xml"), nullptr);
}

// Each get_xml call raises ref_count and returns the same document, so two gets give a count of 2.
TEST_F(ResourceManager, LoadsOnFirstUseCountsAndUnloadsWhenUnused) {
  pugi::xml_document* first = manager_.get_xml("xml/Levels Levels/level_1.xml");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->child("level").attribute("fieldWidth").as_int(), 15);
  EXPECT_EQ(manager_.get_xml("xml/Levels Levels/level_1.xml"), first);
  KC_RESOURCE* record = manager_.find("xml/Levels Levels/level_1.xml");
  EXPECT_EQ(record->ref_count, 2);
  EXPECT_EQ(record->kind, RESOURCE_XML);

  // One release leaves the count at 1, so the pass frees nothing. After the second release the
  // pass frees 1, and the record stays findable with loaded at 0.
  manager_.release_xml(first);
  EXPECT_EQ(manager_.unload_unused(), 0) << "still referenced";
  EXPECT_TRUE(manager_.release_by_name("xml/Levels Levels/level_1.xml"));
  EXPECT_EQ(manager_.unload_unused(), 1);
  EXPECT_EQ(record->loaded, 0);

  // A get after freeing loads the file again, and the count starts over at 1.
  pugi::xml_document* again = manager_.get_xml("xml/Levels Levels/level_1.xml");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(record->ref_count, 1);
}

// A screen change leaves its unload pass to the loop's spare time: until
// then nothing is freed, and what is taken again meanwhile stays.
TEST_F(ResourceManager, AnUnloadLeftToTheSpareTimeFreesThenWhatIsStillUnheld) {
  const char* const level = "xml/Levels Levels/level_1.xml";
  pugi::xml_document* xml = manager_.get_xml(level);
  ASSERT_NE(xml, nullptr);
  ASSERT_NE(manager_.get_bytes("ten.bin"), nullptr);
  manager_.release_xml(xml);
  manager_.release_bytes_by_name("ten.bin");

  // This only requests a pass. Until return_memory_once_settled runs it, both records stay loaded.
  manager_.unload_unused_after_frame();
  EXPECT_EQ(manager_.find(level)->loaded, 1) << "freed within the frame";
  EXPECT_EQ(manager_.find("ten.bin")->loaded, 1);
  // Taking the level again raises its count back to 1, so the pass that follows frees only
  // ten.bin.
  EXPECT_EQ(manager_.get_xml(level), xml) << "taken again before the pass";

  EXPECT_TRUE(manager_.return_memory_once_settled());
  EXPECT_EQ(manager_.find(level)->loaded, 1);
  EXPECT_EQ(manager_.find("ten.bin")->loaded, 0);
  manager_.release_xml(xml);
  // The request was used up by the earlier call, so the now-unheld level is not freed by this
  // call.
  EXPECT_FALSE(manager_.return_memory_once_settled()) << "one pass for one request";
  EXPECT_EQ(manager_.find(level)->loaded, 1);
}

// One get followed by two releases. The get after them returns the same buffer and the pass frees
// nothing, so the surplus release did not leave a debt that cancels the later holder.
TEST_F(ResourceManager, SurplusReleasesDoNotFreeWhatALaterGetterHolds) {
  char* bytes = manager_.get_bytes("ten.bin");
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(manager_.find("ten.bin")->size, 11);
  manager_.release_bytes_by_name("ten.bin");
  manager_.release_bytes_by_name("ten.bin");
  EXPECT_EQ(manager_.get_bytes("ten.bin"), bytes);
  EXPECT_EQ(manager_.unload_unused(), 0);
  EXPECT_EQ(std::string(bytes), "0123456789");
}

// A size of 0 in the table means the size is not checked. The first four bytes are checked
// instead, which shows that plain folders and the archive both serve raw bytes.
TEST_F(ResourceManager, ReadsBytesFromFoldersAndArchives) {
  ASSERT_EQ(manager_.add_repository("sounds", ""), 1);
  const struct {
    const char* name;
    const char* start;  // null: nothing loads
    int32_t size;
  } cases[] = {
      {"sounds click.ogg", "OggS", 3604},        {"graphics/main/backs back1.png", "\x89PNG", 0},
      {"xml/Levels Levels/ten.bin", "0123", 10}, {"xml/Plain top.xml", "<top", 7},
      {"sounds/click.ogg", nullptr, 0},
  };
  for (const auto& c : cases) {
    const char* bytes = manager_.get_bytes(c.name);
    if (c.start == nullptr) {
      EXPECT_EQ(bytes, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(bytes, nullptr) << c.name;
    EXPECT_EQ(std::string(bytes, 4), c.start) << c.name;
    const KC_RESOURCE* record = manager_.find(c.name);
    EXPECT_EQ(record->kind, RESOURCE_RAW);
    EXPECT_TRUE(c.size == 0 || record->size == c.size) << c.name << " " << record->size;
  }
}

// A message names a file as a player finds it on disk: an entry within the
// archive that holds it, once, and the Resources folder the game started in.
TEST_F(ResourceManager, MessagesNameFilesAsTheyLieOnDisk) {
  // resource_file_place names an archive entry by its entry name plus the archive, and a folder
  // file by its path below Resources, even when it is missing. A name whose first part is no
  // repository gives only that first part. resource_file_where adds the Resources folder itself.
  const std::string folder = std::filesystem::canonical(sandbox_.resources()).string();
  EXPECT_EQ(resources_folder(), folder);
  const struct {
    const char* name;
    std::string place;
  } cases[] = {
      {"xml game.xml", "\"xml/game.xml\""},
      {"xml/Levels Levels/level_1.xml", "\"Levels/level_1.xml\" in the archive \"xml/Levels\""},
      {"xml/Plain missing.xml", "\"missing.xml\" in the archive \"xml/Plain\""},
      {"graphics/main/backs back1.png", "\"graphics/main/backs/back1.png\""},
      {"graphics/main/backs back9.png", "\"graphics/main/backs/back9.png\""},
      {"no_such_folder/deeper/file.png", "\"no_such_folder\""},
  };
  for (const auto& c : cases) {
    const std::string file = resource_file_path(c.name);
    EXPECT_EQ(resource_file_place(file), c.place) << c.name;
    EXPECT_EQ(resource_file_where(file), c.place + " in \"" + folder + "\"") << c.name;
  }
}

// Stderr is captured so that the error lines can be checked at the end. The hook counter records
// every error report.
TEST_F(ResourceManager, FailedLoadsReturnNullAndStayUnloaded) {
  testing::internal::CaptureStderr();
  int calls = 0;
  KC_CALLBACK counter(count_call, "count", &calls);
  test_support::TEST_SLOTS hooks;
  hooks.set(hook_error, &counter);

  // A document that fails to load leaves its record unloaded with a count of 0, and it does not
  // fire the error hook.
  EXPECT_EQ(manager_.get_xml("xml broken.xml"), nullptr);
  EXPECT_EQ(manager_.find("xml broken.xml")->loaded, 0);
  EXPECT_EQ(manager_.find("xml broken.xml")->ref_count, 0);
  EXPECT_EQ(manager_.get_xml("xml nothing.xml"), nullptr);
  EXPECT_EQ(calls, 0);

  // The archive's bytes are gone after mounting: the byte getter reports it.
  std::filesystem::remove("xml/Levels");
  engine_last_error.clear();
  // After the archive file is removed, a failed byte read fires the hook once, sets
  // engine_last_error, and still leaves a count of 1 on the record, unlike the failed XML loads
  // above.
  EXPECT_EQ(manager_.get_bytes("xml/Levels Levels/ten.bin"), nullptr);
  EXPECT_EQ(engine_last_error, "Cant load res ");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager_.find("xml/Levels Levels/ten.bin")->ref_count, 1);
  EXPECT_EQ(manager_.get_xml("xml/Levels Levels/level_2.xml"), nullptr);
  // Documents that fail are kept for the game to name.
  EXPECT_EQ(manager_.take_damaged_files(),
            (std::vector<std::string>{"xml/broken.xml", "xml/nothing.xml",
                                      "xml/Levels/Levels/level_2.xml"}));
  // The error output names them as they lie on disk too: the entry's
  // archive, gone, and never a path through it.
  const std::string said = testing::internal::GetCapturedStderr();
  // Stderr names the missing archive, not the entry's path inside it. The check below also
  // requires that "Levels/Levels" never appears.
  for (const char* line : {"description \"xml/broken.xml\" is missing or cannot be read",
                           "description \"xml/Levels\" is missing or cannot be read"}) {
    EXPECT_NE(said.find(line), std::string::npos) << line << "\nsaid:\n" << said;
  }
  EXPECT_EQ(said.find("Levels/Levels"), std::string::npos) << said;
}

// Mounting succeeds with a wrong password and with an empty one, but the entry then fails to load
// and get_xml gives nullptr.
TEST_F(ResourceManager, WrongPasswordFailsCleanly) {
  KC_RESOURCE_MANAGER manager;
  ASSERT_EQ(manager.add_repository("xml/Levels", "tolvb"), 1);
  EXPECT_EQ(manager.get_xml("xml/Levels Levels/level_1.xml"), nullptr);
  KC_RESOURCE_MANAGER unlocked;
  ASSERT_EQ(unlocked.add_repository("xml/Levels", ""), 1);
  EXPECT_EQ(unlocked.get_xml("xml/Levels Levels/level_1.xml"), nullptr);
}

// game.xml is first loaded as raw bytes. get_xml then returns nullptr and leaves the record's data
// pointing at the same bytes.
TEST_F(ResourceManager, ARecordLoadedAsOneKindIsNotReloadedAsAnother) {
  char* bytes = manager_.get_bytes("game.xml");
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(manager_.get_xml("game.xml"), nullptr);
  EXPECT_EQ(manager_.find("game.xml")->data, bytes);
}

// Both ".." and "xml/../.." resolve outside the resource folder and are refused with -1. The file
// written there can be reached neither by repository name nor by bare key.
TEST_F(ResourceManager, RepositoriesOutsideTheResourceFolderAreRefused) {
  std::ofstream("../outside.xml") << "<secret/>";
  EXPECT_EQ(manager_.add_repository("..", ""), -1);
  EXPECT_EQ(manager_.add_repository("xml/../..", ""), -1);
  EXPECT_EQ(manager_.get_xml(".. outside.xml"), nullptr);
  EXPECT_EQ(manager_.get_xml("outside.xml"), nullptr);
}

// The return codes seen are -1 for a null name, a missing folder, an empty folder or a file that
// is no archive, and -110 for a folder already mounted and unchanged.
TEST_F(ResourceManager, MountingAnswersByWhatItFinds) {
  EXPECT_EQ(manager_.add_repository(nullptr, ""), -1);
  EXPECT_EQ(manager_.add_repository("xml", ""), -110);
  EXPECT_EQ(manager_.add_repository("no-such-folder", ""), -1);
  std::filesystem::create_directory("empty");
  EXPECT_EQ(manager_.add_repository("empty", ""), -1);
  EXPECT_EQ(manager_.add_repository("game.xml", ""), -1) << "a file that is no archive";

  // Same count with other names is a changed folder: it is listed again.
  std::filesystem::rename("xml/broken.xml", "xml/renamed.xml");
  EXPECT_EQ(manager_.add_repository("xml", ""), 1);
  EXPECT_NE(manager_.find("xml renamed.xml"), nullptr);
}

// Remounting a changed folder lists added files but keeps the loaded record. find_by_data still
// maps the document pointer to the same record that find returns.
TEST_F(ResourceManager, RemountingKeepsLoadedRecordsReachable) {
  pugi::xml_document* strings = manager_.get_xml("xml strings.xml");
  ASSERT_NE(strings, nullptr);
  std::ofstream("xml/added.xml") << "<added/>";
  EXPECT_EQ(manager_.add_repository("xml", ""), 1);
  EXPECT_EQ(manager_.find_by_data(strings), manager_.find("xml strings.xml"));
  EXPECT_NE(manager_.find("xml added.xml"), nullptr);
}

// remove_repository answers 1 in each case shown, even for an unknown name. With nothing loaded
// the repository is gone at once. With all five entries loaded it stays findable until a pass
// frees them all, and then it is gone. With only some loaded it stays marked after the pass.
TEST_F(ResourceManager, RemovingRepositoriesWaitsForLoadedRecords) {
  // Nothing loaded: gone at once.
  EXPECT_EQ(manager_.remove_repository("xml/Plain"), 1);
  EXPECT_EQ(manager_.find_repository("xml/Plain"), nullptr);

  // Every record loaded: kept, marked, until one pass frees them all.
  for (const char* name : LEVELS_ENTRIES) {
    ASSERT_NE(manager_.get_bytes(std::string("xml/Levels ") + name), nullptr) << name;
  }
  EXPECT_EQ(manager_.remove_repository("xml/Levels"), 1);
  ASSERT_NE(manager_.find_repository("xml/Levels"), nullptr);
  EXPECT_NE(manager_.find("xml/Levels Levels/ten.bin"), nullptr) << "still findable";
  for (const char* name : LEVELS_ENTRIES) {
    manager_.release_by_name(std::string("xml/Levels ") + name);
  }
  EXPECT_EQ(manager_.unload_unused(), 5);
  EXPECT_EQ(manager_.find_repository("xml/Levels"), nullptr);

  // Some loaded: stays marked for good, its loaded records still freed.
  ASSERT_NE(manager_.get_xml("xml strings.xml"), nullptr);
  manager_.remove_repository("xml");
  manager_.release_by_name("xml strings.xml");
  EXPECT_EQ(manager_.unload_unused(), 1);
  ASSERT_NE(manager_.find_repository("xml"), nullptr);
  EXPECT_EQ(manager_.find_repository("xml")->marked, 1);
  EXPECT_EQ(manager_.remove_repository("unknown"), 1);
}

// Removing the main repository returns 0 while game.xml is loaded. Unloaded records such as
// ten.bin vanish at once, the loaded one stays in main_records until a pass frees it, and a later
// call with nullptr returns 1.
TEST_F(ResourceManager, UnmountingTheMainRepositoryKeepsLoadedRecordsUntilFreed) {
  ASSERT_NE(manager_.get_bytes("game.xml"), nullptr);
  EXPECT_EQ(manager_.remove_repository(""), 0);
  EXPECT_EQ(manager_.find("ten.bin"), nullptr);
  ASSERT_NE(manager_.find("game.xml"), nullptr);
  manager_.release_by_name("game.xml");
  EXPECT_EQ(manager_.unload_unused(), 1);
  EXPECT_TRUE(manager_.main_records.empty());
  EXPECT_EQ(manager_.remove_repository(nullptr), 1);
}

// Mounting an empty main folder returns -1, sets engine_last_error, and fires the error hook
// exactly once.
TEST(ResourceManagerMain, AnEmptyResourceFolderIsReported) {
  ResourceSandbox sandbox(false);
  int calls = 0;
  KC_CALLBACK counter(count_call, "count", &calls);
  test_support::TEST_SLOTS hooks;
  hooks.set(hook_error, &counter);
  KC_RESOURCE_MANAGER manager;
  EXPECT_EQ(manager.add_repository("", ""), -1);
  EXPECT_EQ(engine_last_error, "Main repository is empty");
  EXPECT_EQ(calls, 1);
}

// The table loads 5 rows from the managed document. It still answers after the document is freed
// by the pass.
TEST_F(ResourceManager, TheStringTableFillsFromTheManagersDocument) {
  pugi::xml_document* strings = manager_.get_xml("xml strings.xml");
  ASSERT_NE(strings, nullptr);
  KC_STRING_TABLE table;
  EXPECT_EQ(table.load(*strings, 0, 0), 5);
  manager_.release_xml(strings);
  EXPECT_EQ(manager_.unload_unused(), 1);
  // The table keeps its own copies once the document is gone.
  EXPECT_STREQ(table.get("GREETING"), "Grüße, Élodie");
}

// An unload pass leaves the heap to the next spare-time step, which hands
// it back at once; then it is handed back again as the screen settles, at
// waits that double up to the last and then at the last wait for as long
// as the screen stays, counted from the step that handed back (a step long
// overdue hands back once); a new pass starts them again from its own
// time.
TEST_F(ResourceManager, MemoryIsHandedBackAsAScreenSettlesAfterEachUnloadPass) {
  // Worked against the table below, with the pass at 1000. The step at +0 hands back; a second
  // call at +0 does not; then +settle, 2, 4, 8 and 16 times settle hand back as the waits double.
  // After that the wait stays at 16 times settle, at 32 and 48. The step at 1000 is long overdue,
  // hands back once, and the next is counted from it, at 1016.
  test_support::FAKE_CLOCK clock;
  const uint32_t settle = KC_RESOURCE_MANAGER::kSettleMs;
  // Guards the table: the doubling waits end at 16 times settle only because kLastSettleMs is that
  // value.
  ASSERT_EQ(KC_RESOURCE_MANAGER::kLastSettleMs, 16 * settle);
  clock.now = 1000;
  // No unload pass has run yet, so nothing is handed back.
  EXPECT_FALSE(manager_.return_memory_once_settled()) << "no pass yet";
  manager_.unload_unused();
  struct STEP {
    uint32_t after_pass;
    bool handed_back;
  } const steps[] = {
      {0, true},
      {0, false},
      {settle - 1, false},
      {settle, true},
      {settle + 1, false},
      {2 * settle, true},
      {4 * settle, true},
      {8 * settle, true},
      {16 * settle - 1, false},
      {16 * settle, true},
      {32 * settle - 1, false},
      {32 * settle, true},
      {48 * settle - 1, false},
      {48 * settle, true},
      {1000 * settle, true},
      {1000 * settle + 1, false},
      {1016 * settle - 1, false},
      {1016 * settle, true},
  };
  for (const STEP& step : steps) {
    clock.now = 1000 + step.after_pass;
    EXPECT_EQ(manager_.return_memory_once_settled(), step.handed_back) << step.after_pass;
  }
  // A new pass hands back at once and restarts the waits, so the next hand-back is settle after
  // this time, not the 16-times wait.
  const uint32_t second_pass = clock.now;
  manager_.unload_unused();
  EXPECT_TRUE(manager_.return_memory_once_settled()) << "the pass's own hand-back";
  clock.now = second_pass + settle - 1;
  EXPECT_FALSE(manager_.return_memory_once_settled());
  clock.now = second_pass + settle;
  EXPECT_TRUE(manager_.return_memory_once_settled()) << "the waits start again";
}
