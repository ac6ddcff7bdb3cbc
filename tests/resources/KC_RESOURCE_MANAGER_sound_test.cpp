#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "resources/KC_RESOURCE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "sound/KC_SOUND_STREAM.h"
#include "sound/KC_SOUND_SYSTEM.h"
#include "support/resource_sandbox.h"
#include "support/sound_test_support.h"

using namespace KOR;

// The sound system outlives the manager, as in the engine.
class ResourceManagerSound : public ::testing::Test {
 protected:
  void SetUp() override {
    sound_.open();
    mount();
  }
  // A repository lists its folder when added.
  void mount() {
    manager_ = std::make_unique<KC_RESOURCE_MANAGER>();
    ASSERT_EQ(manager_->add_repository("sounds", ""), 1);
    ASSERT_EQ(manager_->add_repository("", ""), 1);
  }
  void TearDown() override { manager_.reset(); }

  ResourceSandbox sandbox_;
  KC_SOUND_SYSTEM sound_;
  std::unique_ptr<KC_RESOURCE_MANAGER> manager_;
};

TEST_F(ResourceManagerSound, SoundsLoadOnceAndGoBackToTheSoundSystem) {
  KC_SOUND_STREAM* stream = manager_->get_sound("sounds click.ogg", 2, true);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(manager_->get_sound("sounds click.ogg", 1, false), stream);
  EXPECT_TRUE(stream->fully_decoded) << "the first call's choice stays";
  KC_RESOURCE* record = manager_->find("sounds click.ogg");
  EXPECT_EQ(record->kind, RESOURCE_SOUND);
  EXPECT_EQ(record->ref_count, 2);
  EXPECT_GT(stream->total_time(), 0.0);
  // Decoded whole, it keeps no bytes: the record's file is freed at once
  // (LeakSanitizer tells when not).
  EXPECT_EQ(stream->memory.bytes, nullptr);

  manager_->release_sound(stream);
  manager_->release_sound(stream);
  EXPECT_EQ(manager_->unload_unused(), 1);
  EXPECT_TRUE(sound_.streams.empty());
  EXPECT_EQ(record->data, nullptr);
}

TEST_F(ResourceManagerSound, BytesThatAreNoSoundAreFreedAndNothingLoads) {
  EXPECT_EQ(manager_->get_sound("game.xml", 2, false), nullptr);
  EXPECT_EQ(manager_->find("game.xml")->loaded, 0);
  EXPECT_EQ(manager_->get_sound("sounds missing.ogg", 2, false), nullptr);
  EXPECT_TRUE(sound_.streams.empty());
  EXPECT_EQ(manager_->take_damaged_files(),
            (std::vector<std::string>{"game.xml", "sounds/missing.ogg"}));
}

// A folder file's bytes end with a counted zero: no part of the sound, and
// no sign of damage. A file cut short or changed on its way is told; one
// the decoder still opens plays what it can.
TEST_F(ResourceManagerSound, OnlyADamagedSoundFileIsTold) {
  const std::vector<unsigned char> noise = sound_test::read_fixture("noise_stereo_44k.ogg");
  std::vector<unsigned char> changed = noise;
  changed[changed.size() / 2] ^= 0x40;
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    bool told;
    bool opens;  // a cut file may not open at all
  } cases[] = {
      {"whole.ogg", noise, false, true},
      {"changed.ogg", changed, true, true},
      {"halved.ogg",
       {noise.begin(), noise.begin() + std::ptrdiff_t(noise.size() / 2)},
       true,
       false},
  };
  for (const auto& c : cases) {
    std::ofstream(sandbox_.resources() / "sounds" / c.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
  }
  mount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KC_SOUND_STREAM* stream = manager_->get_sound(std::string("sounds ") + c.name, 2, false);
    if (c.opens) {
      ASSERT_NE(stream, nullptr);
    }
    if (stream != nullptr) {
      EXPECT_EQ(stream->damaged, c.told);
      manager_->release_sound(stream);
    }
    const std::vector<std::string> told = manager_->take_damaged_files();
    EXPECT_EQ(told, c.told ? std::vector<std::string>{std::string("sounds/") + c.name}
                           : std::vector<std::string>{});
  }
}

// A streamed sound from a folder reads its own file and holds no bytes;
// one the sound system no longer knows keeps its file when the manager lets
// it go, and still plays.
TEST_F(ResourceManagerSound, AStreamedSoundReadsItsFileAndKeepsItWhileItLives) {
  KC_SOUND_STREAM* stream = manager_->get_sound("sounds click.ogg", 2, false);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->memory.bytes, nullptr);
  // The system forgets the stream without destroying it.
  for (auto& held : sound_.streams) static_cast<void>(held.release());
  sound_.streams.clear();
  manager_->release_sound(stream);
  EXPECT_EQ(manager_->unload_unused(), 1);
  EXPECT_EQ(stream->play(), 0);
  EXPECT_TRUE(stream->playing);
  delete stream;
}
