/*
 * Tests the title window as the game shows it. The checks cover the state it opens in and the
 * gates on its buttons while it or the options window is still moving. They also cover the name
 * question on a first start, the road on to the first comic or the main panel, the exit question
 * and the player-name check. The fixture drives the scene's own manager through the game's
 * show_title and lets transitions finish with scene.settle. ShortTitle points the game globals at
 * a manager loaded from a shorter window list, to see how the title behaves when later menus are
 * absent.
 */
#include "shell/SG_WINDOW_TITLE.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KC_GUI_WLABEL.h"
#include "support/menu_scene.h"

namespace {

using game::SG_WINDOW_TITLE;
using KOR::KC_GUI_BUTTON5;
using KOR_GF::G_WINDOW_EDITBOX;

class Title : public ::testing::Test {
 protected:
  // The title windows as the application shows them.
  SG_WINDOW_TITLE* show_title() {
    // Going through the game instance brings up the title with everything the application opens
    // alongside it, such as the logo and, when no player exists, the name question.
    game::game_instance().show_title();
    scene.settle();
    return dynamic_cast<SG_WINDOW_TITLE*>(scene.manager.find("Title"));
  }
  G_WINDOW_EDITBOX* name_box() {
    // find_open only returns an open window, so a null here means the name question is not up.
    return dynamic_cast<G_WINDOW_EDITBOX*>(scene.manager.find_open("Players_EditBox"));
  }
  // Types the name into the open name box and answers with OK (3) or
  // cancel (4).
  void answer_name(const std::wstring& name, int button) {
    G_WINDOW_EDITBOX* box = name_box();
    ASSERT_NE(box, nullptr);
    box->line_box()->set_text(name);
    // The answer is given as the box's own button, and settling lets whatever the answer triggers
    // run to the end.
    box->finish(button);
    scene.settle();
  }
  std::wstring player_label(SG_WINDOW_TITLE* title) {
    return dynamic_cast<KOR::KC_GUI_WLABEL*>(title->gui()->find(SG_WINDOW_TITLE::kPlayerLabel))
        ->text;
  }
  KC_GUI_BUTTON5* button(SG_WINDOW_TITLE* title, unsigned int id) {
    return dynamic_cast<KC_GUI_BUTTON5*>(title->gui()->find(id));
  }

  test_support::MENU_SCENE scene;
};

TEST_F(Title, EveryOpeningShowsThePlayerAndHidesTheBuyButton) {
  scene.add_player(L"Ann", true);
  SG_WINDOW_TITLE* title = show_title();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(player_label(title), L"Ann");
  // With a current player, button 4 is hidden and disabled while button 5 shows normally, and the
  // name plate is visible but takes no input.
  EXPECT_EQ(button(title, 4)->state, KC_GUI_BUTTON5::DISABLED);
  EXPECT_EQ(button(title, 4)->visible, 0);
  EXPECT_EQ(button(title, 5)->state, KC_GUI_BUTTON5::NORMAL);
  EXPECT_EQ(button(title, 5)->visible, 1);
  EXPECT_EQ(title->gui()->find(SG_WINDOW_TITLE::kNamePlate)->enabled, 0);
  EXPECT_EQ(title->gui()->find(SG_WINDOW_TITLE::kNamePlate)->visible, 1);
  EXPECT_FALSE(scene.is_open("Players_EditBox"));

  // Clearing the current player before reopening shows that the label is filled on each opening
  // rather than kept from the last one.
  scene.game_globals.player(nullptr);
  title->close();
  // The logo is checked before settling: it closes at once with the title, not after the fade.
  EXPECT_FALSE(scene.is_open("Logo")) << "the logo leaves with the title";
  scene.settle();
  scene.manager.show("Title");
  EXPECT_EQ(player_label(title), L"");
}

TEST_F(Title, ButtonsWaitForTheTitleAndTheClosedOptions) {
  scene.add_player(L"Ann", true);
  auto* title = dynamic_cast<SG_WINDOW_TITLE*>(scene.manager.show("Title"));
  // Each press below is dropped while the title or the options window is opening, open or closing;
  // only when both have settled does the players button open Players and close the title.
  title->on_control(SG_WINDOW_TITLE::kPlayersButton);
  EXPECT_FALSE(scene.is_open("Players")) << "still fading in";
  scene.settle();

  KOR_GF::G_WINDOW* options = scene.manager.show("Options");
  title->on_control(SG_WINDOW_TITLE::kPlayersButton);
  EXPECT_FALSE(scene.is_open("Players")) << "options opening";
  scene.settle();
  title->on_control(SG_WINDOW_TITLE::kPlayersButton);
  EXPECT_FALSE(scene.is_open("Players")) << "options open";
  options->close();
  title->on_control(SG_WINDOW_TITLE::kPlayersButton);
  EXPECT_FALSE(scene.is_open("Players")) << "options closing";
  scene.settle();

  // Control 0 and the name plate id are ignored and leave the title opened.
  title->on_control(0);
  title->on_control(SG_WINDOW_TITLE::kNamePlate);
  EXPECT_EQ(title->state(), KOR_GF::WINDOW_OPENED);
  title->on_control(SG_WINDOW_TITLE::kPlayersButton);
  EXPECT_TRUE(scene.is_open("Players"));
  EXPECT_FALSE(title->is_open());
}

// Windows of later menus missing from the list: the title keeps working and
// stays where the road onward is not there.
class ShortTitle : public Title {
 protected:
  void SetUp() override {
    // The shorter list is loaded into a manager of its own and set as the game's windows; TearDown
    // hands the scene's manager back, so later tests see their own windows.
    ASSERT_TRUE(bare.load_list("xml/Windows menus_short.xml"));
    scene.game_globals.windows(&bare);
  }
  void TearDown() override { scene.game_globals.windows(&scene.manager); }
  SG_WINDOW_TITLE* open_title() {
    auto* title = dynamic_cast<SG_WINDOW_TITLE*>(bare.show("Title"));
    bare.show("Logo");
    // This manager is not the scene's, so it is stepped by hand with updates instead of
    // scene.settle.
    for (int i = 0; i < 4; ++i) bare.update();
    return title;
  }

