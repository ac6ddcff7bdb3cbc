/*
 * Makes GPU textures for the renderer from a size, a file, bytes in memory or a decoded picture.
 * Each device handle is wrapped in a KC_TEXTURE record, which the textures map owns under that
 * handle. Every loading path ends in texture_from_picture, which hands back default_texture when
 * the device is missing, not ready, or fails to make a texture. Releasing a texture frees its
 * device handle and erases its record. The pixel calls check for null and then forward to the
 * device.
 */
#include <memory>
#include <utility>

#include "platform/file_access.h"
#include "platform/host.h"
#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"
#include "render/gpu_picture.h"
#include "render/picture_prefetch.h"

namespace KOR {

KC_TEXTURE* KC_RENDER::create_texture(int width, int height) {
  if (device == nullptr || !device_ready) return nullptr;
  GPU_TEXTURE* handle = device->create_texture(width, height, GPU_PIXELS::BGRA);
  if (handle == nullptr) return nullptr;
  return keep_texture(handle, width, height);
}

KC_TEXTURE* KC_RENDER::load_texture_file(const std::string& path) {
  GPU_PICTURE picture;
  // A prefetched picture is used when there is one, so the file is read only when none was
  // prefetched.
  if (picture_take_prefetched(path, &picture)) return texture_from_picture(picture);
  std::string bytes;
  file_read_all(path, &bytes);
  return load_texture_memory(bytes.data(), bytes.size());
}

KC_TEXTURE* KC_RENDER::load_texture_memory(const void* bytes, size_t count) {
  GPU_PICTURE picture;
  // Without a ready device the picture stays default-constructed, and texture_from_picture then
  // returns default_texture.
  if (device != nullptr && device_ready) decode_picture(bytes, count, &picture);
  return texture_from_picture(picture);
}

KC_TEXTURE* KC_RENDER::texture_from_picture(const GPU_PICTURE& picture) {
  GPU_TEXTURE* handle =
      device != nullptr && device_ready ? device->texture_from_picture(picture) : nullptr;
  if (handle == nullptr) {
    // On failure the shared default texture comes back instead of null, so callers can get the
    // same record many times; release_texture never frees it.
    if (default_texture == nullptr) host_message_box("error", "defaultTexture not exist!!!");
    return default_texture;
  }
  return keep_texture(handle, picture.width, picture.height);
}

KC_TEXTURE* KC_RENDER::keep_texture(GPU_TEXTURE* handle, int width, int height) {
  auto texture = std::make_unique<KC_TEXTURE>();
  texture->texture = handle;
  texture->image_size = KS_IVECTOR2(width, height);
  KC_TEXTURE* kept = texture.get();
  // The map owns the record, and the returned pointer stays valid until delete_texture_record
  // erases it. If the handle is already a key, assigning replaces that key's record.
  textures[handle] = std::move(texture);
  return kept;
}

void KC_RENDER::delete_texture_record(KC_TEXTURE* texture) {
  // The handle is copied first because erasing destroys the record that texture points to.
  GPU_TEXTURE* handle = texture->texture;
  if (device != nullptr) device->release_texture(handle);
  textures.erase(handle);
}

void KC_RENDER::release_texture(KC_TEXTURE* texture) {
  if (texture == nullptr || texture == default_texture) return;
  // A record that shares the default texture's device handle is also kept, so that handle is never
  // released.
  if (default_texture != nullptr && texture->texture == default_texture->texture) return;
  // Pending drawing is flushed while the texture still exists, and current_texture is cleared so
  // no later draw uses the freed record.
  if (current_texture == texture) {
    flush();
    current_texture = nullptr;
  }
  delete_texture_record(texture);
}

bool KC_RENDER::upload_pixels(KC_TEXTURE* texture, const void* pixels) {
  if (texture == nullptr || pixels == nullptr || device == nullptr) return false;
  return device->upload(texture->texture, pixels);
}

void* KC_RENDER::lock_texture(KC_TEXTURE* texture) {
  if (texture == nullptr || device == nullptr) return nullptr;
  return device->lock(texture->texture);
}

bool KC_RENDER::read_pixels(const KC_TEXTURE* texture, void* pixels) {
  if (texture == nullptr || pixels == nullptr || device == nullptr) return false;
  return device->read(texture->texture, pixels);
}

bool KC_RENDER::unlock_texture(KC_TEXTURE* texture) {
  if (texture == nullptr || device == nullptr) return false;
  return device->unlock(texture->texture);
}

}  // namespace KOR
