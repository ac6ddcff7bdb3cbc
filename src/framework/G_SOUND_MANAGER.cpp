/*
 * Registers named sounds from an XML list. Ordinary sounds are loaded when listed. Music entries
 * only record their source; they load when played and are given back when stopped. begin_list
 * holds the list document and a cursor to the next entry, so load_next_listed can spread loading
 * over many calls; load runs both to the end. play, stop and update repeat timed loops on a clock
 * summed from frame_dt. The volume and mute setters apply gain per group to streams already
 * loaded.
 */
#include "framework/G_SOUND_MANAGER.h"

#include <cstdlib>
#include <pugixml.hpp>

#include "SERVICE/engine_globals.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "sound/KC_SOUND_STREAM.h"

namespace KOR_GF {

G_SOUND_MANAGER::~G_SOUND_MANAGER() { drop_list(); }

void G_SOUND_MANAGER::drop_list() {
  // At exit the resource manager may be gone already, and the list with it.
  if (list_document_ != nullptr && KOR::engine_resource_manager != nullptr) {
    // next_entry_ points into this document, so both are cleared together.
    KOR::engine_resource_manager->release_xml(list_document_);
  }
  list_document_ = nullptr;
  next_entry_ = nullptr;
}

bool G_SOUND_MANAGER::load(const std::string& list_name) {
  // begin_list drops any list still in progress.
  if (!begin_list(list_name)) return false;
  while (load_next_listed()) continue;
  return true;
}

bool G_SOUND_MANAGER::begin_list(const std::string& list_name) {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  // Kept even when the call fails below.
  list_name_ = list_name;
  if (manager == nullptr) return false;
  drop_list();
  list_document_ = manager->get_xml(list_name);
  if (list_document_ == nullptr) return false;
  const pugi::xml_node sounds = list_document_->child("sounds");
  if (!sounds) {
    drop_list();
    return false;
  }
  // The cursor is a raw node pointer so stepping can resume between calls. It is valid only while
  // list_document_ is held.
  next_entry_ = sounds.first_child().internal_object();
  return true;
}

bool G_SOUND_MANAGER::load_next_listed() {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  for (pugi::xml_node entry(next_entry_); entry && manager != nullptr;
       entry = entry.next_sibling()) {
    // Advanced before the checks, so a skipped or music entry is not visited again on the next
    // call.
    next_entry_ = entry.next_sibling().internal_object();
    const pugi::xml_attribute name = entry.attribute("name");
    const pugi::xml_attribute path = entry.attribute("path");
    const pugi::xml_attribute buffers = entry.attribute("buffcount");
    const pugi::xml_attribute streamed = entry.attribute("streamed");
    // An entry missing any of the four attributes, or repeating a registered name, is skipped; for
    // a repeated name the first entry wins.
    if (!name || !path || !buffers || !streamed || has(name.value())) continue;
    // strtol gives 0 for text that is not a number.
    const auto buffer_count = static_cast<int32_t>(std::strtol(buffers.value(), nullptr, 10));
    const bool music = entry.attribute("music").as_bool();
    music_flags_[name.value()] = music;
    if (music) {
      // Registered with a null stream, so has() finds music that is not loaded yet.
      sounds_[name.value()] = nullptr;
      music_sources_[name.value()] = MUSIC_SOURCE{path.value(), buffer_count, streamed.as_bool()};
      continue;
    }
    sounds_[name.value()] = manager->get_sound(path.value(), buffer_count, streamed.as_bool());
    // Loads one ordinary sound per call, and music entries passed on the way cost nothing. For a
    // list "music A, sound B, sound C": the first call records A, loads B and returns true. The
    // second loads C, finds no next sibling and returns false.
    break;
  }
  // Without a manager the cursor is cleared so that the caller's loop ends.
  if (manager == nullptr) next_entry_ = nullptr;
  // True means entries remain, not that one was loaded.
  return next_entry_ != nullptr;
}

bool G_SOUND_MANAGER::has(const std::string& name) const { return sounds_.count(name) != 0; }

KOR::KC_SOUND_STREAM* G_SOUND_MANAGER::find(const std::string& name) const {
  auto at = sounds_.find(name);
  return at != sounds_.end() ? at->second : nullptr;
}

bool G_SOUND_MANAGER::is_playing(const std::string& name) const {
  const KOR::KC_SOUND_STREAM* stream = find(name);
  return stream != nullptr && stream->playing;
}

KOR::KC_SOUND_STREAM* G_SOUND_MANAGER::stream_to_play(const std::string& name) {
  auto at = sounds_.find(name);
  if (at == sounds_.end()) return nullptr;
  const auto source = music_sources_.find(name);
  // Only music loads on demand; an ordinary sound for which get_sound returned null stays null.
  if (at->second == nullptr && source != music_sources_.end() &&
      KOR::engine_resource_manager != nullptr) {
    const MUSIC_SOURCE& s = source->second;
    at->second = KOR::engine_resource_manager->get_sound(s.path, s.buffer_count, s.decode_whole);
  }
  return at->second;
}

void G_SOUND_MANAGER::give_back(KOR::KC_SOUND_STREAM*& stream) {
  if (stream != nullptr && KOR::engine_resource_manager != nullptr) {
    KOR::engine_resource_manager->release_sound(stream);
  }
  stream = nullptr;
}

void G_SOUND_MANAGER::play(const std::string& name, bool loop, float play_time, float pause_time) {
  // Repeats only when looping with both times nonzero. Each such call resets the entry with
  // phase_start 0, which the next update stamps with the current clock.
  if (loop && play_time != 0.0f && pause_time != 0.0f) {
    repeats_[name] = REPEAT{play_time, pause_time, 0.0f, false, true};
  }
  const bool music = is_music(name);
  KOR::KC_SOUND_STREAM* stream = stream_to_play(name);
  if (stream == nullptr) return;
  stream->loop = loop;
  // Before play: a music just loaded starts at its group's gain, not at full
  // volume.
  stream->set_gain(muted_ ? 0.0f : music ? music_volume_ : sound_volume_);
  stream->play();
}

void G_SOUND_MANAGER::stop(const std::string& name) {
  auto at = repeats_.find(name);
  if (at != repeats_.end()) {
    at->second.phase_start = 0.0f;
    at->second.paused = false;
    at->second.active = false;
  }
  auto stream = sounds_.find(name);
  if (stream == sounds_.end() || stream->second == nullptr) return;
  stream->second->stop();
  // Music is given back on stop and loads again on the next play; ordinary streams stay loaded.
  if (music_sources_.count(name) != 0) give_back(stream->second);
}

void G_SOUND_MANAGER::update() {
  clock_ += KOR::frame_dt;
  const auto now = static_cast<float>(clock_);
  for (auto& [name, repeat] : repeats_) {
    if (!repeat.active) continue;
    // Zero marks a phase not yet started, so a phase starting at clock time 0 is stamped again on
    // the next update.
    if (repeat.phase_start == 0.0f) repeat.phase_start = now;
    const float elapsed = now - repeat.phase_start;
    // With play_time 2 and pause_time 1, the stream is stopped 2 s after the stamp and played
    // again 1 s later. That play resets phase_start to 0, so the next update stamps it anew.
    if (!repeat.paused && elapsed >= repeat.play_time) {
      repeat.phase_start = now;
      repeat.paused = true;
      // Stopping rewinds: the next playing phase starts from the beginning.
      if (KOR::KC_SOUND_STREAM* stream = find(name)) stream->stop();
    } else if (repeat.paused && elapsed >= repeat.pause_time) {
      repeat.phase_start = now;
      repeat.paused = false;
      play(name, true, repeat.play_time, repeat.pause_time);
    }
  }
}

void G_SOUND_MANAGER::apply_gain(bool music, float gain) {
  for (auto& [name, stream] : sounds_) {
    // Music that is not loaded holds null and is skipped here; play sets its gain when it loads.
    if (is_music(name) == music && stream != nullptr) stream->set_gain(gain);
  }
}

void G_SOUND_MANAGER::set_music_volume(float volume) {
  // While muted the stored volume is not changed, and only zero gain is applied.
  if (!muted_) music_volume_ = volume;
  apply_gain(true, muted_ ? 0.0f : music_volume_);
}

void G_SOUND_MANAGER::set_sound_volume(float volume) {
  if (!muted_) sound_volume_ = volume;
  apply_gain(false, muted_ ? 0.0f : sound_volume_);
}

void G_SOUND_MANAGER::set_mute(bool mute) {
  muted_ = mute;
  // Unmuting applies each group's stored volume again.
  apply_gain(true, mute ? 0.0f : music_volume_);
  apply_gain(false, mute ? 0.0f : sound_volume_);
}

void G_SOUND_MANAGER::release_all() {
  // Every stream is given back and nulled, but the names stay registered. With music_sources_
  // cleared, stream_to_play no longer reloads music and returns null for every name.
  for (auto& [name, stream] : sounds_) give_back(stream);
  music_sources_.clear();
}

}  // namespace KOR_GF
