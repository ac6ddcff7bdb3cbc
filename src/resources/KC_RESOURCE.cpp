/*
 * Manages one resource record's life. The constructor splits its path; `load_bytes` fills `data`
 * with a file-system buffer that the manager's loaders turn into their own object and then free
 * through `free_bytes`; `open_file` keeps an open stream instead. `release` frees whatever `kind`
 * says `data` holds and returns the record to an empty, unloaded state. It acts only once
 * `drop_ref` has brought `ref_count` down to zero.
 */
#include "resources/KC_RESOURCE.h"

#include <cstdio>
#include <pugixml.hpp>

#include "platform/KC_FILE_SYSTEM.h"
#include "render/KC_RENDER.h"
#include "sound/KC_SOUND_STREAM.h"
#include "sound/KC_SOUND_SYSTEM.h"

namespace KOR {

KC_RESOURCE::KC_RESOURCE(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t k = slash == std::string::npos ? 0 : slash + 1;
  // A path that ends in '/', such as "dir/", keeps the whole path as its name, so the name is not
  // left empty; the folder stays empty.
  if (k == path.size()) {
    name = path;
  } else {
    name = path.substr(k);
    folder = path.substr(0, k);
  }
}

bool KC_RESOURCE::release() {
  if (ref_count > 0 || loaded == 0) return false;
  switch (kind) {
    case RESOURCE_TEXTURE:
      // The renderer keeps its default texture, which failed loads hand out.
      if (KC_RENDER::instance != nullptr) {
        KC_RENDER::instance->release_texture(static_cast<KC_TEXTURE*>(data));
      }
      break;
    case RESOURCE_SOUND:
      release_sound();
      break;
    case RESOURCE_XML:
      delete static_cast<pugi::xml_document*>(data);
      break;
    case RESOURCE_FILE:
      std::fclose(static_cast<FILE*>(data));
      break;
    default:
      free_bytes();
      break;
  }
  // Back to an empty, unloaded record, so the next getter loads it anew; the path, password and
  // unload mark are kept.
  kind = RESOURCE_NONE;
  size = 0;
  ref_count = 0;
  data = nullptr;
  loaded = 0;
  return true;
}

void KC_RESOURCE::release_sound() {
  // The bytes are freed only once the sound system has destroyed the stream
  // decoding from them; a stream it does not know may still be reading.
  KC_SOUND_SYSTEM* sound = KC_SOUND_SYSTEM::instance;
  if (sound == nullptr) return;
  auto* stream = static_cast<KC_SOUND_STREAM*>(data);
  // Read before the stream is handed to the sound system, since the stream may be destroyed by
  // that call and its fields could not be read afterwards.
  const unsigned char* bytes = stream->memory.bytes;
  // Only a result of 1 frees the bytes. A stream that decodes from its own file may carry null
  // bytes, and delete[] on null does nothing.
  if (sound->release_sound(stream) == 1) delete[] bytes;
}

int KC_RESOURCE::load_bytes(const KC_FILE_SYSTEM& files) {
  char* bytes = nullptr;
  int32_t length = 0;
  const int result = files.load_bytes(folder, name, password, bytes, length);
  if (result != 1) return result;
  data = bytes;
  size = length;
  kind = RESOURCE_BYTES;
  return 1;
}

void KC_RESOURCE::free_bytes() {
  if (kind != RESOURCE_BYTES && kind != RESOURCE_RAW) return;
  KC_FILE_SYSTEM::free_bytes(static_cast<char*>(data));
  data = nullptr;
  kind = RESOURCE_NONE;
}

int KC_RESOURCE::open_file(const KC_FILE_SYSTEM& files) {
  FILE* file = nullptr;
  const int result = files.open_file(folder, name, file, size);
  // The record takes the file whenever one came back, whatever the result code; `size` is written
  // by the call itself.
  if (file != nullptr) {
    data = file;
    kind = RESOURCE_FILE;
  }
  return result;
}

bool KC_RESOURCE::mark_unload() {
  // The mark lets `unload_unused` erase the record once it is released. True means nothing is
  // loaded, so the record can be dropped at once.
  unload_mark = 1;
  return loaded == 0;
}

bool KC_RESOURCE::drop_ref() {
  if (ref_count > 0) --ref_count;
  // Also true for a record that was already at 0.
  return ref_count <= 0;
}

}  // namespace KOR
