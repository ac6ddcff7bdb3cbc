#pragma once

#include <cstddef>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "render/gpu_picture.h"

namespace KOR {

// Pictures decoded on threads of their own, each under a name, so that a
// screen about to show finds them decoded. Nothing here is ever waited for
// unless asked by `take`, or when the whole is destroyed.
class PICTURE_DECODES {
 public:
  PICTURE_DECODES() = default;
  ~PICTURE_DECODES();
  PICTURE_DECODES(const PICTURE_DECODES&) = delete;
  PICTURE_DECODES& operator=(const PICTURE_DECODES&) = delete;

  // Decodes a copy of the bytes; a name already started is left as it is.
  void start(const std::string& name, const char* bytes, std::size_t count);
  bool started(const std::string& name) const;
  // The picture decoded under the name, waiting for it if it is not done
  // yet, and forgotten; false when none was started. A picture whose bytes
  // did not decode comes back with no pixels.
  bool take(const std::string& name, GPU_PICTURE* out);
  // The names whose decoding is done and not yet taken.
  std::vector<std::string> done();
  // Forgets every name; decodings still running end on their own and are
  // let go of by a later call, never waited for here.
  void forget_all();

 private:
  void let_go_of_finished();

  std::map<std::string, std::future<GPU_PICTURE>> pictures_;
  std::vector<std::future<GPU_PICTURE>> forgotten_;
};

}  // namespace KOR
