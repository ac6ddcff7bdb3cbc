/*
 * Checks that KOR::ogg_stream_length measures exactly the whole buffer for each intact sound
 * fixture and for no damaged copy. Each case in the table takes the tone fixture by value and
 * returns a changed copy. stream_whole then compares the measured length with the buffer's size.
 */
#include "sound/ogg_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/sound_test_support.h"

namespace {

using BYTES = std::vector<unsigned char>;

// An empty buffer is judged not whole before any measuring, so a length of 0 matching a size of 0
// cannot pass.
bool stream_whole(const BYTES& bytes) {
  return !bytes.empty() && KOR::ogg_stream_length(bytes.data(), bytes.size()) == bytes.size();
}

// A sound file is whole only as it was written: every way of cutting or
// damaging it on its way is seen.
TEST(ogg_pages, OnlyAStreamKeptWholeIsWhole) {
  const BYTES whole = sound_test::read_fixture("tone_stereo_44k.ogg");
  // Over 1000 bytes, so halving and the middle-byte flip land inside real data.
  ASSERT_GT(whole.size(), 1000u);
  const std::pair<const char*, std::function<BYTES(BYTES)>> cases[] = {
      {"halved",
       [](BYTES b) {
         b.resize(b.size() / 2);
         return b;
       }},
      {"one byte short",
       [](BYTES b) {
         b.pop_back();
         return b;
       }},
      {"a byte changed inside",
       [](BYTES b) {
         // Flips one bit in the middle byte and keeps the size the same, so only a change in
         // content can make this case fail to measure whole.
         b[b.size() / 2] ^= 0x40;
         return b;
       }},
      {"a byte more",
       [](BYTES b) {
         b.push_back(0);
         return b;
       }},
      {"a page more after the closing one",
       [](BYTES b) {
         // Appends a full second copy, so the buffer runs on past the stream's end.
         b.insert(b.end(), b.begin(), b.end());
         return b;
       }},
      {"empty", [](BYTES) { return BYTES{}; }},
      {"its first half twice",
       [](BYTES b) {
         BYTES twice(b.begin(), b.begin() + std::ptrdiff_t(b.size() / 2));
         twice.insert(twice.end(), twice.begin(), twice.end());
         return twice;
       }},
  };
  for (const char* name : {"tone_stereo_44k.ogg", "blip_mono_22k.ogg", "noise_stereo_44k.ogg"}) {
    const BYTES bytes = sound_test::read_fixture(name);
    EXPECT_TRUE(stream_whole(bytes)) << name;
  }
  for (const auto& [what, damage] : cases) {
    const BYTES damaged = damage(whole);
    EXPECT_FALSE(stream_whole(damaged)) << what;
  }
}

}  // namespace
