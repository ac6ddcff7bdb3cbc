/*
 * Serves named resources from the main records and the mounted repositories. Each record loads by
 * kind (texture, XML, sound, raw bytes) on its first request, and the release calls give back the
 * references its getters count. Every lookup goes through `find`, and `blocks_kind` keeps a record
 * loaded as one kind from being loaded as another. Failed loads are told once per name and
 * collected for `take_damaged_files`. Prepared pictures move from `to_read_`, through the decoding
 * threads, into textures held until `end_preparation`. Unload passes free unreferenced records,
 * then `return_memory_once_settled` hands free heap pages back on a doubling schedule.
 */
#include "resources/KC_RESOURCE_MANAGER.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <utility>

#include "foundation/KC_CALLBACK.h"
#include "foundation/text_utilities.h"
#include "platform/KC_FILE_SYSTEM.h"
#include "platform/engine_hooks.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "render/picture_decodes.h"
#include "resources/KC_RESOURCE.h"
#include "resources/resource_file_place.h"
#include "sound/KC_SOUND_STREAM.h"
#include "sound/KC_SOUND_SYSTEM.h"

namespace KOR {

namespace {

// A record loaded as another kind cannot also be loaded as this one: its
// object would be overwritten and lost.
bool blocks_kind(const KC_RESOURCE* record, int32_t kind) {
  return record->loaded != 0 && record->kind != kind;
}

}  // namespace

KC_RESOURCE_MANAGER::KC_RESOURCE_MANAGER() : decodes_(std::make_unique<PICTURE_DECODES>()) {}

KC_RESOURCE_MANAGER::~KC_RESOURCE_MANAGER() {
  auto free_all = [](KC_RECORD_MAP& records) {
    for (auto& [key, record] : records) {
      // Forced to 0 so that `release` frees even what callers still hold. The repositories'
      // records are freed first, then the main ones.
      record->ref_count = 0;
      record->release();
      record.reset();
    }
    records.clear();
  };
  for (const auto& repository : repositories) free_all(repository->records);
  repositories.clear();
  free_all(main_records);
}

KC_RESOURCE* KC_RESOURCE_MANAGER::find(const std::string& name) const {
  const int blanks = text_count_spaces(name);
  // With no blank the name is a plain key; "pack a.png" names the key "a.png" in the repository
  // "pack".
  if (blanks == 0) return find_plain(name);
  if (blanks >= 2) return nullptr;
  std::string rest = name;
  const std::vector<std::string> parts = text_split(rest, ' ', true);
  const KC_REPOSITORY* repository = find_repository(parts[0]);
  // An unknown first word means the blank belongs to a plain key, so the whole name is looked up
  // as it stands.
  if (repository == nullptr) return find_plain(name);
  // A blank at the end leaves no key to look up.
  return parts.size() < 2 ? nullptr : repository->find(parts[1]);
}

KC_RESOURCE* KC_RESOURCE_MANAGER::find_plain(const std::string& name) const {
  auto at = main_records.find(name);
  if (at != main_records.end()) return at->second.get();
  for (const auto& repository : repositories) {
    if (KC_RESOURCE* record = repository->find(name)) return record;
  }
  return nullptr;
}

KC_REPOSITORY* KC_RESOURCE_MANAGER::find_repository(const std::string& name) const {
  for (const auto& repository : repositories) {
    if (repository->name == name) return repository.get();
  }
  return nullptr;
}

KC_RESOURCE* KC_RESOURCE_MANAGER::find_by_data(const void* data) const {
  if (data == nullptr) return nullptr;
  // A linear search over every record. A caller returns an object by pointer, and this finds the
  // record that handed it out.
  for (const auto& [key, record] : main_records) {
    if (record->data == data) return record.get();
  }
  for (const auto& repository : repositories) {
    if (KC_RESOURCE* record = repository->find_by_data(data)) return record;
  }
  return nullptr;
}

namespace {

KC_TEXTURE* default_texture() {
  return KC_RENDER::instance != nullptr ? KC_RENDER::instance->default_texture : nullptr;
}

}  // namespace

void KC_RESOURCE_MANAGER::tell_damaged(const std::string& name) {
  // `insert` reports false for a name already told, so each name is printed and collected at most
  // once for the manager's life.
  if (name.empty() || !told_damaged_.insert(name).second) return;
  // "pack a.png" becomes "pack/a.png".
  const std::string file = resource_file_path(name);
  // Named as it lies on disk: an archive's entry within the archive.
  std::fprintf(stderr, "Aquavex: %s %s is missing or cannot be read\n",
               resource_file_kind(file).c_str(), resource_file_place(file).c_str());
  damaged_files_.push_back(file);
}

std::vector<std::string> KC_RESOURCE_MANAGER::take_damaged_files() {
  return std::exchange(damaged_files_, {});
}

// The default texture stands in. Without a renderer no picture is drawn,
// and none is missed.
KC_TEXTURE* KC_RESOURCE_MANAGER::missing_texture(const std::string& name) {
  // Told only when a renderer exists; without one the null result is expected.
  if (default_texture() != nullptr) tell_damaged(name);
  return default_texture();
}

// The sound stays silent. Without a sound system none is heard, and none
// is missed.
KC_SOUND_STREAM* KC_RESOURCE_MANAGER::missing_sound(const std::string& name) {
  if (KC_SOUND_SYSTEM::instance != nullptr) tell_damaged(name);
  return nullptr;
}

bool KC_RESOURCE_MANAGER::has_texture(const std::string& name) {
  if (default_texture() == nullptr) return true;
  // A picture loaded by this check stays loaded until an unload pass frees it.
  KC_TEXTURE* texture = get_texture(name);
  release_texture(texture);
  return texture != default_texture();
}

KC_TEXTURE* KC_RESOURCE_MANAGER::get_texture(const std::string& name) {
  KC_RESOURCE* record = find(name);
  if (record == nullptr || blocks_kind(record, RESOURCE_TEXTURE)) return missing_texture(name);
  // A loaded record is reused as is; an unloaded one loads here.
  const bool ready = record->loaded != 0 || load_texture(record, name);
  ++record->ref_count;
  KC_TEXTURE* texture = ready ? static_cast<KC_TEXTURE*>(record->data) : nullptr;
  // The default texture coming back from a failed decode counts as missing, so it is told like an
  // unknown name.
  return texture != nullptr && texture != default_texture() ? texture : missing_texture(name);
}

bool KC_RESOURCE_MANAGER::load_texture(KC_RESOURCE* record, const std::string& name) {
  KC_RENDER* render = KC_RENDER::instance;
  if (render == nullptr) return false;
  // An image that cannot be decoded comes back as the default texture.
  KC_TEXTURE* texture = nullptr;
  GPU_PICTURE picture;
  // A picture already decoded by a preparation thread is taken from `decodes_` rather than read
  // from its file again.
  if (decodes_->take(name, &picture)) {
    texture = render->texture_from_picture(picture);
  } else {
    // A failed read leaves the record unloaded.
    if (record->load_bytes(*KC_FILE_SYSTEM::instance) != 1) return false;
    texture = render->load_texture_memory(record->data, static_cast<size_t>(record->size));
    // Must come before `data` is overwritten: `free_bytes` frees what `data` and `kind` still
    // describe as file bytes.
    record->free_bytes();
  }
  record->data = texture;
  record->kind = RESOURCE_TEXTURE;
  // Marked loaded even when the decode gave the default texture; `get_texture` then reports it as
  // missing.
  record->loaded = 1;
  return true;
}

// A picture that cannot be read is left to the getter, which tells it.
void KC_RESOURCE_MANAGER::prepare_textures(const std::vector<std::string>& names) {
  if (KC_RENDER::instance == nullptr) return;
  for (const std::string& name : names) {
    KC_RESOURCE* record = find(name);
    if (record == nullptr || blocks_kind(record, RESOURCE_TEXTURE)) continue;
    // Pictures already loaded are held at once; the rest wait in `to_read_` for `read_prepared`.
    if (record->loaded != 0) {
      hold(record, name);
    } else {
      to_read_.push_back(name);
    }
  }
}

void KC_RESOURCE_MANAGER::read_prepared() {
  // `pop_front` is the loop's step, so every path, each `continue` included, consumes the front
  // name; only names actually read count toward `kReadsPerPass`.
  for (size_t read = 0; read < kReadsPerPass && !to_read_.empty(); to_read_.pop_front()) {
    const std::string& name = to_read_.front();
    KC_RESOURCE* record = find(name);
    if (record == nullptr || blocks_kind(record, RESOURCE_TEXTURE)) continue;
    // Loaded meanwhile by the getter, it is held as one loaded before.
    if (record->loaded != 0) {
      hold(record, name);
      continue;
    }
    // A name already decoding is dropped from the queue without a second read.
    if (decodes_->started(name)) continue;
    ++read;
    // A failed read drops the name; a getter that later asks for it loads it as any other.
    if (record->load_bytes(*KC_FILE_SYSTEM::instance) != 1) continue;
    decodes_->start(name, static_cast<const char*>(record->data),
                    static_cast<size_t>(record->size));
    // The record stays unloaded; `load_texture` picks up the decoded picture later.
    record->free_bytes();
  }
}

bool KC_RESOURCE_MANAGER::advance_preparation() {
  read_prepared();
  // At most one texture is made per call, because the loop returns after the first success.
  for (const std::string& name : decodes_->done()) {
    KC_RESOURCE* record = find(name);
    GPU_PICTURE unused;
    // A record that is gone or was loaded meanwhile gets no second texture; its decoded picture is
    // taken and thrown away.
    if (record == nullptr || record->loaded != 0) {
      decodes_->take(name, &unused);
      continue;
    }
    // If it cannot be loaded, the next finished name is tried.
    if (!load_texture(record, name)) continue;
    hold(record, name);
    return true;
  }
  return false;
}

bool KC_RESOURCE_MANAGER::preparing() const { return !to_read_.empty() || !decodes_->empty(); }

void KC_RESOURCE_MANAGER::hold(KC_RESOURCE* record, const std::string& name) {
  // Each name is held at most once, so a picture prepared twice adds a single reference.
  if (std::find(held_.begin(), held_.end(), name) != held_.end()) return;
  ++record->ref_count;
  held_.push_back(name);
}

void KC_RESOURCE_MANAGER::end_preparation() {
  for (const std::string& name : held_) {
    // Looked up by name again; a name that no longer finds a record is skipped.
    if (KC_RESOURCE* record = find(name)) record->drop_ref();
  }
  held_.clear();
  to_read_.clear();
  decodes_->forget_all();
}

pugi::xml_document* KC_RESOURCE_MANAGER::get_xml(const std::string& name) {
  KC_RESOURCE* record = find(name);
  // An unknown name, another kind, an unreadable file or unparsable XML all tell the name and
  // return null, with no reference taken.
  if (record == nullptr || blocks_kind(record, RESOURCE_XML) ||
      (record->loaded == 0 && !load_xml(record))) {
    tell_damaged(name);
    return nullptr;
  }
  ++record->ref_count;
  return static_cast<pugi::xml_document*>(record->data);
}

bool KC_RESOURCE_MANAGER::load_xml(KC_RESOURCE* record) {
  if (record->load_bytes(*KC_FILE_SYSTEM::instance) != 1) return false;
  auto document = std::make_unique<pugi::xml_document>();
  // `encoding_auto` lets pugixml pick the encoding from the document's own marks.
  const pugi::xml_parse_result parsed = document->load_buffer(
      record->data, static_cast<size_t>(record->size), pugi::parse_default, pugi::encoding_auto);
  record->free_bytes();
  // The bytes are already freed, and the unique_ptr deletes the document, so the record stays
  // unloaded.
  if (!parsed) return false;
  // The record's data now; KC_RESOURCE::release frees it by its kind.
  record->data = document.release();
  record->kind = RESOURCE_XML;
  record->loaded = 1;
  // The getter adds the caller's reference right after.
  record->ref_count = 0;
  return true;
}

KC_SOUND_STREAM* KC_RESOURCE_MANAGER::get_sound(const std::string& name, int32_t buffer_count,
                                                bool fully_decoded) {
  KC_RESOURCE* record = find(name);
  if (record == nullptr || blocks_kind(record, RESOURCE_SOUND)) return missing_sound(name);
  if (record->loaded == 0 && !load_sound(record, buffer_count, fully_decoded)) {
    return missing_sound(name);
  }
  ++record->ref_count;
  auto* stream = static_cast<KC_SOUND_STREAM*>(record->data);
  // It plays what it can; the player learns which file to mend.
  if (stream->damaged) tell_damaged(name);
  return stream;
}

bool KC_RESOURCE_MANAGER::load_sound(KC_RESOURCE* record, int32_t buffer_count,
                                     bool fully_decoded) {
  KC_SOUND_SYSTEM* sound = KC_SOUND_SYSTEM::instance;
  const KC_FILE_SYSTEM& files = *KC_FILE_SYSTEM::instance;
  if (sound == nullptr || record->load_bytes(files) != 1) return false;
  // A streamed sound decodes from its file where it has one of its own,
  // else from the bytes for its whole life, which then go with it. One
  // decoded whole is done with them once open.
  std::FILE* file = nullptr;
  int32_t file_size = 0;
  // Only a streamed sound is given a file of its own; a failed open leaves `file` null.
  if (!fully_decoded) files.open_file(record->folder, record->name, file, file_size);
  KC_SOUND_STREAM* stream =
      sound->create_sound(record->data, record->size, buffer_count, fully_decoded, file);
  // The bytes stay only when the stream keeps them in `memory.bytes`, where
  // `KC_RESOURCE::release_sound` later frees them. A failed create, or a stream that no longer
  // needs them, frees them now.
  if (stream == nullptr || stream->memory.bytes == nullptr) record->free_bytes();
  if (stream == nullptr) return false;
  record->data = stream;
  record->kind = RESOURCE_SOUND;
  record->loaded = 1;
  return true;
}

char* KC_RESOURCE_MANAGER::get_bytes(const std::string& name) {
  KC_RESOURCE* record = find(name);
  if (record == nullptr || blocks_kind(record, RESOURCE_RAW)) return nullptr;
  // Raw bytes stay in `data` as the file system gave them; kind RAW lets `free_bytes` free them at
  // release.
  const bool ready = record->loaded != 0 || load_bytes(record);
  ++record->ref_count;
  return ready ? static_cast<char*>(record->data) : nullptr;
}

bool KC_RESOURCE_MANAGER::load_bytes(KC_RESOURCE* record) {
  if (record->load_bytes(*KC_FILE_SYSTEM::instance) != 1) {
    // The same message for every name; the error hook is called with no argument.
    engine_last_error = "Cant load res ";
    callback_invoke(hook_error, nullptr);
    return false;
  }
  record->kind = RESOURCE_RAW;
  record->loaded = 1;
  return true;
}

void KC_RESOURCE_MANAGER::drop_ref_by_data(const void* data) {
  if (KC_RESOURCE* record = find_by_data(data)) record->drop_ref();
}

bool KC_RESOURCE_MANAGER::release_texture(KC_TEXTURE* texture) {
  // The default texture has no record of its own to count down.
  if (texture == nullptr || texture == default_texture()) return false;
  KC_RESOURCE* record = find_by_data(texture);
  if (record == nullptr) return false;
  record->drop_ref();
  return true;
}

int32_t KC_RESOURCE_MANAGER::release_xml(const void* data) {
  // Always 0, whether or not any record held the data.
  drop_ref_by_data(data);
  return 0;
}

int32_t KC_RESOURCE_MANAGER::release_sound(const void* data) {
  drop_ref_by_data(data);
  return 0;
}

bool KC_RESOURCE_MANAGER::release_by_name(const std::string& name) {
  KC_RESOURCE* record = find(name);
  if (record == nullptr) return false;
  record->drop_ref();
  return true;
}

int32_t KC_RESOURCE_MANAGER::release_bytes_by_name(const std::string& name) {
  release_by_name(name);
  return 0;
}

int32_t KC_RESOURCE_MANAGER::add_repository(const char* folder, const char* password) {
  if (folder == nullptr) return -1;
  // A null password becomes the empty key.
  const std::string key = password != nullptr ? password : "";
  // An empty folder mounts the resource directory's own files; the folder and password are then
  // unused.
  if (*folder == '\0') return build_main_repository(folder, key);
  return add_repository_folder(folder, key);
}

int32_t KC_RESOURCE_MANAGER::build_main_repository(const std::string& /*folder*/,
                                                   const std::string& /*password*/) {
  std::vector<std::string> names;
  KC_FILE_SYSTEM::list_folder(KC_FILE_SYSTEM::instance->resource_dir(), names, false, "*");
  if (names.empty()) {
    engine_last_error = "Main repository is empty";
    callback_invoke(hook_error, nullptr);
    return -1;
  }
  // Fed from last to first, as `add_repository_folder` does.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    store_record(main_records, std::make_unique<KC_RESOURCE>(*name));
  }
  callback_invoke(hook_error, nullptr);
  return 1;
}

