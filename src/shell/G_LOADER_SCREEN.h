#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bots/KC_BOT_LIST.h"
#include "framework/G_SPRITE.h"
#include "resources/KC_LOADER.h"

namespace KOR {
class KC_QUAD;
class KC_RENDER;
class KC_RESOURCE_MANAGER;
struct KC_TEXTURE;
struct KS_SCREEN_RECT;
}  // namespace KOR

namespace game {

// Set at start; while set the game's update, draw and key-down hooks go to
// the loader screen, which clears it after its last splash.
extern uint8_t loading_screen_active;

// The start-up splash pictures of "xml screen_loading.xml", one after
// another over a plain background colour; each stays for a while and then
// fades out to show the next, and a key press skips to the next one. The
// loading step runs behind the first one, once it is on the screen, a slice
// an update, so that a key, a click or a close is answered in the next
// frame all along. The title screen opens once the last card is done and
// the loading too. The cards the first one hides are made only once it
// shows (or a key has skipped it), so the game's first frame waits for one
// picture alone; the next is decoded on a thread of its own meanwhile.
class G_LOADER_SCREEN : public KOR::KC_LOADER {
 public:
  // What the loading step answers while slices of it remain: it runs again
  // in the next update. 1 is done, anything else failed.
  static constexpr int32_t kLoadingGoesOn = 0;

  explicit G_LOADER_SCREEN(JOB job);
  ~G_LOADER_SCREEN() override;

  void init() {}
  int32_t update() override;
  int32_t draw() override;
  // Starts the current splash's fade and shows the next one.
  void next_splash();

  float time_fade = 0.2f;        // seconds
  float time_per_splash = 2.0f;  // seconds before the fade starts
  KOR_GF::G_SPRITE background;
  std::vector<std::unique_ptr<KOR::KC_QUAD>> splashes;  // in file order; the first lies on top
  int32_t current = 0;                                  // the number of splashes when all are done
  float clock = 0.0f;                                   // seconds the current splash has shown
  KOR::KC_BOT_LIST fades;

 private:
  struct SPLASH_FILE {
    std::string file;
    bool centred = false;
  };

  void make_background(uint32_t argb);
  void make_bars(KOR::KC_RENDER& render);
  void draw_background();
  void draw_bars(KOR::KC_RENDER& render, const KOR::KS_SCREEN_RECT& area);
  // False, and the file told, for a picture that cannot be shown.
  bool add_splash(const SPLASH_FILE& splash);
  // Whether splash i, as yet unfaded, hides everything below it.
  bool hides_below(int i) const;
  void load_waiting_splashes();
  void release_pictures();

  // A frame of the screen has been drawn.
  bool drawn_ = false;
  // The loading step has ended, and it succeeded.
  bool loading_done_ = false;
  bool loaded_ = false;
  KOR::KC_TEXTURE* background_texture_ = nullptr;
  bool background_opaque_ = false;
  uint32_t background_argb_ = 0;
  // Black, laid over the window beyond the logical screen; made when first
  // needed.
  KOR::KC_TEXTURE* bars_texture_ = nullptr;
  std::unique_ptr<KOR::KC_QUAD> bar_;
  std::vector<KOR::KC_TEXTURE*> splash_textures_;
  // The cards below the ones loaded, in file order, not yet decoded.
  std::vector<SPLASH_FILE> waiting_;
};

// Starts decoding the first splash picture of the screen file, read through
// `manager`, on a thread of its own; the loader screen then takes it.
void prefetch_first_splash(KOR::KC_RESOURCE_MANAGER& manager);

// Opens the title windows; "music_title" plays looped.
void show_title_screen();

}  // namespace game
