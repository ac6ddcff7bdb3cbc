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

void set_clock_ms(double ms) {
  scripted_now = std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double, std::milli>(ms)));
}

struct LINE {
  double at_ms, took_ms;
  bool operator==(const LINE&) const = default;
};

void PrintTo(const LINE& line, std::ostream* out) {
  *out << "{" << line.at_ms << ", " << line.took_ms << "}";
}

std::vector<LINE> lines_of(const std::filesystem::path& file) {
  std::vector<LINE> lines;
  std::ifstream in(file);
  LINE line{};
  while (in >> line.at_ms >> line.took_ms) lines.push_back(line);
  return lines;
}

TEST(FRAME_LOG, NoLogUnlessTheVariableNamesAFileThatOpens) {
  test_support::TEST_GLOBALS globals;
  for (const char* value : {static_cast<const char*>(nullptr), "", "/no-such-folder/frames.txt"}) {
    globals.env(kVariable, value);
    EXPECT_EQ(KOR::FRAME_LOG::from_environment(), nullptr) << (value ? value : "unset");
  }
}

// Each frame's line holds the clock and the gap since the frame before, or
// since the end of a rest; a second log appends.
TEST(FRAME_LOG, EachFrameWritesItsTimeAndItsGap) {
  test_support::TEST_GLOBALS globals;
  test_support::TempFolder folder;
  const auto file = folder.path() / "frames.txt";
  globals.env(kVariable, file.c_str());
  set_clock_ms(1000);
  {
    auto log = KOR::FRAME_LOG::from_environment(scripted_clock);
    ASSERT_NE(log, nullptr);
    set_clock_ms(1016.5);
    log->frame_drawn();
    set_clock_ms(1050);
    log->frame_drawn();
    set_clock_ms(1350);
    log->rest_ended();
    set_clock_ms(1354.25);
    log->frame_drawn();
  }
  set_clock_ms(2000);
  auto second = KOR::FRAME_LOG::from_environment(scripted_clock);
  ASSERT_NE(second, nullptr);
  set_clock_ms(2020);
  second->frame_drawn();
  second.reset();

  const std::vector<LINE> expected{{1016.5, 16.5}, {1050, 33.5}, {1354.25, 4.25}, {2020, 20}};
  EXPECT_EQ(lines_of(file), expected);
}

}  // namespace
