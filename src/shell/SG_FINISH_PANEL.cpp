#include "shell/SG_FINISH_PANEL.h"

#include "fieldview/CEffect_ExplosionList.h"
#include "foundation/screen_layout.h"
#include "foundation/text_utilities.h"
#include "framework/menu_sound.h"
#include "gui/KC_GUI_IMAGE.h"
#include "resources/KC_STRING_TABLE.h"
#include "shell/SG_WINDOW_LEVELS.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/game_main.h"
#include "shell/menu_app.h"

namespace game {

namespace {

constexpr unsigned int kStarBurst = 1;
constexpr int kLastLevel = gPlayer_Flumo::kLevelCount;

// The comic due after the world the won level ends, 0 for none: the comic
// before world 2 or 3 comes when the world's last level is won for the
// first time, the final one after the last level.
int32_t comic_due(const gPlayer_Flumo* player) {
  const int32_t comics = player != nullptr ? player->lastComicsShowed : 0;
  if (current_level_number == 15 && comics < 2) return 2;
  if (current_level_number == 30 && comics < 3) return 3;
  if (current_level_number == kLastLevel && comics <= 3) return 4;
  return 0;
}

// Whether "next" leads on to the next level rather than to a comic or the
// menus.
bool next_leads_to_level() {
  return comic_due(current_player()) == 0 && current_level_number != kLastLevel;
}

}  // namespace

std::wstring SG_FINISH_PANEL::best_text(const CLevel_Result& result) {
  const KOR::KC_STRING_TABLE& texts = KOR::string_table_instance();
  if (result.record <= 0) return texts.get_wide("label_finish_best_none");
  const char* id = result.score > result.record ? "label_finish_best_beaten" : "label_finish_best";
  return KOR::wtext_format(texts.get_wide(id), {result.record});
}

std::wstring SG_FINISH_PANEL::coin_sources_text(const CLevel_Result& result) {
  const KOR::KC_STRING_TABLE& texts = KOR::string_table_instance();
  const bool board = result.money_total > 0;
  const bool rewards = result.money_rewards > 0;
  if (board && rewards) {
    return KOR::wtext_format(texts.get_wide("label_finish_coins_board_reward"),
                             {result.money_collected, result.money_total, result.money_rewards});
  }
  if (board) {
    return KOR::wtext_format(texts.get_wide("label_finish_coins_board"),
                             {result.money_collected, result.money_total});
  }
  if (rewards) {
    return KOR::wtext_format(texts.get_wide("label_finish_coins_reward"), {result.money_rewards});
  }
  return texts.get_wide("label_finish_coins_none");
}

SG_FINISH_PANEL::SG_FINISH_PANEL(const pugi::xml_node& element)
    : G_WINDOW(element), effects(std::make_unique<CEffect_ExplosionList>()) {}

SG_FINISH_PANEL::~SG_FINISH_PANEL() = default;

void SG_FINISH_PANEL::draw() {
  G_WINDOW::draw();
  effects->draw();
}

// While it closes for the next level, that level is made a step after each
// frame (CMenu_App::stage_level), so that the frame that shows it only
// draws.
int SG_FINISH_PANEL::update() {
  effects->update(menu_app().clock_ms());
  if (last_id == kNextButton && state() == KOR_GF::WINDOW_CLOSING && next_leads_to_level()) {
    menu_app().stage_level(current_level_number + 1);
  }
  return G_WINDOW::update();
}

void SG_FINISH_PANEL::on_enable() { templates_.take(*this, {kMoneyLabel, kScoreLabel}); }

// A choice of an earlier level end is forgotten, so a panel closed some
// other way never leads on by it.
void SG_FINISH_PANEL::on_open_begin() {
  last_id = 0;
  // What the player's coin count rose by in this play, the way the HUD
  // counted it.
  templates_.fill(*this, kMoneyLabel, {result.money_collected + result.money_rewards});
  KOR_GF::set_label_text(*this, kCoinSourcesLabel, coin_sources_text(result));
  templates_.fill(*this, kScoreLabel, {result.score});
  KOR_GF::set_label_text(*this, kBestLabel, best_text(result));
  for (int star = 1; star <= 3; ++star) {
    KOR_GF::show_widget(widget_of<KOR::KC_GUI_IMAGE>(*this, star_picture(star)), false);
  }
  KOR_GF::play_once("sound_gui_window");
}

void SG_FINISH_PANEL::on_opened() {
  const float half_width = static_cast<float>(KOR::screen_layout().width / 2);
  const float half_height = static_cast<float>(KOR::screen_layout().height / 2);
  for (int star = 1; star <= 3; ++star) {
    auto* image = widget_of<KOR::KC_GUI_IMAGE>(*this, star_picture(star));
    if (image == nullptr) continue;
    const bool earned = star <= result.stars;
    image->set_visible(earned ? 1 : 0);
    if (!earned) continue;
    const KOR::KS_VECTOR2 at = KOR_GF::widget_position(image);
    effects->add(kStarBurst, at.x + half_width, at.y + half_height);
  }
}

// Only a shown panel answers, so a second click while it closes cannot
// change the way on.
void SG_FINISH_PANEL::on_control(int widget_id) {
  if (state() != KOR_GF::WINDOW_OPENED) return;
  last_id = widget_id;
  if (widget_id != kMenuButton && widget_id != kNextButton) return;
  KOR_GF::play_once("sound_button_click");
  close();
  KOR_GF::play_once("sound_gui_window");
}

void SG_FINISH_PANEL::on_closed() {
  const int chosen = last_id;
  last_id = 0;
  if (chosen == kMenuButton || chosen == kNextButton) go_on_from_won_level(chosen == kNextButton);
}

void go_on_from_won_level(bool next) {
  CMenu_App& app = menu_app();
  gPlayer_Flumo* player = current_player();
  const int32_t comic = comic_due(player);
  if (comic != 0 && player != nullptr) player->lastComicsShowed = comic;
  if (comic == 2 || comic == 3) {
    // World 2 or 3 comes after its comic, whichever button was taken.
    if (SG_WINDOW_LEVELS* levels = levels_window()) levels->set_comic_pending(true);
    current_world_number = comic;
    app.leave_level_to_main_panel();
  } else if (current_level_number == kLastLevel) {
    app.leave_level_to_title(comic != 0);
  } else if (next) {
    app.next_level();
  } else {
    app.leave_level_to_main_panel();
  }
}

}  // namespace game
