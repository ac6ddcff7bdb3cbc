/*
 * Checks the start-folder test in two runs, one with a sandbox holding game data and one without.
 * Each run sends host messages to a local sink while the check runs, then puts the program's sink
 * back. It then compares the result, whether a resources folder exists and the current folder.
 * Without data it also checks the wording of the single message.
 */
#include "shell/start_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "support/resource_sandbox.h"

namespace {

namespace fs = std::filesystem;

// Each message passed to the sink, as "caption: text".
std::vector<std::string> told;

void take(const std::string& caption, const std::string& text) {
  told.push_back(caption + ": " + text);
}

struct START_CASE {
  const char* name;
  bool with_data;
};

void PrintTo(const START_CASE& c, std::ostream* out) { *out << c.name; }

class start_folder : public testing::TestWithParam<START_CASE> {};

// Started in the game's folder it goes on in its data without a word;
// started in another one it says where it looked and how to start the game,
// and leaves no empty "Resources" folder behind there.
TEST_P(start_folder, GoesOnInItsDataOrSaysWhereItLookedAndLeavesNothing) {
  const bool with_data = GetParam().with_data;
  ResourceSandbox sandbox(with_data);
  told.clear();
  // The program's own sink is restored right after the call, so later output is printed as usual.
  const KOR::HOST_MESSAGE_SINK programs_sink = KOR::host_set_message_sink(&take);
  const bool holds = game::start_folder_holds_game(sandbox.file_system());
  KOR::host_set_message_sink(programs_sink);

  EXPECT_EQ(holds, with_data);
  EXPECT_EQ(fs::exists(sandbox.resources()), with_data);
  // With data the check has moved into the resources folder; without, it stays where it started.
  EXPECT_EQ(fs::current_path(), with_data ? sandbox.resources() : sandbox.start());
  if (with_data) {
    EXPECT_TRUE(told.empty());
    return;
  }
  ASSERT_EQ(told.size(), 1u);
  const std::string& said = told[0];
  // An rfind from position 0 that returns 0 means the message starts with this text.
  EXPECT_EQ(
      said.rfind("Aquavex: No game data was found in \"" + sandbox.resources().string() + "\"", 0),
      0u)
      << said;
  // Searching from position 1 finds any second "Aquavex" after the opening one.
  EXPECT_EQ(said.find("Aquavex", 1), std::string::npos) << "the name once: " << said;
  EXPECT_NE(said.find("launcher"), std::string::npos) << said;
  EXPECT_NE(said.find("scripts/play"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Starts, start_folder,
                         testing::Values(START_CASE{"TheGamesFolder", true},
                                         START_CASE{"AnotherFolder", false}),
                         [](const testing::TestParamInfo<START_CASE>& info) {
                           // Names each instance after its case, so a failure shows which start
                           // failed.
                           return std::string(info.param.name);
                         });

}  // namespace
