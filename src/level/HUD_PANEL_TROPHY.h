#pragma once

#include <cstdint>

#include "foundation/KS_SCREEN_RECT.h"
#include "framework/G_WINDOW.h"

namespace game {

// The pop-up that tells the player a trophy has reached a new rank during
// a level: the trophy's name, the rank's condition, the progress, the
// reward and the rank's picture and marks, on a card the level places
// where it hides nothing in play. It closes itself after the
// configured time, counted from its first update after each trophy shown,
// and at once when the pointer comes over its panel, from the moment it
// begins to show, so it never stands where the player is about to build.
class HUD_PANEL_TROPHY : public KOR_GF::G_WINDOW {
 public:
  // The widgets' ids in the window's description.
  enum : unsigned int {
    kPanel = 50,
    kTitleLabel = 1,
    kDescriptionLabel = 2,
    kRewardLabel = 3,
    kProgressLabel = 4,
    // Rank r's picture is kRankPictures + r.
    kRankPictures = 10,
    // The rank marks: odd ids empty, even ones filled.
    kFirstMark = 111,
    kLastMark = 116,
  };

  explicit HUD_PANEL_TROPHY(const pugi::xml_node& element) : G_WINDOW(element) {}

  // Fills the window for trophy n (1..18) at rank r with the money the
  // player has just been paid for it. A rank above the trophy's own number
  // of ranks shows its last rank, so its real condition appears; trophies
  // outside 1..18 leave the window as it was.
  void show_trophy(int n, int r, int reward);
  // The level clock in milliseconds; a clock below 0 is no time. Only an
  // open pop-up counts it.
  void update_timeout(int32_t clock);
  // The point (logical screen pixels) lies on the shown panel.
  bool covers(float x, float y) const;
  // Where the panel stands on the screen now; empty without a panel.
  KOR::KS_SCREEN_RECT panel_area() const;
  // The card, every picture and word on it, moved so the panel's centre
  // stands at the screen point; the trophy shown since then is placed.
  void place_panel(KOR::KS_VECTOR2 centre);
  bool placed() const { return placed_; }
  // The time counts again from each showing, first while it slides in,
  // then once it is fully open.
  void on_open_begin() override { start_time = 0; }
  void on_opened() override { start_time = 0; }
  void on_control(int) override {}
  // A width switch moves the card with its window: the level places it
  // anew on the board as it stands at the new width.
  void on_relayout() override { placed_ = false; }

  int32_t start_time = 0;
  float show_time = 0.0f;

 private:
  void show_rank_pictures(int ranks, int r);

  bool placed_ = false;
};

}  // namespace game
