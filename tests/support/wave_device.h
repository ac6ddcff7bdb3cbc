#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

#include "harness/test_globals.h"

namespace test_support {

// Sends this process's sound to OpenAL Soft's wave-file device: 44100 Hz,
// stereo, 16-bit, in real time, from the device's opening to its closing,
// and copies it into `wave` as it comes. The device writes through a pipe:
// into a regular file, a device paused and resumed (the sound system pauses
// it while nothing is heard) would go on writing over its own header, where
// a pipe takes every byte in order. OpenAL reads its configuration once, at
// its first use in a process, so a recording must be made before that; the
// configuration and the pipe are made beside the wave file.
class WAVE_RECORDING {
 public:
  explicit WAVE_RECORDING(std::filesystem::path wave);
  ~WAVE_RECORDING();
  WAVE_RECORDING(const WAVE_RECORDING&) = delete;
  WAVE_RECORDING& operator=(const WAVE_RECORDING&) = delete;

  // Whether the device has written its first bytes within `patience`; a
  // device OpenAL opened earlier in the process never writes here.
  bool opened(std::chrono::milliseconds patience = std::chrono::seconds(10)) const;
  // Waits until the device has closed, or `patience` has passed, and has
  // every byte it wrote until then in the file.
  void finish(std::chrono::milliseconds patience = std::chrono::seconds(2));

 private:
  void copy();

  std::filesystem::path wave_;
  test_support::TEST_ENV env_;
  int pipe_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> closed_{false};
  std::thread copier_;
};

// A wave file as the device writes it; a file still being written reads
// up to where it stands.
struct WAVE_FILE {
  // Where the samples start in the file; 0 when it has no data chunk.
  std::size_t data_offset = 0;
  // Interleaved left and right samples.
  std::vector<std::int16_t> samples;
};

WAVE_FILE read_wave(const std::filesystem::path& path);

}  // namespace test_support
