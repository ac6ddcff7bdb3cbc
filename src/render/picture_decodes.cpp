/*
 * Decodes pictures on up to two worker threads, keyed by name. `start` copies the bytes into a
 * shared job, files it under its name and queues it. A worker moves the job from WAITING to
 * DECODING to DONE, and takes `lock_` for each change of state. `take` removes the name and either
 * decodes a still-queued job on the caller's thread or waits on `decoded_` for it to finish. One
 * mutex guards the map, the queue, every job's state and `stopping_`.
 */
#include "render/picture_decodes.h"

#include <utility>

namespace KOR {

namespace {

// Two leave the other cores to the main thread and the rasteriser's own.
constexpr std::size_t kWorkers = 2;

}  // namespace

struct PICTURE_DECODES::JOB {
  enum class STATE { WAITING, DECODING, DONE };
  std::vector<char> bytes;
  STATE state = STATE::WAITING;
  GPU_PICTURE picture;

  void decode() {
    decode_picture(bytes.data(), bytes.size(), &picture);
    // Frees the copied bytes once they are decoded, since only the picture is needed afterwards.
    bytes = {};
  }
};

PICTURE_DECODES::~PICTURE_DECODES() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    // Clearing the queue means workers only finish the decodings already running and start no
    // more.
    stopping_ = true;
    waiting_.clear();
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PICTURE_DECODES::start(const std::string& name, const char* bytes, std::size_t count) {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    // A repeated name keeps its first bytes; the new ones are not copied.
    if (pictures_.contains(name)) return;
    auto job = std::make_shared<JOB>();
    job->bytes.assign(bytes, bytes + count);
    pictures_[name] = job;
    waiting_.push_back(std::move(job));
    // Started with the first picture: a run that decodes none has none.
    while (workers_.size() < kWorkers) workers_.emplace_back(&PICTURE_DECODES::work, this);
  }
  queued_.notify_one();
}

bool PICTURE_DECODES::started(const std::string& name) const {
  const std::lock_guard<std::mutex> guard(lock_);
  return pictures_.contains(name);
}

bool PICTURE_DECODES::take(const std::string& name, GPU_PICTURE* out) {
  std::unique_lock<std::mutex> guard(lock_);
  const auto at = pictures_.find(name);
  if (at == pictures_.end()) return false;
  const std::shared_ptr<JOB> job = at->second;
  pictures_.erase(at);
  if (job->state == JOB::STATE::WAITING) {
    // Taken out of the queue under the lock, so no worker can pick it up while this thread decodes
    // it unlocked.
    std::erase(waiting_, job);
    guard.unlock();
    job->decode();
  } else {
    // A job found here is DECODING or DONE. Its worker holds its own reference, so erasing the
    // name above does not free it.
    decoded_.wait(guard, [&job] { return job->state == JOB::STATE::DONE; });
  }
  *out = std::move(job->picture);
  return true;
}

std::vector<std::string> PICTURE_DECODES::done() {
  const std::lock_guard<std::mutex> guard(lock_);
  std::vector<std::string> names;
  for (const auto& [name, job] : pictures_) {
    if (job->state == JOB::STATE::DONE) names.push_back(name);
  }
  return names;
}

bool PICTURE_DECODES::empty() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return pictures_.empty();
}

void PICTURE_DECODES::forget_all() {
  const std::lock_guard<std::mutex> guard(lock_);
  pictures_.clear();
  waiting_.clear();
}

// A job is shared with the worker decoding it, so one forgotten meanwhile
// lives until its decoding ends.
void PICTURE_DECODES::work() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    queued_.wait(guard, [this] { return stopping_ || !waiting_.empty(); });
    // Checked before the queue, so on shutdown a worker returns even if jobs remain.
    if (stopping_) return;
    const std::shared_ptr<JOB> job = std::move(waiting_.front());
    waiting_.pop_front();
    // Set under the lock so `take` can tell a queued job from one a worker already owns.
    job->state = JOB::STATE::DECODING;
    guard.unlock();
    job->decode();
    guard.lock();
    job->state = JOB::STATE::DONE;
    decoded_.notify_all();
  }
}

}  // namespace KOR
