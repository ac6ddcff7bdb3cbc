#include "SERVICE/frame_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace {

constexpr const char* kVariable = "AQUAVEX_FRAME_LOG";
// Longer than a loaded machine keeps a test thread waiting between two calls.
constexpr double kRestMs = 100.0;

double steady_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct LINE {
  double at_ms, took_ms;
};

std::vector<LINE> lines_of(const std::filesystem::path& file) {
  std::vector<LINE> lines;
  std::ifstream in(file);
  LINE line{};
  while (in >> line.at_ms >> line.took_ms) lines.push_back(line);
  return lines;
}

TEST(FRAME_LOG, NoLogUnlessTheVariableNamesAFileThatOpens) {
  for (const char* value : {static_cast<const char*>(nullptr), "", "/no-such-folder/frames.txt"}) {
    if (value == nullptr) {
      unsetenv(kVariable);
    } else {
      setenv(kVariable, value, 1);
    }
    EXPECT_EQ(KOR::FRAME_LOG::from_environment(), nullptr) << (value ? value : "unset");
  }
  unsetenv(kVariable);
}

// Each frame's line holds the steady clock and the gap since the frame
// before, or since the end of a rest; a second log appends.
TEST(FRAME_LOG, EachFrameWritesItsTimeAndItsGap) {
  test_support::TempFolder folder;
  const auto file = folder.path() / "frames.txt";
  setenv(kVariable, file.c_str(), 1);
  const double start = steady_ms();
  {
    auto log = KOR::FRAME_LOG::from_environment();
    ASSERT_NE(log, nullptr);
    log->frame_drawn();
    log->frame_drawn();
    // A rest, told by the clock.
    const double rest_start = steady_ms();
    while (steady_ms() < rest_start + kRestMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    log->rest_ended();
    log->frame_drawn();
  }
  KOR::FRAME_LOG::from_environment()->frame_drawn();
  unsetenv(kVariable);
  const double end = steady_ms();

  const std::vector<LINE> lines = lines_of(file);
  ASSERT_EQ(lines.size(), 4u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Printed to a thousandth of a millisecond.
    EXPECT_GE(lines[i].at_ms, i == 0 ? start - 0.001 : lines[i - 1].at_ms) << i;
    EXPECT_LE(lines[i].at_ms, end + 0.001) << i;
    EXPECT_GE(lines[i].took_ms, 0.0) << i;
  }
  EXPECT_NEAR(lines[1].took_ms, lines[1].at_ms - lines[0].at_ms, 0.002);
  EXPECT_LT(lines[2].took_ms, kRestMs) << "counted from the rest's end";
}

}  // namespace
