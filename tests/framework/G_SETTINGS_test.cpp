/*
 * Checks that settings_load keeps a regular, readable settings file and otherwise moves whatever
 * is at the user path to that name plus ".damaged", writing the defaults in its place. One table
 * of cases drives a single loop: each case builds something at the path, the fullscreen flag is
 * set to 2 as a marker, the load runs, and then the flag, the returned set-aside name and the
 * files left behind are checked.
 */
#include "framework/G_SETTINGS.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "harness/test_globals.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using KOR_GF::G_SETTINGS;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kDefaults = "<screen fullscreen=\"true\" width=\"1024\" height=\"768\"/>";

struct SETTINGS_CASE {
  const char* what;
  std::function<void(const fs::path&)> make;  // what is at the path before
  bool set_aside;
  int full_screen;  // 2: as it was
};

// The user's settings file is read when it is a regular file of settings;
// anything else there is set aside under a name of its own, unopened where
// it is no regular file, and the defaults take its place.
TEST(G_SETTINGS_test, WhatCannotBeReadAsSettingsIsSetAsideForTheDefaults) {
  test_support::TEST_GLOBALS globals;
  test_support::TempFolder root("aquavex-settings");
  const fs::path start = root.path() / "start";
  fs::create_directories(start / "xml");
  std::ofstream(start / "xml" / "Settings.xml") << kDefaults;
  const fs::path previous = fs::current_path();
  // A set-aside file is replaced by exactly the defaults text written above, found under this
  // working directory.
  fs::current_path(start);
  const fs::path path = root.path() / "user" / "Settings.xml";
  const auto write = [](const char* text) {
    return [text](const fs::path& at) { std::ofstream(at, std::ios::binary) << text; };
  };
  const SETTINGS_CASE cases[] = {
      {"no file", [](const fs::path&) {}, false, true},
      {"windowed", write("<screen fullscreen=\"false\"/>"), false, false},
      {"not XML", write("<screen fullscreen="), true, true},
      {"empty", write(""), true, true},
      {"no screen", write("<settings fullscreen=\"false\"/>"), false, 2},
      {"a named pipe", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }, true, true},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, true, true},
  };
  for (const SETTINGS_CASE& c : cases) {
    // Starting from an empty folder each time keeps one case's file, pipe, folder or .damaged
    // entry from affecting the next.
    fs::remove_all(path.parent_path());
    fs::create_directories(path.parent_path());
    c.make(path);
    const fs::file_type type = fs::symlink_status(path).type();
    // Only a regular file is read beforehand, because opening a named pipe for reading would block
    // with no writer.
    const std::string before = type == fs::file_type::regular ? read_file(path) : "";
    // 2 is neither true nor false, so a case that expects 2 shows the load left the flag alone, as
    // with a file that has no screen element.
    globals.fullscreen_flag(2);
    const std::string kept_as = KOR_GF::settings_load(path.string());
    EXPECT_EQ(G_SETTINGS::fullscreen, c.full_screen) << c.what;
    if (c.set_aside) {
      EXPECT_EQ(kept_as, path.string() + ".damaged") << c.what;
      EXPECT_EQ(fs::symlink_status(kept_as).type(), type) << c.what;
      if (type == fs::file_type::regular) {
        EXPECT_EQ(read_file(kept_as), before) << c.what;
      }
      EXPECT_EQ(read_file(path), kDefaults) << c.what;
    } else {
      EXPECT_EQ(kept_as, "") << c.what;
      EXPECT_FALSE(fs::exists(path.string() + ".damaged")) << c.what;
    }
  }
  fs::current_path(previous);
}

}  // namespace
