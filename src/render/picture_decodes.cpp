#include "render/picture_decodes.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace KOR {

namespace {

bool finished(const std::future<GPU_PICTURE>& picture) {
  return picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

GPU_PICTURE decode(const std::vector<char>& bytes) {
  GPU_PICTURE picture;
  decode_picture(bytes.data(), bytes.size(), &picture);
  return picture;
}

}  // namespace

PICTURE_DECODES::~PICTURE_DECODES() = default;

void PICTURE_DECODES::start(const std::string& name, const char* bytes, std::size_t count) {
  let_go_of_finished();
  if (started(name)) return;
  pictures_[name] =
      std::async(std::launch::async, &decode, std::vector<char>(bytes, bytes + count));
}

bool PICTURE_DECODES::started(const std::string& name) const { return pictures_.contains(name); }

bool PICTURE_DECODES::take(const std::string& name, GPU_PICTURE* out) {
  const auto at = pictures_.find(name);
  if (at == pictures_.end()) return false;
  *out = at->second.get();
  pictures_.erase(at);
  return true;
}

std::vector<std::string> PICTURE_DECODES::done() {
  let_go_of_finished();
  std::vector<std::string> names;
  for (const auto& [name, picture] : pictures_) {
    if (finished(picture)) names.push_back(name);
  }
  return names;
}

void PICTURE_DECODES::forget_all() {
  for (auto& [name, picture] : pictures_) forgotten_.push_back(std::move(picture));
  pictures_.clear();
  let_go_of_finished();
}

// A future of std::async waits for its thread when destroyed: only those
// whose thread is done are destroyed here.
void PICTURE_DECODES::let_go_of_finished() {
  std::erase_if(forgotten_,
                [](const std::future<GPU_PICTURE>& picture) { return finished(picture); });
}

}  // namespace KOR
