#pragma once

#include <memory>

namespace pugi {
class xml_document;
}

namespace KOR_GF {
class G_WINDOW;
class G_WINDOW_MANAGER;
}  // namespace KOR_GF

namespace game {

// Builds the application's window a description's "_type" names, with the
// instance name of its "_name", and puts its labels into the player's
// language; null (and a line on stderr naming the window) for a
// description without type or name, or whose type no window class of the
// application answers.
std::unique_ptr<KOR_GF::G_WINDOW> window_factory(const pugi::xml_document& description);

// The application's windows, built by window_factory.
KOR_GF::G_WINDOW_MANAGER& window_manager_instance();

}  // namespace game
