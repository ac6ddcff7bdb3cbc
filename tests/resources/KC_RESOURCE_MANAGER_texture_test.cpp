#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "render/KC_RENDER.h"
#include "render/KC_TEXTURE.h"
#include "render/gpu_null.h"
#include "resources/KC_RESOURCE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "resources/KC_STRING_TABLE.h"
#include "support/resource_sandbox.h"

using namespace KOR;

// The renderer (on the recording device) outlives the manager, as in the engine.
class ResourceManagerTexture : public ::testing::Test {
 protected:
  ResourceManagerTexture() : render_(std::make_unique<GPU_NULL>()) {}

  void SetUp() override {
    ASSERT_EQ(render_.init(nullptr, 0.1f, 0.0f), 1);
    manager_ = std::make_unique<KC_RESOURCE_MANAGER>();
    ASSERT_EQ(manager_->add_repository("", ""), 1);
    ASSERT_EQ(manager_->add_repository("xml", ""), 1);
    ASSERT_EQ(manager_->add_repository("xml/Levels", "tolva"), 1);
    ASSERT_EQ(manager_->add_repository("graphics/main/backs", ""), 1);
    ASSERT_EQ(manager_->add_repository("sounds", ""), 1);
  }
  void TearDown() override { manager_.reset(); }

  ResourceSandbox sandbox_;
  KC_RENDER render_;
  std::unique_ptr<KC_RESOURCE_MANAGER> manager_;
};

TEST_F(ResourceManagerTexture, EveryKindComesFromAFolderOrThePasswordArchive) {
  KC_TEXTURE* from_folder = manager_->get_texture("graphics/main/backs back1.png");
  KC_TEXTURE* from_archive = manager_->get_texture("xml/Levels Levels/back1.png");
  for (KC_TEXTURE* texture : {from_folder, from_archive}) {
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture, render_.default_texture);
    EXPECT_EQ(texture->image_size, KS_IVECTOR2(4, 2));
  }
  EXPECT_NE(from_folder, from_archive);

  const char* ogg = manager_->get_bytes("sounds click.ogg");
  ASSERT_NE(ogg, nullptr);
  EXPECT_EQ(std::string(ogg, 4), "OggS");

  pugi::xml_document* level = manager_->get_xml("xml/Levels Levels/level_2.xml");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->child("level").attribute("scrollingType").as_int(), 1);

  pugi::xml_document* strings = manager_->get_xml("xml strings.xml");
  ASSERT_NE(strings, nullptr);
  KC_STRING_TABLE table;
  table.load(*strings, 0, 0);
  EXPECT_STREQ(table.get("TITLE"), "Aquavex");
}

TEST_F(ResourceManagerTexture, TexturesAreCountedAndGoBackToTheRenderer) {
  KC_TEXTURE* texture = manager_->get_texture("graphics/main/backs back1.png");
  EXPECT_EQ(manager_->get_texture("back1.png"), texture);
  KC_RESOURCE* record = manager_->find("back1.png");
  EXPECT_EQ(record->kind, RESOURCE_TEXTURE);
  EXPECT_EQ(record->ref_count, 2);
  const size_t textures = render_.textures.size();

  EXPECT_TRUE(manager_->release_texture(texture));
  EXPECT_TRUE(manager_->release_texture(texture));
  EXPECT_EQ(manager_->unload_unused(), 1);
  EXPECT_EQ(render_.textures.size(), textures - 1);
  EXPECT_EQ(record->data, nullptr);

  KC_TEXTURE* again = manager_->get_texture("back1.png");
  EXPECT_EQ(again->image_size, KS_IVECTOR2(4, 2));
  EXPECT_EQ(record->ref_count, 1);
}

TEST_F(ResourceManagerTexture, MissingAndUnreadableImagesGiveTheDefaultTexture) {
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(manager_->get_texture("graphics/main/backs back9.png"), render_.default_texture);
  }
  // Unreadable bytes still count a reference, and the record stays unloaded.
  std::filesystem::remove("graphics/main/backs/back1.png");
  EXPECT_EQ(manager_->get_texture("back1.png"), render_.default_texture);
  EXPECT_EQ(manager_->find("back1.png")->loaded, 0);
  EXPECT_EQ(manager_->find("back1.png")->ref_count, 1);
  // Bytes that are no image load as the default texture.
  EXPECT_EQ(manager_->get_texture("game.xml"), render_.default_texture);
  EXPECT_EQ(manager_->find("game.xml")->kind, RESOURCE_TEXTURE);

  EXPECT_FALSE(manager_->release_texture(render_.default_texture));
  EXPECT_EQ(manager_->find("game.xml")->ref_count, 1);
  EXPECT_FALSE(manager_->release_texture(nullptr));

  // Each is kept for the game to name once, as a path below the Resources
  // folder, however often it was asked for.
  EXPECT_EQ(manager_->get_texture("back1.png"), render_.default_texture);
  EXPECT_EQ(manager_->take_damaged_files(),
            (std::vector<std::string>{"graphics/main/backs/back9.png", "back1.png", "game.xml"}));
  EXPECT_EQ(manager_->get_texture("back1.png"), render_.default_texture);
  EXPECT_TRUE(manager_->take_damaged_files().empty());
}

