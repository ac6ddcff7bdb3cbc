#pragma once

#include <string>

namespace KOR_GF {

class G_WINDOW;
class G_WINDOW_MANAGER;

// A window the player asked for with a button: shown as by
// G_WINDOW_MANAGER::show, or, where its description (a file below the
// Resources folder) gave no window, refused with a box that names the
// description, so that the button never does nothing.
G_WINDOW* show_or_refuse(G_WINDOW_MANAGER& windows, const std::string& name,
                         const std::string& description);

}  // namespace KOR_GF