int32_t KC_RESOURCE_MANAGER::add_repository_folder(const std::string& folder,
                                                   const std::string& password) {
  // A repository is a path below the resource directory, never beside it.
  if (KC_FILE_SYSTEM::climbs_out(folder)) return -1;
  const std::string path = KC_FILE_SYSTEM::instance->resource_dir() + folder;
  std::vector<std::string> names;
  switch (KC_FILE_SYSTEM::path_type(path)) {
    case PATH_FILE:
      KC_FILE_SYSTEM::list_archive(path, password, names);
      break;
    case PATH_DIRECTORY:
      KC_FILE_SYSTEM::list_folder(path, names, false, "*");
      break;
    default:
      return -1;
  }
  if (names.empty()) return -1;

  // Mounting a known folder again adds its entries to the existing repository. -110 means the
  // repository already holds exactly the listed names, in the same count, so nothing is added.
  KC_REPOSITORY* repository = find_repository(folder);
  if (repository == nullptr) {
    repository = repositories.emplace_back(std::make_unique<KC_REPOSITORY>(folder, password)).get();
  } else if (repository->count() == static_cast<int32_t>(names.size()) &&
             std::all_of(names.begin(), names.end(),
                         [&](const std::string& name) { return repository->find(name); })) {
    return -110;
  }
  // Last to first, so that of two equal names the earlier listed one stays.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    auto record = std::make_unique<KC_RESOURCE>(*name);
    // Archive entries keep their full name, which is what reading matches.
    record->name = *name;
    record->folder = folder;
    record->password = password;
    repository->add(std::move(record));
  }
  return 1;
}

