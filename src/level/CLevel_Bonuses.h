#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/KC_RANDOM.h"
#include "foundation/KS_IVECTOR2.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"
#include "level/CLevel_CellFrames.h"
#include "puzzle/CShop_Item.h"

namespace KOR_GF {
class G_WINDOW;
class G_WINDOW_MANAGER;
}  // namespace KOR_GF

namespace game {

class CEffect_BonusList;
class CLevel_Field;
class CLevel_Trophies;
class CLevel_Tutorial;
class CPipe_Sprite;
class HUD_BUTTON_DESTRUCTION;

// What the bonuses need of the level they are played in.
class CLevel_BonusScene {
 public:
  // The board of the level in play.
  virtual CLevel_Field& board() = 0;
  // The tutorial of the first levels; null on the others.
  virtual CLevel_Tutorial* level_tutorial() = 0;
  virtual CLevel_Trophies& trophies() = 0;
  virtual int shop_level(CShop_Item item) const = 0;
  // Whether a piece from the belt is in the hand.
  virtual bool holds_piece() const = 0;
  // Whether the board still makes its opening scroll.
  virtual bool in_intro() const = 0;
  // Where the level's windows stand over the screen in play.
  virtual std::vector<KOR::KS_SCREEN_RECT> hud_cover() const = 0;
  // Words of the string table about the belt or the console, added to
  // `list` just above the belt where they hide nothing in play.
  virtual void say_at_belt(CEffect_BonusList& list, const char* words) const = 0;
  // Words of the string table that answer the player at screen point
  // `near`, added to `list` where they hide nothing in play.
  virtual void rest_words(CEffect_BonusList& list, const char* words,
                          KOR::KS_VECTOR2 near) const = 0;
  // An explosion of `kind` at a screen point.
  virtual void effect_at_cell(unsigned kind, float x, float y) = 0;
  // One more bonus used in the level's result.
  virtual void count_bonus_use() = 0;
  // A piece just laid joins equipment: the water countdown goes back on
  // its first join, or on every one when `every_join`.
  virtual void connect_equipment(bool every_join) = 0;
  // Points for the player and the level, rising from (x, y).
  virtual void pay_points(int points, float x, float y) = 0;
  // A bonus laid or blasted a pipe: what a laid piece leads to, up to the
  // level's win (a blast can take away the last open end).
  virtual void pipes_changed_by_bonus() = 0;
  // The HUD shows the player's money and bonuses afresh.
  virtual void refresh_hud_counts() = 0;

 protected:
  ~CLevel_BonusScene() = default;
};

// The destruction and completion bonuses in a level: the mode the player
// is in, the cell chosen for either bonus with its pop-up buttons, the grey
// previews of completion mode, the blasts and fills, and the player's
// counts they spend. The tutorial may lock the choice of either.
class CLevel_Bonuses {
 public:
  enum { BONUS_NONE = 0, BONUS_COMPLETION = 1, BONUS_DESTRUCTION = 2 };

  // `hud` holds the bonus buttons, `words` the words that say why a press
  // did nothing, `random` the level's random numbers (a broken obstacle's
  // turns); all outlive the bonuses.
  CLevel_Bonuses(CLevel_BonusScene& scene, KOR_GF::G_WINDOW_MANAGER& hud, CEffect_BonusList& words,
                 KOR::KC_RANDOM& random);
  CLevel_Bonuses(const CLevel_Bonuses&) = delete;
  CLevel_Bonuses& operator=(const CLevel_Bonuses&) = delete;
  ~CLevel_Bonuses();

  // A level's first start: no cell chosen; the target mark's pictures.
  void start();
  // A new play of the level: no mode, no uses, no locks. Chosen cells stay
  // for drop_choices.
  void reset();

