/*
 * Looks up shop upgrade values in the game configuration and applies the owned coin item's
 * percentage to coin payouts.
 */
#include "puzzle/CShop_Item.h"

#include <string>

#include "puzzle/CGame_Config.h"

namespace game {

int shop_upgrade_value(int item, int level) {
  if (level < 1) return 0;
  return CGame_Config::instance().get_int_w(L"shop_" + std::to_wstring(item) + L"_upgrade" +
                                            std::to_wstring(level) + L"_value");
}

int coins_paid(int coins, const CShop_Levels* shop) {
  const int percent = shop_upgrade_value(SHOP_COIN_BONUS, owned_shop_level(shop, SHOP_COIN_BONUS));
  const float held = float(coins);
  // 7 coins with a 20 percent item: 7 + 1.4 = 8.4, paid as 8.
  return int(held + float(percent) / 100.0f * held);
}

}  // namespace game
