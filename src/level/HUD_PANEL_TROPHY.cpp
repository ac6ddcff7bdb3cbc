/*
 * Fills the trophy pop-up from string-table texts and scoring data, times it out and moves its
 * card. show_trophy resets the timer and placement, writes the four labels and picks the rank
 * pictures. update_timeout, called while the pop-up is open, starts counting at the first clock it
 * sees and closes the pop-up on timeout or when the pointer lies on the panel. panel_area gives
 * the panel's screen rectangle, which covers tests and place_panel shifts; widgets are looked up
 * by id, and missing ones are skipped.
 */
#include "level/HUD_PANEL_TROPHY.h"

#include <algorithm>
#include <string>

#include "foundation/text_utilities.h"
#include "framework/window_widgets.h"
#include "gui/KC_GUI_IMAGE.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Scoring.h"
#include "platform/KC_INPUT.h"
#include "puzzle/CGame_Config.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// Rank pictures and marks exist for ranks 1 to 3, so any rank is clamped into this range.
constexpr int kMaxRanks = 3;

// The key joins trophy_item, the number and the suffix: n = 4 with _title gives
// trophy_item4_title.
std::wstring text_of(int n, const char* part) {
  return KOR::string_table_instance().get_wide("trophy_item" + std::to_string(n) + part);
}

void show_image(const KOR_GF::G_WINDOW& window, unsigned int id, bool visible) {
  KOR_GF::show_widget(widget_of<KOR::KC_GUI_IMAGE>(window, id), visible);
}

}  // namespace

void HUD_PANEL_TROPHY::show_trophy(int n, int r, int reward) {
  show_time = static_cast<float>(CGame_Config::instance().get_int("timeOfShowingTrophyWindow"));
  // A trophy reached while the last one still stands gets its own time.
  start_time = 0;
  placed_ = false;
  // The timer and placement are reset before this check, so even an out-of-range trophy restarts
  // the timing and asks to be placed again.
  if (n < 1 || n > CLevel_Player::kTrophyCount) return;
  const int ranks = CLevel_Scoring::trophy_rank_count(n);
  // The rank is capped at the trophy's rank count when it has one, then forced into 1..3: with 2
  // ranks and r = 5 it becomes 2; with no ranks and r = 5 it becomes 3.
  r = std::clamp(ranks > 0 ? std::min(r, ranks) : r, 1, kMaxRanks);
  // A rank beyond the trophy's own count has no condition and shows 0, as with no ranks and r = 3.
  const int condition = r <= ranks ? CLevel_Scoring::trophy_condition(n, r) : 0;
  set_label_text(*this, kTitleLabel, text_of(n, "_title"));
  set_label_text(*this, kDescriptionLabel,
                 KOR::wtext_format(text_of(n, "_description"), {condition}));
  // The goal stands for the progress too: it has just been reached.
  set_label_text(*this, kProgressLabel,
                 KOR::wtext_format(text_of(n, "_progress"), {condition, condition}));
  set_label_text(*this, kRewardLabel, KOR::wtext_format(text_of(n, "_reward"), {reward}));
  show_rank_pictures(ranks, r);
}

// Only a three-rank trophy has marks; the others leave them as they were.
void HUD_PANEL_TROPHY::show_rank_pictures(int ranks, int r) {
  // All three rank pictures are hidden first, so the previous trophy's picture never stays.
  for (int k = 1; k <= kMaxRanks; ++k) show_image(*this, kRankPictures + k, false);
  // A single-rank trophy shows the third rank's picture.
  if (ranks == 1) show_image(*this, kRankPictures + kMaxRanks, true);
  if (ranks != kMaxRanks) return;
  show_image(*this, kRankPictures + r, true);
  for (unsigned int k = kFirstMark; k <= kLastMark; ++k) show_image(*this, k, false);
  int j = 1;
  // Odd ids are the empty marks and are always shown; each present even id is the filled mark of
  // rank j. With r = 2, 112 and 114 are filled and 116 is not.
  for (unsigned int k = kFirstMark; k <= kLastMark; ++k) {
    if (k % 2 == 1) {
      show_image(*this, k, true);
    } else if (widget_of<KOR::KC_GUI_IMAGE>(*this, k) != nullptr) {
      show_image(*this, k, r >= j);
      ++j;
    }
  }
}

