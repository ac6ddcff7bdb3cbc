#pragma once

#include <string>

#include "framework/G_WINDOW_CONFIRM.h"

namespace game {

// A copy of the text with the first occurrence of `searched` replaced; with
// `all`, every occurrence, scanning on after each replacement so that a
// replacement holding the searched text is left as it is. An empty searched
// text changes nothing.
std::wstring replace_text(const std::wstring& text, const std::wstring& searched,
                          const std::wstring& replacement, bool all);

// The yes/no question that names a player: its question label holds a
// template whose "%s" takes the name.
class SG_WINDOW_CONFIRM_EX : public KOR_GF::G_WINDOW_CONFIRM {
 public:
  using G_WINDOW_CONFIRM::G_WINDOW_CONFIRM;

  void on_open_begin() override;

  // The question label's template with the name in place of its first
  // "%s"; the name is inserted as it stands. Call after the window was
  // shown, so the template is the localised one.
  void set_name_text(const std::wstring& name);

 private:
  // The label's text as first seen, so that every question starts from the
  // template and not from the last name put in.
  std::wstring name_template_;
  bool template_taken_ = false;
};

}  // namespace game
