/*
 * Checks that a player profile survives being written to an XML element and read back, alone and
 * inside the players file, and that reading missing, damaged or absurd values leaves each field
 * within its range. fill gives the fields values, save_profile writes them, and load_profile or
 * loaded reads them back. expect_same_progress then compares the parts the file keeps. Levels and
 * coins are keyed by their place in the list from 1, and load_brought_into_range reports whether a
 * load had to change a value it read.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "framework/G_PLAYERS.h"
#include "shell/gPlayer_Flumo.h"
#include "support/game_globals.h"
#include "support/temp_folder.h"

namespace {

using namespace game;

// Compares only what the file keeps: tutorialCompleted and new_trophies are left out and checked
// on their own. Sizes are asserted first, so looking up each key of a in b also proves b holds no
// extra level or coin.
void expect_same_progress(const gPlayer_Flumo& a, const gPlayer_Flumo& b) {
  EXPECT_EQ(a.name(), b.name());
  EXPECT_EQ(a.sound_volume(), b.sound_volume());
  EXPECT_EQ(a.music_volume(), b.music_volume());
  EXPECT_EQ(a.game_cursor(), b.game_cursor());
  EXPECT_EQ(a.full_screen, b.full_screen);
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.completionBonuses, b.completionBonuses);
  EXPECT_EQ(a.destructionBonuses, b.destructionBonuses);
  EXPECT_EQ(a.lastComicsShowed, b.lastComicsShowed);
  EXPECT_EQ(a.trophies, b.trophies);
  EXPECT_EQ(a.shop, b.shop);
  ASSERT_EQ(a.levels.size(), b.levels.size());
  for (const auto& [key, level] : a.levels) {
    const CPlayer_LevelRecord& other = b.levels.at(key);
    EXPECT_EQ(level.id, other.id) << key;
    EXPECT_EQ(level.lock, other.lock) << key;
    EXPECT_EQ(level.score, other.score) << key;
    EXPECT_EQ(level.stars, other.stars) << key;
    EXPECT_EQ(level.bonusesUsed, other.bonusesUsed) << key;
    EXPECT_EQ(level.pressUsed, other.pressUsed) << key;
    ASSERT_EQ(level.coins.size(), other.coins.size()) << key;
    for (const auto& [coin_key, coin] : level.coins) {
      EXPECT_EQ(coin.x, other.coins.at(coin_key).x);
      EXPECT_EQ(coin.y, other.coins.at(coin_key).y);
    }
  }
}

// A profile with a value in every field.
void fill(gPlayer_Flumo& player) {
  // Chooses the level that each store_level_result and add_coin below records into; it lasts only
  // until fill returns.
  test_support::TEST_GAME_GLOBALS game_globals;
  player.set_sound_volume(37.5f);
  player.set_music_volume(0.0f);
  player.set_game_cursor(false);
  player.full_screen = 0;
  player.money = 1234;
  player.completionBonuses = 4;
  player.destructionBonuses = 1;
  player.lastComicsShowed = 2;
  player.tutorialCompleted = 1;
  // Trophies get 3, 6, ..., 54 and shop items cycle 1, 2, 3, 0, so neighbouring slots differ and a
  // shifted index would show.
  for (int32_t n = 1; n <= 18; ++n) player.trophies[n - 1] = n * 3;
  for (int32_t n = 1; n <= 16; ++n) player.shop[n - 1] = n % 4;
  // Marks trophies 6 and 9 as new, so the saved profile has new trophies to report.
  player.award_trophy(6);
  player.award_trophy(9);
  // Each stored result opens the next level, so levels 1 to 21 end open. The scores 100, 200, ...,
  // 2000 sum to 21000, and the stars and both usage flags vary from level to level.
  for (int32_t n = 1; n <= 20; ++n) {
    game_globals.level(n);
    player.store_level_result(100 * n, n % 4, n % 3 == 0, n % 5 != 0);
    // Levels 7 and 14 each get three coins: the same cell twice, since a repeat is kept, and one
    // with a negative x.
    if (n % 7 == 0) {
      player.add_coin(n, 2);
      player.add_coin(n, 2);
      player.add_coin(-1, 40);
    }
  }
}

// Parses the text and reads its root element into a new profile. A parse failure fails the test,
// but a profile is still returned.
gPlayer_Flumo loaded(const char* element_text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(element_text));
  gPlayer_Flumo player;
  player.load_profile(document.first_child());
  return player;
}

TEST(PlayerElement, AProfileSavedAndReadBackIsTheSame) {
  gPlayer_Flumo player(L"Anna \u00e9t\u00e9");
  fill(player);
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("player");
  player.save_profile(element);

  gPlayer_Flumo back;
  back.load_profile(element);
  expect_same_progress(player, back);
  // 100 times the sum 1 + ... + 20 = 210.
  EXPECT_EQ(back.score, 100 * (21 * 20 / 2));
  EXPECT_EQ(back.unlocked_level_count(), 21);
  // Not kept: the tutorial mark, and which trophies were new.
  EXPECT_EQ(back.tutorialCompleted, 0);
  // The file keeps only whether some trophy was new. Trophies 6 and 9 come back as a mark on the
  // first trophy alone, and that mark still makes has_new_trophy true.
  EXPECT_EQ(back.new_trophies[0], 1);
  EXPECT_EQ(back.new_trophies[5], 0);
  EXPECT_TRUE(back.has_new_trophy());

  // Saving the read copy again after the clear shows how both lost values are written: no new
  // trophy, and the tutorial mark that the load left at 0 written as the word false.
  pugi::xml_node again = document.append_child("player");
  back.clear_new_trophies();
  back.save_profile(again);
  EXPECT_FALSE(again.attribute("isHadNewAchivements").as_bool());
  EXPECT_STREQ(again.attribute("tutorialCompleted").value(), "false");
}

TEST(PlayerElement, ThePlayersFileKeepsEveryProfile) {
  const test_support::TempFolder scratch("player_element");
  const std::string folder = scratch.path().string() + "/";
  auto ben = std::make_unique<gPlayer_Flumo>(L"Ben");
  gPlayer_Flumo* player = ben.get();
  fill(*player);
  {
    KOR_GF::G_PLAYERS players;
    players.factory = new_player_profile;
    // add takes ownership from the pointer. The raw pointer kept above still reaches Ben, and
    // making it current means the file names Ben as the current player.
    std::unique_ptr<KOR_GF::gPlayer> added = std::move(ben);
    ASSERT_TRUE(players.add(added));
    std::unique_ptr<KOR_GF::gPlayer> cleo = std::make_unique<gPlayer_Flumo>(L"Cleo");
    players.add(cleo);
    players.current = player;
    ASSERT_TRUE(players.save(folder));

    KOR_GF::G_PLAYERS read;
    read.factory = new_player_profile;
    // The factory set above is what makes each profile read from the file.
    ASSERT_TRUE(read.load(folder));
    ASSERT_EQ(read.players.size(), 2u);
    const auto* back = dynamic_cast<gPlayer_Flumo*>(read.current);
    ASSERT_NE(back, nullptr);
    expect_same_progress(*player, *back);
    const auto* fresh = dynamic_cast<gPlayer_Flumo*>(read.find(L"Cleo"));
    ASSERT_NE(fresh, nullptr);
    // Cleo was never played, so only her first level is open.
    EXPECT_EQ(fresh->unlocked_level_count(), 1);
  }
}

TEST(PlayerElement, MissingValuesReadAsZeroOrFalse) {
  // Only the name is given, so every other field shows the value a load uses when that value is
  // absent.
  const gPlayer_Flumo player = loaded("<player name='Dora'/>");
  EXPECT_EQ(player.name(), L"Dora");
  EXPECT_EQ(player.sound_volume(), 0.0f);  // silent, not the settings default
  EXPECT_EQ(player.music_volume(), 0.0f);
  EXPECT_EQ(player.completionBonuses, 0);  // not the configured maximum
  EXPECT_EQ(player.money, 0);
  EXPECT_FALSE(player.has_new_trophy());
  EXPECT_EQ(player.trophy(18), 0);
  EXPECT_EQ(player.shop_level(16), 0);
  // Without levels the profile still has its new-profile levels to play.
  EXPECT_EQ(player.levels.size(), 45u);
  EXPECT_EQ(player.unlocked_level_count(), 1);
  // 45 levels make three worlds of 15.
  EXPECT_EQ(player.world_count(), 3);

  // The second level has no attributes at all. Level 3 is absent from the list and keeps the
  // locked state of a new profile.
  const gPlayer_Flumo bare = loaded("<player><levels><level id='1'/><level/></levels></player>");
  EXPECT_FALSE(bare.is_level_locked(2));  // a level without "lock" is open
  EXPECT_EQ(bare.levels.at(2).bonusesUsed, 0);
  EXPECT_TRUE(bare.is_level_locked(3));
}

TEST(PlayerElement, LevelsAreKeyedByTheirPlaceInTheList) {
  // The element with id 3 comes first, so it becomes level 1 and keeps its id. Coins are likewise
  // numbered 1 and 2 by place; the second lacks y, which reads as 0. Only levels 1 and 2 are open,
  // since the third is locked.
  const gPlayer_Flumo player = loaded(
      "<player><levels>"
      "<level id='3' lock='false' score='30'/>"
      "<level id='1' lock='false' score='10'><coin x='4' y='5'/><coin x='6'/></level>"
      "<level id='2' lock='true' score='20'/>"
      "</levels></player>");
  EXPECT_EQ(player.level_score(1), 30);
  EXPECT_EQ(player.levels.at(1).id, 3);
  EXPECT_EQ(player.level_score(2), 10);
  ASSERT_EQ(player.levels.at(2).coins.size(), 2u);
  EXPECT_EQ(player.levels.at(2).coins.at(2).x, 6);
  EXPECT_EQ(player.levels.at(2).coins.at(2).y, 0);
  EXPECT_EQ(player.unlocked_level_count(), 2);
}

TEST(PlayerElement, BooleansReadFromTheirFirstLetter) {
  // Only values whose first letter is 1, t, T or y read as true.
  const struct {
    const char* text;
    bool locked;
  } cases[] = {{"yes", true}, {"1", true},  {"True", true}, {"t", true},
               {"no", false}, {"0", false}, {"", false},    {"false", false}};
  for (const auto& c : cases) {
    // The first level is left bare so that the value under test sits on level 2, which a new
    // profile has locked. Only a value read as true keeps it locked.
    const std::string text =
        std::string("<player><levels><level/><level lock='") + c.text + "'/></levels></player>";
    EXPECT_EQ(loaded(text.c_str()).is_level_locked(2), c.locked) << c.text;
  }
}

TEST(PlayerElement, ADamagedElementIsBroughtIntoRange) {
  std::string many =
      "<player money='-50' completionBonuses='-2' lastComicsShowed='9'>"
      "<shop item3='-4'/><levels><level lock='true' stars='9'/>"
      "<level lock='false' stars='-1'/>";
  // Levels 3 to 60 each score 7, so the list runs 15 levels past the game's 45.
  for (int n = 3; n <= 60; ++n) many += "<level lock='false' score='7'/>";
  many += "</levels></player>";
  const gPlayer_Flumo player = loaded(many.c_str());
  EXPECT_EQ(player.money, 0);
  EXPECT_EQ(player.completionBonuses, 0);
  EXPECT_EQ(player.lastComicsShowed, 4);
  EXPECT_EQ(player.shop_level(3), 0);
  EXPECT_EQ(player.level_stars(1), 3);
  EXPECT_EQ(player.level_stars(2), 0);
  // The first level is never locked, and a list longer than the game ends at level 45.
  EXPECT_FALSE(player.is_level_locked(1));
  EXPECT_EQ(player.levels.size(), 45u);
  EXPECT_EQ(player.unlocked_level_count(), 45);
  EXPECT_EQ(player.world_count(), 3);
  // Levels 3 to 45 each score 7, so the total is 43 × 7 = 301. The 15 levels beyond 45 are dropped
  // with their scores.
  EXPECT_EQ(player.total_score(), 43 * 7);
}

// Numbers a hand or a broken disk put there: volumes stay 0..100 (no
// volume reads as silence), counts and scores stay small enough that the
// 45 scores add up and earnings cannot wrap.
TEST(PlayerElement, AbsurdNumbersAreBroughtIntoRange) {
  // nan and -20 read as silence, 1e30 and inf as the top volume, and the destructionBonuses value
  // is more than 32 bits hold.
  std::string text =
      "<player sound_volume='nan' music_volume='1e30' money='2147483647' score='-2147483648' "
      "destructionBonuses='99999999999'><trophies trophy1='2147483647' trophy2='-9'/>"
      "<shop item1='2147483647'/><levels>";
  for (int n = 1; n <= 45; ++n) text += "<level lock='false' score='2147483647' stars='3'/>";
  text += "</levels></player>";
  const gPlayer_Flumo player = loaded(text.c_str());
  EXPECT_EQ(player.sound_volume(), 0.0f);
  EXPECT_EQ(player.music_volume(), 100.0f);
  EXPECT_EQ(loaded("<player sound_volume='-20' music_volume='inf'/>").sound_volume(), 0.0f);
  EXPECT_EQ(loaded("<player sound_volume='-20' music_volume='inf'/>").music_volume(), 100.0f);
  constexpr int32_t largest = 9'999'999;
  EXPECT_EQ(player.money, largest);
  // The stored total is brought to 0 on its own and is not recomputed from the levels, whose sum
  // total_score gives separately.
  EXPECT_EQ(player.score, 0);
  EXPECT_EQ(player.destructionBonuses, largest);
  EXPECT_EQ(player.trophy(1), largest);
  EXPECT_EQ(player.trophy(2), 0);
  EXPECT_EQ(player.shop_level(1), largest);
  EXPECT_EQ(player.level_score(45), largest);
  // 45 × 9,999,999 = 449,999,955, which is below the int32 maximum.
  EXPECT_EQ(player.total_score(), 45 * largest) << "the sum does not wrap";
}

// Whether a load brought anything within its range, which the players
// file then keeps aside: each value the game would not write back as the
// file holds it, and none of a profile the game wrote.
TEST(PlayerElement, ALoadSaysWhetherItBroughtAValueIntoRange) {
  // 46 levels are one more than the game keeps, so dropping the last one counts as bringing a
  // value into range.
  std::string levels_46 = "<player><levels>";
  for (int n = 1; n <= 46; ++n) levels_46 += "<level lock='false'/>";
  levels_46 += "</levels></player>";
  struct CASE {
    std::string text;
    bool brought;
  };
  // The false cases hold values exactly at their bounds (money 9,999,999, volumes 0 and 100, comic
  // 4, 3 stars) or nothing at all. An absent value does not count as brought into range.
  const CASE cases[] = {
      {"<player money='99999999999999999999'/>", true},
      {"<player completionBonuses='4294967296'/>", true},
      {"<player><levels><level stars='99'/></levels></player>", true},
      {"<player sound_volume='-50'/>", true},
      {"<player music_volume='100.5'/>", true},
      {"<player lastComicsShowed='5'/>", true},
      {"<player><trophies trophy18='-1'/></player>", true},
      {"<player><shop item16='10000000'/></player>", true},
      {levels_46, true},
      {"<player money='9999999' sound_volume='0' music_volume='100' lastComicsShowed='4'>"
       "<levels><level stars='3'/></levels></player>",
       false},
      {"<player/>", false},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(loaded(c.text.c_str()).load_brought_into_range(), c.brought) << c.text;
  }
  // A profile the game wrote, with its fields set by fill, must read back without any change.
  gPlayer_Flumo played(L"Ann");
  fill(played);
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("player");
  played.save_full(element);
  gPlayer_Flumo back;
  back.load_profile(element);
  EXPECT_FALSE(back.load_brought_into_range());
}

}  // namespace
