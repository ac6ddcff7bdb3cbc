/*
 * Runs the destruction and completion bonuses of one level through the scene interface it was
 * given. Clicks on the board choose a target cell and place pop-up buttons beside it. A button
 * press or a click in completion mode spends one of the player's bonuses, and the counts, trophies
 * and HUD follow. mode_ decides which count a spend or refund touches, so it must be set before
 * change_bonus_count runs. set_bonus_mode builds preview_ on entering completion mode and frees it
 * on leaving.
 */
#include "level/CLevel_Bonuses.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "fieldview/CEffect_BonusList.h"
#include "foundation/KS_SCREEN_RECT.h"
#include "foundation/screen_layout.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Hand.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Scoring.h"
#include "level/CLevel_Trophies.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CTrophy.h"
#include "level/HUD_BUTTON_COMPLETION.h"
#include "level/HUD_BUTTON_DESTRUCTION.h"
#include "level/clear_place.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_STRING_TABLE.h"

namespace game {

namespace {

// A hidden bonus button waits off the screen.
constexpr float kParked = -200.0f;
// Room between a bonus button and its cell.
constexpr float kButtonGap = 4.0f;
// A button's picture is rounded: this much of its square's rim covers
// nothing.
constexpr float kButtonRim = 4.0f;
// A cell's content type that marks an obstacle; bonus_command treats every other type as a pipe
// and clears it at once.
constexpr int kObstacle = 1;
// The pieces of a broken block start as this one-cell obstacle.
constexpr int kBrokenBlockPart = 2;

}  // namespace

CLevel_Bonuses::CLevel_Bonuses(CLevel_BonusScene& scene, KOR_GF::G_WINDOW_MANAGER& hud,
                               CEffect_BonusList& words, KOR::KC_RANDOM& random)
    : scene_(scene), hud_(hud), words_(words), random_(random) {}

// draw() % 4 picks 0..3, and times 90 gives the turn: a draw of 7 gives 3, so 270 degrees.
int CLevel_Bonuses::random_quarter() { return (random_.draw() % 4) * 90; }

CLevel_Bonuses::~CLevel_Bonuses() = default;

void CLevel_Bonuses::start() {
  // (-1, -1) stands for no cell; bonus_command and draw_target test a target with is_inside before
  // using it.
  destruction_target_ = completion_target_ = KOR::KS_IVECTOR2{-1, -1};
  destruction_chosen_ = completion_chosen_ = false;
  target_frame_.load();
}

void CLevel_Bonuses::reset() {
  mode_ = BONUS_NONE;
  // The grey piece is dropped; set_bonus_mode builds a new one the next time completion mode
  // starts.
  preview_.reset();
  completion_uses_ = destruction_uses_ = 0;
  completion_lock_ = destruction_lock_ = false;
}

KOR_GF::G_WINDOW* CLevel_Bonuses::hud_window(const char* name) const { return hud_.find(name); }

HUD_BUTTON_DESTRUCTION* CLevel_Bonuses::button_window() const {
  return dynamic_cast<HUD_BUTTON_DESTRUCTION*>(hud_window("HUD_DESTRUCTION"));
}

int CLevel_Bonuses::max_completion_bonuses() const {
  return CLevel_Scoring::completion_bonus_limit(scene_.shop_level(SHOP_BONUS_LIMIT));
}

int CLevel_Bonuses::max_destruction_bonuses() const {
  return CLevel_Scoring::destruction_bonus_limit(scene_.shop_level(SHOP_BONUS_LIMIT));
}

void CLevel_Bonuses::set_bonus_mode(int mode) {
  // Nothing changes while a belt piece is in the hand, and either bonus mode needs a player
  // holding at least one of its bonuses; BONUS_NONE needs neither.
  if (scene_.holds_piece()) return;
  const CLevel_Player* player = level_app().level_player();
  if (mode == BONUS_COMPLETION && (player == nullptr || player->completionBonuses <= 0)) return;
  if (mode == BONUS_DESTRUCTION && (player == nullptr || player->destructionBonuses <= 0)) return;
  if (mode_ == BONUS_COMPLETION) preview_.reset();
  mode_ = mode;
  if (mode == BONUS_COMPLETION) {
    preview_ = std::make_unique<CPipe_Sprite>();
    preview_->load_sprite(1);
    // Open connections are rebuilt so draw_previews and click_board see the gaps of the board as
    // it is now.
    scene_.board().rebuild_open_connections();
  }
}

// A destruction needs a cell on the board and a bonus to spend: the target
// of a player who had none is no cell at all.
void CLevel_Bonuses::bonus_command(int command) {
  CLevel_Field& field = scene_.board();
  if (command == BONUS_COMPLETION) {
    // Already in completion mode, the press skips the check and turns the mode off; otherwise it
    // turns it on only when completion_can_start agrees.
    if (mode_ != BONUS_COMPLETION && !completion_can_start()) return;
    set_bonus_mode(mode_ == BONUS_COMPLETION ? BONUS_NONE : BONUS_COMPLETION);
    reset_destruction_target();
    field.update_scroll_target();
    return;
  }
  const int x = destruction_target_.x;
  const int y = destruction_target_.y;
  const CLevel_Player* player = level_app().level_player();
  // With no cell on the board or no bonus left, the command does nothing, not even a sound.
  if (!field.is_inside(x, y) || player == nullptr || player->destructionBonuses <= 0) return;
  KOR_GF::play_once("sound_bonus_destroy");
  scene_.count_bonus_use();
  // mode_ is set directly, before the spend, because change_bonus_count picks the count to lower
  // from mode_.
  mode_ = BONUS_DESTRUCTION;
  const bool pipe = field.content_type_at(x, y) != kObstacle;
  if (pipe) {
    field.clear_cell(x, y, true);
    if (CLevel_Tutorial* tutorial = scene_.level_tutorial()) tutorial->cell_cleared(x, y);
  } else {
    blast_obstacle(x, y);
  }
  ++destruction_uses_;
  change_bonus_count(true);
  scene_.refresh_hud_counts();
  set_bonus_mode(BONUS_NONE);
  reset_destruction_target();
  field.update_scroll_target();
  // Only a cleared pipe is reported to the scene; a blasted obstacle is not.
  if (pipe) scene_.pipes_changed_by_bonus();
}

// A blast takes one stage of an obstacle: the last stage clears the cell,
// a block breaks into one-cell obstacles.
void CLevel_Bonuses::blast_obstacle(int x, int y) {
  CLevel_Field& field = scene_.board();
  CLevel_Cell& cell = *field.level_header->cell_at(x, y);
  const int type = cell.obstacleType;
  // A strength of 1 or less means this blast is the last stage: the cell empties and the
  // obstacles-removed trophy counts one.
  if (obstacle_strength(type) <= 1) {
    field.clear_cell(x, y, true);
    scene_.trophies().add(TROPHY_OBSTACLES_REMOVED, 1);
    if (CLevel_Tutorial* tutorial = scene_.level_tutorial()) tutorial->cell_cleared(x, y);
  } else if (obstacle_class(type) == 1) {
    // Class 1 moves the obstacle on to the next type in number, one stage on; the bump of
    // cells_changes marks the cells as changed.
    ++cell.obstacleType;
    ++field.level_header->cells_changes;
    scene_.effect_at_cell(2, field.cell_center(x, y).x, field.cell_center(x, y).y);
  } else if (obstacle_class(type) == 4) {
    // Class 4 is a block of four parts: each other part's cell is found from this part's number
    // and turn, and becomes a one-cell obstacle with a random turn.
    for (int part = 0; part < 4; ++part) {
      if (part == cell.obstaclePartNumber) continue;
      const KOR::KS_VECTOR2 at =
          obstacle_part_cell(type, cell.obstacleAngle, cell.obstaclePartNumber, x, y, part);
      if (CLevel_Cell* other = field.level_header->cell_at(int(at.x), int(at.y))) {
        other->obstacleType = kBrokenBlockPart;
        other->obstacleAngle = random_quarter();
        const KOR::KS_VECTOR2 centre = field.cell_center(int(at.x), int(at.y));
        scene_.effect_at_cell(2, centre.x, centre.y);
      }
    }
    cell.obstacleType = kBrokenBlockPart;
    cell.obstacleAngle = random_quarter();
    ++field.level_header->cells_changes;
    scene_.effect_at_cell(2, field.cell_center(x, y).x, field.cell_center(x, y).y);
  }
}

// A press of the completion button that has nothing to do says why, in
// words resting as a refusal's do: rising from the button, they covered
// the board above it.
bool CLevel_Bonuses::completion_can_start() {
  const CLevel_Player* player = level_app().level_player();
  const char* words = nullptr;
  if (scene_.holds_piece()) return true;
  // Connections are rebuilt before has_fillable_gap reads them; a missing bonus is reported ahead
  // of a missing gap.
  scene_.board().rebuild_open_connections();
  if (player == nullptr || player->completionBonuses <= 0) {
    words = "completion_none_left";
  } else if (!scene_.board().has_fillable_gap()) {
    words = "completion_no_gap";
  }
  if (words == nullptr) return true;
  KOR_GF::play_once("sound_tube_wrong");
  // The words rise from the pointer unless the completion button's window exists, then from the
  // button.
  KOR::KS_VECTOR2 at = CLevel_Hand::pointer_position();
  if (auto* button = dynamic_cast<HUD_BUTTON_COMPLETION*>(hud_window("HUD_COMPLETION"))) {
    at = button->button_position();
  }
  scene_.rest_words(words_, words, at);
  return false;
}

// The place button's fill: only in completion mode, where a bonus is
// there to spend.
void CLevel_Bonuses::apply_completion_bonus() {
  if (!preview_ || mode_ != BONUS_COMPLETION) return;
  CLevel_Field& field = scene_.board();
  // The preview is fitted at the chosen cell; only a visible fit is dropped, and a tutorial
  // refusal returns with the buttons still shown.
  field.fit_piece_preview(completion_target_.x, completion_target_.y, preview_.get());
  const KOR::KS_VECTOR2 centre = field.cell_center(completion_target_.x, completion_target_.y);
  if (preview_->is_visible()) {
    const CLevel_Tutorial* tutorial = scene_.level_tutorial();
    if (tutorial && !tutorial->allows_completion_on(completion_target_.x, completion_target_.y)) {
      return;
    }
    // The piece is dropped at the cell's centre; a failed drop spends nothing.
    if (field.drop_piece(preview_.get(), centre.x, centre.y)) {
      fill_completion(centre.x, centre.y, true);
    }
  }
  if (completion_chosen_) hide_bonus_buttons();
}

// Spending the last bonus leaves completion mode and so frees the preview:
// nothing here reads it after the spend.
void CLevel_Bonuses::fill_completion(float x, float y, bool by_button) {
  if (CLevel_Tutorial* tutorial = scene_.level_tutorial()) tutorial->completion_filled();
  // The type is read before change_bonus_count, which can end completion mode and free the preview
  // when the last bonus goes.
  preview_->hide();
  const int type = preview_->type();
  scene_.connect_equipment(by_button);
  KOR_GF::play_once("sound_bonus_fill");
  // The points are the config value named after the piece type: type 3 reads pipe_3.
  scene_.pay_points(CGame_Config::instance().get_int_w(L"pipe_" + std::to_wstring(type)), x, y);
  // mode_ is still completion here, so the completion count drops by one.
  change_bonus_count(true);
  scene_.trophies().add(TROPHY_PIECES_PLACED, 1);
  scene_.count_bonus_use();
  ++completion_uses_;
  if (completion_chosen_) hide_bonus_buttons();
  scene_.pipes_changed_by_bonus();
  // Every fill ends completion mode, unless a belt piece is in the hand.
  set_bonus_mode(BONUS_NONE);
}

bool CLevel_Bonuses::buttons_take(float x, float y) const {
  if (!destruction_chosen_ && !completion_chosen_) return false;
  auto* buttons = button_window();
  return buttons && buttons->hit_test(x, y);
}

bool CLevel_Bonuses::blast_chosen(int x, int y) {
  // true means the click was taken, even when bonus_command then finds no bonus to spend.
  if (!destruction_chosen_ || x != destruction_target_.x || y != destruction_target_.y) {
    return false;
  }
  bonus_command(BONUS_DESTRUCTION);
  return true;
}

// A click in completion mode fills a gap only on a board at rest, where
// the player sees what the click meets.
void CLevel_Bonuses::click_board(float x, float y) {
  CLevel_Field& field = scene_.board();
  const KOR::KS_VECTOR2 cell = field.cell_at_point(int(x), int(y));
  const int cx = int(cell.x);
  const int cy = int(cell.y);
  // Outside destruction mode, a click on a board cell first chooses it as a target.
  if (mode_ != BONUS_DESTRUCTION && field.is_inside(cx, cy)) choose_target(cx, cy);
  // A fill needs completion mode, a board at rest (scroll_state 0) and the grey piece.
  if (mode_ != BONUS_COMPLETION || field.scroll_state != 0 || !preview_) return;
  const int key = field.find_open_connection(cx, cy);
  // Key 0 is no open connection at the cell; a flagged connection is skipped, as draw_previews
  // skips it.
  if (key == 0 || field.open_connection_flag(key)) return;
  field.fit_piece_preview(cx, cy, preview_.get());
  const KOR::KS_VECTOR2 centre = field.cell_center(cx, cy);
  const CLevel_Tutorial* tutorial = scene_.level_tutorial();
  const bool allowed = !tutorial || tutorial->allows_completion_on(cx, cy);
  // The piece drops at the click point, but the points rise from the cell's centre.
  if (allowed && preview_->is_visible() && field.drop_piece(preview_.get(), x, y)) {
    fill_completion(centre.x, centre.y, false);
  }
}

void CLevel_Bonuses::choose_target(int x, int y) {
  CLevel_Field& field = scene_.board();
  const bool destructible = field.is_destructible_at(x, y);
  const CLevel_Tutorial* tutorial = scene_.level_tutorial();
  // The tutorial may refuse the cell; destructible cells go to the destruction choice, the others
  // to completion, each unless its lock is on.
  if (tutorial && !tutorial->allows_target_on(x, y, destructible)) return;
  if (destructible) {
    if (destruction_lock_) return;
    if (completion_chosen_) hide_bonus_buttons();
    set_bonus_mode(BONUS_NONE);
    choose_destruction_target(x, y);
    return;
  }
  if (completion_lock_) return;
  if (destruction_chosen_) reset_destruction_target();
  // In completion mode the click is left to click_board's fill.
  if (mode_ == BONUS_COMPLETION) return;
  field.rebuild_open_connections();
  const int key = field.find_open_connection(x, y);
  if (key != 0 && !field.open_connection_flag(key)) choose_completion_target(x, y);
}

void CLevel_Bonuses::offer_purchase(HUD_BUTTON_DESTRUCTION& buttons, int x, int y) const {
  const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons.buy_button_size());
  buttons.move_buy_button(at.x, at.y);
  buttons.show_buy_button(true);
}

