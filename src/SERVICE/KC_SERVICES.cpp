#include "SERVICE/KC_SERVICES.h"

#include <utility>

namespace KOR {

void KC_SERVICES::push(const std::string& name, std::function<void()> end) {
  held_.push_back({name, std::move(end)});
}

std::vector<std::string> KC_SERVICES::names() const {
  std::vector<std::string> names;
  for (const HELD& held : held_) names.push_back(held.name);
  return names;
}

std::string KC_SERVICES::end_last() {
  if (held_.empty()) return {};
  // Taken off the list first: a service that ends finds itself gone.
  HELD last = std::move(held_.back());
  held_.pop_back();
  last.end();
  return last.name;
}

void KC_SERVICES::end() {
  while (!held_.empty()) end_last();
}

}  // namespace KOR