// It gives way to the pointer while it slides in too: a player building
// where it arrives should not wait for it to settle first. A clock that went
// back (the level restarted under it) counts from where it stands now.
void HUD_PANEL_TROPHY::update_timeout(int32_t clock) {
  if (clock < 0 || !is_open()) return;
  // A start of 0 means unset; a clock earlier than the start becomes the new start.
  if (start_time == 0 || clock < start_time) start_time = clock;
  const KOR::KC_INPUT* input = KOR::KC_INPUT::instance;
  const bool pointed_at = input != nullptr && covers(static_cast<float>(input->pointer.x),
                                                     static_cast<float>(input->pointer.y));
  // With show_time = 4 and a start of 10000, it closes at a clock past 14000; the pointer test
  // closes it at once, whatever the time.
  if (pointed_at ||
      static_cast<float>(clock) > static_cast<float>(start_time) + show_time * 1000.0f) {
    close();
  }
}

bool HUD_PANEL_TROPHY::covers(float x, float y) const {
  if (widget_of<KOR::KC_GUI_IMAGE>(*this, kPanel) == nullptr) return false;
  const KOR::KS_SCREEN_RECT area = panel_area();
  return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

KOR::KS_SCREEN_RECT HUD_PANEL_TROPHY::panel_area() const {
  auto* panel = widget_of<KOR::KC_GUI_IMAGE>(*this, kPanel);
  if (panel == nullptr) return KOR::KS_SCREEN_RECT{};
  const KOR::KS_VECTOR2 at = KOR_GF::widget_position(panel);
  // The panel's position is relative to the window, so the window's shown position is added, and
  // the rectangle is centred there. Window at (100, 50), panel at (20, 30), 200 by 80: left 20,
  // top 40, right 220, bottom 120.
  const float x = shown().position.x + at.x;
  const float y = shown().position.y + at.y;
  const float half_w = panel->width() / 2.0f;
  const float half_h = panel->height() / 2.0f;
  return KOR::KS_SCREEN_RECT{x - half_w, y - half_h, x + half_w, y + half_h};
}

void HUD_PANEL_TROPHY::place_panel(KOR::KS_VECTOR2 centre) {
  // It is marked placed before the check, so a window without a panel is not asked to place again.
  placed_ = true;
  const KOR::KS_SCREEN_RECT area = panel_area();
  if (area.right <= area.left) return;
  // The offset runs from the panel's current centre to the target: target (400, 300) and centre
  // (120, 80) give (280, 220).
  const float dx = centre.x - (area.left + area.right) / 2.0f;
  const float dy = centre.y - (area.top + area.bottom) / 2.0f;
  const unsigned int ids[] = {
      kPanel,         kTitleLabel,       kDescriptionLabel, kRewardLabel,
      kProgressLabel, kRankPictures + 1, kRankPictures + 2, kRankPictures + 3,
      kFirstMark,     kFirstMark + 1,    kFirstMark + 2,    kFirstMark + 3,
      kFirstMark + 4, kLastMark};
  // Every listed widget moves by the same offset, which keeps the card's layout intact.
  for (const unsigned int id : ids) {
    KOR::KC_GUI_OBJECT* widget = KOR_GF::find_widget(*this, id);
    if (widget == nullptr) continue;
    const KOR::KS_VECTOR2 at = KOR_GF::widget_position(widget);
    KOR_GF::move_widget(widget, at.x + dx, at.y + dy);
  }
}

}  // namespace game
