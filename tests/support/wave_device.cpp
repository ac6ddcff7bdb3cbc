#include "support/wave_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace test_support {

WAVE_RECORDING::WAVE_RECORDING(std::filesystem::path wave) : wave_(std::move(wave)) {
  const std::filesystem::path folder = wave_.parent_path();
  const std::filesystem::path pipe = folder / "device.pipe";
  const std::filesystem::path config = folder / "alsoft.conf";
  mkfifo(pipe.c_str(), 0600);
  // Open before the device does, so that its opening never waits for a
  // reader; without a writer a read finds nothing and the copier waits.
  pipe_ = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // A small pipe keeps the copy within a few milliseconds of what the
  // device has written, as its own file would be: the device waits while
  // the copier lags.
  if (pipe_ >= 0) fcntl(pipe_, F_SETPIPE_SZ, 4096);
  // A device still open when the recording ends finds the pipe closed: its
  // write fails rather than ending the process.
  signal(SIGPIPE, SIG_IGN);
  std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                           "sample-type = int16\n[wave]\nfile = "
                        << pipe.string() << "\n";
  env_.set("ALSOFT_CONF", config.c_str());
  env_.set("ALSOFT_DRIVERS", "wave");
  copier_ = std::thread([this] { copy(); });
}

WAVE_RECORDING::~WAVE_RECORDING() {
  stop_ = true;
  copier_.join();
  if (pipe_ >= 0) close(pipe_);
}

bool WAVE_RECORDING::opened(std::chrono::milliseconds patience) const {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  while (!started_ && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return started_;
}

void WAVE_RECORDING::finish(std::chrono::milliseconds patience) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  while (!closed_ && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop_ = true;
}

// Until told to stop, and then on to what the pipe still holds. The file is
// made with the first bytes, so that it stands only once the device opened.
void WAVE_RECORDING::copy() {
  int file = -1;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = pipe_ < 0 ? -1 : read(pipe_, buffer.data(), buffer.size());
    if (got > 0) {
      if (file < 0) file = open(wave_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      for (ssize_t written = 0; written < got && file >= 0;) {
        const ssize_t n = write(file, buffer.data() + written, size_t(got - written));
        if (n <= 0) break;
        written += n;
      }
      started_ = true;
      continue;
    }
    // No writer gives 0 as well as a writer gone: only after bytes came
    // does it mean the device closed.
    if (got == 0 && started_) closed_ = true;
    if (stop_) break;
    if (got == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } else {
      pollfd waiting{pipe_, POLLIN, 0};
      poll(&waiting, 1, 20);
    }
  }
  if (file >= 0) close(file);
}

WAVE_FILE read_wave(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  WAVE_FILE wave;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], 4);
    if (std::memcmp(&bytes[at], "data", 4) == 0) {
      wave.data_offset = at + 8;
      wave.samples.resize((bytes.size() - wave.data_offset) / 2);
      std::memcpy(wave.samples.data(), &bytes[wave.data_offset], wave.samples.size() * 2);
      return wave;
    }
    at += 8 + size;
  }
  return wave;
}

}  // namespace test_support
