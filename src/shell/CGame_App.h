#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/G_CURSOR.h"
#include "platform/KC_FILE_WRITER.h"
#include "shell/menu_app.h"

namespace KOR {
class KC_QUAD;
class KC_STRING_TABLE;
struct KC_TEXTURE;
}  // namespace KOR

namespace KOR_GF {
class CScene;
class G_FONT_LIST;
class G_HELD_PICTURES;
class G_PLAYERS;
class G_SOUND_MANAGER;
class G_WINDOW_MANAGER;
class gPlayer;
}  // namespace KOR_GF

namespace game {

class CScene_Level;

// The one object through which the engine hooks reach the game: every frame
// and input event goes to the current scene, then to the application
// windows. It owns the scene, starts and leaves levels, loads what the
// menus need at start-up, carries the custom pointer and the two black bars
// that hide whatever lies above and below the 768 rows, saves the players
// and, in developer mode, answers two developer keys.
class CGame_App : public CMenu_App {
 public:
  CGame_App();
  CGame_App(const CGame_App&) = delete;
  CGame_App& operator=(const CGame_App&) = delete;
  ~CGame_App();

  // The current scene as a level scene; null when there is none.
  CScene_Level* current_level_scene() const override;
  void pause_level() override;
  void resume_level() override;
  // The custom pointer follows the player's "game_cursor"; on without a
  // player.
  void apply_cursor_setting(const KOR_GF::gPlayer* player);

  int update();
  void draw();
  int on_mouse_move();
  int on_key_down(int code);
  int on_key_up(int code);

  // Starts level current_level_number, or restarts the running level in
  // its own scene. A level file that cannot be read starts nothing: the
  // player goes back to the level choice, and a message says which level
  // could not be read; false then.
  bool start_level() override;
  // The level current_level_number is chosen and starts once the menus
  // have closed: its pictures are made ready meanwhile, and start_level
  // lets them go as the level takes them.
  void prepare_level() override;
  // Called in each of the last frames before start_level while the menus
  // close for the chosen level, while the pause window closes for a
  // restart, or while the finish panel closes for the next level, each
  // call a step once its frame is shown: the first makes and starts the
  // scene of level `level`, the next makes its board picture's target, and
  // start_level then takes the scene as it is, if it is of the level it
  // starts; so no frame pays for either, and the frame that starts the
  // level has neither left to do.
  void stage_level(int level) override;
  // The level's scene staged ahead while it waits for start_level; null
  // else.
  const CScene_Level* staged_level() const { return staged_level_.get(); }
  bool next_level() override;
  void restart_level() override;
  void leave_level_to_main_panel() override;
  // After the last level: to the final comic when `final`, else the title.
  void leave_level_to_title(bool final) override;
  void show_title() override;

  // The start-up's loading, in parts the loader screen runs one an update
  // in this order, so that its cards keep their frames; each false when a
  // file cannot be had, which then names startup_failure. The fonts' pages
  // and, once the window list is read, the pictures of the title and its
  // menus are decoded on the preparation threads meanwhile.
  bool load_fonts();
  bool begin_sound_list();
  // Loads listed sounds for about `budget_ms`, at least one; true once all
  // are loaded.
  bool load_listed_sounds(double budget_ms);
  bool load_texts();
  bool begin_window_list();
  // The same for the listed windows.
  bool load_listed_windows(double budget_ms);
  // The descriptions the game cannot go on without, and the pointer.
  bool check_windows_and_pointer();
  void prepare_menu_pictures();
  // The menu windows and the bars, their pictures made ready.
  bool load_menu_windows();
  // The players file in the per-user folder, from the profiles as they
  // are now, written on the file writer's thread so that no frame waits
  // for the disk. The player is told by the update after it when a write
  // fails, and then not again until one has succeeded (the file saved
  // before stays as it was).
  void save_players() override;
  // `text` to replace the file at `path` on the file writer's thread;
  // nobody is told when it fails.
  void save_text(const std::string& path, std::string text);
  // Waits until every save handed over has been written, and tells what
  // failed.
  void finish_saves();
  // Textures and sounds given back, the players saved (unless the game
  // could not start) and every save written, the scene gone.
  void shutdown();
  // What a level asks of the application, as CLevel_App names it.
  int level_number() const override { return current_level_number; }
  void set_level_number(int n) override { current_level_number = n; }
  CLevel_Player* level_player() const override;
  KOR_GF::G_WINDOW_MANAGER* app_windows() const override { return windows; }
  void show_finish_panel(const CLevel_Result& result) override;
  // The game clock's one door: milliseconds of game time, advanced by
  // each update with the frame timer's step, the fraction dropped. It stands
  // while the engine's clock does, and through the splash cards.
  int32_t clock_ms() const override { return clock_ms_; }
  // Tests' guard alone sets it, and puts it back.
  void set_clock_ms(int32_t ms) { clock_ms_ = ms; }
  bool scene_covered() const override;

  // Developer key 'M': 5000 more money for the current player, shown at
  // once by the level's HUD, the main panel and the shop.
  void dev_add_money();

  KOR_GF::G_CURSOR cursor;
  KOR_GF::G_WINDOW_MANAGER* windows;
  KOR_GF::G_PLAYERS* players;
  KOR_GF::G_FONT_LIST* fonts;
  KOR_GF::G_SOUND_MANAGER* sounds;
  KOR::KC_STRING_TABLE* texts;
  std::unique_ptr<KOR_GF::CScene> current_scene;
  // 1 above the picture, 2 below it.
  std::map<int, std::unique_ptr<KOR::KC_QUAD>> letterbox_bars;
  // The start-up file that could not be had; empty while all went well.
  std::string startup_failure;

 private:
  // Clears startup_failure, or names `file` in it when `loaded` is false.
  bool loaded_or_failed(bool loaded, const char* file);
  bool start_or_restart_level();
  const std::vector<std::string>& pause_picture_names();
  void make_letterbox_bars();
  void developer_key(int code);
  // The pointer is hidden while the level's hand aims a piece at cells.
  void give_way_to_aimed_piece();
  void refresh_level_choice() const;
  // The HUD closes with the scene; the windows shown after it are the
  // caller's.
  bool drop_level();
  // The message for a level that could not be read.
  void report_unreadable_level(const std::string& why) const;
  // The main panel at the level choice, over the backdrop.
  void show_level_choice();
  // One message naming the files that failed to load this frame, but for
  // decoration; the screens go on with their stand-ins.
  void tell_damaged_files();
  // Tells the player of a failed write of the players file.
  void tell_saves();

  KOR::KC_TEXTURE* bar_texture_ = nullptr;
  // The last save failed and the player was told.
  bool save_failed_ = false;
  KOR::KC_FILE_WRITER file_writer_;
  // A level began or ended: the menus' windows, or the level's, give their
  // pictures back once they have closed, so only one side's are held.
  bool scene_changed_ = false;
  // A level was won with no finish panel to show it.
  bool won_without_panel_ = false;
  int32_t clock_ms_ = 0;
  // The pause window's pictures while a level is on.
  std::unique_ptr<KOR_GF::G_HELD_PICTURES> pause_pictures_;
  // The scene started ahead of start_level, and its level.
  std::unique_ptr<CScene_Level> staged_level_;
  int staged_number_ = 0;
  // One step of stage_level, while the level has yet to start or restart.
  void stage_step();
  bool stage_asked_ = false;
  std::optional<std::vector<std::string>> pause_picture_names_;
};

// The application of the objects alive now (CGame_Objects.h).
CGame_App& game_instance();

}  // namespace game
