/*
 * Builds windows from a list of description files through the factory, records each window's
 * pictures under its name, and drives the open ones through a stack of raw pointers into the owned
 * windows. show puts a window at the front and re-sorts by layer. Update, input and activation
 * walk a copy of the stack and skip windows that left it meanwhile. close only starts a window's
 * closing; it leaves the stack when its update reports it closed. Loading and texture release go
 * through the global resource manager and are skipped when it is null.
 */
#include "framework/G_WINDOW_MANAGER.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <utility>

#include "SERVICE/engine_globals.h"
#include "framework/G_WINDOW.h"
#include "framework/window_pictures.h"
#include "gui/KS_GUI_EVENT.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace KOR_GF {

G_WINDOW_MANAGER::G_WINDOW_MANAGER(G_WINDOW_FACTORY factory) : factory_(factory) {}

// A manager that goes with a scene takes its windows' textures and fonts
// references with it: windows still enabled give them back first.
G_WINDOW_MANAGER::~G_WINDOW_MANAGER() {
  // The stack holds raw pointers into windows_, so it is emptied before any window is destroyed.
  open_stack_.clear();
  for (std::unique_ptr<G_WINDOW>& window : windows_) {
    if (window->is_enabled()) window->disable();
    window.reset();
  }
}

bool G_WINDOW_MANAGER::load_list(const std::string& list_name) {
  // Each call loads one description; the loop ends once none remains, whether or not the last one
  // gave a window.
  if (!begin_list(list_name)) return false;
  while (load_next_listed()) continue;
  return true;
}

bool G_WINDOW_MANAGER::begin_list(const std::string& list_name) {
  // Cleared first, so a list begun again drops what remained of the previous one, even when the
  // new list cannot be had.
  listed_.clear();
  KOR::KC_RESOURCE_MANAGER* resources = KOR::engine_resource_manager;
  if (!resources) return false;
  pugi::xml_document* list = resources->get_xml(list_name);
  if (!list) return false;
  for (const pugi::xml_node& entry : list->document_element().children()) {
    // Entries without a file attribute are skipped; the names are copied as strings because the
    // list document is released right after.
    if (const pugi::xml_attribute file = entry.attribute("file"))
      listed_.emplace_back(file.value());
  }
  resources->release_xml(list);
  return true;
}

bool G_WINDOW_MANAGER::load_next_listed() {
  KOR::KC_RESOURCE_MANAGER* resources = KOR::engine_resource_manager;
  if (listed_.empty() || !resources) return false;
  // Taken off the queue before loading, so a missing or refused description is not tried again by
  // the next call.
  const std::string file = std::move(listed_.front());
  listed_.pop_front();
  pugi::xml_document* description = resources->get_xml(file);
  if (!description) {
    // The game goes on without the window; the line says which file to mend.
    std::fprintf(stderr, "Aquavex: window description \"%s\" is missing or broken; skipped\n",
                 KOR::resource_file_path(file).c_str());
    return !listed_.empty();
  }
  // A null factory or a refused description builds nothing, and the description is still released.
  // Two descriptions giving the same window name share one pictures entry.
  if (std::unique_ptr<G_WINDOW> window = factory_ ? factory_(*description) : nullptr) {
    add_window_pictures(description->document_element(), &pictures_[window->name()]);
    windows_.push_back(std::move(window));
  }
  resources->release_xml(description);
  // True while descriptions remain, whatever this one gave.
  return !listed_.empty();
}

std::vector<std::string> G_WINDOW_MANAGER::pictures_of(
    const std::vector<std::string>& window_names) const {
  std::vector<std::string> names;
  for (const std::string& window : window_names) {
    const auto found = pictures_.find(window);
    if (found == pictures_.end()) continue;
    // The linear search keeps first-seen order and drops repeats: windows A with {x, y} and B with
    // {y, z} give x, y, z. Names with no recorded pictures add nothing.
    for (const std::string& picture : found->second) {
      if (std::find(names.begin(), names.end(), picture) == names.end()) names.push_back(picture);
    }
  }
  return names;
}

void G_WINDOW_MANAGER::prepare_pictures(const std::vector<std::string>& window_names) const {
  if (KOR::engine_resource_manager == nullptr) return;
  KOR::engine_resource_manager->prepare_textures(pictures_of(window_names));
}

std::vector<std::string> G_WINDOW_MANAGER::enabled_pictures() const {
  std::vector<std::string> enabled;
  for (const std::unique_ptr<G_WINDOW>& window : windows_) {
    if (window->is_enabled()) enabled.push_back(window->name());
  }
  return pictures_of(enabled);
}

// A linear search by name; with duplicate names, the first window built is found.
G_WINDOW* G_WINDOW_MANAGER::find(const std::string& name) const {
  for (const std::unique_ptr<G_WINDOW>& window : windows_) {
    if (window->name() == name) return window.get();
  }
  return nullptr;
}

G_WINDOW* G_WINDOW_MANAGER::find_open(const std::string& name) const {
  // Searched front first, so the frontmost open window of that name is returned.
  for (G_WINDOW* window : open_stack_) {
    if (window->name() == name) return window;
  }
  return nullptr;
}

bool G_WINDOW_MANAGER::on_stack(const G_WINDOW* window) const {
  return std::find(open_stack_.begin(), open_stack_.end(), window) != open_stack_.end();
}

void G_WINDOW_MANAGER::remove_from_stack(const G_WINDOW* window) {
  open_stack_.erase(std::remove(open_stack_.begin(), open_stack_.end(), window), open_stack_.end());
}

