/*
 * Sells upgrades, bonus stock and money packs to the current player. Each item panel is filled
 * from config values, string-table prices and the player's shop levels. fill is the single pass
 * that redraws everything: it notes whether a level scene exists, places the panels, and sets each
 * item's price, buy button, level marks, description and page visibility. buy changes the player,
 * informs an open level, may award the shop trophy, then calls fill again and saves. Panel
 * positions are recorded once, on the first fill, so that outside a level item n can take item
 * n-4's place.
 */
#include "shell/SG_WINDOW_SHOP.h"

#include <algorithm>

#include "fieldview/CEffect_ExplosionList.h"
#include "foundation/KS_TRANSFORM3.h"
#include "foundation/screen_layout.h"
#include "foundation/text_utilities.h"
#include "framework/G_PLAYERS.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/menu_sound.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_PANEL.h"
#include "gui/KC_GUI_WLABEL.h"
#include "level/CLevel_Scoring.h"
#include "level/CScene_Level.h"
#include "level/HUD_PANEL_PRESS.h"
#include "puzzle/CGame_Config.h"
#include "resources/KC_STRING_TABLE.h"
#include "shell/SG_MAIN_PANEL.h"
#include "shell/gPlayer_Flumo.h"
#include "shell/menu_app.h"
#include "shell/window_paging.h"

