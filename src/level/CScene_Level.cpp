/*
 * Builds, runs and tears down one level scene. start loads the level data, places special cells
 * and random obstacles, then builds the field drawing, field, tape, HUD and bottom windows, press,
 * result and, on levels 1 and 2, the tutorial. restart reuses the field, tape and press that start
 * built and only reloads the level data. One random generator, seeded from the calendar, feeds the
 * obstacles and the tape through draws(). The field calls back into the scene for scrolling, cell
 * effects and money, which go to the effect lists, the result and the player.
 */
#include "level/CScene_Level.h"

#include "SERVICE/engine_globals.h"
#include "fieldview/CEffect_BonusList.h"
#include "fieldview/CEffect_ExplosionList.h"
#include "fieldview/CLevel_FieldDrawing.h"
#include "fieldview/CLevel_FieldView.h"
#include "foundation/screen_layout.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "framework/window_pictures.h"
#include "level/CLevel_App.h"
#include "level/CLevel_Openings.h"
#include "level/CLevel_Player.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/HUD_BUTTON_PAUSE.h"
#include "level/HUD_PANEL_WATER_INDICATOR.h"
#include "level/HUD_PANEL_WATER_INSCRIPTION.h"
#include "level/level_window_factory.h"
#include "level/level_window_lists.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/host.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/resource_file_place.h"

