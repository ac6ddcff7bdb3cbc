/*
 * Puts a piece dropped off the belt back onto it. put_back and takes_back both ask find_gap for a
 * spot among the x positions of the pieces in slots_, as read by piece_xs. A spot is the middle of
 * a gap wider than 120, either between neighbouring pieces or between a piece and an end of the
 * belt (left_end_x_ on the left, entry_x_ on the right). The returned slot number says where the
 * piece goes in that order. put_back lowers the piece type's weight while it tries, adds
 * weight_step_ back if no gap is found, and otherwise starts the piece's flight from where it was
 * dropped.
 */
#include <vector>

#include "level/CLevel_Tape.h"
#include "level/CPipe_Sprite.h"

namespace game {

namespace {

// A gap takes a piece when it is wider than two piece spacings.
bool wide(float gap) { return gap > 120.0f; }

}  // namespace

// Treats xs as running left to right, with X(1) the leftmost piece and X(n) the one nearest the
// entry. `at` gets the middle of the chosen gap, and `slot` gets k for the gap just left of piece
// k, or n + 1 for the gap at the entry.
bool CLevel_Tape::find_gap(const std::vector<float>& xs, float x, float& at, int& slot) const {
  const float E = entry_x_;
  const float L = left_end_x_;
  const int n = int(xs.size());
  // An empty belt has no gaps to measure, so the piece goes to the middle of the belt as slot 1.
  if (n == 0) {
    at = belt_middle().x;
    slot = 1;
    return true;
  }
  // X(k) for k = 1..n.
  auto X = [&xs](int k) { return xs[size_t(k - 1)]; };
  auto at_end = [&] {
    // Example: with E = 600 and X(n) = 300, the gap of 300 is wide and at = 600 - 300 / 2 = 450.
    at = E - (E - X(n)) / 2.0f;
    slot = n + 1;
    return true;
  };
  auto at_start = [&] {
    at = L + (X(1) - L) / 2.0f;
    slot = 1;
    return true;
  };
  // A drop right of every piece tries the entry gap first, then the inner gaps from the right,
  // then the left end.
  if (x > X(n)) {
    if (wide(E - X(n))) return at_end();
    for (int k = n; k >= 2; --k) {
      if (wide(X(k) - X(k - 1))) {
        at = X(k) - (X(k) - X(k - 1)) / 2.0f;
        slot = k;
        return true;
      }
    }
    return wide(X(1) - L) && at_start();
  }
  // A drop left of every piece, and left of origin_x_ + 760, searches in the mirror order: left
  // end, then inner gaps from the left, then the entry.
  if (x < X(1) && x < float(origin_x_ + 760)) {
    if (wide(X(1) - L)) return at_start();
    for (int k = 1; k <= n - 1; ++k) {
      if (wide(X(k + 1) - X(k))) {
        at = X(k) + (X(k + 1) - X(k)) / 2.0f;
        slot = k + 1;
        return true;
      }
    }
    return wide(E - X(n)) && at_end();
  }
  for (int k = 1; k <= n - 1; ++k) {
    if (!(X(k) < x && x < X(k + 1))) continue;
    if (wide(X(k + 1) - X(k))) {
      at = X(k + 1) - (X(k + 1) - X(k)) / 2.0f;
      slot = k + 1;
      return true;
    }
    // The wide gap farthest left of the drop and the one farthest right;
    // the nearer of the two wins, a tie going left.
    bool has_left = false, has_right = false;
    float left = 0.0f, right = 0.0f;
    int left_slot = 0, right_slot = 0;
    // Each wide gap found overwrites the previous one, so the gap that remains is the one with the
    // smallest j.
    for (int j = k; j >= 2; --j) {
      if (wide(X(j) - X(j - 1))) {
        has_left = true;
        left = X(j - 1) + (X(j) - X(j - 1)) / 2.0f;
        left_slot = j;
      }
    }
    if (!has_left && wide(X(1) - L)) {
      has_left = true;
      left = L + (X(1) - L) / 2.0f;
      left_slot = 1;
    }
    for (int j = k + 2; j <= n; ++j) {
      if (wide(X(j) - X(j - 1))) {
        has_right = true;
        right = X(j - 1) + (X(j) - X(j - 1)) / 2.0f;
        right_slot = j;
      }
    }
    if (!has_right && wide(E - X(n))) {
      has_right = true;
      right = X(n) + (E - X(n)) / 2.0f;
      right_slot = n + 1;
    }
    const float m = X(k) + (X(k + 1) - X(k)) / 2.0f;
    // `right` wins only when it is strictly nearer to the middle m of the gap the drop fell into.
    const bool take_right = has_right && (!has_left || right - m < m - left);
    if (!has_left && !has_right) return false;
    at = take_right ? right : left;
    slot = take_right ? right_slot : left_slot;
    return true;
  }
  // Reached when x equals a piece's x, or lies left of X(1) at or beyond origin_x_ + 760.
  return false;
}

KOR::KS_VECTOR2 CLevel_Tape::belt_middle() const {
  return KOR::KS_VECTOR2{left_end_x_ + (entry_x_ - left_end_x_) / 2.0f, entry_y_};
}

std::vector<float> CLevel_Tape::piece_xs() const {
  std::vector<float> xs;
  for (const auto& [slot, p] : slots_) {
    if (p) xs.push_back(p->position().x);
  }
  return xs;
}

bool CLevel_Tape::takes_back(float x) const {
  float at = 0.0f;
  int slot = 0;
  // Runs the same search as put_back without moving anything, so a caller can ask before letting
  // go of the piece.
  return !any_restriction() && find_gap(piece_xs(), x, at, slot);
}

bool CLevel_Tape::put_back(std::unique_ptr<CPipe_Sprite>& piece) {
  if (piece == nullptr || any_restriction()) return false;
  const int type = piece->type();
  if (weights_[type] > weight_step_) weights_[type] -= weight_step_;
  renumber(0);
  const std::vector<float> xs = piece_xs();
  const KOR::KS_VECTOR2 drop = piece->position();
  float at = 0.0f;
  int slot = 0;
  if (!find_gap(xs, drop.x, at, slot)) {
    // No spot was found: the weight goes back up and the caller keeps the piece.
    weights_[type] += weight_step_;
    return false;
  }
  piece->set_position(at, entry_y_);
  renumber(slot);
  // Takes ownership, which leaves the caller's pointer empty.
  slots_[slot] = std::move(piece);
  start_return_flight(drop.x, drop.y, slot);
  return true;
}

}  // namespace game
