#pragma once

#include <string>

namespace KOR_GF {
class G_WINDOW;
}

namespace game {

// The resource name of a menu window's description: "Options" is built
// from "xml/Windows Options.xml".
std::string menu_description(const std::string& window);

// A menu window the player asks for with a button: shown, or refused with
// a box naming its description (KOR_GF::show_or_refuse).
KOR_GF::G_WINDOW* show_asked(const std::string& window);

}  // namespace game
