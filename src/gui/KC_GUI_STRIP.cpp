#include "gui/KC_GUI_STRIP.h"

#include <utility>

#include "PRIMITIVES/KC_QUAD.h"
#include "foundation/KC_HIT_SHAPE.h"
#include "gui/KC_GUI_STAND_IN.h"
#include "gui/gui_input.h"
#include "gui/gui_resources.h"

namespace KOR {

KC_GUI_STRIP::KC_GUI_STRIP(int frames, HIT hit, std::string texture_name)
    : frames_(frames), hit_mode_(hit), texture_name_(std::move(texture_name)) {}

KC_GUI_STRIP::~KC_GUI_STRIP() {}

void KC_GUI_STRIP::set_stand_in(std::unique_ptr<KC_GUI_STAND_IN> stand_in) {
  stand_in_ = std::move(stand_in);
}

void KC_GUI_STRIP::build(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int frame) {
  if (built_) return;
  built_ = 1;
  if (stand_in_ != nullptr && texture == gui_default_texture()) {
    standing_in_ = 1;
    quad_ = stand_in_->make_card(transform);
    hit_ = std::make_unique<KC_HIT_SHAPE>(KC_HIT_SHAPE::kRectangle, transform,
                                          static_cast<float>(stand_in_->width()),
                                          static_cast<float>(stand_in_->height()));
    stand_in_->load();
    show(frame);
    return;
  }
  quad_ = std::make_unique<KC_QUAD>(texture, transform);
  // The quad starts at the texture's full size, and one frame is that width over frames_: 253
  // pixels in 5 frames is 50.6, set as 50.
  const float fraction = 1.0f / static_cast<float>(frames_);
  const float frame_width = fraction * quad_->width();
  const float frame_height = quad_->height();
  quad_->set_size(static_cast<int>(frame_width), static_cast<int>(frame_height));
  quad_->set_hot_spot(HS_MID);
  // EXACT keeps 50.6 for the hit width; WHOLE_PIXELS takes the quad's width after set_size.
  const float hit_width = hit_mode_ == HIT::EXACT ? frame_width : quad_->width();
  hit_ = std::make_unique<KC_HIT_SHAPE>(KC_HIT_SHAPE::kRectangle, transform, hit_width,
                                        quad_->height());
  show(frame);
}

void KC_GUI_STRIP::load(KS_TRANSFORM3* transform, int frame) {
  KC_TEXTURE* texture = gui_get_texture(texture_name_);
  if (standing_in_) {
    // The card stays: a picture read now would come at another size.
    gui_release_texture(texture);
    stand_in_->load();
  } else if (built_) {
    quad_->KC_MESH::set_texture(texture);
  } else {
    build(texture, transform, frame);
  }
}

void KC_GUI_STRIP::release() {
  if (standing_in_) {
    stand_in_->release();
  } else {
    gui_release_mesh_texture(quad_.get());
  }
}

void KC_GUI_STRIP::show(int frame) {
  if (quad_ == nullptr) return;
  if (standing_in_) {
    quad_->set_color(KC_GUI_STAND_IN::card_color(frame));
  } else {
    quad_->set_grid_frame(frames_, 1, frame, false);
  }
}

void KC_GUI_STRIP::draw() {
  if (quad_ == nullptr) return;
  quad_->draw_in_world();
  if (standing_in_) stand_in_->draw_caption(quad_->transform());
}

void KC_GUI_STRIP::set_size(int width, int height) {
  if (quad_ == nullptr) return;
  quad_->set_size(width, height);
  quad_->set_hot_spot(HS_MID);
  hit_->set_width(static_cast<float>(width));
  hit_->set_height(static_cast<float>(height));
}

float KC_GUI_STRIP::width() const { return quad_ != nullptr ? quad_->width() : 0.0f; }

float KC_GUI_STRIP::height() const { return quad_ != nullptr ? quad_->height() : 0.0f; }

bool KC_GUI_STRIP::contains_pointer(const KC_GUI_OBJECT& widget) const {
  return gui_pointer_in(widget, hit_.get());
}

}  // namespace KOR