int32_t KC_RESOURCE_MANAGER::remove_repository(const char* name) {
  if (name == nullptr) return 1;
  // An empty name unmounts the main records: 1 only when every one of them could be erased now.
  if (*name == '\0') return unmount_main() ? 1 : 0;
  return remove_named_repository(name);
}

bool KC_RESOURCE_MANAGER::unmount_main() {
  for (auto at = main_records.begin(); at != main_records.end();) {
    // Every record is marked. Unloaded ones go now; loaded ones stay marked for `unload_unused` to
    // erase once they are released.
    if (at->second->mark_unload()) {
      at = main_records.erase(at);
    } else {
      ++at;
    }
  }
  return main_records.empty();
}

int32_t KC_RESOURCE_MANAGER::remove_named_repository(const std::string& name) {
  KC_REPOSITORY* repository = find_repository(name);
  // The repository is erased only when its `mark_unload` reports that it can go; the result is 1
  // either way.
  if (repository != nullptr && repository->mark_unload()) {
    std::erase_if(repositories, [&](const auto& r) { return r.get() == repository; });
  }
  return 1;
}

int32_t KC_RESOURCE_MANAGER::unload_unused() {
  int32_t total = 0;
  for (auto at = repositories.begin(); at != repositories.end();) {
    KC_REPOSITORY* repository = at->get();
    total += repository->unload_unused();
    // A marked repository goes once its own pass has left it with no records.
    if (repository->marked != 0 && repository->records.empty()) {
      at = repositories.erase(at);
    } else {
      ++at;
    }
  }
  for (auto at = main_records.begin(); at != main_records.end();) {
    KC_RESOURCE* record = at->second.get();
    if (record->release()) {
      ++total;
      // A released record stays, ready to reload, unless an unmount marked it; then it is erased.
      if (record->unload_mark != 0) {
        at = main_records.erase(at);
        continue;
      }
    }
    ++at;
  }
  // A pass runs at each change of screen: what the last screen freed goes
  // back to the system once that frame is shown, rather than being looked
  // for every second.
  hand_back_due_ = true;
  last_unload_ms_ = host_clock_ms();
  // Restarts the settling schedule at `kSettleMs`, counted from this pass.
  next_settle_ms_ = kSettleMs;
  return total;
}

