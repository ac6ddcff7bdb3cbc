/*
 * Two end-to-end tests drive the game with a scripted player on a null device. Each writes a
 * players file into the player's user folder, runs clicks and waits inside play, then checks the
 * windows and the saved file. The exit status from play must be 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e_game.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "shell/SG_WINDOW_CONFIRM_EX.h"
#include "shell/SG_WINDOW_PLAYERS.h"
#include "shell/SG_WINDOW_TITLE.h"

namespace {

using e2e::current_name;
using e2e::file_text;
using e2e::write_players;
using test_support::SCRIPTED_PLAYER;

// Deleting the chosen player asks first; the player is gone from the file,
// and the selection moves to the first row.
TEST(players_e2e, ADeletedPlayerIsGoneFromThePlayersFileAndTheSelectionMoves) {
  SCRIPTED_PLAYER player;
  player.use_null_device();
  // Bob is current and the middle of three names, so the list should select row 1, counting from
  // 0.
  write_players(player.user_folder(), "Bob", {{"Ada"}, {"Bob"}, {"Cy"}});
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    p.skip_splashes();
    p.click("Title", game::SG_WINDOW_TITLE::kPlayersButton);
    ASSERT_TRUE(p.wait_open("Players"));
    auto* list = dynamic_cast<KOR::KC_GUI_LISTBOX*>(p.widget("Players", 4));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->selection(), 1) << "the current player is selected";

    // kFirstDeleteButton + 1 is the delete button of row 1, which is Bob's row.
    p.click("Players", game::SG_WINDOW_PLAYERS::kFirstDeleteButton + 1);
    ASSERT_TRUE(p.wait_open("Players_Confirm_Del"));
    p.click("Players_Confirm_Del", game::SG_WINDOW_CONFIRM_EX::kYesButton);
    ASSERT_TRUE(p.wait_closed("Players_Confirm_Del"));
    // The file is read as soon as the confirm box closes, before OK is pressed, so the delete must
    // already be saved.
    const std::string file = file_text(p.players_file());
    EXPECT_EQ(file.find("name=\"Bob\""), std::string::npos) << file;
    EXPECT_NE(file.find("name=\"Ada\""), std::string::npos);
    EXPECT_NE(file.find("name=\"Cy\""), std::string::npos);
    ASSERT_EQ(list->item_count(), 2);
    EXPECT_EQ(list->selection(), 0);

    p.click("Players", game::SG_WINDOW_PLAYERS::kOkButton);
    ASSERT_TRUE(p.wait_closed("Players"));
    // After the delete, Ada is on row 0, so OK makes her the current player.
    EXPECT_EQ(current_name(), L"Ada");
  });
  EXPECT_EQ(status, 0);
}

TEST(players_e2e, ExitAsksAndYesEndsTheGameNormallyWithThePlayersSaved) {
  SCRIPTED_PLAYER player;
  player.use_null_device();
  write_players(player.user_folder(), "Ada", {{"Ada"}});
  bool ended_by_yes = false;
  const int status = player.play([&](SCRIPTED_PLAYER& p) {
    p.skip_splashes();
    p.click("Title", game::SG_WINDOW_TITLE::kExitButton);
    ASSERT_TRUE(p.wait_open("Confirm_Exit"));
    // No is answered first: the box must close and the game must keep running.
    p.click("Confirm_Exit", KOR_GF::G_WINDOW_CONFIRM::kNoButton);
    ASSERT_TRUE(p.wait_closed("Confirm_Exit"));
    EXPECT_TRUE(p.running()) << "no keeps the game";
    p.click("Title", game::SG_WINDOW_TITLE::kExitButton);
    p.click("Confirm_Exit", KOR_GF::G_WINDOW_CONFIRM::kYesButton);
    // The result is kept outside play so that it is checked after the game has fully ended.
    ended_by_yes = p.wait_until([&] { return !p.running(); }, "the game ends");
  });
  EXPECT_TRUE(ended_by_yes);
  EXPECT_EQ(status, 0);
  // This reads the file after play returns, so it checks what was saved at the end, with Ada still
  // current.
  EXPECT_NE(file_text(player.user_folder() / "players.xml").find("current=\"Ada\""),
            std::string::npos);
}

}  // namespace
