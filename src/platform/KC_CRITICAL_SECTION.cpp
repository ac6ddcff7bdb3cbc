/*
 * Maps the section's calls onto its recursive mutex; leave always reports 0.
 */
#include "platform/KC_CRITICAL_SECTION.h"

namespace KOR {

void KC_CRITICAL_SECTION::enter() {
  if (!try_enter()) mutex_.lock();
}

bool KC_CRITICAL_SECTION::try_enter() { return mutex_.try_lock(); }

int KC_CRITICAL_SECTION::leave() {
  mutex_.unlock();
  return 0;
}

}  // namespace KOR
