/*
 * Replaces searched text in wide strings and fills a player's name into the localised question of
 * a yes/no window. Example for replace_text: "a%s b%s" with "x", first occurrence only, gives "ax
 * b%s".
 */
#include "shell/SG_WINDOW_CONFIRM_EX.h"

#include "framework/menu_sound.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"

namespace game {

std::wstring replace_text(const std::wstring& text, const std::wstring& searched,
                          const std::wstring& replacement, bool all) {
  std::wstring result = text;
  if (searched.empty()) return result;
  size_t at = result.find(searched);
  while (at != std::wstring::npos) {
    result.replace(at, searched.size(), replacement);
    if (!all) break;
    at = result.find(searched, at + replacement.size());
  }
  return result;
}

void SG_WINDOW_CONFIRM_EX::on_open_begin() { KOR_GF::play_once("sound_gui_window"); }

void SG_WINDOW_CONFIRM_EX::set_name_text(const std::wstring& name) {
  auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(gui()->find(kQuestionLabel));
  if (label == nullptr) return;
  // Taken once, so each later name replaces the "%s" of the template, not the previous name.
  if (!template_taken_) {
    name_template_ = label->text;
    template_taken_ = true;
  }
  label->set_text(replace_text(name_template_, L"%s", name, false));
}

}  // namespace game