void CLevel_Bonuses::choose_destruction_target(int x, int y) {
  // hide_bonus_buttons clears any completion choice and parks all three buttons before the new
  // choice shows.
  if (destruction_lock_ || scene_.in_intro()) return;
  hide_bonus_buttons();
  KOR_GF::play_once("sound_button_click");
  // The choice counts even with no bonus, so buttons_take still lets the buy button take clicks.
  destruction_chosen_ = true;
  auto* buttons = button_window();
  const CLevel_Player* player = level_app().level_player();
  if (player == nullptr || player->destructionBonuses <= 0) {
    if (buttons) offer_purchase(*buttons, x, y);
    return;
  }
  if (buttons) {
    const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons->destroy_button_size());
    buttons->move_destroy_button(at.x, at.y);
    buttons->show_destroy_button(true);
  }
  destruction_target_ = KOR::KS_IVECTOR2{x, y};
  // The choice says what it offers: the piece or rock marked is not in
  // the hand, it waits for the bomb. The words stand by the belt, off the
  // cells in play.
  scene_.say_at_belt(words_, "destruction_offer");
}

void CLevel_Bonuses::choose_completion_target(int x, int y) {
  reset_destruction_target();
  KOR_GF::play_once("sound_button_click");
  completion_chosen_ = true;
  // bonus_command enters completion mode when completion_can_start allows, or leaves it when
  // already in it.
  bonus_command(BONUS_COMPLETION);
  auto* buttons = button_window();
  const CLevel_Player* player = level_app().level_player();
  if (player == nullptr || player->completionBonuses <= 0) {
    if (buttons) offer_purchase(*buttons, x, y);
    return;
  }
  if (buttons) {
    const KOR::KS_VECTOR2 at = beside_cell(x, y, buttons->place_button_size());
    buttons->move_place_button(at.x, at.y);
    buttons->show_place_button(true);
  }
  // The target is kept only when a bonus can be spent; apply_completion_bonus fills at it.
  completion_target_ = KOR::KS_IVECTOR2{x, y};
}

