#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace KOR {
struct KC_TEXTURE;
}

namespace KOR_GF {

// The pictures the named windows of a window list draw, as their
// descriptions name them (every attribute ending in TEXTURE, and the
// backdrop's text), each once: what to make ready before they first show.
// A list or description that cannot be read adds nothing.
std::vector<std::string> window_pictures(const std::string& list_name,
                                         const std::vector<std::string>& window_names);

// Adds the pictures one window's description names to those listed, each
// once, in the same way.
void add_window_pictures(const pugi::xml_node& window, std::vector<std::string>* names);

// Pictures held loaded while it lives, so that a window that shows them
// later finds them ready rather than reading them in its first frame.
class G_HELD_PICTURES {
 public:
  explicit G_HELD_PICTURES(const std::vector<std::string>& names);
  ~G_HELD_PICTURES();
  G_HELD_PICTURES(const G_HELD_PICTURES&) = delete;
  G_HELD_PICTURES& operator=(const G_HELD_PICTURES&) = delete;

 private:
  std::vector<KOR::KC_TEXTURE*> held_;
};

}  // namespace KOR_GF
