#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KC_RANDOM.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/KS_VECTOR2.h"
#include "foundation/screen_layout.h"
#include "framework/CScene.h"
#include "level/CLevel_Bonuses.h"
#include "level/CLevel_Hand.h"
#include "level/CLevel_Result.h"
#include "level/CLevel_Trophies.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/CLevel_FieldOwner.h"
#include "puzzle/CShop_Item.h"

namespace KOR_GF {
class G_HELD_PICTURES;
class G_WINDOW;
class G_WINDOW_MANAGER;
}  // namespace KOR_GF

namespace game {

class CEffect_BonusList;
class CEffect_ExplosionList;
class CLevel_Data;
class CLevel_Field;
class CLevel_FieldDrawing;
class CLevel_Press;
class CLevel_Tape;
class CLevel_Tutorial;
class CPipe_Sprite;
class HUD_PANEL_WATER_INSCRIPTION;
struct CLEAR_PLACE_QUERY;

// Pieces dropped on the board from the hand; the tutorial counts them.
extern int32_t placed_piece_count;

// Whether (x, y) lies in the width x height rectangle centred on
// (centre_x, centre_y), its edges included.
bool point_in_centered_rect(float x, float y, float centre_x, float centre_y, float width,
                            float height);

// The level scene: the hub of one played level, from the intro scroll to the
// result. It owns the level, the board, tape, press, effects, the piece in
// the hand and the hand that moves it, the bonuses, the trophies it counts
// and three window managers of its own (HUD, bottom panel, pack close-up);
// it hears what happens on the board and tells the board, tape and press
// the current player's shop levels.
class CScene_Level : public KOR_GF::CScene,
                     public CLevel_FieldOwner,
                     public CShop_Levels,
                     public CLevel_BonusScene {
 public:
  enum { STATE_PLAY = 0, STATE_INTRO = 1, STATE_WON = 2, STATE_PACK_CLOSEUP = 3 };
  static constexpr float kBoardBottom = kBoardScreenBottom;

  CScene_Level();
  CScene_Level(const CScene_Level&) = delete;
  CScene_Level& operator=(const CScene_Level&) = delete;
  ~CScene_Level() override;

  // Loads level level_app().level_number(). A level the reader refuses
  // leaves the scene unstarted: the caller asks start_failed() and drops it.
  void start() override;
  void restart() override;
  void update() override;
  void draw() override;
  void mouse_move() override;
  void key_down(int code) override;
  void key_up(int code) override;
  void load_resources() override;
  void release_resources() override;
  // The pictures its enabled windows hold.
  std::vector<std::string> window_pictures() const;
  virtual void pause() { paused = 1; }
  virtual void resume() { paused = 0; }

  // Makes the board picture's target, which the first frame would
  // otherwise make, so that a frame before it can pay for it.
  void make_board_picture_ready();
  // Within the open frame of another scene: a band of the board picture
  // once its target is made (CLevel_FieldView::compose_ahead).
  void compose_board_ahead();
  // Whether the trophy pop-up stands, which a restart in place keeps.
  bool trophy_popup_open() const { return trophies_->popup_open(); }
  // Why the last start or restart could not read its level; empty when it
  // could.
  const std::string& start_failed() const { return load_error_; }

  // States.
  void level_won(bool won);
  void open_pause();
  void relayout(const KOR::LAYOUT_CHANGE& change);
  void end_tutorial();
  KOR::KS_VECTOR2 first_tape_piece_position() const;
  void set_press_lock(bool on) { press_lock = on; }
  void set_tape_lock(bool on) { tape_lock = on; }
  void set_destruction_lock(bool on) { bonuses_->set_destruction_lock(on); }
  void set_completion_lock(bool on) { bonuses_->set_completion_lock(on); }
  void on_shop_purchase(int item);
  // Makes n the level number and starts that level through the
  // application, which may restart or drop the running scene: static, so
  // nothing of a scene is touched afterwards.
  static void start_level_number(int n);
  // The pictures the level's start loads, the board's and its windows', and
  // those of the trophy pop-up it holds, to be made ready ahead.
  static std::vector<std::string> opening_pictures(int n);
  // Whether level n lies as a loose file "xml/Levels/level_<n>.xml" below
  // the current folder.
  static bool level_file_exists(int n);
  // The water starts at once and the board scrolls to its end.
  void start_water_with_end_scroll();
  // Moves the effects with the board; words about a cell end.
  void spawn_effects(float dx, float dy);
  void end_words_under_card();
  // Credits coins collected in this level.
  void add_money(int amount);

  // Input.
  // The player's hand: the piece held, aimed, turned and laid.
  CLevel_Hand& hand() { return *hand_; }
  const CLevel_Hand& hand() const { return *hand_; }
  // A click there goes to the pause button, not to the board under it.
  bool on_pause_button(float x, float y) const;
  // After a piece went down: equipment joined to the start's pipes sets the
  // water countdown back (on its first join, or on every one when
  // `every_join`); the piece pays its points or bonus at (x, y).
  void connect_equipment(bool every_join) override;
  void reward_piece(const CPipe_Sprite& piece, float x, float y);
  void pay_points(int points, float x, float y) override;
  // Words of the string table that answer what the player did at screen
  // point `near`, added to `list` standing where they hide nothing in play:
  // at the belt or the press, as words about the belt (`say_at_belt`);
  // elsewhere at the place nearest `near` clear of the HUD, the cells in
  // play, the cell acted on, the pipes laid around it and every other text
  // shown.
  void rest_words(CEffect_BonusList& list, const char* words, KOR::KS_VECTOR2 near) const override;

  // The destruction and completion bonuses of this level.
  CLevel_Bonuses& bonuses() { return *bonuses_; }
  // Words about the belt stand just above the panel, over the belt's middle
  // or as near it as keeps the cells in play, the HUD (the belt's pieces
  // among it) and every other text shown in view, then the laid pipes.
  void say_at_belt(CEffect_BonusList& list, const char* words) const override;
  void refresh_hud_counts() override;

  // The player's trophies as this level counts them.
  CLevel_Trophies& trophies() override { return *trophies_; }

  // Windows.
  void open_shop();
  static void close_shop();
  // Ends the level once the water has filled the network: the finish
  // window with the result.
  void finish_level();
  // Shows the close-up picture of the pack after a fifth level.
  void open_pack_closeup();
  // The pack's close-up window closes and its textures are given back.
  void close_pack_closeup();
  // Where the level's windows stand over the screen in play: the pause
  // button, the water dial's face and the panel of tape and press from its
  // top edge down.
  std::vector<KOR::KS_SCREEN_RECT> hud_cover() const override;
  void hide_interface();
  void close_hud_windows();
  void reset_hud_positions();

  void board_scrolled(float dx, float dy) override;
  bool tutorial_running() const override;
  void tutorial_scrolled(float dy, bool ended) override;
  void effect_at_cell(unsigned kind, float x, float y) override;
  // The current player gets the coins and, outside the tutorial's coin
  // step, a record of the cell; the level counts them.
  void money_taken(int x, int y, int amount) override;
  bool level_won() const override { return state == STATE_WON; }
  void level_finished() override { finish_level(); }
  void pack_closeup_due() override { open_pack_closeup(); }
  int shop_level(CShop_Item item) const override;
  // What the bonuses ask of the level.
  CLevel_Field& board() override { return *field; }
  CLevel_Tutorial* level_tutorial() override { return tutorial.get(); }
  bool holds_piece() const override { return holding != 0; }
  bool in_intro() const override { return state == STATE_INTRO; }
  void count_bonus_use() override { ++result.bonus_uses; }
  void pipes_changed_by_bonus() override;

  KOR_GF::G_WINDOW_MANAGER& hud_windows() { return *hud_windows_; }
  KOR_GF::G_WINDOW_MANAGER& bottom_windows() { return *bottom_windows_; }
  KOR_GF::G_WINDOW_MANAGER& closeup_windows() { return *closeup_windows_; }

  uint8_t paused = 0;
  int32_t state = STATE_INTRO;
  std::unique_ptr<CLevel_Data> level;
  std::unique_ptr<CLevel_Field> field;
  // What is drawn of the field; the field tells it what changes.
  std::unique_ptr<CLevel_FieldDrawing> field_drawing;
  std::unique_ptr<CLevel_Press> press;
  // The piece in the hand.
  std::unique_ptr<CPipe_Sprite> held_piece;
  uint8_t holding = 0;
  int32_t level_clock = 0;
  int32_t press_crushes = 0;
  int32_t water_timer = 0;
  CLevel_Result result;
  // The level's random numbers, seeded from the calendar at each start and
  // restart. The wall layout, obstacle turns, tape, bonus rolls and bursts
  // draw from it in a fixed order, so a seed replays the level.
  KOR::KC_RANDOM random = KOR::KC_RANDOM::owned(1);
  std::unique_ptr<CEffect_ExplosionList> explosions;
  // The points and bonus icons that rise from the board.
  std::unique_ptr<CEffect_BonusList> popups;
  // The words that say why a click did nothing: drawn over the panels and
  // the HUD, since they rise from the belt, the press and the buttons.
  std::unique_ptr<CEffect_BonusList> refusal_words_;
  std::unique_ptr<CLevel_Tutorial> tutorial;
  std::unique_ptr<CLevel_Tape> tape;
  uint8_t press_lock = 0;
  uint8_t tape_lock = 0;

 private:
  // Reads level level_app().level_number() into `level`; false (and the
  // reason kept) when the reader refuses it.
  bool load_level();
  void clear_play_state();
  // A won level's result scored into the player's profile; the players are
  // saved, won or not.
  void score_level();
  void grant_tutorial_bonuses() const;
  void reset_result();
  // `random` seeded with the calendar's whole seconds, as each start and
  // restart does; and its draws for those that take a function.
  void seed_from_calendar();
  std::function<int()> draws();
  void advance_level_clock();
  void count_down_water(float elapsed_ms);
  void guide_tutorial();
  void tell_way_on(HUD_PANEL_WATER_INSCRIPTION* inscription);
  // The water's words and a trophy's card stand where nothing is in play.
  void place_water_words(HUD_PANEL_WATER_INSCRIPTION& words) const;
  void place_trophy_popup() const;
  // Where words of `size` added to `list` may rest near `near`: play kept
  // in view, clear of the HUD, the cards and the water's and the other
  // list's words shown.
  CLEAR_PLACE_QUERY words_query(const CEffect_BonusList& list, KOR::KS_VECTOR2 size,
                                KOR::KS_VECTOR2 near) const;
  // Once per filling, a belt that has stood full a while says how to get
  // a new piece, in case the player is waiting for one.
  void hint_full_belt();
  // Says above the belt that crushing a piece brings a new one.
  void tell_full_belt();
  // The intro starts at the board's far end; a board that scrolls holds
  // there first.
  void begin_intro();
  void run_intro(float elapsed_ms);
  void end_intro();
  // The click of the left button at (x, y).
  void click(float x, float y);
  void click_empty_handed(float x, float y);
  void developer_key(int code);
  void give_bonus(int* count, int most, int icon, const char* full_words, float x, float y);

  // A window of the HUD or the bottom panel by name; null when unknown.
  KOR_GF::G_WINDOW* hud_window(const char* name) const;
  KOR_GF::G_WINDOW* bottom_window(const char* name) const;
  void reset_inscription() const;
  // The top edge of the panel of tape and press.
  float bottom_panel_top() const;
  // The close-up window of the pack that ends with this level.
  static std::string closeup_name();
  void set_star_times() const;

  std::string load_error_;
  std::unique_ptr<KOR_GF::G_WINDOW_MANAGER> hud_windows_;
  std::unique_ptr<KOR_GF::G_WINDOW_MANAGER> bottom_windows_;
  std::unique_ptr<KOR_GF::G_WINDOW_MANAGER> closeup_windows_;
  std::unique_ptr<CLevel_Trophies> trophies_;
  std::unique_ptr<CLevel_Hand> hand_;
  std::unique_ptr<CLevel_Bonuses> bonuses_;
  // The trophy pop-up's pictures, held while the scene lives: the pop-up
  // comes in the middle of play, where reading them would stall a frame,
  // and holds them itself only while it shows.
  std::unique_ptr<KOR_GF::G_HELD_PICTURES> trophy_pictures_;
  static std::vector<std::string> trophy_popup_pictures();
  // The level clock when resting water was last told of; -1 while it flows.
  int32_t water_rest_told_at_ = -1;
  // Whether the belt's present filling has been hinted at.
  bool full_belt_hinted_ = false;
  // Level time the opening still stands at the board's far end.
  float intro_hold_ms_ = 0.0f;
};

}  // namespace game
