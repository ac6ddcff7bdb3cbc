/*
 * Shows money in a label whose template is taken on enable and filled on each update.
 */
#include "level/HUD_PANEL_MONEY.h"

#include "level/CLevel_App.h"
#include "level/CLevel_Player.h"

namespace game {

void HUD_PANEL_MONEY::on_enable() { templates_.take(*this, {kMoneyLabel}); }

void HUD_PANEL_MONEY::set_money(int amount) {
  const CLevel_Player* player = level_app().level_player();
  templates_.fill(*this, kMoneyLabel, {player != nullptr ? player->money : amount});
}

}  // namespace game