// A count never goes below zero.
void CLevel_Bonuses::change_bonus_count(bool spend) {
  CLevel_Player* player = level_app().level_player();
  if (player == nullptr) return;
  if (spend) {
    // mode_ picks the count; under BONUS_NONE neither changes, but the HUD is still refreshed.
    if (mode_ == BONUS_COMPLETION) {
      player->completionBonuses = std::max(0, player->completionBonuses - 1);
      // Spending the last bonus leaves the mode, which in completion mode also frees the preview.
      if (player->completionBonuses == 0) set_bonus_mode(BONUS_NONE);
      scene_.trophies().add(TROPHY_COMPLETION_BONUSES, 1);
    } else if (mode_ == BONUS_DESTRUCTION) {
      player->destructionBonuses = std::max(0, player->destructionBonuses - 1);
      if (player->destructionBonuses == 0) set_bonus_mode(BONUS_NONE);
      scene_.trophies().add(TROPHY_DESTRUCTION_BONUSES, 1);
    }
  } else if (mode_ == BONUS_COMPLETION) {
    // A given-back bonus stops at the shop cap: with a cap of 5 and 5 held, the count stays 5.
    if (player->completionBonuses < max_completion_bonuses()) ++player->completionBonuses;
  } else if (mode_ == BONUS_DESTRUCTION) {
    if (player->destructionBonuses < max_destruction_bonuses()) ++player->destructionBonuses;
  }
  scene_.refresh_hud_counts();
}

