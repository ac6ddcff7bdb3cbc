#include "render/picture_decodes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/images.h"

namespace KOR {
namespace {

// A picture told apart from the others by its width.
std::vector<char> png_of_width(int width, int height = 2) {
  const std::vector<unsigned char> png = test_support::encode_png(
      width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0xFF336699));
  return {png.begin(), png.end()};
}

void start(PICTURE_DECODES& decodes, const std::string& name, const std::vector<char>& bytes) {
  decodes.start(name, bytes.data(), bytes.size());
}

// Far more pictures than threads to decode them: taken last first, the
// latest are still waiting their turn, the earlier done or being decoded.
TEST(PictureDecodes, EachNameGivesItsOwnPictureWhateverItsTurn) {
  constexpr int kCount = 24;
  PICTURE_DECODES decodes;
  for (int i = 0; i < kCount; ++i) start(decodes, "p" + std::to_string(i), png_of_width(i + 1));
  start(decodes, "p0", png_of_width(50));
  start(decodes, "bad", {'n', 'o', 't', ' ', 'p', 'n', 'g'});

  GPU_PICTURE picture;
  EXPECT_FALSE(decodes.take("unknown", &picture));
  for (int i = kCount - 1; i >= 0; --i) {
    const std::string name = "p" + std::to_string(i);
    ASSERT_TRUE(decodes.take(name, &picture)) << name;
    EXPECT_EQ(picture.width, i + 1) << name << ": a name started twice keeps its first bytes";
    EXPECT_EQ(picture.height, 2) << name;
    ASSERT_NE(picture.rgba, nullptr) << name;
    EXPECT_EQ(picture.rgba.get()[0], 0x33) << name;
    EXPECT_FALSE(decodes.started(name));
    EXPECT_FALSE(decodes.take(name, &picture)) << name << " was taken already";
  }
  ASSERT_TRUE(decodes.take("bad", &picture));
  EXPECT_EQ(picture.rgba, nullptr);
}

TEST(PictureDecodes, DoneListsTheFinishedOnesNotYetTaken) {
  PICTURE_DECODES decodes;
  for (const char* name : {"a", "b", "c"}) start(decodes, name, png_of_width(3));
  std::vector<std::string> done;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (done.size() < 3 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::yield();
    done = decodes.done();
  }
  ASSERT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
  GPU_PICTURE picture;
  ASSERT_TRUE(decodes.take("b", &picture));
  EXPECT_EQ(decodes.done(), (std::vector<std::string>{"a", "c"}));
}

// Forgotten or destroyed with pictures waiting and being decoded: nothing
// forgotten comes back, a name may start afresh, and the threads end
// without touching what is gone.
TEST(PictureDecodes, ForgottenAndDestroyedWhileDecoding) {
  const std::vector<char> large = png_of_width(256, 256);
  auto decodes = std::make_unique<PICTURE_DECODES>();
  for (int i = 0; i < 40; ++i) start(*decodes, "p" + std::to_string(i), large);
  decodes->forget_all();
  GPU_PICTURE picture;
  EXPECT_FALSE(decodes->started("p0"));
  EXPECT_FALSE(decodes->take("p39", &picture));
  EXPECT_TRUE(decodes->done().empty());

  start(*decodes, "p0", png_of_width(7));
  ASSERT_TRUE(decodes->take("p0", &picture));
  EXPECT_EQ(picture.width, 7);

  for (int i = 0; i < 40; ++i) start(*decodes, "q" + std::to_string(i), large);
  decodes.reset();
}

}  // namespace
}  // namespace KOR
