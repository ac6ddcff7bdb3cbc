/*
 * Plays a comic page: each opening hides every panel picture, and once on_opened has run, update
 * shows the panels one by one, each fading in and growing from nothing to its picture's size over
 * the frame time. The next panel starts after the frame time plus the pause. A left click shows
 * every panel at once. Either way the close button then appears, and the windows that follow are
 * prepared at most once per opening. Closing leads, by after_close, to the next level, the title,
 * the main panel's worlds tab or nothing.
 */
#include "shell/COMICS_WINDOW.h"

#include <array>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_ROOT.h"
#include "puzzle/CGame_Config.h"
#include "render/KC_TEXTURE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/menu_app.h"

namespace game {

namespace {

constexpr int kMostFrames = 15;
constexpr int kLeftButton = 1;
constexpr uint32_t kClearWhite = 0x00FFFFFFu;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// The title and its logo, shown together.
constexpr std::array<const char*, 2> kTitleWindows = {"Title", "Logo"};

// The panel's quad at a share of its picture's size and opacity.
void set_growth(KOR::KC_GUI_IMAGE& image, float share) {
  // A panel without a quad or texture has no size to grow to, so it is left as it is.
  if (image.quad == nullptr || image.quad->texture() == nullptr) return;
  const KOR::KS_IVECTOR2 size = image.quad->texture()->size();
  // Share 0.5 of a 200 × 100 picture gives alpha 127 and a 100 × 50 panel; the colour stays white,
  // so only its opacity changes.
  const auto alpha = static_cast<uint32_t>(share * 255.0f);
  image.quad->set_color((alpha << 24) | (kOpaqueWhite & 0x00FFFFFFu));
  image.set_size(static_cast<int>(share * static_cast<float>(size.x)),
                 static_cast<int>(share * static_cast<float>(size.y)));
}

}  // namespace

COMICS_WINDOW::COMICS_WINDOW(const pugi::xml_node& element) : G_WINDOW(element) {
  const CGame_Config& config = CGame_Config::instance();
  set_timing(config.get_float("comicsFrameTime"), config.get_float("comicsTimeTillNextFrame"));
}

void COMICS_WINDOW::set_timing(float frame_time, float time_till_next_frame) {
  frame_time_ = frame_time;
  time_till_next_frame_ = time_till_next_frame;
}

KOR::KC_GUI_IMAGE* COMICS_WINDOW::panel(int frame) const {
  return dynamic_cast<KOR::KC_GUI_IMAGE*>(gui()->find(panel_picture(frame)));
}

void COMICS_WINDOW::on_open_begin() {
  opened_from_title_ = 0;
  frame_count_ = 0;
  current_frame_ = 0;
  next_frame_time_ = -1;
  all_shown_ = 0;
  following_prepared_ = 0;
  // frame_count_ ends as the highest panel number found, not how many were found: with panels 1, 2
  // and 4 it is 4, and the missing panel 3 still takes its turn in time.
  for (int frame = 1; frame <= kMostFrames; ++frame) {
    KOR::KC_GUI_IMAGE* image = panel(frame);
    if (image == nullptr) continue;
    image->set_visible(0);
    image->set_enabled(0);
    frame_count_ = frame;
  }
  if (KOR::KC_GUI_OBJECT* close_button = gui()->find(kCloseButton)) close_button->set_visible(0);
}

// Zero tells the next update to start the first panel at that update's clock.
void COMICS_WINDOW::on_opened() { next_frame_time_ = 0; }

void COMICS_WINDOW::prepare_what_follows() {
  // following_prepared_ is reset on each opening, so the next windows' pictures are asked for once
  // per opening of the page.
  if (following_prepared_) return;
  following_prepared_ = 1;
  switch (after_close()) {
    case AFTER::title:
      windows().prepare_pictures({kTitleWindows.begin(), kTitleWindows.end()});
      break;
    case AFTER::main_panel:
      if (const SG_MAIN_PANEL* panel = main_panel()) {
        windows().prepare_pictures(panel->tab_windows(SG_MAIN_PANEL::TAB_WORLDS));
      }
      break;
    case AFTER::nothing:
    case AFTER::next_level:
      break;
  }
}

int32_t COMICS_WINDOW::next_frame_at(int32_t now) const {
  // With a frame time of 0.5 s and 1 s till the next, a panel started at 10000 ms leads to the
  // next at 11500 ms.
  return static_cast<int32_t>(static_cast<float>(now) + 1000.0f * frame_time_ +
                              1000.0f * time_till_next_frame_);
}

void COMICS_WINDOW::show_frame(int frame) {
  current_frame_ = frame;
  // The first panel does not prepare what follows; the second one's start does, once the first has
  // grown.
  if (frame > 1) prepare_what_follows();
  KOR::KC_GUI_IMAGE* image = panel(frame);
  if (image == nullptr) return;
  // The panel starts fully clear, so it does not flash at full size before grow_current_frame
  // sizes it.
  if (image->quad != nullptr) image->quad->set_color(kClearWhite);
  image->set_visible(1);
}

void COMICS_WINDOW::grow_current_frame(int32_t now) {
  KOR::KC_GUI_IMAGE* image = panel(current_frame_);
  if (image == nullptr) return;
  const float span = 1000.0f * frame_time_;
  // A frame time of nothing (or less) shows the panel whole at once.
  if (span > 0.0f && static_cast<float>(now) <= static_cast<float>(frame_start_) + span) {
    // With a 500 ms span, 250 ms after the start the share is 0.5; past the span the share is held
    // at 1.
    set_growth(*image, static_cast<float>(now - frame_start_) / span);
  } else {
    set_growth(*image, 1.0f);
  }
}

int COMICS_WINDOW::update() {
  const int result = G_WINDOW::update();
  // Before on_opened, and after the last panel, only the base update runs.
  if (all_shown_ || next_frame_time_ < 0) return result;
  const int32_t now = menu_app().clock_ms();
  if (next_frame_time_ == 0) {
    frame_start_ = now;
    next_frame_time_ = next_frame_at(now);
    show_frame(1);
    grow_current_frame(now);
    return result;
  }
  grow_current_frame(now);
  if (now >= next_frame_time_) {
    // At or past the last panel: a page without panels ends at once too.
    if (current_frame_ >= frame_count_) {
      all_shown_ = 1;
      show_close_button();
    } else {
      frame_start_ = now;
      next_frame_time_ = next_frame_at(now);
      show_frame(current_frame_ + 1);
      grow_current_frame(now);
    }
  }
  return result;
}

void COMICS_WINDOW::show_all_frames() {
  all_shown_ = 1;
  for (int frame = 1; frame <= kMostFrames; ++frame) {
    KOR::KC_GUI_IMAGE* image = panel(frame);
    if (image == nullptr) continue;
    image->set_visible(1);
    set_growth(*image, 1.0f);
  }
  show_close_button();
}

void COMICS_WINDOW::show_close_button() {
  prepare_what_follows();
  if (KOR::KC_GUI_OBJECT* close_button = gui()->find(kCloseButton)) close_button->set_visible(1);
}

KOR::KS_GUI_EVENT* COMICS_WINDOW::key_down(int code) {
  // Only the left button, and only while panels remain, skips ahead; the base window still gets
  // every key.
  if (code == kLeftButton && !all_shown_) {
    KOR_GF::play_once("sound_button_click");
    show_all_frames();
  }
  return G_WINDOW::key_down(code);
}

void COMICS_WINDOW::on_control(int widget_id) {
  if (widget_id != static_cast<int>(kCloseButton)) return;
  KOR_GF::play_once("sound_button_click");
  close();
  windows().close(name());
  KOR_GF::play_once("sound_gui_window");
}

COMICS_WINDOW::AFTER COMICS_WINDOW::after_close() const {
  const SG_WINDOW_LEVELS* levels = levels_window();
  const bool from_title = opened_from_title_ != 0;
  // Opened over an open level choice, and not from the title, the page leads on to nothing, since
  // the level choice stays.
  if (!from_title && levels != nullptr && levels->state() == KOR_GF::WINDOW_OPENED) {
    return AFTER::nothing;
  }
  const int level = from_title ? 1 : current_level_number;
  // A page opened from the title counts as level 1's. Levels 15 and 30 lead on to the next level.
  if (level == 15 || level == 30) return AFTER::next_level;
  // Level 1, and any other level, so the player is never left with the
  // backdrop alone.
  return level == 45 ? AFTER::title : AFTER::main_panel;
}

void COMICS_WINDOW::on_closed() {
  // Read before opened_from_title_ is cleared, since after_close depends on it.
  const AFTER after = after_close();
  opened_from_title_ = 0;
  if (SG_WINDOW_LEVELS* levels = levels_window()) levels->set_comic_pending(false);
  switch (after) {
    case AFTER::next_level:
      menu_app().next_level();
      break;
    case AFTER::title:
      for (const char* window : kTitleWindows) windows().show(window);
      break;
    case AFTER::main_panel:
      if (SG_MAIN_PANEL* panel = main_panel()) {
        windows().show(panel->name());
        panel->select_tab(SG_MAIN_PANEL::TAB_WORLDS);
      }
      break;
    case AFTER::nothing:
      break;
  }
  if (KOR::engine_resource_manager != nullptr) KOR::engine_resource_manager->end_preparation();
}

}  // namespace game
