/*
 * Tests the frame log that the environment variable turns on. A FRAME_LOG exists only when the
 * variable names a file that opens, and it appends one line for each drawn frame or ended rest.
 * The test drives the log with a scripted steady clock passed to from_environment, then reads the
 * file back as triples separated by whitespace.
 */
#include "SERVICE/frame_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "harness/test_globals.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kVariable = "AQUAVEX_FRAME_LOG";

// The log's clock, moved by the test.
std::chrono::steady_clock::time_point scripted_now;

std::chrono::steady_clock::time_point scripted_clock() { return scripted_now; }

// Sets the scripted clock to ms milliseconds after the clock's epoch. For example, 1016.5 becomes
// that many milliseconds, cut to steady_clock ticks by duration_cast.
void set_clock_ms(double ms) {
  scripted_now = std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double, std::milli>(ms)));
}

struct LINE {
  double at_ms, took_ms;
  std::string what;
  bool operator==(const LINE&) const = default;
};

void PrintTo(const LINE& line, std::ostream* out) {
  *out << "{" << line.at_ms << ", " << line.took_ms << ", " << line.what << "}";
}

std::vector<LINE> lines_of(const std::filesystem::path& file) {
  std::vector<LINE> lines;
  std::ifstream in(file);
  LINE line{};
  while (in >> line.at_ms >> line.took_ms >> line.what) lines.push_back(line);
  return lines;
}

TEST(FRAME_LOG, NoLogUnlessTheVariableNamesAFileThatOpens) {
  test_support::TEST_GLOBALS globals;
  // Covers an unset variable, an empty one and a path in a folder that does not exist.
  for (const char* value : {static_cast<const char*>(nullptr), "", "/no-such-folder/frames.txt"}) {
    globals.env(kVariable, value);
    EXPECT_EQ(KOR::FRAME_LOG::from_environment(), nullptr) << (value ? value : "unset");
  }
}

// Each frame's line and each rest's holds the clock, the gap since the line
// before and what it was: a frame after a rest counts from the rest's end.
// A second log appends.
TEST(FRAME_LOG, EachFrameAndRestWritesItsTimeItsGapAndWhatItWas) {
  test_support::TEST_GLOBALS globals;
  test_support::TempFolder folder;
  const auto file = folder.path() / "frames.txt";
  globals.env(kVariable, file.c_str());
  set_clock_ms(1000);
  {
    auto log = KOR::FRAME_LOG::from_environment(scripted_clock);
    ASSERT_NE(log, nullptr);
    set_clock_ms(1016.5);
    log->frame_drawn(true);
    set_clock_ms(1050);
    log->frame_drawn(false);
    set_clock_ms(1150);
    log->rest_ended(false);
    set_clock_ms(1190);
    log->rest_ended(true);
    set_clock_ms(1194.25);
    log->frame_drawn(true);
  }
  set_clock_ms(2000);
  auto second = KOR::FRAME_LOG::from_environment(scripted_clock);
  ASSERT_NE(second, nullptr);
  set_clock_ms(2020);
  second->frame_drawn(false);
  second.reset();

  const std::vector<LINE> expected{{1016.5, 16.5, "new"},  {1050, 33.5, "same"},
                                   {1150, 100, "waited"},  {1190, 40, "woken"},
                                   {1194.25, 4.25, "new"}, {2020, 20, "same"}};
  EXPECT_EQ(lines_of(file), expected);
}

}  // namespace