G_WINDOW* G_WINDOW_MANAGER::show(const std::string& name) {
  G_WINDOW* window = find(name);
  if (!window) return nullptr;
  if (window->is_open()) return window;
  window->enable();
  // A window shown again before its closing finished is on the stack
  // already; it must not be there twice.
  remove_from_stack(window);
  // Inserted at the front, then the stable sort moves it behind windows of higher layers but keeps
  // it ahead of the others on its own layer.
  open_stack_.insert(open_stack_.begin(), window);
  // Only a modal window changes which of the windows behind it stay active.
  if (window->is_modal()) update_activation();
  window->open();
  sort_by_layer();
  return window;
}

G_WINDOW* G_WINDOW_MANAGER::close(const std::string& name) {
  G_WINDOW* window = find_open(name);
  // This only starts the closing; the window stays on the stack until its update reports it
  // closed.
  if (window) window->close();
  return window;
}

void G_WINDOW_MANAGER::close_all() {
  // A copy is walked because a close hook may change the stack; windows already gone from it are
  // skipped.
  const std::vector<G_WINDOW*> snapshot = open_stack_;
  for (G_WINDOW* window : snapshot) {
    if (on_stack(window)) window->close();
  }
}

G_WINDOW* G_WINDOW_MANAGER::enable(const std::string& name) {
  G_WINDOW* window = find(name);
  if (window) window->enable();
  return window;
}

G_WINDOW* G_WINDOW_MANAGER::disable(const std::string& name) {
  G_WINDOW* window = find(name);
  if (window) window->disable();
  return window;
}

void G_WINDOW_MANAGER::disable_all() {
  for (const std::unique_ptr<G_WINDOW>& window : windows_) {
    if (window->is_enabled()) window->disable();
  }
  if (KOR::engine_resource_manager) KOR::engine_resource_manager->unload_unused();
}

bool G_WINDOW_MANAGER::release_closed() {
  // Any window on the stack that does not report itself open blocks the whole release.
  for (const G_WINDOW* window : open_stack_) {
    if (!window->is_open()) return false;
  }
  for (const std::unique_ptr<G_WINDOW>& window : windows_) {
    // The enabled windows not on the stack are the closed ones; disabling them gives back their
    // pictures.
    if (window->is_enabled() && !on_stack(window.get())) window->disable();
  }
  if (KOR::engine_resource_manager) KOR::engine_resource_manager->unload_unused_after_frame();
  return true;
}

void G_WINDOW_MANAGER::refresh_all() {
  for (const std::unique_ptr<G_WINDOW>& window : windows_) window->refresh();
}

void G_WINDOW_MANAGER::relayout(const KOR::LAYOUT_CHANGE& change) {
  for (const std::unique_ptr<G_WINDOW>& window : windows_) window->relayout(change);
}

void G_WINDOW_MANAGER::update() {
  const std::vector<G_WINDOW*> snapshot = open_stack_;
  for (G_WINDOW* window : snapshot) {
    if (!on_stack(window)) continue;
    const int result = window->update();
    // After a window leaves the stack, the pass ends for this call; the windows behind it update
    // on the next call.
    if (result == WINDOW_UPDATE_CLOSED) {
      remove_from_stack(window);
      if (window->is_modal()) update_activation();
      return;
    }
    // A blocking window keeps every window behind it from updating this time.
    if (result == WINDOW_UPDATE_BLOCK) return;
  }
}

void G_WINDOW_MANAGER::draw() {
  // Walked back to front, so the front window draws last and lies on top.
  for (auto it = open_stack_.rbegin(); it != open_stack_.rend(); ++it) (*it)->draw();
}

template <typename OFFER>
void G_WINDOW_MANAGER::offer(OFFER offer_to) {
  const std::vector<G_WINDOW*> snapshot = open_stack_;
  for (G_WINDOW* window : snapshot) {
    if (!on_stack(window)) continue;
    // A modal window ends the offer whether or not it took the event.
    if (offer_to(window) || window->is_modal()) return;
  }
}

void G_WINDOW_MANAGER::key_down(int code) {
  // The press is judged where the pointer is now. A window opened, turned
  // to another page or slid in under a still pointer has had no move to
  // bring its hover states up to date, and a button hovered before must not
  // take a press made elsewhere.
  mouse_move();
  offer([code](G_WINDOW* window) { return window->key_down(code) != nullptr; });
}

void G_WINDOW_MANAGER::key_up(int code) {
  // So is the release: a button that slid from under a still pointer
  // between the press and the release (a window moving in) lets it go.
  mouse_move();
  offer([code](G_WINDOW* window) { return window->key_up(code) != nullptr; });
}

void G_WINDOW_MANAGER::mouse_move() {
  offer([](G_WINDOW* window) { return KOR::gui_takes_pointer(window->mouse_move()); });
}

void G_WINDOW_MANAGER::update_activation() {
  // Windows up to and including the first modal one are activated, and every one behind it is
  // deactivated: for a stack [A, M modal, B], A and M are active and B is not.
  const std::vector<G_WINDOW*> snapshot = open_stack_;
  bool behind_modal = false;
  for (G_WINDOW* window : snapshot) {
    if (!on_stack(window)) continue;
    if (behind_modal) {
      window->deactivate();
    } else {
      window->activate();
      behind_modal = window->is_modal();
    }
  }
}

void G_WINDOW_MANAGER::sort_by_layer() {
  std::stable_sort(open_stack_.begin(), open_stack_.end(),
                   [](const G_WINDOW* a, const G_WINDOW* b) { return a->layer() > b->layer(); });
}

}  // namespace KOR_GF