// Pictures made ready ahead are textures before anyone asks, held until the
// preparation ends; the getter then makes none of its own.
TEST_F(ResourceManagerTexture, PreparedPicturesAreTexturesBeforeTheyAreAskedFor) {
  const size_t textures = render_.textures.size();
  manager_->prepare_textures({"graphics/main/backs back1.png", "xml/Levels Levels/back1.png",
                              "graphics/main/backs back9.png", "game.xml"});
  EXPECT_TRUE(manager_->preparing());
  // Two pictures and bytes that are no picture, which become the default
  // texture as the getter makes them; the missing file is left to the getter.
  int made = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (made < 3 && std::chrono::steady_clock::now() < give_up) {
    if (manager_->advance_preparation()) {
      ++made;
    } else {
      std::this_thread::yield();
    }
  }
  ASSERT_EQ(made, 3);
  EXPECT_FALSE(manager_->preparing());
  EXPECT_FALSE(manager_->advance_preparation());
  EXPECT_EQ(render_.textures.size(), textures + 2);
  KC_RESOURCE* folder = manager_->find("graphics/main/backs back1.png");
  EXPECT_EQ(folder->loaded, 1);
  EXPECT_EQ(folder->ref_count, 1);
  // Held through an unload pass.
  manager_->unload_unused();
  EXPECT_EQ(render_.textures.size(), textures + 2);

  KC_TEXTURE* texture = manager_->get_texture("graphics/main/backs back1.png");
  EXPECT_EQ(texture, folder->data);
  EXPECT_EQ(texture->image_size, KS_IVECTOR2(4, 2));
  EXPECT_NE(manager_->get_texture("xml/Levels Levels/back1.png"), render_.default_texture);
  EXPECT_EQ(render_.textures.size(), textures + 2);
  EXPECT_EQ(manager_->get_texture("game.xml"), render_.default_texture);
  EXPECT_EQ(manager_->get_texture("graphics/main/backs back9.png"), render_.default_texture);
  EXPECT_EQ(manager_->take_damaged_files(),
            (std::vector<std::string>{"game.xml", "graphics/main/backs/back9.png"}));

  // Once it ends, what the getters released is freed.
  manager_->end_preparation();
  EXPECT_EQ(folder->ref_count, 1);
  EXPECT_TRUE(manager_->release_texture(texture));
  manager_->unload_unused();
  EXPECT_EQ(folder->data, nullptr);
}

// The pictures are read a few at a time as the preparation advances, not
// in the call that asks. One asked for once read, while its decoding may
// still run, is waited for; one asked for before its turn is loaded by the
// getter and held all the same; a preparation that ends leaves nothing
// held and reads nothing more.
TEST_F(ResourceManagerTexture, APreparedPictureIsWaitedForHeldOrForgotten) {
  const std::string folder = "graphics/main/backs back1.png";
  const std::string archive = "xml/Levels Levels/back1.png";
  manager_->prepare_textures({folder, archive});
  EXPECT_EQ(manager_->find(folder)->loaded, 0);
  manager_->advance_preparation();
  KC_TEXTURE* asked = manager_->get_texture(folder);
  EXPECT_EQ(asked->image_size, KS_IVECTOR2(4, 2));
  EXPECT_TRUE(manager_->preparing()) << "the other picture";
  manager_->end_preparation();
  EXPECT_FALSE(manager_->preparing());
  EXPECT_EQ(manager_->find(folder)->ref_count, 1);
  EXPECT_TRUE(manager_->release_texture(asked));

  manager_->prepare_textures({archive});
  KC_TEXTURE* first = manager_->get_texture(archive);
  EXPECT_EQ(first->image_size, KS_IVECTOR2(4, 2));
  EXPECT_FALSE(manager_->advance_preparation());
  EXPECT_EQ(manager_->find(archive)->ref_count, 2) << "the getter's and the preparation's";
  manager_->end_preparation();
  EXPECT_EQ(manager_->find(archive)->ref_count, 1);
  EXPECT_TRUE(manager_->release_texture(first));
  manager_->unload_unused();

  manager_->prepare_textures({folder, archive});
  manager_->end_preparation();
  for (int pass = 0; pass < 3; ++pass) EXPECT_FALSE(manager_->advance_preparation());
  EXPECT_EQ(manager_->find(folder)->loaded, 0);
  EXPECT_EQ(manager_->find(archive)->loaded, 0);
  EXPECT_EQ(manager_->get_texture(archive)->image_size, KS_IVECTOR2(4, 2));
}
