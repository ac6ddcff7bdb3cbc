// Frames of a level whose board scrolls, one benchmark for each way it
// can go: down and up on the widest vertical board (level 44, 19 x 50
// cells), right and left on the longest horizontal one (level 43, 48 x 13),
// from one end of the board to the other at the game's own scroll speed,
// updated and drawn on the game's real window as the frame loop runs them.
// The board is put back at the end it starts from between the runs,
// unmeasured. Without a display every benchmark is skipped.
#include <algorithm>

#include "level_window.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Field.h"

namespace {

using bench::BM_BareClearAndSwap;
using game::CLevel_Field;
using game::CScene_Level;

constexpr int kWidestVerticalBoard = 44;
constexpr int kLongestHorizontalBoard = 43;

// The level on the game's window, started when another one is; null when
// it cannot start.
CScene_Level* level(KOR::KC_GAME_SERVICE* game, int number) {
  static int started = 0;
  static CScene_Level* scene = nullptr;
  if (started != number) {
    scene = bench::level_past_intro(game, number);
    started = number;
  }
  return scene;
}

// The board put at the end a scroll that way starts from, and sent on to
// the other end.
void send_across(CLevel_Field& f, int direction) {
  const bool vertical = direction == game::SCROLL_UP || direction == game::SCROLL_DOWN;
  const float low = vertical ? std::min(f.play_y, f.intro_y) : std::min(f.play_x, f.intro_x);
  const float high = vertical ? std::max(f.play_y, f.intro_y) : std::max(f.play_x, f.intro_x);
  const bool growing = direction == game::SCROLL_DOWN || direction == game::SCROLL_RIGHT;
  (vertical ? f.origin_y : f.origin_x) = growing ? low : high;
  (vertical ? f.target_y : f.target_x) = growing ? high : low;
  // A step of no length places the view and the grid where the board is.
  f.scroll_step(direction, 0.0f);
  f.scroll_direction = direction;
  f.scroll_state = 2;
}

void scroll(benchmark::State& state, int number, int direction) {
  KOR::KC_GAME_SERVICE* game = bench::game_or_skip(state);
  if (game == nullptr) return;
  CScene_Level* scene = level(game, number);
  if (scene == nullptr) {
    state.SkipWithError("the level cannot start");
    return;
  }
  CLevel_Field& field = *scene->field;
  send_across(field, direction);
  bench::FRAME_FIGURES figures;
  for (auto _ : state) {
    if (field.scroll_state == 0) {
      figures.pause();
      send_across(field, direction);
      bench::frame(game);
      figures.resume();
    }
    figures.frame(game);
  }
  figures.report(state);
}

void BM_ScrollDown(benchmark::State& state) {
  scroll(state, kWidestVerticalBoard, game::SCROLL_DOWN);
}
void BM_ScrollUp(benchmark::State& state) { scroll(state, kWidestVerticalBoard, game::SCROLL_UP); }
void BM_ScrollRight(benchmark::State& state) {
  scroll(state, kLongestHorizontalBoard, game::SCROLL_RIGHT);
}
void BM_ScrollLeft(benchmark::State& state) {
  scroll(state, kLongestHorizontalBoard, game::SCROLL_LEFT);
}

FRAME_BENCHMARK(BM_BareClearAndSwap);
FRAME_BENCHMARK(BM_ScrollDown);
FRAME_BENCHMARK(BM_ScrollUp);
FRAME_BENCHMARK(BM_ScrollRight);
FRAME_BENCHMARK(BM_ScrollLeft);

}  // namespace