  KOR_GF::G_WINDOW_MANAGER bare{&test_support::menu_factory};
};

TEST_F(ShortTitle, WithoutTheOptionsWindowTheButtonsStillWork) {
  scene.add_player(L"Ann", true);
  SG_WINDOW_TITLE* title = open_title();
  ASSERT_NE(title, nullptr);
  // Pressing options when there is no Options window does not stop the players button from
  // working.
  title->on_control(SG_WINDOW_TITLE::kOptionsButton);
  title->on_control(SG_WINDOW_TITLE::kPlayersButton);
  EXPECT_TRUE(bare.is_open("Players"));
}

TEST_F(ShortTitle, WithoutTheRoadOnwardTheTitleStays) {
  SG_WINDOW_TITLE* title = open_title();
  // With no comic window to go to, naming a player leaves the title and logo open, updates the
  // label, and still records the first comic as shown.
  title->require_player();
  auto* box = dynamic_cast<G_WINDOW_EDITBOX*>(bare.find_open("Players_EditBox"));
  ASSERT_NE(box, nullptr);
  box->line_box()->set_text(L"Ann");
  box->finish(3);
  auto* ann = dynamic_cast<game::gPlayer_Flumo*>(scene.players().current);
  ASSERT_NE(ann, nullptr);
  EXPECT_TRUE(title->is_open());
  EXPECT_TRUE(bare.find_open("Logo")->is_open());
  EXPECT_EQ(player_label(title), L"Ann");
  EXPECT_EQ(ann->lastComicsShowed, 1) << "a comic that cannot be shown counts as seen";

  for (int i = 0; i < 4; ++i) bare.update();
  // Play with nowhere to go keeps the title open; after the comic counter is reset to 0, a second
  // press sets it back to 1.
  title->on_control(SG_WINDOW_TITLE::kPlayButton);
  EXPECT_TRUE(title->is_open());
  ann->lastComicsShowed = 0;
  title->on_control(SG_WINDOW_TITLE::kPlayButton);
  EXPECT_TRUE(title->is_open());
  EXPECT_EQ(ann->lastComicsShowed, 1);
}

TEST_F(Title, AFirstStartAsksForANameUntilOneIsGiven) {
  SG_WINDOW_TITLE* title = show_title();
  ASSERT_NE(name_box(), nullptr);
  // Cancel (4) makes no player, so the title stays, the label stays empty and there is no current
  // player.
  answer_name(L"Ann", 4);
  EXPECT_TRUE(title->is_open());
  EXPECT_EQ(player_label(title), L"");
  EXPECT_EQ(scene.players().current, nullptr);

  title->on_control(SG_WINDOW_TITLE::kPlayButton);
  scene.settle();
  ASSERT_NE(name_box(), nullptr) << "play asks again";
  answer_name(L"Ann", 3);
  auto* ann = dynamic_cast<game::gPlayer_Flumo*>(scene.players().current);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->name(), L"Ann");
  EXPECT_EQ(ann->lastComicsShowed, 1);
  EXPECT_TRUE(scene.is_open("WINDOW_COMICS1"));
  EXPECT_FALSE(title->is_open());
  EXPECT_FALSE(scene.is_open("Logo"));
  pugi::xml_document saved;
  // The players file is read back from disk, so the check rests on what was saved, not on what is
  // held in memory.
  ASSERT_TRUE(saved.load_file(scene.players_file().c_str()));
  EXPECT_STREQ(saved.child("Players").attribute("current").as_string(), "Ann")
      << "the saved file names the new player current";
}

