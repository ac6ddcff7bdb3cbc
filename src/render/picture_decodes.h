#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/gpu_picture.h"

namespace KOR {

// Pictures decoded a few at a time by two threads of their own, each under
// a name, so that a screen about to show finds them decoded. A screen may
// name forty pictures at once: a thread for each would fight the main
// thread for the cores. Nothing here is ever waited for unless asked by
// `take`, or when the whole is destroyed (then only for the decodings
// already running).
class PICTURE_DECODES {
 public:
  PICTURE_DECODES() = default;
  ~PICTURE_DECODES();
  PICTURE_DECODES(const PICTURE_DECODES&) = delete;
  PICTURE_DECODES& operator=(const PICTURE_DECODES&) = delete;

  // Decodes a copy of the bytes; a name already started is left as it is.
  void start(const std::string& name, const char* bytes, std::size_t count);
  bool started(const std::string& name) const;
  // The picture decoded under the name, and forgotten; false when none was
  // started. One still waiting its turn is decoded here at once, one being
  // decoded is waited for. A picture whose bytes did not decode comes back
  // with no pixels.
  bool take(const std::string& name, GPU_PICTURE* out);
  // The names whose decoding is done and not yet taken.
  std::vector<std::string> done();
  // No picture started and not yet taken.
  bool empty() const;
  // Forgets every name: those waiting their turn are never decoded, those
  // being decoded end on their own and are let go of then.
  void forget_all();

 private:
  struct JOB;

  void work();

  mutable std::mutex lock_;
  std::condition_variable queued_;
  std::condition_variable decoded_;
  std::map<std::string, std::shared_ptr<JOB>> pictures_;
  std::deque<std::shared_ptr<JOB>> waiting_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace KOR
