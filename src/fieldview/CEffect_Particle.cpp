/*
 * Moves one burst particle. setup draws its offset, size, speeds and delay. update, given the game
 * clock each frame, hides it through its delay, then steps it by the engine's frame time under
 * gravity and fades it.
 */
#include "fieldview/CEffect_Particle.h"

#include "SERVICE/engine_globals.h"
#include "fieldview/CEffect_List.h"
#include "foundation/KC_RANDOM.h"

namespace game {

namespace {
constexpr float kGravity = 180.0f;
}  // namespace

void CEffect_Particle::setup(int id_, int kind_, float x_, float y_, float life_,
                             KOR::KC_RANDOM& random) {
  id = id_;
  kind = kind_;
  start_x = x_;
  start_y = y_;
  life = life_;
  x = start_x + static_cast<float>(random.draw() % 10 - 5);
  y = start_y + static_cast<float>(random.draw() % 10 - 5);
  random.draw();  // drawn and not used: later draws keep their place
  scale = static_cast<float>(100 - random.draw() % 25) / 100.0f;
  start_time = 0;
  first_seen = 0;
  // Ids up to 4 go left, id 5 goes straight up, and the rest go right.
  direction = id <= 4 ? -1 : (id == 5 ? 0 : 1);
  horizontal_speed = static_cast<float>(random.draw() % 20 + 10);
  vertical_speed = static_cast<float>(-(random.draw() % 60) - 100);
  start_delay = random.draw() % 250;
  visible = false;
}

bool CEffect_Particle::update(int time) {
  // The delay counts from the first update.
  if (first_seen == 0) first_seen = time;
  int elapsed = 0;
  if (!visible) {
    if (time <= first_seen + start_delay) return false;
    start_time = time;
    visible = true;
    if (time == 0) return false;
  } else {
    elapsed = time - start_time;
  }
  const float dt = KOR::frame_dt.load();
  x += static_cast<float>(direction) * dt * horizontal_speed;
  y += dt * vertical_speed;
  vertical_speed += dt * kGravity;
  const float p = static_cast<float>(elapsed) / 1000.0f / life;
  // Opaque for the first half of its life, then falling linearly to 0: with a life of 1 s, 750 ms
  // in gives alpha 127.
  color.a = p < 0.5f ? 255 : fade_alpha(255.0f - (p - 0.5f) * 2.0f * 255.0f);
  // Done life seconds after it appeared.
  return static_cast<double>(time) >=
         static_cast<double>(start_time) + static_cast<double>(life) * 1000.0;
}

void CEffect_Particle::move(float dx, float dy) {
  x += dx;
  y += dy;
}

}  // namespace game
