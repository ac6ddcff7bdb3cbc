/*
 * Plays a 15-frame water loop. load makes every frame transparent and then shows frame 1 opaque.
 * update, driven by a millisecond clock, hides the current frame and shows the next once its time
 * is due. draw repeats the current frame in a row of eight.
 */
#include "fieldview/CWater_Animations.h"

#include <pugixml.hpp>
#include <string>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/field_atlas.h"
#include "puzzle/CGame_Config.h"

namespace game {

namespace {
constexpr int kFrames = 15;
constexpr unsigned kClear = 0x00FFFFFFu;
constexpr unsigned kOpaque = 0xFFFFFFFFu;
}  // namespace

void CWater_Animations::set_frame_color(int frame, unsigned argb) {
  auto it = frames.find(frame);
  if (it != frames.end() && it->second != nullptr) it->second->set_color(argb);
}

void CWater_Animations::load() {
  x = -7.0f;
  y = 0.0f;
  pugi::xml_document atlas;
  const pugi::xml_node images = load_atlas(atlas, kElementsAtlas);
  for (int n = 1; n <= kFrames; ++n) {
    KOR::KC_QUAD* frame = atlas_sprite(images, "main_animations_water_" + std::to_string(n),
                                       kElementsImage, KOR::HS_UL, kAtlasInset, kAtlasInset);
    if (frame != nullptr) frame->set_color(kClear);
    // A frame is stored even when its sprite is null; set_frame_color and draw both skip null
    // ones.
    frames[n].reset(frame);
  }
  // Frame time from the config, in seconds.
  frame_time = CGame_Config::instance().get_float("waterAnimationFrameTime");
  current_frame = 1;
  set_frame_color(1, kOpaque);
  // 0 means the next update starts the timer.
  next_frame_time = 0;
}

void CWater_Animations::update(int clock_ms) {
  const int step = static_cast<int>(frame_time * 1000.0f);
  // The first update after load or reset only schedules. For example, frame time 0.1 and clock
  // 5000 make the next step due at 5100. Each call advances at most one frame.
  if (next_frame_time == 0) next_frame_time = clock_ms + step;
  if (clock_ms < next_frame_time) return;
  set_frame_color(current_frame, kClear);
  // Wraps 15 back to 1; for example, 3 becomes 4.
  current_frame = current_frame % kFrames + 1;
  set_frame_color(current_frame, kOpaque);
  next_frame_time = clock_ms + step;
}

// Frame 1 shows again, and the timer restarts at the next update.
void CWater_Animations::reset() {
  current_frame = 1;
  set_frame_color(1, kOpaque);
  next_frame_time = 0;
}

void CWater_Animations::draw() {
  auto it = frames.find(current_frame);
  if (it == frames.end() || it->second == nullptr) return;
  // Eight copies, 172 apart from x. With x = -7 they start at -7, 165, … 1197.
  for (int k = 0; k < 8; ++k) {
    it->second->set_position(x + 172.0f * static_cast<float>(k), y, 0.0f);
    it->second->draw();
  }
}

}  // namespace game