  int max_completion_bonuses() const;
  int max_destruction_bonuses() const;
  void set_bonus_mode(int mode);
  // False, with a refusal's sound and words, where the completion button
  // has no bonus to spend or no gap to fill.
  bool completion_can_start();
  void bonus_command(int command);
  void apply_completion_bonus();
  void choose_destruction_target(int x, int y);
  void choose_completion_target(int x, int y);
  void change_bonus_count(bool spend);
  void reset_destruction_target();
  void hide_bonus_buttons();
  // The chosen cells and their buttons go, where chosen.
  void drop_choices();
  // Where a bonus button of `size` stands for cell (x, y): beside it, on no
  // pipe, on the screen and clear of the HUD's windows where it can.
  KOR::KS_VECTOR2 beside_cell(int x, int y, KOR::KS_VECTOR2 size) const;

  void set_completion_lock(bool on);
  void set_destruction_lock(bool on) { destruction_lock_ = on; }
  bool completion_locked() const { return completion_lock_; }
  bool destruction_locked() const { return destruction_lock_; }

  // A click at the screen point that the buttons beside a chosen cell take.
  bool buttons_take(float x, float y) const;
  // A click on the cell chosen for destruction blasts it; false elsewhere.
  bool blast_chosen(int x, int y);
  // A click at (x, y) on the board with nothing in the hand: a cell chosen
  // for a bonus, or in completion mode a gap filled.
  void click_board(float x, float y);
  // In destruction mode the destructible cell under the screen point shows.
  void hover(KOR::KS_VECTOR2 at);
  // Each frame: the target mark pulses.
  void advance();
  // While the board scrolls to the cell chosen for completion, its place
  // button follows it.
  void follow_board();
  // The mark around the cell chosen for destruction.
  void draw_target();
  // In completion mode, the grey piece that fits each open connection.
  void draw_previews();

  int mode() const { return mode_; }
  // The grey piece of completion mode; null outside it.
  const CPipe_Sprite* preview() const { return preview_.get(); }
  bool destruction_chosen() const { return destruction_chosen_; }
  // The cell chosen for destruction, (-1, -1) while none is.
  KOR::KS_IVECTOR2 destruction_target() const { return destruction_target_; }
  // The cell last chosen for completion; its buttons may be gone.
  KOR::KS_IVECTOR2 completion_target() const { return completion_target_; }
  // Bonuses of each kind used in this play of the level.
  int32_t completion_uses() const { return completion_uses_; }
  int32_t destruction_uses() const { return destruction_uses_; }

 private:
  KOR_GF::G_WINDOW* hud_window(const char* name) const;
  // The window of the buttons beside a chosen cell; null without it.
  HUD_BUTTON_DESTRUCTION* button_window() const;
  void blast_obstacle(int x, int y);
  // A quarter turn in degrees, 0..270, for a broken block's part.
  int random_quarter();
  void choose_target(int x, int y);
  // What a completion piece just dropped on the open connection whose
  // centre is (x, y) gives, by the place button or by a click in
  // completion mode; the preview may be gone afterwards.
  void fill_completion(float x, float y, bool by_button);
  // Without a bonus of the kind chosen, the button beside (x, y) offers
  // to buy more.
  void offer_purchase(HUD_BUTTON_DESTRUCTION& buttons, int x, int y) const;

  CLevel_BonusScene& scene_;
  KOR_GF::G_WINDOW_MANAGER& hud_;
  CEffect_BonusList& words_;
  KOR::KC_RANDOM& random_;
  int32_t mode_ = BONUS_NONE;
  std::unique_ptr<CPipe_Sprite> preview_;
  int32_t completion_uses_ = 0;
  int32_t destruction_uses_ = 0;
  bool destruction_chosen_ = false;
  bool completion_chosen_ = false;
  KOR::KS_IVECTOR2 destruction_target_{-1, -1};
  KOR::KS_IVECTOR2 completion_target_{-1, -1};
  bool completion_lock_ = false;
  bool destruction_lock_ = false;
  // Coral frames around the piece chosen as the destruction bonus's
  // target, so the choice shows on the board.
  CLevel_CellFrames target_frame_{0x00FF5A3Cu};
};

}  // namespace game
