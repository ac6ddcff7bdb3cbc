#pragma once

#include <memory>
#include <span>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace KOR {
class KC_GUI_OBJECT;
}

namespace KOR_GF {
class G_WINDOW;
}

namespace game {

// One window class a description's "_type" may name. Each window manager's
// factory builds from a table of its own: the level's here in level/, the
// application's in shell/.
struct WINDOW_CLASS {
  const char* type;
  std::unique_ptr<KOR_GF::G_WINDOW> (*make)(const pugi::xml_node& element);
};

template <typename WINDOW>
std::unique_ptr<KOR_GF::G_WINDOW> make_window_of(const pugi::xml_node& element) {
  return std::make_unique<WINDOW>(element);
}

// The first class of the table answering to `type`; null for none.
const WINDOW_CLASS* find_window_class(std::span<const WINDOW_CLASS> classes, const char* type);

// Builds the window of the first class of the table that the description's
// "_type" names, with the instance name of its "_name", and puts its labels
// into the player's language; null (and a line on stderr naming the
// window) for a description without type or name, or whose type no class
// of the table answers.
std::unique_ptr<KOR_GF::G_WINDOW> make_window(const pugi::xml_document& description,
                                              std::span<const WINDOW_CLASS> classes);

// Every wide label of the tree, the widget's own first, takes the string
// table's text for the key its text holds.
void localise_labels(KOR::KC_GUI_OBJECT* widget);

}  // namespace game
