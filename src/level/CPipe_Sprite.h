#pragma once

#include <cstdint>

#include "fieldview/field_atlas.h"
#include "foundation/KS_VECTOR2.h"
#include "puzzle/CLevel_Piece.h"

namespace KOR {
class KC_QUAD;
}

namespace game {

// A pipe piece that is not part of the field: on the tape, in the hand,
// flying into the press or back onto the tape, or the completion preview.
// Its picture is one quad cut from the game-elements atlas, centred on the
// piece's position. Angles are whole degrees to its owners.
class CPipe_Sprite final : public CLevel_Piece {
 public:
  static constexpr uint32_t kWhite = 0xFFFFFFFF;
  // The completion preview: a faint shadow of the piece that would fit.
  static constexpr uint32_t kGrey = 0x96646464;
  // The piece in the hand over a cell that refuses it: red, yet nearly
  // opaque and light enough that its shape still reads while aiming.
  static constexpr uint32_t kRefused = 0xE8FF7A6E;
  // The same red where the piece covers a cell something already lies on:
  // faint, so the pipe, cap or rock there (its shadow's too) still plainly
  // shows through it.
  static constexpr uint32_t kRefusedOver = 0x50FF7A6E;
  // The piece in the hand over a cell where a click lays it yet closes the
  // pipeline short of the final pipe: amber, a warning, not a refusal.
  static constexpr uint32_t kWarning = 0xF0FFC040;
  // The piece in the hand casts this shadow, this far off.
  static constexpr uint32_t kLiftShadow = 0x66000000;
  static constexpr float kLiftX = 6.0f;
  static constexpr float kLiftY = 8.0f;
  // Off the board's cells the piece in the hand is raised: drawn this much
  // larger, its shadow this much further off.
  static constexpr float kRaisedScale = 1.3f;
  static constexpr float kRaisedLift = 2.0f;

  CPipe_Sprite() = default;
  // The quad goes with the piece; the source is left without one.
  CPipe_Sprite(CPipe_Sprite&& other) noexcept = default;
  CPipe_Sprite(const CPipe_Sprite&) = delete;
  CPipe_Sprite& operator=(const CPipe_Sprite&) = delete;
  // A piece its owner did not destroy still gives its texture back.
  ~CPipe_Sprite() = default;

  // Makes the picture for a pipe type (0 makes type 1) at (0, 0), unturned,
  // opaque white, not a bonus piece.
  void load_sprite(int type);
  void set_type(int type);
  void set_bonus(uint8_t flag);
  // Remakes the picture (type 0 keeps the type), keeping position and turn.
  void load_sprite_bonus(int type, uint8_t flag);
  void destroy();

  KOR::KC_QUAD* sprite() const { return quad_.get(); }
  int type() const override { return pipe_type_; }
  uint8_t is_bonus() const { return bonus_; }

  int angle_degrees() const override;
  void set_angle_degrees(float degrees);
  void rotate_90();
  KOR::KS_VECTOR2 position() const;
  void set_position(float x, float y);
  void move_by(float dx, float dy);
  // Drawn size as a share of the picture's, about the piece's centre;
  // a new picture starts at 1, a bonus remake keeps it.
  float scale() const;
  void set_scale(float scale);

  void tint_normal() { tint(kWhite); }
  void tint_grey() { tint(kGrey); }
  void tint_refused() { tint(kRefused); }
  void tint_refused_over() { tint(kRefusedOver); }
  // Drawn red, faint or not.
  bool shows_refused() const {
    return is_visible() && (color() & 0x00FFFFFFu) == (kRefused & 0x00FFFFFFu);
  }
  void tint_warning() { tint(kWarning); }
  // Transparent in the stored colour; apply_color shows it again.
  void hide() override;
  // The completion preview: the pipe at the angle on (x, y), grey.
  void show_preview(int type, float degrees, float x, float y) override;
  void apply_color();
  bool is_visible() const { return (color() >> 24) != 0; }
  // The colour of the picture's first vertex.
  uint32_t color() const;

  void set_flight_start(float x, float y) { flight_start_ = KOR::KS_VECTOR2{x, y}; }
  KOR::KS_VECTOR2 flight_start() const { return flight_start_; }
  void set_flight_end(float x, float y) { flight_end_ = KOR::KS_VECTOR2{x, y}; }
  KOR::KS_VECTOR2 flight_end() const { return flight_end_; }
  void set_flight_time(float seconds) { flight_time_ = seconds; }
  float flight_time() const { return flight_time_; }
  void set_flight_duration(float seconds) { flight_duration_ = seconds; }
  float flight_duration() const { return flight_duration_; }
  // One frame of a straight flight at constant speed toward `end`; true
  // when the flight is over, and the piece is then left where it was.
  bool fly(float dt, KOR::KS_VECTOR2 end);

  // The sign of a refused click: for a moment the piece shakes sideways
  // and shows red, whatever its own colour, no more opaque than it is, then
  // is drawn as before.
  static constexpr float kRefusalSeconds = 0.45f;
  void show_refusal() { refusal_left_ = kRefusalSeconds; }
  bool is_refusing() const { return refusal_left_ > 0.0f; }
  // How far sideways the sign has the piece drawn now.
  float refusal_offset() const;

  // The sign of a turn: for a moment the picture swings clockwise from
  // `from_degrees` to the angle it shows, a whole round when the two are
  // the same, so a right click's turn is seen even where only one turn fits.
  static constexpr float kTurnSeconds = 0.2f;
  void show_turn(float from_degrees);
  bool is_turning() const { return turn_left_ > 0.0f; }
  // The angle the picture is drawn at now, the swing included.
  float drawn_degrees() const;

  // Plays the refusal and the turn on by `dt` seconds, or ends both.
  void advance_signs(float dt);
  void end_signs() { refusal_left_ = turn_left_ = 0.0f; }

  // Drawn at `degrees` in place of its own angle, which stays: the turn a
  // click would lay the held piece at. A negative value draws its own.
  void show_at_angle(int degrees) { shown_angle_ = degrees; }
  int shown_angle() const { return shown_angle_ < 0 ? angle_degrees() : shown_angle_; }

  void draw() const;
  // Drawn as the piece in the hand: lifted, over its own shadow; `raised`
  // higher and larger.
  void draw_lifted(bool raised = false) const;

 private:
  void draw_as(float dx, float dy, uint32_t colour, float grow = 1.0f) const;
  void make_quad();
  void tint(uint32_t argb);
  uint32_t shown_colour() const;

  OWNED_SPRITE quad_;
  int pipe_type_ = 1;
  uint32_t stored_color_ = kWhite;
  uint8_t bonus_ = 0;
  KOR::KS_VECTOR2 flight_start_;
  KOR::KS_VECTOR2 flight_end_;
  float flight_time_ = 0.0f;
  float flight_duration_ = 0.0f;
  float refusal_left_ = 0.0f;
  float turn_left_ = 0.0f;
  float turn_from_ = 0.0f;
  int shown_angle_ = -1;
};

}  // namespace game