namespace game {

int32_t placed_piece_count = 0;

namespace {

// The HUD windows shown at the start; the trophy pop-up and the tutorial
// panel show themselves when due.
const char* const kHudShown[] = {"HUD_PAUSE", "HUD_COMPLETION",      "HUD_DESTRUCTION",
                                 "HUD_MONEY", "HUD_WATER_INDICATOR", "HUD_WATER_INSCRIPTION"};
// These bottom-panel windows are shown at start, and opening_pictures lists their pictures so they
// can be loaded ahead.
const char* const kBottomShown[] = {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"};
// The trophy pop-up is not shown at start, but its pictures are still listed by opening_pictures
// and trophy_popup_pictures.
constexpr const char* kTrophyPopup = "HUD_TROPHY";

// start, restart and opening_pictures all use this test, so the tutorial panel and the granted
// bonuses belong only to these two level numbers.
bool is_tutorial_level(int level) { return level == 1 || level == 2; }

}  // namespace

// Members are built in declaration order, so hud_windows_, refusal_words_ and random must be
// declared before the members that take references to them here.
CScene_Level::CScene_Level()
    : explosions(std::make_unique<CEffect_ExplosionList>(random)),
      popups(std::make_unique<CEffect_BonusList>()),
      refusal_words_(std::make_unique<CEffect_BonusList>()),
      hud_windows_(std::make_unique<KOR_GF::G_WINDOW_MANAGER>(&level_hud_window_factory)),
      bottom_windows_(std::make_unique<KOR_GF::G_WINDOW_MANAGER>(&level_bottom_window_factory)),
      closeup_windows_(std::make_unique<KOR_GF::G_WINDOW_MANAGER>(&level_closeup_window_factory)),
      trophies_(std::make_unique<CLevel_Trophies>(*hud_windows_, result)),
      hand_(std::make_unique<CLevel_Hand>(*this)),
      bonuses_(std::make_unique<CLevel_Bonuses>(*this, *hud_windows_, *refusal_words_, random)) {
  kind = 1;
}

// The level's objects go while the windows they use still exist; the water
// sound is stopped only when it was ever loaded. The window managers go
// last, and what the level alone held is freed after them, its windows'
// pictures with it.
CScene_Level::~CScene_Level() {
  level.reset();
  field.reset();
  field_drawing.reset();
  tape.reset();
  press.reset();
  held_piece.reset();
  bonuses_.reset();
  tutorial.reset();
  KOR_GF::G_SOUND_MANAGER& sounds = KOR_GF::sound_manager_instance();
  if (sounds.has("sound_water_flow")) sounds.stop("sound_water_flow");
  explosions.reset();
  popups.reset();
  refusal_words_.reset();
  trophies_.reset();
  closeup_windows_.reset();
  bottom_windows_.reset();
  hud_windows_.reset();
  if (KOR::engine_resource_manager) KOR::engine_resource_manager->unload_unused();
}

// Edges count as inside. With centre_x 100 and width 20, x runs from 90 to 110 inclusive.
bool point_in_centered_rect(float x, float y, float centre_x, float centre_y, float width,
                            float height) {
  return centre_x - width / 2 <= x && x <= centre_x + width / 2 && centre_y - height / 2 <= y &&
         y <= centre_y + height / 2;
}

// Reuses the existing level data object. On failure load_error_ takes the reader's reason, or a
// fixed message when the reader gives none, and the caller stops.
bool CScene_Level::load_level() {
  if (!level) level = std::make_unique<CLevel_Data>();
  if (level->load(level_app().level_number())) {
    load_error_.clear();
    return true;
  }
  load_error_ = level->reason().empty() ? "the level file cannot be read" : level->reason();
  return false;
}

// Clears the per-attempt counters, locks, held piece, bonuses and hand.
void CScene_Level::clear_play_state() {
  holding = 0;
  held_piece.reset();
  bonuses_->reset();
  level_clock = 0;
  press_crushes = 0;
  water_timer = 0;
  press_lock = tape_lock = 0;
  hand_->reset();
}

// The first two levels teach both bonuses, so a player without one gets
// one, also when the level is reached by "next" or a restart.
void CScene_Level::grant_tutorial_bonuses() const {
  CLevel_Player* player = level_app().level_player();
  // Without a player, nothing is granted.
  if (player == nullptr) return;
  // Only a count of zero is raised. A player holding 3 keeps 3.
  if (player->completionBonuses == 0) player->completionBonuses = 1;
  if (player->destructionBonuses == 0) player->destructionBonuses = 1;
}

// Reseeded on every start and restart, so obstacles and tape draw from a fresh sequence.
void CScene_Level::seed_from_calendar() {
  random.set_seed(static_cast<int>(KOR::host_calendar_seconds()));
}

// The lambda holds this, so it must not outlive the scene. Each call advances the shared
// generator.
std::function<int()> CScene_Level::draws() {
  return [this] { return random.draw(); };
}

// The record is the player's saved score for this level, or 0 without a player. The money total
// needs the loaded level, so this runs after load_level.
void CScene_Level::reset_result() {
  const CLevel_Player* player = level_app().level_player();
  result = CLevel_Result();
  result.record = player ? player->level_score(level_app().level_number()) : 0;
  result.money_total = level->special_cells_money(this);
}

void CScene_Level::start() {
  clear_play_state();
  level_tutorial_active = 0;
  tutorial.reset();
  seed_from_calendar();
  // On a failed load nothing past this point is built, and load_error_ holds the reason.
  if (!load_level()) return;
  level->prepare_special_cells();
  level->randomize_obstacles(draws());
  // The drawing is made before the field because the field is given its pointer.
  field_drawing = std::make_unique<CLevel_FieldDrawing>(random);
  field = std::make_unique<CLevel_Field>(this, this, field_drawing.get());
  field->init(level->header(), level_app().level_number());
  bonuses_->start();
  hand_->load();
  // A missing picture ends start with no tape, HUD, press or tutorial. The message is built from
  // the file's kind and place.
  if (const std::string& missing = field_drawing->view->missing_picture(); !missing.empty()) {
    load_error_ = "the " + KOR::resource_file_kind(missing) + " " +
                  KOR::resource_file_where(missing) + " is missing or cannot be read";
    return;
  }
  // The tape takes its pieces from the same generator, after the obstacles have drawn from it.
  tape = std::make_unique<CLevel_Tape>(draws(), this, bottom_windows_.get());
  tape->setup(level->header());
  if (is_tutorial_level(level_app().level_number())) {
    level_tutorial_active = 1;
    grant_tutorial_bonuses();
  }
  // The HUD list must be loaded before hud_window can find the dial and pause button below.
  hud_windows_->load_list(kHudList);
  for (const char* name : kHudShown) hud_windows_->show(name);
  // The water dial stands in the top right corner, the pause button in the
  // top left: the board's ends keep their cells out from under them.
  if (auto* dial = dynamic_cast<HUD_PANEL_WATER_INDICATOR*>(hud_window("HUD_WATER_INDICATOR"))) {
    const KOR::KS_SCREEN_RECT face = dial->face_area();
    KOR::KS_SCREEN_RECT pause{};
    if (const auto* button = dynamic_cast<const HUD_BUTTON_PAUSE*>(hud_window("HUD_PAUSE"))) {
      pause = button->button_area();
    }
    // The dial's corner width is measured from the screen's right edge. For example, a width of
    // 1280 with face.left 1100 keeps a 180-wide corner.
    field->keep_corner_clear(float(KOR::screen_layout().width) - face.left, face.bottom,
                             pause.right, pause.bottom);
  }
  bottom_windows_->load_list(kBottomList);
  for (const char* name : kBottomShown) bottom_windows_->show(name);
  // The press binds to the bottom windows, so those are loaded first.
  press = std::make_unique<CLevel_Press>(this, bottom_windows_.get());
  press->bind();
  reset_result();
  set_star_times();
  begin_intro();
  refresh_hud_counts();
  explosions->clear();
  popups->clear();
  refusal_words_->clear();
  // The tutorial panel is shown, but the tutorial itself starts hidden.
  if (level_tutorial_active) {
    hud_windows_->show("HUD_TUTORIAL");
    tutorial = std::make_unique<CLevel_Tutorial>(*this);
    tutorial->init(field.get());
    tutorial->hide();
  }
  paused = 0;
}

void CScene_Level::make_board_picture_ready() {
  // The board picture's target is made only when the view composes its still layers.
  if (field_drawing && field_drawing->view->compose_still_layers) {
    field_drawing->view->board_picture.make_target();
  }
}

void CScene_Level::compose_board_ahead() {
  // Skipped after a failed load or a missing picture, since the view may not exist or be
  // incomplete.
  if (field_drawing && load_error_.empty()) field_drawing->view->compose_ahead();
}

// A level the reader refuses leaves everything as it was; the application
// then leaves the level.
void CScene_Level::restart() {
  seed_from_calendar();
  clear_play_state();
  bonuses_->drop_choices();
  if (!load_level()) return;
  level->prepare_special_cells();
  reset_result();
  // The field, tape and press from the earlier start are reset in place, not rebuilt.
  level->randomize_obstacles(draws());
  field->reinit(level_app().level_number());
  tape->reset();
  press->reset();
  set_star_times();
  reset_inscription();
  reset_hud_positions();
  paused = 0;
  begin_intro();
  if (is_tutorial_level(level_app().level_number())) {
    level_tutorial_active = 1;
    grant_tutorial_bonuses();
    // The tutorial object may already exist, for example after end_tutorial, which only hides it.
    // So it is made only when absent.
    if (!tutorial) {
      tutorial = std::make_unique<CLevel_Tutorial>(*this);
      tutorial->init(field.get());
    }
    tutorial->restart();
    // Level 1 starts the tutorial at step 1, level 2 at step 9.
    tutorial->enter_step(level_app().level_number() == 1 ? 1 : 9);
    tutorial->hide();
  } else {
    tutorial.reset();
    level_tutorial_active = 0;
    // On other levels the tutorial and its panel are removed.
    hud_windows_->close("HUD_TUTORIAL");
  }
  refresh_hud_counts();
  explosions->clear();
  popups->clear();
  refusal_words_->clear();
}

// A won level whose water cannot start (no starting pipe) would never see
// its water end, so it ends at once.
void CScene_Level::level_won(bool won) {
  reset_inscription();
  state = STATE_WON;
  // Scoring and saving are skipped on a loss or when all levels are open.
  if (won && !level_app().all_levels_open) score_level();
  pause();
  field->start_water();
  if (!field->water_started) finish_level();
}

void CScene_Level::score_level() {
  CLevel_Won won;
  won.header = level->header();
  won.star_time_growth =
      float(shop_upgrade_value(SHOP_STAR_TIME, shop_level(SHOP_STAR_TIME))) / 100.0f;
  won.water_timer = water_timer;
  won.water_nodes = field->water_node_count();
  won.completion_uses = bonuses_->completion_uses();
  won.destruction_uses = bonuses_->destruction_uses();
  won.press_crushes = press_crushes;
  // The level clock is in milliseconds. Integer division turns 61500 into 61.
  won.level_seconds = level_clock / 1000;
  // Trophies are scored only in the won state, but the players are saved in either case.
  if (state == STATE_WON) trophies_->score_won_level(won, result);
  level_app().save_players();
}

void CScene_Level::end_tutorial() {
  // Lifts the tape's restrictions and unfreezes it. The tutorial object stays, only hidden.
  tape->set_restriction1(0);
  tape->set_restriction2(0);
  tape->reset_restrictions(0);
  tape->set_frozen(0);
  if (tutorial) tutorial->hide();
  level_tutorial_active = 0;
}

KOR::KS_VECTOR2 CScene_Level::first_tape_piece_position() const {
  return tape->first_piece_position();
}

void CScene_Level::on_shop_purchase(int item) {
  // Only the cooldown upgrade changes the press. Any purchase refreshes the HUD counts.
  if (item == SHOP_PRESS_COOLDOWN) press->compute_cooldown();
  refresh_hud_counts();
}

void CScene_Level::start_level_number(int n) {
  level_app().set_level_number(n);
  level_app().start_level();
}

std::vector<std::string> CScene_Level::opening_pictures(int n) {
  // Picture names to load before the level opens: the field's, the openings picture, the HUD
  // windows shown at start plus the tutorial panel on levels 1 and 2 and the trophy pop-up, then
  // the bottom windows.
  std::vector<std::string> names = CLevel_FieldView::pictures(n);
  names.emplace_back(CLevel_Openings::kPicture);
  std::vector<std::string> hud(std::begin(kHudShown), std::end(kHudShown));
  if (is_tutorial_level(n)) hud.push_back("HUD_TUTORIAL");
  hud.push_back(kTrophyPopup);
  const std::vector<std::string> bottom(std::begin(kBottomShown), std::end(kBottomShown));
  for (const std::vector<std::string>& pictures :
       {KOR_GF::window_pictures(kHudList, hud), KOR_GF::window_pictures(kBottomList, bottom)}) {
    names.insert(names.end(), pictures.begin(), pictures.end());
  }
  return names;
}

std::vector<std::string> CScene_Level::trophy_popup_pictures() {
  return KOR_GF::window_pictures(kHudList, {kTrophyPopup});
}

bool CScene_Level::level_file_exists(int n) {
  // Level 3, for example, is looked up as xml/Levels/level_3.xml.
  return KOR::file_exists(("xml/Levels/level_" + std::to_string(n) + ".xml").c_str());
}

void CScene_Level::start_water_with_end_scroll() {
  auto* inscription =
      dynamic_cast<HUD_PANEL_WATER_INSCRIPTION*>(hud_window("HUD_WATER_INSCRIPTION"));
  // The inscription shows the water's start only if that window exists.
  if (inscription) inscription->show_water_started();
  field->start_end_scroll();
  field->start_water();
}

void CScene_Level::spawn_effects(float dx, float dy) {
  // Explosions and popups move with the board. Refusal words are not shifted.
  explosions->shift(dx, dy);
  popups->shift(dx, dy);
  // A zero shift keeps the words tied to cells. Any real scroll ends them in both lists.
  if (dx == 0.0f && dy == 0.0f) return;
  popups->end_cell_words();
  refusal_words_->end_cell_words();
}

void CScene_Level::board_scrolled(float dx, float dy) { spawn_effects(dx, dy); }

bool CScene_Level::tutorial_running() const { return level_tutorial_active != 0; }

void CScene_Level::tutorial_scrolled(float dy, bool ended) {
  // Does nothing when no tutorial object exists.
  if (tutorial) tutorial->update(dy, ended);
}

void CScene_Level::effect_at_cell(unsigned kind, float x, float y) { explosions->add(kind, x, y); }

void CScene_Level::money_taken(int x, int y, int amount) {
  CLevel_Player* player = level_app().level_player();
  if (player) player->money += amount;
  add_money(amount);
  // In tutorial step 8, or without a player, add_coin at (x, y) is skipped, but the money is still
  // counted.
  const bool tutorial_step_8 = level_tutorial_active && tutorial && tutorial->step == 8;
  if (player && !tutorial_step_8) player->add_coin(x, y);
}

int CScene_Level::shop_level(CShop_Item item) const {
  const CLevel_Player* player = level_app().level_player();
  // Without a player every shop level reads as 0.
  return player ? player->shop_level(item) : 0;
}

// Plays the sound and counts the amount toward the result only. The player's own money is raised
// by the caller.
void CScene_Level::add_money(int amount) {
  KOR_GF::play_once("sound_money_received");
  result.money_collected += amount;
}

}  // namespace game
