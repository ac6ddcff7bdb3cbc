/*
 * Runs whole-file writes on a worker thread that is started only when writes wait. write queues a
 * file's entry, or replaces it, under lock_ and starts the worker if working_ is clear. work
 * drains the queue, running each write unlocked and recording its outcome, then clears working_
 * and signals idle_. finish waits for that signal and joins the worker.
 */
#include "platform/KC_FILE_WRITER.h"

#include <algorithm>

namespace KOR {

KC_FILE_WRITER::~KC_FILE_WRITER() { finish(); }

void KC_FILE_WRITER::write(const std::string& file, WRITE write) {
  std::lock_guard<std::mutex> lock(lock_);
  const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&file](const auto& waiting) { return waiting.first == file; });
  if (same != waiting_.end()) {
    // Replaced in place, so the newer write keeps the older one's place in the queue.
    same->second = std::move(write);
  } else {
    waiting_.emplace_back(file, std::move(write));
  }
  if (working_) return;
  working_ = true;
  // The thread of the last writes has left its loop and needs no lock to
  // end.
  if (thread_ != nullptr) thread_wait(thread_.get());
  thread_ = start_thread(&KC_FILE_WRITER::work, this);
}

void KC_FILE_WRITER::finish() {
  std::unique_lock<std::mutex> lock(lock_);
  idle_.wait(lock, [this] { return !working_; });
  std::unique_ptr<KC_THREAD> ended = std::move(thread_);
  lock.unlock();
  if (ended != nullptr) thread_wait(ended.get());
}

std::vector<KC_FILE_WRITER::OUTCOME> KC_FILE_WRITER::take_outcomes() {
  std::lock_guard<std::mutex> lock(lock_);
  return std::exchange(outcomes_, {});
}

int KC_FILE_WRITER::work(void* writer) {
  auto* self = static_cast<KC_FILE_WRITER*>(writer);
  std::unique_lock<std::mutex> lock(self->lock_);
  while (!self->waiting_.empty()) {
    auto [file, write] = std::move(self->waiting_.front());
    self->waiting_.pop_front();
    lock.unlock();
    // Run unlocked, so write calls can queue meanwhile.
    const bool written = write();
    lock.lock();
    self->outcomes_.push_back({std::move(file), written});
  }
  self->working_ = false;
  self->idle_.notify_all();
  return 0;
}

}  // namespace KOR