void CLevel_Bonuses::reset_destruction_target() {
  destruction_chosen_ = false;
  destruction_target_ = KOR::KS_IVECTOR2{-1, -1};
  if (auto* buttons = button_window()) {
    // The destroy and buy buttons wait off screen at kParked and are hidden; the place button
    // keeps its place.
    buttons->move_destroy_button(kParked, kParked);
    buttons->move_buy_button(kParked, kParked);
    buttons->show_destroy_button(false);
    buttons->show_buy_button(false);
  }
}

void CLevel_Bonuses::hide_bonus_buttons() {
  // Only the completion choice is cleared here, though all three buttons are parked and hidden;
  // the destruction target stays.
  completion_chosen_ = false;
  if (auto* buttons = button_window()) {
    buttons->move_destroy_button(kParked, kParked);
    buttons->move_buy_button(kParked, kParked);
    buttons->move_place_button(kParked, kParked);
    buttons->show_destroy_button(false);
    buttons->show_buy_button(false);
    buttons->show_place_button(false);
  }
}

void CLevel_Bonuses::drop_choices() {
  if (destruction_chosen_) reset_destruction_target();
  if (completion_chosen_) hide_bonus_buttons();
}

// Above, right, below, left, then the corners: the first place wholly on
// the screen clear of the windows that hides the fewest cells the next
// piece goes to, starts, finals and boxes (players found a button on the
// cell an open end points into), then the fewest pipes around the cell.
KOR::KS_VECTOR2 CLevel_Bonuses::beside_cell(int x, int y, KOR::KS_VECTOR2 size) const {
  // The pipes this many cells around the cell are the pipeline read there.
  constexpr int kReadReach = 2;
  const CLevel_Field& field = scene_.board();
  const KOR::KS_VECTOR2 centre = field.cell_center(x, y);
  // The offset puts the button's edge kButtonGap past the cell's edge: for a 40-wide button, dx is
  // kHalfCell + 20 + 4.
  const float dx = float(kHalfCell) + size.x * 0.5f + kButtonGap;
  const float dy = float(kHalfCell) + size.y * 0.5f + kButtonGap;
  std::vector<KOR::KS_VECTOR2> places;
  for (const KOR::KS_VECTOR2 step :
       {KOR::KS_VECTOR2{0.0f, -dy}, KOR::KS_VECTOR2{dx, 0.0f}, KOR::KS_VECTOR2{0.0f, dy},
        KOR::KS_VECTOR2{-dx, 0.0f}, KOR::KS_VECTOR2{dx, -dy}, KOR::KS_VECTOR2{-dx, -dy},
        KOR::KS_VECTOR2{dx, dy}, KOR::KS_VECTOR2{-dx, dy}}) {
    // Eight candidates, in the order the comment above gives; clear_place_among chooses among
    // them.
    places.push_back(centre + step);
  }
  // The button is judged without its rounded rim, against the HUD cover, the cells aimed at, the
  // fixed cells and the pipes within two cells.
  CLEAR_PLACE_QUERY query{size - KOR::KS_VECTOR2{2.0f * kButtonRim}, centre, scene_.hud_cover(),
                          cells_aimed_at(field), pipes_near(field, centre, kReadReach)};
  const std::vector<KOR::KS_SCREEN_RECT> fixed = fixed_cells(field);
  query.cells.insert(query.cells.end(), fixed.begin(), fixed.end());
  return clear_place_among(query, places);
}

