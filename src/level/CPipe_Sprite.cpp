#include "level/CPipe_Sprite.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <string>

#include "PRIMITIVES/KC_QUAD.h"
#include "fieldview/field_atlas.h"
#include "foundation/KS_TRANSFORM3.h"
#include "platform/file_access.h"

namespace game {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// The atlas as last read, kept while its file stays the same: the
// completion previews remake their pictures every frame.
struct PIPE_ATLAS {
  std::string key;
  pugi::xml_document document;
  pugi::xml_node images;
};

const pugi::xml_node& pipe_atlas() {
  static PIPE_ATLAS atlas;
  const std::string key = KOR::file_stamp(kElementsAtlas);
  if (key.empty() || key != atlas.key) {
    atlas.images = load_atlas(atlas.document, kElementsAtlas);
    atlas.key = key;
  }
  return atlas.images;
}

}  // namespace

// A missing atlas file or item gives an empty 0 x 0 picture. Without a resource manager the picture
// is a bare quad, so the piece can still be placed and turned.
void CPipe_Sprite::make_quad() {
  const pugi::xml_node& images = pipe_atlas();
  std::string id = "main_elements_pipes_pipe" + std::to_string(pipe_type_);
  if (bonus_) id += "_bonus";
  quad_.reset(atlas_sprite(images, id, kElementsImage, KOR::HS_MID, kAtlasInset, kAtlasInset));
  if (quad_ == nullptr) {
    quad_.reset(new KOR::KC_QUAD());
    quad_->copy_transform(KOR::KS_TRANSFORM3());
    quad_->set_color(kWhite);
  }
  quad_->set_position(0.0f, 0.0f, 0.0f);
}

void CPipe_Sprite::load_sprite(int type) {
  destroy();
  pipe_type_ = type == 0 ? 1 : type;
  bonus_ = 0;
  make_quad();
}

void CPipe_Sprite::set_type(int type) { load_sprite(type); }

void CPipe_Sprite::set_bonus(uint8_t flag) {
  if (flag != bonus_) load_sprite_bonus(pipe_type_, flag);
}

void CPipe_Sprite::load_sprite_bonus(int type, uint8_t flag) {
  const KOR::KS_VECTOR2 at = position();
  const float rotation = quad_ ? quad_->transform()->rotation.z : 0.0f;
  const float kept_scale = scale();
  destroy();
  if (type != 0) pipe_type_ = type;
  bonus_ = flag;
  make_quad();
  quad_->set_position(at.x, at.y, 0.0f);
  quad_->set_rotation(rotation);
  set_scale(kept_scale);
}

void CPipe_Sprite::destroy() { quad_.reset(); }

// Single-precision constants and arithmetic, so the quarter angles read back
// exactly.
int CPipe_Sprite::angle_degrees() const {
  if (quad_ == nullptr) return 0;
  const float degrees = quad_->transform()->rotation.z * 57.295776f;
  return int(degrees);
}

void CPipe_Sprite::set_angle_degrees(float degrees) {
  if (quad_) quad_->set_rotation(degrees * kRadiansPerDegree);
}

void CPipe_Sprite::rotate_90() {
  if (quad_ == nullptr) return;
  const float degrees = quad_->transform()->rotation.z * 57.295776f + 90.0f;
  set_angle_degrees(float(int(degrees) % 360));
}

KOR::KS_VECTOR2 CPipe_Sprite::position() const {
  return quad_ ? quad_->transform()->position_xy() : KOR::KS_VECTOR2{};
}

void CPipe_Sprite::set_position(float x, float y) {
  if (quad_) quad_->set_position(x, y, 0.0f);
}

void CPipe_Sprite::move_by(float dx, float dy) {
  const KOR::KS_VECTOR2 at = position();
  set_position(at.x + dx, at.y + dy);
}

float CPipe_Sprite::scale() const { return quad_ ? quad_->scale_x() : 1.0f; }

void CPipe_Sprite::set_scale(float scale) {
  if (quad_) quad_->set_scale(scale, scale, 1.0f);
}

void CPipe_Sprite::tint(uint32_t argb) {
  stored_color_ = argb;
  apply_color();
}

void CPipe_Sprite::hide() {
  if (quad_) quad_->set_color(stored_color_ & 0x00FFFFFFu);
}

void CPipe_Sprite::show_preview(int type, float degrees, float x, float y) {
  set_type(type);
  set_angle_degrees(degrees);
  set_position(x, y);
  tint_grey();
}

