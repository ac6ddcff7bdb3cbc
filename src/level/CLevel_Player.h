#pragma once

#include <cstdint>
#include <vector>

#include "level/CTrophy.h"

namespace game {

// The current player as a level sees it: the stocks a level spends and
// pays into, and the records it reads and adds to. The player's profile
// derives from it. Level, trophy and shop numbers start at 1.
class CLevel_Player {
 public:
  static constexpr int32_t kLevelsPerPack = 5;
  static constexpr int32_t kTrophyCount = TROPHY_PRESS_FLAG_LEVELS;

  // The stored best score of a level; 0 when there is none.
  virtual int32_t level_score(int32_t level) const = 0;
  virtual int32_t trophy(int32_t n) const = 0;
  virtual int32_t shop_level(int32_t item) const = 0;
  // Sums and counts over the unlocked levels.
  virtual int32_t total_score() const = 0;
  virtual int32_t total_stars() const = 0;
  virtual int32_t count_two_star_levels() const = 0;
  virtual int32_t count_three_star_levels() const = 0;
  virtual int32_t count_bonus_flag_levels() const = 0;
  virtual int32_t count_press_flag_levels() const = 0;

  // A won result of the level being played: its record keeps the better
  // score and the better stars of the stored and this one, each on its own;
  // opens the next level and makes the profile's score the new total.
  virtual void store_level_result(int32_t score, int32_t stars, bool bonus_used,
                                  bool press_used) = 0;
  // Records a coin collected at (x, y) on the level being played.
  virtual void add_coin(int x, int y) = 0;
  // Marks trophy n (1..18) as new and plays its sound; the caller sets its value.
  virtual void award_trophy(int32_t n) = 0;
  // Overwrites the per-user "stat.txt" with the figures of the level just
  // scored, later than this call, as the players file is saved. A file
  // that cannot be written is skipped.
  virtual void write_statistics(int32_t level, int32_t completion_uses, int32_t destruction_uses,
                                int32_t press_uses, int32_t seconds) const = 0;

  int32_t money = 0;
  int32_t score = 0;
  int32_t completionBonuses = 0;
  int32_t destructionBonuses = 0;
  uint8_t tutorialCompleted = 0;
  std::vector<int32_t> trophies;  // value of trophy n at n - 1

 protected:
  CLevel_Player() = default;
  CLevel_Player(const CLevel_Player&) = default;
  CLevel_Player& operator=(const CLevel_Player&) = default;
  ~CLevel_Player() = default;
};

}  // namespace game
