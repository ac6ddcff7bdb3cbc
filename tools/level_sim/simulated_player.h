#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KS_IVECTOR2.h"

namespace KOR {
struct KC_TEXTURE;
}  // namespace KOR

namespace game {
class CPipe_Sprite;
class CScene_Level;
}  // namespace game

namespace level_sim {

// What one run of a level measured. Times are seconds of the water clock
// (what the stars read) unless named real.
struct RUN_FIGURES {
  // The start joined to the final pipe before the run gave up.
  bool joined = false;
  float join_seconds = 0.0f;
  int stars = 0;
  int crushed = 0;
  // Real seconds the belt stood full holding nothing the player could lay.
  float full_idle_seconds = 0.0f;
  // Real seconds the player stood idle with nothing in hand and nothing on
  // the belt it could lay: waiting for the belt to deal a piece it can use,
  // or taking a piece it cannot lay to the press to make room.
  float belt_wait_seconds = 0.0f;
  float play_seconds = 0.0f;
  bool before_water = false;
  // The level's star times: three stars below the first, and the water
  // starts by itself at the second.
  int three_star_seconds = 0;
  int water_start_seconds = 0;
};

// How fast the player acts: each click is a look, a thought and a move of
// the pointer; a turn of the held piece is a quick right click.
struct PACE {
  float click_seconds = 1.5f;
  float turn_seconds = 0.3f;
};
// People who play with the clock stopped while they think spend about a
// second of game time a click.
constexpr PACE kPersonPace{1.0f, 0.3f};

// The way the player builds: the level's stored route, or, past the
// tutorials, the way a person reads off the board: the fewest pieces from
// the start to the final pipe over free cells, and of those the fewest
// turns, passing rocks and bonus equipment by. People build such ways (59
// pieces, 51 of them straights, where level 43's route lays 68 with 22
// elbows), and need straights for longer than the stored route does.
enum class ROUTE { STORED, STRAIGHTEST };

// A new player on a level scene of the game, on whatever drawing device is
// current: the real tape, press, tutorial, bonuses and water clock, driven
// by the pointer and the two buttons only. The player sees the board, the
// open ends, the pieces on the belt, the press and the clock; it knows the
// level's route from its stored solution, as one who has seen the level's
// picture would, or plans its own (ROUTE), and never reads the random
// generator.
//
// Its strategy, one decision per click:
//  - a piece on the belt that fits the route where the pipes end now (in
//    view, allowed by the tutorial) is taken, turned and laid: any piece
//    open to the sides the route needs there, so two one-cell pieces stand
//    in for a two-cell one, and an elbow or a straight for the T part of a
//    capped two-cell piece, which then needs no cap;
//  - an obstacle on the route next to the laid pipes gets a destruction
//    bonus;
//  - only when the belt is full of pieces it cannot lay and the press is
//    ready, the piece the rest of the route needs least goes to the press,
//    as does a held piece with no place: time spent waiting on the belt;
//  - the tutorial's cards are followed as they ask: turn, lay on the arrow,
//    fill the gap with the completion bonus, clear the rock, crush.
class SIMULATED_PLAYER {
 public:
  explicit SIMULATED_PLAYER(PACE pace = PACE{}, ROUTE route = ROUTE::STORED);
  ~SIMULATED_PLAYER();
  SIMULATED_PLAYER(const SIMULATED_PLAYER&) = delete;
  SIMULATED_PLAYER& operator=(const SIMULATED_PLAYER&) = delete;

  // Plays level n of the game's content with the level's generator seeded
  // by `seed` once the scene stands, until the start is joined or
  // `give_up_seconds` of real play have passed.
  RUN_FIGURES play(int level, unsigned seed, float give_up_seconds);

 private:
  struct PLACEMENT {
    int angle = 0;
    int x = 0;
    int y = 0;
  };
  struct STEP {
    enum KIND { WAIT, CLICK_LEFT, CLICK_RIGHT } kind = WAIT;
    float x = 0.0f;
    float y = 0.0f;
    float seconds = 0.0f;
    // A wait for the belt to deal something usable.
    bool on_belt = false;
  };

  void keep_pictures_loaded();
  void read_route(int level);
  bool free_for_route(int x, int y) const;
  void plan_straightest_route();
  // The empty route cells a pipe joined to the start (or to the pipes the
  // level lays beforehand) opens into: where the player extends the
  // pipeline.
  void find_frontier();
  // The cells the route still needs, with the sides each opens to.
  bool route_empty(int x, int y) const;
  bool fits_route(int type, int angle, int x, int y) const;
  bool extends_frontier(int type, int angle, int x, int y) const;
  // Where the piece could go now on the route; false when nowhere.
  bool place_for(const game::CPipe_Sprite& piece, PLACEMENT& out) const;
  bool cell_in_view(int x, int y) const;
  game::CPipe_Sprite& probe_of(int type) const;
  // Pieces of this type the rest of the route could use.
  int route_need(int type) const;
  bool belt_full() const;
  bool anything_layable() const;
  STEP decide();
  STEP decide_holding();
  STEP decide_tutorial(bool& decided);
  STEP destroy_if_blocked(bool& decided);
  STEP take_from_belt();
  STEP click_cell(int x, int y) const;
  void act(const STEP& step);

  PACE pace_;
  ROUTE route_kind_ = ROUTE::STORED;
  game::CScene_Level* scene_ = nullptr;
  std::map<std::pair<int, int>, int> route_;
  // The sides of each route cell the way through it needs: those of route_
  // less a spare opening the route closes with an end cap.
  std::map<std::pair<int, int>, int> through_;
  std::vector<KOR::KS_IVECTOR2> to_destroy_;
  std::set<std::pair<int, int>> frontier_;
  // Cells where the game refused the last piece, and until when the player
  // tries elsewhere first.
  std::map<std::pair<int, int>, float> refused_until_;
  std::pair<int, int> lay_cell_{-1, -1};
  float now_ = 0.0f;
  // The start and the plain pipes on the board before the first piece.
  std::vector<std::pair<int, int>> laid_before_;
  // The second click of a bonus on a cell: the target chosen waits for it.
  bool confirm_pending_ = false;
  KOR::KS_IVECTOR2 confirm_cell_{-1, -1};
  int crushed_ = 0;
  // A sprite per pipe type, to ask the field whether a piece fits there.
  mutable std::map<int, std::unique_ptr<game::CPipe_Sprite>> probes_;
  std::set<std::string> kept_names_;
  std::vector<KOR::KC_TEXTURE*> kept_pictures_;
};

}  // namespace level_sim