bool KC_RESOURCE_MANAGER::run_unload_left() {
  // The flag is cleared before the pass, so each request runs one pass however often this is
  // called.
  if (!std::exchange(unload_due_, false)) return false;
  unload_unused();
  return true;
}

bool KC_RESOURCE_MANAGER::return_memory_once_settled() {
  run_unload_left();
  // The first rest after a pass hands back at once, whatever time has passed.
  if (hand_back_due_) {
    hand_back_due_ = false;
    host_return_free_memory();
    return true;
  }
  // Unsigned subtraction keeps the elapsed time right across a wrap of the millisecond clock.
  const uint32_t since_pass = host_clock_ms() - last_unload_ms_;
  // 0 means no pass has run yet, so nothing is due.
  if (next_settle_ms_ == 0 || since_pass < next_settle_ms_) return false;
  // Counted from now once steady: a long pause between two steps gives one
  // pass, not one for each wait it covered.
  next_settle_ms_ =
      next_settle_ms_ < kLastSettleMs ? 2 * next_settle_ms_ : since_pass + kLastSettleMs;
  host_return_free_memory();
  return true;
}

std::string resource_file_path(const std::string& name) {
  std::string path = name;
  const size_t blank = path.find(' ');
  // Only the first blank becomes '/'; a name with more blanks names no resource anyway.
  if (blank != std::string::npos) path[blank] = '/';
  return path;
}

std::string resource_file_kind(const std::string& file) {
  // Matched on the lower-case extension only, so "A.PNG" counts as a file.
  if (file.ends_with(".png")) return "picture";
  if (file.ends_with(".ogg")) return "sound";
  if (file.ends_with(".xml")) return "description";
  return "file";
}

}  // namespace KOR