TEST_F(Title, TakenNamesAreRefused) {
  scene.add_player(L"Ann");
  // The check refuses exact matches only: a different case or a trailing blank counts as a new
  // name, while blanks and tabs alone are refused.
  EXPECT_FALSE(game::title_validate_player_name(nullptr, L"Ann"));
  EXPECT_TRUE(game::title_validate_player_name(nullptr, L"ann"));
  EXPECT_TRUE(game::title_validate_player_name(nullptr, L"Ann "));
  // A name of blanks alone would show as no name at all.
  EXPECT_FALSE(game::title_validate_player_name(nullptr, L"   "));
  EXPECT_FALSE(game::title_validate_player_name(nullptr, L" \t"));
  EXPECT_TRUE(game::title_validate_player_name(nullptr, L" a "));

  // Should a refused name get through all the same, nothing is made.
  SG_WINDOW_TITLE* title = show_title();
  // Calling the name callback directly with a taken name and with a blank name adds no player and
  // leaves the title open.
  game::title_on_new_player_name(title, 1, L"Ann");
  game::title_on_new_player_name(title, 1, L"  ");
  EXPECT_EQ(scene.players().players.size(), 1u);
  EXPECT_EQ(scene.players().current, nullptr);
  EXPECT_TRUE(title->is_open());
}

TEST_F(Title, AReturningPlayerGoesStraightToTheMainPanel) {
  // A player who has seen comic 2 skips the comic and goes to the main panel.
  scene.add_player(L"Ann", true)->lastComicsShowed = 2;
  SG_WINDOW_TITLE* title = show_title();
  title->on_control(SG_WINDOW_TITLE::kPlayButton);
  EXPECT_TRUE(scene.is_open("WINDOW_MAIN_PANEL"));
  EXPECT_FALSE(scene.is_open("WINDOW_COMICS1"));
  EXPECT_FALSE(title->is_open());
  EXPECT_FALSE(scene.is_open("Logo"));
}

TEST_F(Title, AFreshPlayerSeesTheFirstComic) {
  game::gPlayer_Flumo* ann = scene.add_player(L"Ann", true);
  show_title()->on_control(SG_WINDOW_TITLE::kPlayButton);
  EXPECT_TRUE(scene.is_open("WINDOW_COMICS1"));
  EXPECT_EQ(ann->lastComicsShowed, 1);
}

TEST_F(Title, WithEveryPlayerRowTakenThePlayersWindowReplacesTheNameQuestion) {
  // Eight players fill every row, so opening the title shows Players instead of the name box and
  // the title closes.
  for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"}) {
    scene.add_player(name);
  }
  SG_WINDOW_TITLE* title = show_title();
  EXPECT_FALSE(scene.is_open("Players_EditBox"));
  EXPECT_TRUE(scene.is_open("Players"));
  EXPECT_FALSE(title->is_open());
  // A name that still reaches the title makes no ninth player.
  game::title_on_new_player_name(title, 1, L"I");
  EXPECT_EQ(scene.players().players.size(), 8u);
}

TEST_F(Title, ExitAsksAndOnlyYesEndsTheRun) {
  scene.add_player(L"Ann", true);
  SG_WINDOW_TITLE* title = show_title();
  scene.game.running = 1;
  title->on_control(SG_WINDOW_TITLE::kExitButton);
  KOR_GF::G_WINDOW* question = scene.manager.find_open("Confirm_Exit");
  ASSERT_NE(question, nullptr);
  question->on_control(KOR_GF::G_WINDOW_CONFIRM::kNoButton);
  scene.settle();
  EXPECT_EQ(scene.game.running, 1);
  EXPECT_TRUE(title->is_open());

  title->on_control(SG_WINDOW_TITLE::kExitButton);
  // The same question window serves the second exit; only Yes brings running to 0.
  question->on_control(KOR_GF::G_WINDOW_CONFIRM::kYesButton);
  EXPECT_EQ(scene.game.running, 0);
}

}  // namespace