namespace game {

namespace {

constexpr int kItemCount = gPlayer_Flumo::kShopItemCount;
constexpr int kItemsPerPage = 6;
// The effect kind handed to the explosion list for each purchase.
constexpr int kCoinBurst = 0;

// For n 3 and L"_numberOfUpgrades" the key is shop_3_numberOfUpgrades.
std::wstring item_config_key(int n, const wchar_t* what) {
  return L"shop_" + std::to_wstring(n) + what;
}

// Zero or less means the item has no upgrade levels: it is never capped and its buy button stays
// visible.
int level_count(int n) {
  return CGame_Config::instance().get_int_w(item_config_key(n, L"_numberOfUpgrades"));
}

bool is_stock_item(int n) { return n >= SHOP_DESTRUCTION_BONUS && n <= SHOP_COMPLETION_REFILL; }
bool is_money_pack(int n) { return n >= SHOP_MONEY_PACK_1 && n <= SHOP_MONEY_PACK_4; }
// Items bought once: level 1 from their purchase on.
bool is_bought_once(int n) { return n == SHOP_BONUS_PIECES || n == SHOP_DISCOUNT; }

int destruction_limit() {
  return CLevel_Scoring::destruction_bonus_limit(current_shop_level(SHOP_BONUS_LIMIT));
}
int completion_limit() {
  return CLevel_Scoring::completion_bonus_limit(current_shop_level(SHOP_BONUS_LIMIT));
}

// The price text of item n at that level; a text that is not a number is 0.
int listed_price(int n, int level) {
  // For item 7 at level 2 the key is shop_item7_price2; a missing entry is read as an empty text.
  const char* text = KOR::string_table_instance().get(
      shop_item_key(std::to_string(n) + "_price" + std::to_string(level)));
  return KOR::int_from_text(text != nullptr ? text : "");
}

// Integer arithmetic rounds the amount taken off down: with a value of 15, a price of 99 loses
// 1485/100 = 14 and costs 85.
int discounted(int price) {
  if (current_shop_level(SHOP_DISCOUNT) != 1) return price;
  return price - price * shop_upgrade_value(SHOP_DISCOUNT, 1) / 100;
}

// The level whose price and description stand for item n at level c: the
// next one, or the last once all are bought.
int next_level(int c, int levels) { return levels > 0 ? std::min(c + 1, levels) : c + 1; }

// The items a page shows: in a level 1 to 6 and 7 to 12, outside it 5 to 10
// and 11 to 16.
bool on_page(int n, int page, bool in_level) {
  // Page 2 starts at 1 + 6 = 7 in a level and at 5 + 6 = 11 outside it.
  const int first = (in_level ? 1 : 5) + (page - 1) * kItemsPerPage;
  return n >= first && n < first + kItemsPerPage;
}

void set_active(KOR::KC_GUI_OBJECT* widget, bool on) {
  if (widget == nullptr) return;
  widget->set_visible(on ? 1 : 0);
  widget->set_enabled(on ? 1 : 0);
}

}  // namespace

std::string shop_item_key(const std::string& s) { return "shop_item" + s; }

SG_WINDOW_SHOP::SG_WINDOW_SHOP(const pugi::xml_node& element)
    : G_WINDOW(element), effects_(std::make_unique<CEffect_ExplosionList>()) {}

SG_WINDOW_SHOP::~SG_WINDOW_SHOP() = default;

void SG_WINDOW_SHOP::draw() {
  G_WINDOW::draw();
  // The effects are drawn after the window, so they appear on top of it.
  effects_->draw();
}

int SG_WINDOW_SHOP::update() {
  // Effects advance with the app clock before the window itself updates.
  effects_->update(menu_app().clock_ms());
  return G_WINDOW::update();
}

void SG_WINDOW_SHOP::on_open_begin() {
  page_ = 1;
  fill();
  KOR_GF::play_once("sound_gui_window");
}

void SG_WINDOW_SHOP::on_control(int widget_id) {
  last_control_ = widget_id;
  for (int n = 1; n <= kItemCount; ++n) {
    // Item n's buy button has id 100n+4. The first match buys and returns, so the page and close
    // buttons are not checked.
    if (widget_id != int(buy_button(n))) continue;
    KOR_GF::play_once("sound_button_click");
    buy(n);
    return;
  }
  if (widget_id == kPreviousPageButton || widget_id == kNextPageButton) {
    KOR_GF::play_once("sound_button_click");
    page_ = turned_page(page_, widget_id, page_count_);
    fill();
  } else if (widget_id == kCloseInLevel) {
    KOR_GF::play_once("sound_button_click");
    CScene_Level::close_shop();
    KOR_GF::play_once("sound_gui_window");
  }
}

void SG_WINDOW_SHOP::record_panel_positions() {
  // Each map is filled only while it is empty, so every later fill keeps the positions taken at
  // the first one, before place_panels has moved any panel.
  const auto record = [this](std::map<int, KOR::KS_VECTOR2>& positions, uint8_t which) {
    if (!positions.empty()) return;
    for (int n = 1; n <= kItemCount; ++n) {
      if (auto* panel = widget_of<KOR::KC_GUI_PANEL>(*this, n)) {
        positions[n] = panel->layout_position(which);
      }
    }
  };
  record(positions_1024_, 1);
  record(positions_1366_, 0);
}

void SG_WINDOW_SHOP::place_panels() {
  const auto& positions =
      KOR::screen_layout().width == KOR::kWideScreenWidth ? positions_1366_ : positions_1024_;
  if (positions.empty()) return;
  for (int n = 1; n <= kItemCount; ++n) {
    auto* panel = widget_of<KOR::KC_GUI_PANEL>(*this, n);
    if (panel == nullptr) continue;
    // Outside a level, items 1 to 4 are hidden; item 5 goes to item 1's recorded spot, item 6 to
    // item 2's, and so on.
    const int place = in_level() ? n : n - 4;
    if (place < 1) {
      panel->set_visible(0);
      continue;
    }
    const auto at = positions.find(place);
    if (at != positions.end()) panel->set_position(at->second.x, at->second.y, 0.0f);
    // fill_item later hides the panels that are not on the current page.
    panel->set_visible(1);
  }
}

void SG_WINDOW_SHOP::refresh_money() {
  const gPlayer_Flumo* player = current_player();
  if (player == nullptr) return;
  if (in_level()) {
    templates_.fill(*this, kMoneyInLevel, {player->money});
  } else if (SG_MAIN_PANEL* panel = main_panel()) {
    panel->refresh_money();
  }
}

void SG_WINDOW_SHOP::refresh_bonus_counts() {
  const gPlayer_Flumo* player = current_player();
  if (player == nullptr) return;
  show_number(*this, kDestructionStock, player->destructionBonuses);
  show_number(*this, kCompletionStock, player->completionBonuses);
}

int SG_WINDOW_SHOP::shown_price(int n) const {
  // Stock items are always priced at level 1. For a three-level item with two levels bought,
  // next_level gives 3, and with all three bought it still gives 3.
  const int level = is_stock_item(n) ? 1 : next_level(current_shop_level(n), level_count(n));
  return discounted(listed_price(n, level));
}

bool SG_WINDOW_SHOP::can_buy(int n) const {
  const gPlayer_Flumo* player = current_player();
  if (player == nullptr || shown_price(n) > player->money) return false;
  const int levels = level_count(n);
  if (levels > 0 && current_shop_level(n) >= levels) return false;
  if (n == SHOP_DESTRUCTION_BONUS || n == SHOP_DESTRUCTION_REFILL) {
    return player->destructionBonuses < destruction_limit();
  }
  if (n == SHOP_COMPLETION_BONUS || n == SHOP_COMPLETION_REFILL) {
    return player->completionBonuses < completion_limit();
  }
  return true;
}

void SG_WINDOW_SHOP::fill() {
  record_panel_positions();
  // Whether a level scene exists decides the panel places, the page split and the in-level part.
  in_level_ = menu_app().current_level_scene() != nullptr ? 1 : 0;
  // There are always two pages, whatever page_count_ held before; the page is clamped into 1..2
  // before anything reads it.
  page_count_ = 2;
  page_ = std::clamp(page_, 1, page_count_);
  templates_.take(*this,
                  {kPageLabel, kMoneyInLevel, description_label(SHOP_MONEY_PACK_1),
                   description_label(SHOP_MONEY_PACK_2), description_label(SHOP_MONEY_PACK_3),
                   description_label(SHOP_MONEY_PACK_4)});
  place_panels();
  refresh_money();
  templates_.fill(*this, kPageLabel, {page_, page_count_});
  set_active(widget_of<KOR::KC_GUI_PANEL>(*this, kLevelPart), in_level());
  for (int n = 1; n <= kItemCount; ++n) fill_item(n);
  refresh_page_buttons(*this, page_, page_count_);
  refresh_bonus_counts();
}

void SG_WINDOW_SHOP::fill_item(int n) {
  const int levels = level_count(n);
  const int owned = current_shop_level(n);
  if (auto* button = widget_of<KOR::KC_GUI_BUTTON5>(*this, buy_button(n))) {
    const int price = shown_price(n);
    show_number(*this, price_label(n), price);
    can_buy(n) ? button->enable() : button->disable();
    // A shown button is disabled when can_buy refuses. It disappears only once every level is
    // owned, and never for items without levels.
    button->set_visible(owned < levels || levels < 1 ? 1 : 0);
  }
  if (levels > 1) {
    // With three levels and two owned, marks 1 and 2 (ids 100n+12 and 100n+14) are shown and mark
    // 3 is hidden.
    for (int j = 1; j <= levels; ++j) {
      KOR_GF::show_widget(widget_of<KOR::KC_GUI_IMAGE>(*this, level_mark(n, j)), j <= owned);
    }
  } else if (n == SHOP_DISCOUNT) {
    KOR_GF::show_widget(widget_of<KOR::KC_GUI_IMAGE>(*this, kDiscountMark), owned == 1);
  }
  if (is_money_pack(n)) {
    templates_.fill(*this, description_label(n),
                    {CGame_Config::instance().get_int_w(item_config_key(n, L"_upgrade1_value"))});
  } else if (levels > 1) {
    set_label_text(
        *this, description_label(n),
        KOR::string_table_instance().get_wide(shop_item_key(
            std::to_string(n) + "_description" + std::to_string(next_level(owned, levels)))));
  }
  auto* panel = widget_of<KOR::KC_GUI_PANEL>(*this, n);
  set_active(panel, on_page(n, page_, in_level()));
  // Money packs are moved to -1000, -1000 on every fill, whatever page they belong to.
  if (is_money_pack(n)) KOR_GF::move_widget(panel, -1000.0f, -1000.0f);
}

void SG_WINDOW_SHOP::buy(int n) {
  gPlayer_Flumo* player = current_player();
  // can_buy is checked again, so a purchase follows the same rules that enable the button.
  if (player == nullptr || n < 1 || n > kItemCount || !can_buy(n)) return;
  const int levels = level_count(n);
  const int owned = current_shop_level(n);
  // Only multi-level items and single-level bought-once items record a level. Stock items and
  // money packs leave player->shop unchanged, so they can be bought again.
  if ((levels == 1 && is_bought_once(n)) || levels > 1) player->shop[n - 1] = owned + 1;
  // The price of the level bought; a first purchase of the discount is
  // already discounted.
  const int price = discounted(listed_price(n, next_level(owned, levels)));
  player->money -= price;
  const int destruction = destruction_limit();
  const int completion = completion_limit();
  switch (n) {
    case SHOP_DESTRUCTION_BONUS:
      ++player->destructionBonuses;
      break;
    case SHOP_DESTRUCTION_REFILL:
      // A refill sets the stock to the limit rather than adding to it.
      player->destructionBonuses = destruction;
      break;
    case SHOP_COMPLETION_BONUS:
      ++player->completionBonuses;
      break;
    case SHOP_COMPLETION_REFILL:
      player->completionBonuses = completion;
      break;
    default:
      if (is_money_pack(n)) {
        // The player pays the pack's listed price and receives its configured value.
        player->money += CGame_Config::instance().get_int_w(item_config_key(n, L"_upgrade1_value"));
      }
      break;
  }
  refresh_money();
  CScene_Level* level = menu_app().current_level_scene();
  if (level != nullptr) {
    if (n == SHOP_PRESS_COOLDOWN) {
      // Only the press-cooldown item changes the HUD press images, while every purchase is
      // reported to the level.
      if (auto* press = dynamic_cast<HUD_PANEL_PRESS*>(level->bottom_windows().find("HUD_PRESS"))) {
        press->set_upgraded_images(true);
      }
    }
    level->on_shop_purchase(n);
  }
  if (int(player->trophies.size()) >= TROPHY_SHOP_PURCHASES) {
    // The counter is incremented after its old value is read. With a condition of 10, the award
    // comes on the purchase that raises it from 9 to 10, and never again.
    const int purchases = player->trophies[TROPHY_SHOP_PURCHASES - 1]++;
    const int needed = CLevel_Scoring::trophy_condition(TROPHY_SHOP_PURCHASES, 1);
    if (purchases + 1 >= needed && purchases < needed) {
      player->award_trophy(TROPHY_SHOP_PURCHASES);
      SG_MAIN_PANEL* panel = main_panel();
      if (level == nullptr && panel != nullptr) panel->show_trophy_marker();
    }
  }
  // fill redraws prices, buttons and marks for the new state before the burst is placed.
  fill();
  add_coin_burst(n);
  refresh_bonus_counts();
  // Kept at once: a game ended while the shop is open loses nothing bought.
  menu_app().save_players();
}

void SG_WINDOW_SHOP::add_coin_burst(int n) {
  auto* panel = widget_of<KOR::KC_GUI_PANEL>(*this, n);
  auto* button = widget_of<KOR::KC_GUI_BUTTON5>(*this, buy_button(n));
  if (panel == nullptr || button == nullptr) return;
  const KOR::KS_VECTOR2 at = KOR_GF::widget_position(panel);
  const KOR::KS_VECTOR2 offset = KOR_GF::widget_position(button);
  // Widget positions are relative to the screen centre. On 1024 by 768, a panel at (100, -50) with
  // its button at (20, 30) gives a burst at (632, 364).
  effects_->add(kCoinBurst, float(KOR::screen_layout().width / 2) + at.x + offset.x,
                float(KOR::screen_layout().height / 2) + at.y + offset.y);
}

}  // namespace game
