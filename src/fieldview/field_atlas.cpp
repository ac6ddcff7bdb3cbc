/*
 * Reads atlas description files and makes quads showing a single item of an atlas image.
 * load_atlas gives the images element, and atlas_sprite or atlas_sprite_half_texel take a quad on
 * the whole texture from texture_sprite and cut it to the item. Each quad holds one texture
 * reference from the resource manager. release_sprite gives that reference back and deletes the
 * quad.
 */
#include "fieldview/field_atlas.h"

#include <cstdio>
#include <pugixml.hpp>

#include "PRIMITIVES/KC_QUAD.h"
#include "SERVICE/engine_globals.h"
#include "framework/file_replace.h"
#include "render/KC_TEXTURE.h"
#include "resources/KC_RESOURCE_MANAGER.h"

namespace game {

pugi::xml_node load_atlas(pugi::xml_document& document, const std::string& path) {
  // The read's result is not checked; a missing images element is the only sign of failure.
  KOR_GF::read_xml_file(path, &document);
  const pugi::xml_node images = document.child("images");
  if (!images) {
    std::fprintf(stderr, "Aquavex: atlas description \"%s\" is missing or cannot be read\n",
                 path.c_str());
  }
  return images;
}

bool atlas_readable(const std::string& path) {
  pugi::xml_document document;
  return bool(load_atlas(document, path));
}

namespace {

// The item's pixel size and its rectangle shrunk by the inset, on a quad
// that still shows its whole texture.
void cut_to_item(KOR::KC_QUAD* quad, const pugi::xml_node& images, const std::string& id,
                 unsigned hot_spot, float inset_u, float inset_v) {
  // Read before set_size, these are the whole texture's size, the base for the item's texture
  // coordinates.
  const float W = quad->width();
  const float H = quad->height();
  const pugi::xml_node item = images.find_child_by_attribute("id", id.c_str());
  const float aw = item.attribute("aW").as_float();
  const float ah = item.attribute("aH").as_float();
  const float u = item.attribute("aX").as_float() / W;
  // For example, aX 512 and aW 64 on a 1024-wide texture give u 0.5 and du 0.0625: a quad 64 wide
  // showing 0.5 + inset to 0.5625 - inset. A missing item reads all attributes as 0.
  const float v = item.attribute("aY").as_float() / H;
  const float du = aw / W;
  const float dv = ah / H;
  // Pixel sizes are truncated to whole pixels.
  quad->set_size(static_cast<int>(aw), static_cast<int>(ah));
  quad->set_hot_spot(hot_spot);
  quad->set_uv_rect(u + inset_u, v + inset_v, u + du - inset_u, v + dv - inset_v);
}

}  // namespace

KOR::KC_QUAD* atlas_sprite(const pugi::xml_node& images, const std::string& id,
                           const std::string& texture_name, unsigned hot_spot, float inset_u,
                           float inset_v) {
  // HS_MID applies only until cut_to_item sets the requested hot spot.
  KOR::KC_QUAD* quad = texture_sprite(texture_name, KOR::HS_MID);
  if (quad != nullptr) cut_to_item(quad, images, id, hot_spot, inset_u, inset_v);
  return quad;
}

KOR::KC_QUAD* atlas_sprite_half_texel(const pugi::xml_node& images, const std::string& id,
                                      const std::string& texture_name, unsigned hot_spot) {
  KOR::KC_QUAD* quad = texture_sprite(texture_name, KOR::HS_MID);
  if (quad != nullptr) {
    // The half texel is taken from the quad's size while it still covers the whole texture. For
    // example, 2048 wide gives about 0.000244.
    cut_to_item(quad, images, id, hot_spot, 0.5f / quad->width(), 0.5f / quad->height());
  }
  return quad;
}

KOR::KC_QUAD* texture_sprite(const std::string& name, unsigned hot_spot) {
  if (KOR::engine_resource_manager == nullptr) return nullptr;
  KOR::KC_TEXTURE* texture = KOR::engine_resource_manager->get_texture(name);
  if (texture == nullptr) return nullptr;
  KOR::KC_QUAD* quad = new KOR::KC_QUAD(texture, nullptr);
  quad->set_hot_spot(hot_spot);
  return quad;
}

// Without a resource manager the quad is still deleted, but its texture reference is not given
// back.
void release_sprite(KOR::KC_QUAD*& sprite) {
  if (sprite == nullptr) return;
  if (KOR::engine_resource_manager != nullptr) {
    KOR::engine_resource_manager->release_texture(sprite->texture());
  }
  delete sprite;
  sprite = nullptr;
}

}  // namespace game
