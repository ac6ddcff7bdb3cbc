#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/KC_REPOSITORY.h"

namespace pugi {
class xml_document;
}

namespace KOR {

class KC_RESOURCE;
class KC_SOUND_STREAM;
class PICTURE_DECODES;
struct KC_TEXTURE;

// The engine's resource cache. A resource name is a plain key (searched in
// the main repository, then in every repository in mount order), or a
// repository name, one blank and a key in that repository; a name with more
// blanks names nothing. Records load on first use and count the references
// handed out; only `unload_unused` frees data.
class KC_RESOURCE_MANAGER {
 public:
  KC_RESOURCE_MANAGER();
  // The game keeps its manager for the whole run; a manager that is destroyed
  // frees whatever is still loaded.
  ~KC_RESOURCE_MANAGER();
  KC_RESOURCE_MANAGER(const KC_RESOURCE_MANAGER&) = delete;
  KC_RESOURCE_MANAGER& operator=(const KC_RESOURCE_MANAGER&) = delete;

  KC_RESOURCE* find(const std::string& name) const;
  KC_RESOURCE* find_plain(const std::string& name) const;
  KC_REPOSITORY* find_repository(const std::string& name) const;
  KC_RESOURCE* find_by_data(const void* data) const;

  // The renderer's default texture when the name is unknown or the image
  // cannot be read.
  KC_TEXTURE* get_texture(const std::string& name);
  // Whether the picture loads as itself, not as the default stand-in; true
  // without a renderer, where no picture is drawn.
  bool has_texture(const std::string& name);
  pugi::xml_document* get_xml(const std::string& name);
  // The buffer count and the decoding choice matter only on the first load.
  KC_SOUND_STREAM* get_sound(const std::string& name, int32_t buffer_count, bool fully_decoded);
  // The bytes' count is the record's `size`.
  char* get_bytes(const std::string& name);

  // False for the default texture and for textures the manager did not hand out.
  bool release_texture(KC_TEXTURE* texture);
  int32_t release_xml(const void* data);
  int32_t release_sound(const void* data);
  bool release_by_name(const std::string& name);
  int32_t release_bytes_by_name(const std::string& name);

  // "" mounts the resource directory's own files as the main repository.
  int32_t add_repository(const char* folder, const char* password);
  int32_t build_main_repository(const std::string& folder, const std::string& password);
  int32_t add_repository_folder(const std::string& folder, const std::string& password);
  int32_t remove_repository(const char* name);
  bool unmount_main();
  int32_t remove_named_repository(const std::string& name);
  // Frees what nothing holds; the heap's free pages go back at the next
  // `return_memory_once_settled`.
  int32_t unload_unused();
  // The same pass, left to the loop's spare time (`run_unload_left`): the frame
  // that changes the screen shows the new one without also freeing what
  // the old one held (a level's opening frees a hundred records, some
  // milliseconds). What is taken again meanwhile stays.
  void unload_unused_after_frame() { unload_due_ = true; }
  // Called in the loop's spare time, once a frame is shown: runs the unload
  // pass left to it. True when it ran.
  bool run_unload_left();
  // Called as the loop comes to rest on a screen that stands: runs the
  // unload pass left to it, and hands the heap's free pages back after each
  // pass. Then again as a screen settles, `kSettleMs` after the last unload
  // pass and then after twice as long each time, up to `kLastSettleMs`, and
  // every `kLastSettleMs` after that for as long as the screen stays, at
  // the first rest after each. The GL driver compiles a shader variant as
  // each new state of the new screen first shows, most in its first seconds
  // and fewer later, and its compiler's scratch, freed among blocks that
  // stay, would otherwise stay resident. A trim walks the whole heap (17 to
  // over 100 ms on a loaded machine), so no frame in play may wait for it:
  // a level's belt never rests, and what it left is handed back at the
  // first rest after (its pause window, the menus). True when it handed
  // back.
  bool return_memory_once_settled();
  static constexpr uint32_t kSettleMs = 3000;
  static constexpr uint32_t kLastSettleMs = 16 * kSettleMs;

  // Makes the named pictures ready ahead of the screen that shows them:
  // each call of `advance_preparation` reads the bytes of a few (read all
  // at once, in the pass of the click that asked, they held its frame
  // back), which are decoded on threads of their own, and makes one decoded
  // picture a texture. Each is held loaded from then (one loaded already,
  // from now) until `end_preparation`, whoever takes or releases it
  // meanwhile; one still decoding when it is asked for is waited for, and
  // one not yet read is loaded as any other.
  void prepare_textures(const std::vector<std::string>& names);
  // True when it made a texture.
  bool advance_preparation();
  // Pictures named remain to be read, decoded or made textures.
  bool preparing() const;
  void end_preparation();

  // The files that failed to load since the last call, written as a player
  // finds them below the Resources folder, each once a run: the game
  // decides which of them to tell the player about.
  std::vector<std::string> take_damaged_files();

  KC_RECORD_MAP main_records;
  std::vector<std::unique_ptr<KC_REPOSITORY>> repositories;

 private:
  bool load_texture(KC_RESOURCE* record, const std::string& name);
  // Reads up to kReadsPerPass of the pictures to prepare and starts their
  // decoding.
  void read_prepared();
  static constexpr size_t kReadsPerPass = 4;
  // Holds a loaded record for the preparation.
  void hold(KC_RESOURCE* record, const std::string& name);
  bool load_xml(KC_RESOURCE* record);
  bool load_sound(KC_RESOURCE* record, int32_t buffer_count, bool fully_decoded);
  bool load_bytes(KC_RESOURCE* record);
  // One reference less for the record holding this data, if any.
  void drop_ref_by_data(const void* data);
  // The default texture, the picture named on stderr the first time.
  KC_TEXTURE* missing_texture(const std::string& name);
  // Null, the sound named on stderr the first time.
  KC_SOUND_STREAM* missing_sound(const std::string& name);
  // Names the file on stderr and keeps it for take_damaged_files, once
  // however often it is asked for; an empty name asks for nothing.
  void tell_damaged(const std::string& name);

  std::unique_ptr<PICTURE_DECODES> decodes_;
  std::deque<std::string> to_read_;
  std::vector<std::string> held_;
  std::set<std::string> told_damaged_;
  std::vector<std::string> damaged_files_;
  uint32_t last_unload_ms_ = 0;
  uint32_t next_settle_ms_ = 0;  // after the last pass; 0 before the first
  bool unload_due_ = false;      // an unload pass left to the spare time
  bool hand_back_due_ = false;   // an unload pass has not handed back yet
};

// The file a resource name stands for, as a player finds it below the
// Resources folder: the blank between repository and key becomes a '/'.
std::string resource_file_path(const std::string& name);
// What a player calls the file: "picture", "sound", "description" (XML) or
// "file".
std::string resource_file_kind(const std::string& file);

}  // namespace KOR
