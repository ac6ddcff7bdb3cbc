#include "shell/CGame_App.h"

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>
#include <utility>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/KC_GAME_SERVICE.h"
#include "SERVICE/engine_globals.h"
#include "framework/CScene.h"
#include "framework/G_FONT_LIST.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_SOUND_MANAGER.h"
#include "framework/G_SPRITE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/file_replace.h"
#include "framework/gPlayer.h"
#include "framework/window_pictures.h"
#include "level/CScene_Level.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/KC_TIMER.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/KC_STRING_TABLE.h"
#include "shell/SG_FINISH_PANEL.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/SG_WINDOW_SHOP.h"
#include "shell/SG_WINDOW_TITLE.h"
#include "shell/SG_WINDOW_WORLDS.h"
#include "shell/damaged_files.h"
#include "shell/essential_descriptions.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_info.h"
#include "shell/window_factory.h"

namespace game {

int current_level_number = 1;

namespace {

constexpr const char* kFontList = "xml fonts.xml";
constexpr const char* kSoundList = "xml sounds.xml";
constexpr const char* kStrings = "xml strings.xml";
constexpr const char* kWindowList = "xml/Windows all_windows.xml";
constexpr const char* kPauseWindow = "WINDOW_PAUSE";
// The menus' backdrop: a picture of the whole screen, drawn over the scene.
constexpr const char* kBackdropWindow = "Back";
constexpr const char* kCursor = "xml gCursor.xml";
constexpr const char* kBarTexture = "graphics/gui white_pixel.png";
constexpr const char* kDeveloperFile = "../pipe.txt";

constexpr int kKeyMoney = 'M';
constexpr int kKeyOpenLevels = 'O';
constexpr int32_t kDeveloperMoney = 5000;

// The menu windows whose textures stay loaded from start-up on.
const char* const kMenuWindows[] = {"Title", "Options", "Confirm_Exit", "Players"};
// What the title screen shows, bottom first.
const char* const kTitleScreenWindows[] = {"Back", "Title", "Logo"};

// The bars reach 2 pixels past either side of the widest layout, and touch
// the picture's first and last rows from outside: the picture's last row
// is logical 767, so anything drawn from 768 on lies under the bar.
constexpr float kBarWidth = 1370.0f;
constexpr float kBarHeight = 100.0f;
constexpr float kBarLeft = -2.0f;
constexpr float kTopBarY = -100.0f;
constexpr float kBottomBarY = 768.0f;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Runs `step` (true while more remains) at least once and again while
// `budget_ms` lasts; true once nothing remains.
template <typename STEP>
bool for_about(double budget_ms, STEP step) {
  const uint32_t start = KOR::host_clock_ms();
  while (step()) {
    if (double(KOR::host_clock_ms() - start) >= budget_ms) return false;
  }
  return true;
}

}  // namespace

CGame_App::CGame_App()
    : windows(&window_manager_instance()),
      players(&KOR_GF::players_instance()),
      fonts(&KOR_GF::font_list_instance()),
      sounds(&KOR_GF::sound_manager_instance()),
      texts(&KOR::string_table_instance()) {
  developer_mode = KOR::file_exists(kDeveloperFile) ? 1 : 0;
}

CGame_App::~CGame_App() {
  letterbox_bars.clear();
  if (bar_texture_ != nullptr && KOR::engine_resource_manager != nullptr) {
    KOR::engine_resource_manager->release_texture(bar_texture_);
  }
}

CScene_Level* CGame_App::current_level_scene() const {
  if (!current_scene || current_scene->kind != 1) return nullptr;
  return static_cast<CScene_Level*>(current_scene.get());
}

void CGame_App::pause_level() {
  if (CScene_Level* level = current_level_scene()) level->pause();
}

void CGame_App::resume_level() {
  if (CScene_Level* level = current_level_scene()) level->resume();
}

CLevel_Player* CGame_App::level_player() const { return current_player(); }

void CGame_App::show_finish_panel(const CLevel_Result& result) {
  if (auto* finish = dynamic_cast<SG_FINISH_PANEL*>(windows->find("WINDOW_FINISH"))) {
    finish->set_result(result);
  }
  // Without it (its description could not be read, and the player was told
  // at start) the win leads on as the panel's Menu would: at the next
  // update, for the level's scene that asked is still running.
  if (windows->show("WINDOW_FINISH") == nullptr) won_without_panel_ = true;
}

void CGame_App::apply_cursor_setting(const KOR_GF::gPlayer* player) {
  cursor.set_visible(player == nullptr || player->game_cursor());
}

int CGame_App::update() {
  clock_ms_ = int32_t(double(clock_ms_) + double(KOR::frame_dt) * 1000.0);
  if (won_without_panel_) {
    won_without_panel_ = false;
    go_on_from_won_level(false);
  }
  if (current_scene) current_scene->update();
  give_way_to_aimed_piece();
  windows->update();
  if (scene_changed_ && windows->release_closed()) scene_changed_ = false;
  sounds->update();
  tell_damaged_files();
  tell_saves();
  return 1;
}

// A piece aimed at the board's cells shows where a click goes, and a
// pointer over it would hide a corner of it, an opening maybe: the pointer,
// the game's or the system's, gives way to it.
void CGame_App::give_way_to_aimed_piece() {
  const CScene_Level* level = current_level_scene();
  const bool aiming = level != nullptr && level->hand().aims_at_cells();
  if (aiming == cursor.stood_in()) return;
  cursor.set_stood_in(aiming);
  const KOR_GF::gPlayer* player = current_player();
  if (player != nullptr && !player->game_cursor()) show_system_pointer(!aiming);
}

// Once a frame has loaded what its screens need. The game stands still
// while the player reads: a level's water does not run on meanwhile.
void CGame_App::tell_damaged_files() {
  const std::string message = take_damaged_files_message(KOR::engine_resource_manager);
  if (message.empty()) return;
  KOR::host_message_box("Aquavex", message);
  if (KOR::engine_timer != nullptr) KOR::engine_timer->skip();
}

void CGame_App::draw() {
  if (current_scene) current_scene->draw();
  windows->draw();
  cursor.draw();
  for (auto& [key, bar] : letterbox_bars) bar->draw();
  // A level made while the pause window or the finish panel closes
  // composes its board behind the level still shown, a band a frame. A
  // level chosen in the menus composes its own under the backdrop that
  // covers its first frames.
  if (staged_level_ && current_level_scene() != nullptr) staged_level_->compose_board_ahead();
}

int CGame_App::on_mouse_move() {
  if (current_scene) current_scene->mouse_move();
  windows->mouse_move();
  return 1;
}

int CGame_App::on_key_down(int code) {
  if (current_scene) current_scene->key_down(code);
  windows->key_down(code);
  if (developer_mode) developer_key(code);
  return 1;
}

int CGame_App::on_key_up(int code) {
  if (current_scene) current_scene->key_up(code);
  windows->key_up(code);
  return 1;
}

void CGame_App::prepare_level() {
  if (KOR::engine_resource_manager == nullptr) return;
  std::vector<std::string> names = CScene_Level::opening_pictures(current_level_number);
  const std::vector<std::string>& pause = pause_picture_names();
  names.insert(names.end(), pause.begin(), pause.end());
  KOR::engine_resource_manager->prepare_textures(names);
}

void CGame_App::stage_level(int level) {
  stage_asked_ = true;
  if (staged_number_ != level) staged_level_.reset();
  staged_number_ = level;
  // Without a loop (no record) no frame comes: the level is made when it starts.
  if (KOR::engine_game != nullptr) KOR::engine_game->after_frame([this] { stage_step(); });
}

void CGame_App::stage_step() {
  // A step asked for in the pass that started or restarted the level, or
  // failed to, is no longer wanted: it would stage the level again.
  if (!std::exchange(stage_asked_, false) || (current_scene && !current_level_scene())) return;
  if (!staged_level_) {
    // A scene reads its level's number from the game: the next level is
    // made while the one won still shows under the finish panel.
    const int shown = std::exchange(current_level_number, staged_number_);
    staged_level_ = std::make_unique<CScene_Level>();
    staged_level_->start();
    current_level_number = shown;
    // Its start names what it could not read, in one box, when it is taken.
    if (!staged_level_->start_failed().empty()) forget_damaged_files(KOR::engine_resource_manager);
  } else if (staged_level_->start_failed().empty()) {
    staged_level_->make_board_picture_ready();
  }
}

// While the backdrop is on the stack, opening or on its way out, it is drawn
// over the scene; opaque at both ends of its fade, it hides all of it.
bool CGame_App::scene_covered() const {
  const KOR_GF::G_WINDOW* back = windows != nullptr ? windows->find(kBackdropWindow) : nullptr;
  if (back == nullptr || back->background() == nullptr || back->start_color().a != 255 ||
      back->end_color().a != 255) {
    return false;
  }
  const std::vector<KOR_GF::G_WINDOW*>& stack = windows->open_stack();
  return std::find(stack.begin(), stack.end(), back) != stack.end();
}

// The window list does not change while the game runs: read once.
const std::vector<std::string>& CGame_App::pause_picture_names() {
  if (!pause_picture_names_) {
    pause_picture_names_ = KOR_GF::window_pictures(kWindowList, {kPauseWindow});
  }
  return *pause_picture_names_;
}

bool CGame_App::start_level() {
  // Held while the level is on, so that its first pause reads nothing; a
  // restart keeps them. Leaving the level lets them go.
  const bool started = start_or_restart_level();
  if (started && !pause_pictures_) {
    pause_pictures_ = std::make_unique<KOR_GF::G_HELD_PICTURES>(pause_picture_names());
  }
  if (KOR::engine_resource_manager != nullptr) KOR::engine_resource_manager->end_preparation();
  return started;
}

bool CGame_App::start_or_restart_level() {
  stage_asked_ = false;
  std::optional<KOR_GF::G_HELD_PICTURES> kept;
  std::unique_ptr<CScene_Level> staged = std::move(staged_level_);
  if (staged_number_ != current_level_number) staged.reset();
  if (!current_scene) {
    std::unique_ptr<CScene_Level> level = std::move(staged);
    if (!level) {
      level = std::make_unique<CScene_Level>();
      level->start();
    }
    if (!level->start_failed().empty()) {
      // The level choice was closed for the level: the player goes back to it.
      show_level_choice();
      report_unreadable_level(level->start_failed());
      return false;
    }
    current_scene = std::move(level);
    // Its opening scroll moves the screen once the backdrop has gone: the
    // picture it moves in is made after one of the frames before.
    if (KOR::KC_RENDER::instance != nullptr) KOR::KC_RENDER::instance->expect_moves();
  } else if (CScene_Level* level = current_level_scene()) {
    windows->close_all();
    // The level's windows show again at once: their pictures are held over
    // the restart rather than freed and read anew in its frame.
    kept.emplace(level->window_pictures());
    current_scene->release_resources();
    // The level made while the pause window or the finish panel closed is
    // the one to play, its board composed; a trophy pop-up that stands
    // stays over a restart in place.
    if (staged && staged->start_failed().empty() && !level->trophy_popup_open()) {
      current_scene = std::move(staged);
      level = current_level_scene();
    } else {
      current_scene->restart();
    }
    if (!level->start_failed().empty()) {
      const std::string why = level->start_failed();
      leave_level_to_main_panel();
      report_unreadable_level(why);
      return false;
    }
  }
  windows->close_all();
  current_scene->load_resources();
  scene_changed_ = true;
  return true;
}

bool CGame_App::next_level() {
  ++current_level_number;
  return start_level();
}

void CGame_App::restart_level() {
  if (current_level_scene() != nullptr) start_level();
}

bool CGame_App::drop_level() {
  if (!current_scene) return false;
  if (CScene_Level* level = current_level_scene()) level->close_hud_windows();
  current_scene.reset();
  staged_level_.reset();
  pause_pictures_.reset();
  scene_changed_ = true;
  return true;
}

void CGame_App::report_unreadable_level(const std::string& why) const {
  // This message names what the level could not read.
  forget_damaged_files(KOR::engine_resource_manager);
  KOR::host_message_box("Aquavex", "Level " + std::to_string(current_level_number) +
                                       " cannot be played: " + why + ".");
}

void CGame_App::leave_level_to_main_panel() {
  if (drop_level()) show_level_choice();
}

void CGame_App::show_level_choice() {
  windows->show("Back");
  if (windows->show("WINDOW_MAIN_PANEL") == nullptr) return;
  if (SG_MAIN_PANEL* panel = main_panel()) panel->select_tab(SG_MAIN_PANEL::TAB_LEVELS);
}

void CGame_App::leave_level_to_title(bool final) {
  if (!drop_level()) return;
  windows->show("Back");
  // Without the final comic the title follows at once.
  if (final && windows->show("WINDOW_COMICS4") != nullptr) return;
  windows->show("Title");
  windows->show("Logo");
  if (auto* title = dynamic_cast<SG_WINDOW_TITLE*>(windows->find("Title"))) title->require_player();
}

void CGame_App::show_title() {
  for (const char* name : kTitleScreenWindows) windows->show(name);
  if (auto* title = dynamic_cast<SG_WINDOW_TITLE*>(windows->find("Title"))) title->require_player();
}

bool CGame_App::loaded_or_failed(bool loaded, const char* file) {
  startup_failure = loaded ? std::string() : std::string(file);
  return loaded;
}

bool CGame_App::load_fonts() {
  if (!loaded_or_failed(fonts->load(kFontList), kFontList)) return false;
  // The window list's texts take their fonts as it is read.
  if (KOR::engine_resource_manager != nullptr) {
    KOR::engine_resource_manager->prepare_textures(fonts->page_names());
  }
  return true;
}

bool CGame_App::begin_sound_list() {
  return loaded_or_failed(sounds->begin_list(kSoundList), kSoundList);
}

bool CGame_App::load_listed_sounds(double budget_ms) {
  return for_about(budget_ms, [this] { return sounds->load_next_listed(); });
}

bool CGame_App::load_texts() {
  KOR::KC_RESOURCE_MANAGER* resources = KOR::engine_resource_manager;
  pugi::xml_document* strings = resources ? resources->get_xml(kStrings) : nullptr;
  if (!loaded_or_failed(strings != nullptr, kStrings)) return false;
  texts->load(*strings, 0, 0);
  resources->release_xml(strings);
  return true;
}

bool CGame_App::begin_window_list() {
  return loaded_or_failed(windows->begin_list(kWindowList), kWindowList);
}

bool CGame_App::load_listed_windows(double budget_ms) {
  return for_about(budget_ms, [this] { return windows->load_next_listed(); });
}

bool CGame_App::check_windows_and_pointer() {
  startup_failure = missing_essential_description(*windows);
  if (!startup_failure.empty()) return false;
  return loaded_or_failed(cursor.load_xml(kCursor), kCursor);
}

void CGame_App::prepare_menu_pictures() {
  if (KOR::engine_resource_manager == nullptr) return;
  std::vector<std::string> names =
      windows->pictures_of({std::begin(kTitleScreenWindows), std::end(kTitleScreenWindows)});
  const std::vector<std::string> menus =
      windows->pictures_of({std::begin(kMenuWindows), std::end(kMenuWindows)});
  names.insert(names.end(), menus.begin(), menus.end());
  if (cursor.sprite() != nullptr) names.push_back(cursor.sprite()->texture_name());
  names.push_back(kBarTexture);
  KOR::engine_resource_manager->prepare_textures(names);
}

void CGame_App::make_letterbox_bars() {
  letterbox_bars.clear();
  if (bar_texture_ == nullptr && KOR::engine_resource_manager != nullptr) {
    bar_texture_ = KOR::engine_resource_manager->get_texture(kBarTexture);
  }
  for (const auto& [key, y] : {std::pair{1, kTopBarY}, std::pair{2, kBottomBarY}}) {
    auto bar = std::make_unique<KOR::KC_QUAD>(bar_texture_, nullptr);
    bar->set_hot_spot(KOR::HS_UL);
    bar->set_color(kOpaqueBlack);
    bar->set_size(kBarWidth, kBarHeight);
    bar->set_position(kBarLeft, y, 0.0f);
    letterbox_bars[key] = std::move(bar);
  }
}

bool CGame_App::load_menu_windows() {
  make_letterbox_bars();
  cursor.load();
  windows->disable_all();
  for (const char* name : kMenuWindows) windows->enable(name);
  return true;
}

void CGame_App::save_players() {
  const std::string folder = user_data_dir();
  // The start has told that without a folder no progress is kept.
  if (folder.empty()) return;
  file_writer_.write(KOR_GF::G_PLAYERS::file_path(folder), [folder, text = players->file_text()] {
    return KOR_GF::G_PLAYERS::write_file(folder, text);
  });
}

void CGame_App::save_text(const std::string& path, std::string text) {
  file_writer_.write(
      path, [path, text = std::move(text)] { return KOR_GF::write_text_replacing(path, text); });
}

void CGame_App::finish_saves() {
  file_writer_.finish();
  tell_saves();
}

void CGame_App::tell_saves() {
  for (const KOR::KC_FILE_WRITER::OUTCOME& outcome : file_writer_.take_outcomes()) {
    if (outcome.file != KOR_GF::G_PLAYERS::file_path(user_data_dir())) continue;
    // Saving is tried after every change: a full disk or a read-only
    // folder is told once, not at each of the saves that follow.
    if (!outcome.written && !save_failed_) {
      KOR::host_message_box("Aquavex", "Your progress could not be saved to \"" + outcome.file +
                                           "\": the disk may be full or the folder read-only. "
                                           "The file saved before is kept.");
    }
    save_failed_ = !outcome.written;
  }
}

void CGame_App::shutdown() {
  cursor.unload();
  windows->disable_all();
  fonts->release_textures();
  sounds->release_all();
  // A game that could not start has changed nothing to save.
  if (startup_failure.empty()) save_players();
  finish_saves();
  current_scene.reset();
  staged_level_.reset();
  pause_pictures_.reset();
}

void CGame_App::dev_add_money() {
  if (windows->is_open("Players_EditBox")) return;
  auto* player = dynamic_cast<gPlayer_Flumo*>(players->current);
  if (player == nullptr) return;
  player->money += kDeveloperMoney;
  if (CScene_Level* level = current_level_scene()) level->refresh_hud_counts();
  if (auto* panel = dynamic_cast<SG_MAIN_PANEL*>(windows->find_open("WINDOW_MAIN_PANEL"))) {
    panel->refresh_money();
  }
  if (auto* shop = dynamic_cast<SG_WINDOW_SHOP*>(windows->find_open("WINDOW_SHOP"))) shop->fill();
}

// Both keys are letters a player may be typing into the name box, so
// neither acts while it is open.
void CGame_App::developer_key(int code) {
  if (code == kKeyMoney) {
    dev_add_money();
  } else if (code == kKeyOpenLevels && !current_scene && !windows->is_open("Players_EditBox")) {
    all_levels_open = all_levels_open ? 0 : 1;
    refresh_level_choice();
  }
}

// The worlds or the levels on show take the switch at once.
void CGame_App::refresh_level_choice() const {
  if (auto* worlds = dynamic_cast<SG_WINDOW_WORLDS*>(windows->find_open("WINDOW_WORLDS"))) {
    worlds->refresh();
  } else if (auto* levels = dynamic_cast<SG_WINDOW_LEVELS*>(windows->find_open("WINDOW_LEVELS"))) {
    levels->refresh();
  }
}

}  // namespace game