void CLevel_Bonuses::set_completion_lock(bool on) {
  completion_lock_ = on;
  if (auto* completion = dynamic_cast<HUD_BUTTON_COMPLETION*>(hud_window("HUD_COMPLETION"))) {
    completion->set_available(!on);
  }
}

void CLevel_Bonuses::hover(KOR::KS_VECTOR2 at) {
  if (mode_ != BONUS_DESTRUCTION) return;
  CLevel_Field& field = scene_.board();
  const KOR::KS_VECTOR2 cell = field.cell_at_point(int(at.x), int(at.y));
  KOR::KS_VECTOR2 hovered{-1.0f, -1.0f};
  // A destructible cell is marked at the cell part0_cell gives for it; anywhere else (-1, -1)
  // clears the mark.
  if (field.is_destructible_at(int(cell.x), int(cell.y))) {
    hovered = field.part0_cell(int(cell.x), int(cell.y));
  }
  field.set_hovered_cell(int(hovered.x), int(hovered.y));
}

void CLevel_Bonuses::advance() { target_frame_.advance(); }

void CLevel_Bonuses::follow_board() {
  // Only while scroll_state is 2 and a completion cell is chosen; the place button's position is
  // worked out afresh each frame.
  if (scene_.board().scroll_state != 2 || !completion_chosen_) return;
  if (auto* buttons = button_window()) {
    const KOR::KS_VECTOR2 at =
        beside_cell(completion_target_.x, completion_target_.y, buttons->place_button_size());
    buttons->move_place_button(at.x, at.y);
  }
}

void CLevel_Bonuses::draw_target() {
  CLevel_Field& field = scene_.board();
  if (destruction_chosen_ && field.is_inside(destruction_target_.x, destruction_target_.y)) {
    target_frame_.draw(field, {destruction_target_});
  }
}

// The one preview piece is fitted and drawn at each open connection in
// turn.
void CLevel_Bonuses::draw_previews() {
  if (mode_ != BONUS_COMPLETION || !preview_) return;
  CLevel_Field& field = scene_.board();
  // Open connections are numbered from 1 until one reports x of -1; flagged ones get no preview.
  for (int n = 1;; ++n) {
    const KOR::KS_IVECTOR2 cell = field.open_connection_cell(n);
    if (cell.x == -1) break;
    if (field.open_connection_flag(n)) continue;
    field.fit_piece_preview(cell.x, cell.y, preview_.get());
    preview_->draw();
  }
}

}  // namespace game
