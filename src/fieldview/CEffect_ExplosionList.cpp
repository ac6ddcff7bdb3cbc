/*
 * Creates explosions in the list, each drawing its spread from the given generator or from one
 * seeded by the calendar's seconds.
 */
#include "fieldview/CEffect_ExplosionList.h"

#include "platform/host.h"

namespace game {

CEffect_ExplosionList::CEffect_ExplosionList()
    : own_random_(KOR::KC_RANDOM::owned(static_cast<uint32_t>(KOR::host_calendar_seconds()))) {}

void CEffect_ExplosionList::add(unsigned int kind, float x, float y) {
  if (kind > CEffect_Explosion::KIND_FRAME_EXPLOSION) return;
  insert()->init(kind, x, y, *random_);
}

}  // namespace game
