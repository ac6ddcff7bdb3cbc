/*
 * Shows a window by name when the manager already knows it; otherwise a message box tells the
 * player where the window's description file should be, and the result is null.
 */
#include "framework/window_refusal.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "platform/host.h"
#include "resources/resource_file_place.h"

namespace KOR_GF {

G_WINDOW* show_or_refuse(G_WINDOW_MANAGER& windows, const std::string& name,
                         const std::string& description) {
  if (windows.find(name) != nullptr) return windows.show(name);
  KOR::host_message_box("Aquavex", "This window cannot be opened: its description " +
                                       KOR::resource_file_where(description) +
                                       " is missing or cannot be read. Installing the game "
                                       "again brings it back.");
  return nullptr;
}

}  // namespace KOR_GF
