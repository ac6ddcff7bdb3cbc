#include "framework/gPlayer.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <utility>

namespace {

using KOR_GF::gPlayer;

// The framework's part of a profile alone.
class BASE_PLAYER : public gPlayer {
 public:
  using gPlayer::gPlayer;
  void load_profile(const pugi::xml_node& element) override { load(element); }
  void save_profile(pugi::xml_node& element) const override { save(element); }
};

// Änna at sound 37.5 and music 80, her own pointer off, full screen on.
void expect_anna(const gPlayer& player) {
  EXPECT_EQ(player.name(), L"\u00C4nna");
  EXPECT_FLOAT_EQ(player.sound_volume(), 37.5f);
  EXPECT_FLOAT_EQ(player.music_volume(), 80.0f);
  EXPECT_FALSE(player.game_cursor());
  EXPECT_EQ(player.full_screen, 1);
}

pugi::xml_node player_element(pugi::xml_document& document, const char* text) {
  EXPECT_TRUE(document.load_string(text));
  return document.first_child();
}

// What the constructor leaves is what load leaves: every attribute read,
// a missing one giving 0 or false rather than the default.
TEST(gPlayer, TheElementConstructorReadsEveryBaseAttribute) {
  pugi::xml_document document;
  const BASE_PLAYER full(
      player_element(document,
                     "<player name=\"\xC3\x84nna\" sound_volume=\"37.5\" music_volume=\"80\" "
                     "game_cursor=\"false\" full_screen=\"true\" money=\"9\"/>"));
  expect_anna(full);

  const BASE_PLAYER bare(player_element(document, "<player name=\"Bert\"/>"));
  EXPECT_FLOAT_EQ(bare.sound_volume(), 0.0f);
  EXPECT_FLOAT_EQ(bare.music_volume(), 0.0f);
  EXPECT_FALSE(bare.game_cursor());
  EXPECT_EQ(bare.full_screen, 0);
}

// A name read from a file keeps only what a players file can
// hold: malformed UTF-8, control characters, U+FFFE and U+FFFF and encoded
// surrogates are left out; tab and the other characters stay.
TEST(gPlayer, ANameReadKeepsOnlyWhatAPlayersFileCanHold) {
  const std::pair<std::string, std::wstring> names[] = {
      {"An\x01n\x07"
       "e",
       L"Anne"},
      {"Zo\xEB", L"Zo"},
      {"Ed\xEF\xBF\xBE\xEF\xBF\xBF", L"Ed"},
      {"S\xED\xA0\x80", L"S"},
      {"a\tb \xE2\x80\x8F<&>", L"a\tb \u200F<&>"},
  };
  for (const auto& [spelled, kept] : names) {
    pugi::xml_document document;
    document.append_child("player").append_attribute("name").set_value(spelled.c_str());
    EXPECT_EQ(BASE_PLAYER(document.first_child()).name(), kept) << spelled;
  }
}

}  // namespace
