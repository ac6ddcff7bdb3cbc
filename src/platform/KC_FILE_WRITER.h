#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/KC_THREAD.h"

namespace KOR {

// Files written on a thread of their own, so that no frame waits for the
// disk's flushes. The caller takes the file's whole new content on its own
// thread and hands over a write of that copy. A file's writes land in the
// order handed over; one still waiting when a newer one of the same file
// comes is dropped, the newer written in its place. The thread runs only
// while writes wait.
class KC_FILE_WRITER {
 public:
  // Puts the copy in place; true when it is there whole.
  using WRITE = std::function<bool()>;
  struct OUTCOME {
    std::string file;
    bool written = false;
  };

  KC_FILE_WRITER() = default;
  // Finishes every write handed over.
  ~KC_FILE_WRITER();
  KC_FILE_WRITER(const KC_FILE_WRITER&) = delete;
  KC_FILE_WRITER& operator=(const KC_FILE_WRITER&) = delete;

  // Returns at once; `file` names the file the write replaces.
  void write(const std::string& file, WRITE write);
  // Waits until every write handed over has ended, and its thread with it.
  void finish();
  // The writes ended since the last call, in the order they ended.
  std::vector<OUTCOME> take_outcomes();

 private:
  static int work(void* writer);

  std::mutex lock_;
  std::condition_variable idle_;
  // At most one write a file.
  std::deque<std::pair<std::string, WRITE>> waiting_;
  std::vector<OUTCOME> outcomes_;
  bool working_ = false;
  std::unique_ptr<KC_THREAD> thread_;
};

}  // namespace KOR
