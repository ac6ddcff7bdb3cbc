#include "shell/G_LOADER_SCREEN.h"

#include <cstddef>
#include <pugixml.hpp>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "bots/KC_BOT_COLOR.h"
#include "bots/bot_creators.h"
#include "foundation/KS_COLOR.h"
#include "foundation/KS_TRANSFORM3.h"
#include "foundation/screen_layout.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"
#include "render/gpu_picture.h"
#include "render/picture_prefetch.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/menu_app.h"
#include "shell/window_factory.h"

namespace game {

uint8_t loading_screen_active = 1;

namespace {

constexpr const char* kScreenFile = "xml screen_loading.xml";
constexpr uint32_t kFadedWhite = 0x00FFFFFF;
constexpr int kHotSpotCentre = 0;

// An opaque picture over the whole logical screen hides what lies below.
bool covers_screen(const KOR::KC_QUAD& splash) {
  const KOR::KC_TEXTURE* texture = splash.texture();
  if (texture == nullptr || !texture->opaque()) return false;
  const KOR::KS_TRANSFORM3& placed = *splash.transform();
  const float left = placed.position.x - placed.pivot.x;
  const float top = placed.position.y - placed.pivot.y;
  return left <= 0.0f && top <= 0.0f &&
         left + splash.width() >= float(KOR::screen_layout().width) &&
         top + splash.height() >= float(KOR::screen_layout().height);
}

// Each splash of the screen file whose picture exists, in file order, as
// (file, centred); one missing is told, as any other picture, when
// `manager` is given.
template <typename VISIT>
void visit_existing_splashes(const pugi::xml_node& list, KOR::KC_RESOURCE_MANAGER* manager,
                             VISIT visit) {
  for (const pugi::xml_node& splash : list.children()) {
    const std::string file = splash.child("FILE").text().as_string();
    if (KOR::KC_FILE_SYSTEM::path_type(file) != KOR::PATH_FILE) {
      if (manager != nullptr) manager->has_texture(file);
      continue;
    }
    visit(file, bool(splash.child("HOT_SPOT")));
  }
}

pugi::xml_node splash_list(const pugi::xml_document& document) {
  return document.first_child().child("splashes");
}

}  // namespace

void prefetch_first_splash(KOR::KC_RESOURCE_MANAGER& manager) {
  pugi::xml_document* document = manager.get_xml(kScreenFile);
  if (document == nullptr) return;
  bool asked = false;
  visit_existing_splashes(splash_list(*document), nullptr, [&asked](const std::string& file, bool) {
    if (!asked) KOR::picture_prefetch(file);
    asked = true;
  });
  manager.release_xml(document);
}

G_LOADER_SCREEN::G_LOADER_SCREEN(JOB job) : KOR::KC_LOADER(job) {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  pugi::xml_document* document = manager ? manager->get_xml(kScreenFile) : nullptr;
  if (document == nullptr) return;
  const pugi::xml_node list = splash_list(*document);
  time_per_splash = list.attribute("time_per_splash").as_float(time_per_splash);
  time_fade = list.attribute("time_fade").as_float(time_fade);
  if (const pugi::xml_attribute back = list.attribute("back_color")) {
    KOR::KS_COLOR color;
    color.parse(back.as_string());
    make_background(color.argb());
  }
  if (KOR::KC_RENDER::instance != nullptr) {
    visit_existing_splashes(list, manager, [this](const std::string& file, bool centred) {
      waiting_.push_back({file, centred});
    });
  }
  manager->release_xml(document);
  // The first frame shows the cards down to the first that hides the rest.
  std::size_t shown = 0;
  while (shown < waiting_.size()) {
    if (add_splash(waiting_[shown++]) && hides_below(int(splashes.size()) - 1)) break;
  }
  waiting_.erase(waiting_.begin(), waiting_.begin() + std::ptrdiff_t(shown));
  // Decoded while the first frame is made, the next card costs no frame
  // after it.
  if (!waiting_.empty()) KOR::picture_prefetch(waiting_.front().file);
}

// A picture that cannot be decoded is told as any other (the manager's look
// for it names it), and its card left out rather than shown blank.
bool G_LOADER_SCREEN::add_splash(const SPLASH_FILE& splash) {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  KOR::KC_TEXTURE* texture = render->load_texture_file(splash.file);
  if (texture == nullptr || texture == render->default_texture) {
    if (KOR::engine_resource_manager != nullptr) {
      KOR::engine_resource_manager->has_texture(splash.file);
    }
    return false;
  }
  splash_textures_.push_back(texture);
  auto quad = std::make_unique<KOR::KC_QUAD>(texture, nullptr);
  if (splash.centred) quad->set_hot_spot(kHotSpotCentre);
  quad->set_position(float(KOR::screen_layout().width / 2), float(KOR::screen_layout().height / 2),
                     0.0f);
  splashes.push_back(std::move(quad));
  return true;
}

bool G_LOADER_SCREEN::hides_below(int i) const {
  return background_opaque_ || covers_screen(*splashes[i]);
}

void G_LOADER_SCREEN::load_waiting_splashes() {
  for (const SPLASH_FILE& splash : waiting_) add_splash(splash);
  waiting_.clear();
}

G_LOADER_SCREEN::~G_LOADER_SCREEN() { release_pictures(); }

// The fades point into the quads, so they go first, and the quads before
// their textures.
void G_LOADER_SCREEN::release_pictures() {
  fades.delete_all();
  splashes.clear();
  waiting_.clear();
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  if (render != nullptr) {
    for (KOR::KC_TEXTURE* texture : splash_textures_) render->release_texture(texture);
  }
  splash_textures_.clear();
  bar_.reset();
  if (render != nullptr && bars_texture_ != nullptr) render->release_texture(bars_texture_);
  bars_texture_ = nullptr;
  if (background_texture_ != nullptr) {
    background.set_texture(KOR_GF::default_texture());
    if (render != nullptr) render->release_texture(background_texture_);
    background_texture_ = nullptr;
  }
}

// A 2 × 2 texture of the colour, stretched over the whole screen.
void G_LOADER_SCREEN::make_background(uint32_t argb) {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  if (render == nullptr) return;
  background_texture_ = render->create_texture(2, 2);
  background_opaque_ = background_texture_ != nullptr && argb >> 24 == 0xFF;
  background_argb_ = argb;
  const uint32_t pixels[4] = {argb, argb, argb, argb};
  render->upload_pixels(background_texture_, pixels);
  background.set_texture(background_texture_);
  const float width = float(KOR::screen_layout().width);
  const float height = float(KOR::screen_layout().height);
  background.set_size(width, height);
  background.set_position(float(KOR::screen_layout().width / 2),
                          float(KOR::screen_layout().height / 2), 0.0f);
}

// A picture of the first card's kind (a decoded one, its sides a power of
// two or not alike): a software driver then draws the bars and the card
// with one routine, where anything else would cost the first frame another.
void G_LOADER_SCREEN::make_bars(KOR::KC_RENDER& render) {
  const KOR::KC_TEXTURE* card = splashes.empty() ? nullptr : splashes.front()->texture();
  if (card == nullptr) return;
  const auto side = [](int size) { return size > 0 && (size & (size - 1)) == 0 ? 2 : 3; };
  KOR::GPU_PICTURE black;
  KOR::black_picture(side(card->image_size.x), side(card->image_size.y), &black);
  if (black.rgba == nullptr) return;
  bars_texture_ = render.texture_from_picture(black);
  bar_ = std::make_unique<KOR::KC_QUAD>(bars_texture_, nullptr);
  bar_->set_hot_spot(KOR::HS_UL);
}

// What the skipped card hid must be there to show.
void G_LOADER_SCREEN::next_splash() {
  load_waiting_splashes();
  clock = 0.0f;
  if (current >= 0 && current < int32_t(splashes.size())) {
    fades.add(KOR::bot_create_color(splashes[current].get(), time_fade, kFadedWhite, 0.0f));
  }
  ++current;
}

// The loading step waits until the first card has been drawn, so the game
// shows itself at once and the step's time passes under the cards; without
// a card to show it starts at once. A failed step opens nothing: the game is
// ending.
int32_t G_LOADER_SCREEN::update() {
  if (drawn_) load_waiting_splashes();
  const int32_t count = int32_t(splashes.size());
  if (!loading_done_ && (drawn_ || current >= count)) {
    const int32_t step = job == nullptr ? 1 : job(this);
    loading_done_ = step != kLoadingGoesOn;
    loaded_ = step == 1;
  }
  fades.update();
  if (current < count) {
    clock += KOR::frame_dt;
    if (clock >= time_per_splash) next_splash();
    return 0;
  }
  if (!loaded_) return 0;
  // The screen is never drawn again: its pictures go.
  loading_screen_active = 0;
  release_pictures();
  show_title_screen();
  window_manager_instance().update();
  return 0;
}

// Once every splash is done, the windows lie below the last fading one.
// Then the last splash first, each opaque one over the background. What an
// opaque splash hides is never seen: drawing starts at the topmost one that
// hides all below it, no background goes under a splash whose own picture
// covers the screen, and splashes faded out are skipped.
int32_t G_LOADER_SCREEN::draw() {
  drawn_ = true;
  const auto alpha = [this](int i) { return splashes[i]->vertex_color(0) >> 24; };
  const auto covers = [this](int i) { return covers_screen(*splashes[i]); };
  const int count = int(splashes.size());
  if (current >= count) window_manager_instance().draw();
  int first = count - 1;
  for (int i = 0; i < count; ++i) {
    if (alpha(i) == 0xFF && hides_below(i)) {
      first = i;
      break;
    }
  }
  for (int i = first; i >= 0; --i) {
    if (alpha(i) == 0xFF && !covers(i)) draw_background();
    if (alpha(i) != 0) splashes[i]->draw();
  }
  return 0;
}

// An opaque colour is cleared, not drawn: a quad would cost a software
// driver a shaded pass of the whole screen, a third of the game's first
// frame. The clear takes the whole window, which the driver does without
// drawing (kept to a part, it would draw a rectangle with a routine of its
// own); the window beyond the logical screen is then laid black again.
void G_LOADER_SCREEN::draw_background() {
  KOR::KC_RENDER* render = KOR::KC_RENDER::instance;
  if (!background_opaque_ || render == nullptr) {
    background.draw();
    return;
  }
  const KOR::KS_COLOR kept = render->clear_color;
  render->clear_color = KOR::KS_COLOR(background_argb_);
  render->clear(KOR::GPU_CLEAR_TARGET, false, false);
  render->clear_color = kept;
  const KOR::KS_TRANSFORM3& placed = *background.transform();
  const float left = placed.position.x - placed.pivot.x;
  const float top = placed.position.y - placed.pivot.y;
  draw_bars(*render, {left, top, left + background.width(), top + background.height()});
}

// The window's pixels outside `area`, as up to four bars around it, each
// where the area's pixels stop short of the window's edge.
void G_LOADER_SCREEN::draw_bars(KOR::KC_RENDER& render, const KOR::KS_SCREEN_RECT& area) {
  constexpr float kFar = 1.0e6f;
  const std::vector<KOR::KS_CLIP_PIECE> window = render.clip_pieces({{-kFar, -kFar, kFar, kFar}});
  const std::vector<KOR::KS_CLIP_PIECE> inside = render.clip_pieces({area});
  if (window.size() != 1 || inside.size() != 1 || inside[0].pixels == window[0].pixels) return;
  if (bar_ == nullptr) make_bars(render);
  if (bar_ == nullptr) return;
  const KOR::GPU_RECT& all = window[0].pixels;
  const KOR::GPU_RECT& in = inside[0].pixels;
  const KOR::KS_SCREEN_RECT& out = window[0].area;
  const struct {
    bool shows;
    KOR::KS_SCREEN_RECT place;
  } bars[] = {
      {in.y > all.y, {out.left, out.top, out.right, area.top}},
      {in.y + in.height < all.y + all.height, {out.left, area.bottom, out.right, out.bottom}},
      {in.x > all.x, {out.left, area.top, area.left, area.bottom}},
      {in.x + in.width < all.x + all.width, {area.right, area.top, out.right, area.bottom}},
  };
  for (const auto& bar : bars) {
    if (!bar.shows) continue;
    bar_->set_size(bar.place.right - bar.place.left, bar.place.bottom - bar.place.top);
    bar_->set_position(bar.place.left, bar.place.top, 0.0f);
    bar_->draw();
  }
}

void show_title_screen() {
  menu_app().show_title();
  KOR_GF::sound_manager_instance().play("music_title", true, 0.0f, 0.0f);
}

}  // namespace game
