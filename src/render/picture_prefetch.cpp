/*
 * Reads and decodes one picture file on a background thread before it is needed. A single
 * file-wide slot holds the path and its future. A new prefetch replaces the old future, and
 * dropping a future made by std::async waits for its task to finish. Taking with any other path
 * leaves the slot alone.
 */
#include "render/picture_prefetch.h"

#include <future>
#include <utility>

#include "platform/file_access.h"
#include "render/gpu_picture.h"

namespace KOR {

namespace {

struct PREFETCH {
  std::string path;
  std::future<GPU_PICTURE> picture;
};

// A picture never taken is waited for when the program ends.
PREFETCH prefetched;

GPU_PICTURE read_and_decode(const std::string& path) {
  std::string bytes;
  file_read_all(path, &bytes);
  GPU_PICTURE picture;
  decode_picture(bytes.data(), bytes.size(), &picture);
  return picture;
}

}  // namespace

void picture_prefetch(const std::string& path) {
  prefetched.path = path;
  prefetched.picture = std::async(std::launch::async, &read_and_decode, path);
}

bool picture_take_prefetched(const std::string& path, GPU_PICTURE* out) {
  if (!prefetched.picture.valid() || prefetched.path != path) return false;
  GPU_PICTURE picture = prefetched.picture.get();
  // The future is spent after `get`, so the slot counts as empty from here even when the decode
  // failed.
  prefetched.path.clear();
  // A file that could not be read or decoded counts as not prefetched, so the caller can load it
  // the usual way.
  if (picture.rgba == nullptr) return false;
  *out = std::move(picture);
  return true;
}

}  // namespace KOR
