#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/KS_VECTOR2.h"

namespace KOR {
class KC_GUI_IMAGE;
struct LAYOUT_CHANGE;
}  // namespace KOR

namespace KOR_GF {
class G_WINDOW_MANAGER;
}

namespace game {

class CPipe_Sprite;
class CShop_Levels;
struct CLevel_Header;

// The conveyor along the bottom of the level screen: new pieces enter at
// its right end, travel left and park side by side from its left end. The
// next piece is a weighted random choice among the level's pipe types; the
// tutorial's switches stop it and fix the types it deals.
class CLevel_Tape {
 public:
  // `draw` gives 0..32767, the level's random numbers: the order and number
  // of draws is part of how the tape deals. The shop's bonus-piece and
  // tape-delay items are read through `shop` (none owned while it is null).
  // The belt picture and the call button are widgets of the window
  // "HUD_TAPE" in `windows`.
  explicit CLevel_Tape(std::function<int()> draw, const CShop_Levels* shop = nullptr,
                       const KOR_GF::G_WINDOW_MANAGER* windows = nullptr);
  CLevel_Tape(const CLevel_Tape&) = delete;
  CLevel_Tape& operator=(const CLevel_Tape&) = delete;
  ~CLevel_Tape();

  void setup(const CLevel_Header* header);
  void start();
  void update(int now_ms);
  void draw() const;
  // The slot of the piece drawn on top at the screen point; else of the
  // piece drawn there lately, which rolled on between the look that aimed
  // the click and the click; -1 when none.
  int piece_at(float px, float py) const;
  // How long a piece's picture is still taken where it was drawn: about a
  // hand's reaction, in which a piece rolls a third of its width.
  static constexpr int kSeenMs = 300;
  // Where the piece is drawn: where its copy flies while it comes back;
  // nothing once it has left the tape.
  std::optional<KOR::KS_VECTOR2> drawn_position(const CPipe_Sprite* piece) const;
  // Whether the pointer at (px, py) is on the piece as it is drawn, or as
  // it was drawn while it rolled from `from_x` to where it is.
  static bool covers(const CPipe_Sprite& piece, float px, float py);
  static bool covers(const CPipe_Sprite& piece, float px, float py, float from_x);
  // The call button under the pointer brings the next piece at once.
  bool call_next_piece(int now_ms);
  // The piece in `slot`, taken off the tape; null for an empty slot, and
  // also when `discard` deletes it.
  std::unique_ptr<CPipe_Sprite> take_piece(int slot, bool discard);
  // Puts a held piece back where its position falls, if a gap takes it;
  // the tape then owns it and `piece` is left empty. A refused piece stays
  // with the caller.
  bool put_back(std::unique_ptr<CPipe_Sprite>& piece);
  // Whether a piece put back at screen x would find a gap.
  bool takes_back(float x) const;
  // Whether the tutorial's switches refuse every piece put back.
  bool put_back_locked() const { return any_restriction(); }
  // Whether a piece stands in the entry zone, where new pieces come in.
  bool end_taken() const;
  // The level time since which the belt has stood full: a piece at rest in
  // the entry zone and nothing moving, so that no piece comes until one is
  // taken off; -1 while it does not.
  int full_since() const { return full_since_; }
  // Whether the screen point lies on the tape as drawn: its housing with
  // the call button, and never less than the strip pieces go back onto.
  bool in_area(float x, float y) const;
  // The middle of the belt, where a piece put back onto an empty tape lands.
  KOR::KS_VECTOR2 belt_middle() const;
  // (0, 0) when slot 1 holds no piece.
  KOR::KS_VECTOR2 first_piece_position() const;
  int origin_x() const { return origin_x_; }
  void relayout(const KOR::LAYOUT_CHANGE& change);
  void reset();
  void clear();

  void set_restriction1(uint8_t on) { restriction_[0] = on; }
  void set_restriction2(uint8_t on) { restriction_[1] = on; }
  void set_restriction4(uint8_t on) { restriction_[3] = on; }
  void set_frozen(uint8_t on) { frozen_ = on; }
  // Taken count 0, every switch off but restriction 3, which becomes `on`.
  void reset_restrictions(uint8_t on);
  // The next piece dealt is of `type`, even while the switches refuse any
  // other: the piece a tutorial card names comes onto the belt with it.
  void deal_named(int type) { named_type_ = type; }

