#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KOR {
class KC_FONT;
}

namespace KOR_GF {

// The game's bitmap fonts by name, read once from the font list. The list
// owns the fonts. A font is made when first asked for and from then on holds
// one reference on its page texture until release_textures: a page no text
// asks for (the help's font in a level) is never loaded.
class G_FONT_LIST {
 public:
  G_FONT_LIST();
  ~G_FONT_LIST();
  G_FONT_LIST(const G_FONT_LIST&) = delete;
  G_FONT_LIST& operator=(const G_FONT_LIST&) = delete;

  // False when the list resource is missing or has no "fonts" element.
  // Entries lacking "name", "texture" or "xml", repeating a name, or naming
  // a description that cannot be had are skipped.
  bool load(const std::string& list_name);
  bool has(const std::string& name) const;
  // The page pictures of the fonts listed, each once.
  std::vector<std::string> page_names() const;
  // Null for an unknown name.
  KOR::KC_FONT* find(const std::string& name) const;
  // Gives every page texture back and unloads what nothing uses any more;
  // the fonts, also those made later, then draw with the renderer's default
  // texture.
  void release_textures();
  // Gives the pages back and forgets every font, as before the first load:
  // the next renderer starts from a list that holds none of this one's
  // textures.
  void clear();

 private:
  struct ENTRY {
    std::string texture;
    std::string description;
    std::unique_ptr<KOR::KC_FONT> font;  // null until first asked for
  };

  // Made by find, which only fills in what the list names.
  mutable std::map<std::string, ENTRY> fonts_;
  bool released_ = false;
};

// The application's fonts (G_APP_OBJECTS.h says which object answers).
G_FONT_LIST& font_list_instance();

}  // namespace KOR_GF