void CPipe_Sprite::apply_color() {
  if (quad_) quad_->set_color(stored_color_);
}

uint32_t CPipe_Sprite::color() const { return quad_ ? quad_->vertex_color(0) : 0u; }

bool CPipe_Sprite::fly(float dt, KOR::KS_VECTOR2 end) {
  flight_time_ += dt;
  const float f = flight_time_ / flight_duration_;
  // A flight of no length (0 / 0) is over at once.
  if (!(f < 1.0f)) return true;
  set_position(flight_start_.x + f * (end.x - flight_start_.x),
               flight_start_.y + f * (end.y - flight_start_.y));
  return false;
}

// Three swings either way, fading as the sign ends.
float CPipe_Sprite::refusal_offset() const {
  if (!is_refusing()) return 0.0f;
  constexpr float kSwing = 6.0f;
  constexpr float kSwings = 3.0f;
  constexpr float kTwoPi = 6.2831853f;
  const float gone = 1.0f - refusal_left_ / kRefusalSeconds;
  return kSwing * (1.0f - gone) * std::sin(gone * kSwings * kTwoPi);
}

void CPipe_Sprite::show_turn(float from_degrees) {
  turn_from_ = from_degrees;
  turn_left_ = kTurnSeconds;
}

void CPipe_Sprite::advance_signs(float dt) {
  refusal_left_ = refusal_left_ > dt ? refusal_left_ - dt : 0.0f;
  turn_left_ = turn_left_ > dt ? turn_left_ - dt : 0.0f;
}

// The swing slows as it ends, so the last look is at the turn shown.
float CPipe_Sprite::drawn_degrees() const {
  const int target = shown_angle();
  if (!is_turning()) return float(target);
  float sweep = std::fmod(std::fmod(float(target) - turn_from_, 360.0f) + 360.0f, 360.0f);
  if (sweep == 0.0f) sweep = 360.0f;
  const float left = turn_left_ / kTurnSeconds;
  return float(target) - sweep * left * left;
}

// The refusal's colour: red, yet no more opaque than the piece is.
uint32_t CPipe_Sprite::shown_colour() const {
  const uint32_t own = quad_->vertex_color(0);
  return is_refusing()
             ? std::min(own & 0xFF000000u, kRefused & 0xFF000000u) | (kRefused & 0x00FFFFFFu)
             : own;
}

// The refusal's shake and colour and the shown angle are lent to the quad
// for the draw and given back.
void CPipe_Sprite::draw() const {
  if (quad_ == nullptr) return;
  draw_as(refusal_offset(), 0.0f, shown_colour());
}

// Its silhouette falls below and to the right of it, as of a piece lifted
// off the board. Taken from the belt it stood where it lay, among pieces of
// its size, and only a faint shadow told it from them: raised, larger and
// higher, it is seen at once to be the one in the hand.
void CPipe_Sprite::draw_lifted(bool raised) const {
  if (quad_ == nullptr) return;
  const float grow = raised ? kRaisedScale : 1.0f;
  const float lift = raised ? kRaisedLift : 1.0f;
  const uint32_t alpha = (kLiftShadow >> 24) * (quad_->vertex_color(0) >> 24) / 255u;
  draw_as(refusal_offset() + kLiftX * lift, kLiftY * lift,
          (alpha << 24) | (kLiftShadow & 0x00FFFFFFu), grow);
  draw_as(refusal_offset(), 0.0f, shown_colour(), grow);
}

// The size, like the turn, is lent for the draw and given back.
void CPipe_Sprite::draw_as(float dx, float dy, uint32_t colour, float grow) const {
  const int own_angle = angle_degrees();
  const float drawn = drawn_degrees();
  const bool turned = drawn != float(own_angle);
  const KOR::KS_VECTOR2 at = position();
  const uint32_t own = quad_->vertex_color(0);
  const float own_scale = scale();
  if (turned) quad_->set_rotation(drawn * kRadiansPerDegree);
  if (grow != 1.0f) quad_->set_scale(own_scale * grow, own_scale * grow, 1.0f);
  quad_->set_position(at.x + dx, at.y + dy, 0.0f);
  quad_->set_color(colour);
  quad_->draw();
  quad_->set_position(at.x, at.y, 0.0f);
  quad_->set_color(own);
  if (grow != 1.0f) quad_->set_scale(own_scale, own_scale, 1.0f);
  if (turned) quad_->set_rotation(float(own_angle) * kRadiansPerDegree);
}

}  // namespace game