  void new_piece();
  // A piece on the tape is drawn in its slot of the belt at the size it
  // has on the board, so that a two-cell piece, standing upright, reads as
  // two cells of a one-cell piece's size. The slot is as tall as the belt
  // and as wide as the pieces' spacing leaves room for: a picture too
  // large for it is drawn smaller, keeping its shape. A piece leaving the
  // tape is drawn at full size again.
  static constexpr float kSlotWidth = 54.0f;
  static constexpr float kSlotHeight = 100.0f;
  static void fit_to_slot(CPipe_Sprite& piece);
  // Numbers the pieces 1, 2, ... in order, leaving `reserved` (if > 0) free.
  void renumber(int reserved);
  void start_return_flight(float x, float y, int slot);

  // Read by tests and the level scene.
  const std::map<int, std::unique_ptr<CPipe_Sprite>>& slots() const { return slots_; }
  double weight(int type) const;
  double belt_phase() const { return belt_phase_; }
  int next_piece_time() const { return next_piece_time_; }
  float park_x() const { return park_x_; }
  const CPipe_Sprite* flying_copy() const { return flying_.get(); }
  // Restriction 1..4 of the tutorial.
  uint8_t restriction(int n) const { return n >= 1 && n <= 4 ? restriction_[n - 1] : 0; }
  uint8_t frozen() const { return frozen_; }

 private:
  void place_geometry(int width);
  // Each type's starting weight and the weight step, from the configuration.
  void load_weights();
  bool any_restriction() const;
  bool deal_refused() const;
  // The type the tutorial's switches deal, 0 with none set.
  int restricted_type() const;
  bool holds_restricted_piece() const;
  int draw_type();
  int bonus_threshold() const;
  void schedule_delay(int now_ms);
  void advance_flight();
  void end_flight();
  bool on_tape(const CPipe_Sprite* piece) const;
  // Widget `id` of "HUD_TAPE" when it is a picture; null otherwise.
  KOR::KC_GUI_IMAGE* tape_image(unsigned id) const;
  // Where a piece dropped at x goes: its x and slot; false when no gap is
  // wide enough. `xs` are the pieces' x in slot order.
  bool find_gap(const std::vector<float>& xs, float x, float& at, int& slot) const;
  // The screen x of every piece on the tape, in slot order.
  std::vector<float> piece_xs() const;
  // Notes where every piece stands at `now_ms`, forgetting what is older
  // than kSeenMs.
  void note_trails(int now_ms);
  // The x furthest right the piece stood at lately: a piece only ever
  // rolls left.
  float trail_start(const CPipe_Sprite* piece) const;

  std::function<int()> draw_;
  const CShop_Levels* shop_;
  const KOR_GF::G_WINDOW_MANAGER* windows_;
  std::map<int, std::unique_ptr<CPipe_Sprite>> slots_;
  float park_x_ = 0.0f;
  float entry_x_ = 0.0f;
  float entry_y_ = 711.0f;
  const CLevel_Header* header_ = nullptr;
  int running_ = 0;
  int next_piece_time_ = 0;
  float left_end_x_ = 0.0f;
  std::unique_ptr<CPipe_Sprite> flying_;
  // The piece the copy flies to, held by address so that renumbering
  // during the flight cannot hand the landing to another piece.
  CPipe_Sprite* flight_target_ = nullptr;
  int origin_x_ = 0;
  double belt_phase_ = 0.0;
  std::map<int, double> weights_;
  double weight_step_ = 0.0;
  uint8_t belt_moving_ = 1;
  int fast_deals_ = 0;
  uint8_t restriction_[4] = {0, 0, 0, 0};
  uint8_t frozen_ = 0;
  int taken_count_ = 0;
  int named_type_ = 0;
  int full_since_ = -1;
  // Where each piece stood at the level times of the last kSeenMs.
  struct TRAIL_POINT {
    int time;
    float x;
  };
  std::map<const CPipe_Sprite*, std::deque<TRAIL_POINT>> trails_;
};

}  // namespace game
