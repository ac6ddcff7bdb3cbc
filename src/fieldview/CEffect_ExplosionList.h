#pragma once

#include "fieldview/CEffect_Explosion.h"
#include "fieldview/CEffect_List.h"
#include "foundation/KC_RANDOM.h"

namespace game {

// The explosions and bursts playing at once: the level scene owns one for
// the board, the result panel and the shop one each.
class CEffect_ExplosionList : public CEffect_List<CEffect_Explosion> {
 public:
  // The bursts draw from `random`: the level's, where they take their place
  // among the level's draws.
  explicit CEffect_ExplosionList(KOR::KC_RANDOM& random) : random_(&random) {}
  // The bursts draw from a generator of the list's own, seeded from the
  // calendar so that they spread differently from run to run.
  CEffect_ExplosionList();

  // A new effect of that kind at the screen point (x, y). Only kinds 0, 1
  // and 2 exist: any other is refused, as it would never finish.
  void add(unsigned int kind, float x, float y);

 private:
  KOR::KC_RANDOM own_random_ = KOR::KC_RANDOM::owned(1);
  KOR::KC_RANDOM* random_ = &own_random_;
};

}  // namespace game
