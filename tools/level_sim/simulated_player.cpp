#include "simulated_player.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>

#include "SERVICE/engine_globals.h"
#include "foundation/KS_VECTOR2.h"
#include "harness/level_solution.h"
#include "level/CLevel_Press.h"
#include "level/CLevel_Scoring.h"
#include "level/CLevel_Tape.h"
#include "level/CLevel_Tutorial.h"
#include "level/CPipe_Sprite.h"
#include "level/CScene_Level.h"
#include "platform/KC_INPUT.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "resources/KC_REPOSITORY.h"
#include "resources/KC_RESOURCE.h"
#include "resources/KC_RESOURCE_MANAGER.h"
#include "shell/CGame_App.h"
#include "shell/gPlayer_Flumo.h"

namespace level_sim {

namespace {

using game::CScene_Level;

// The game's frame as a person's screen shows it.
constexpr float kFrameSeconds = 1.0f / 30.0f;
// How often the figures look whether the belt stands full and useless.
constexpr float kProbeSeconds = 0.25f;
// The belt parks eleven pieces from its left end; a twelfth rests in the
// entry zone and no more is dealt.
constexpr size_t kBeltHolds = 12;
// Everything above this screen row is board; the tape runs along y 711.
constexpr float kBoardBottom = 650.0f;
constexpr float kTapeRow = 711.0f;
// How far from a cell's middle the pointer lays a two-cell piece, toward
// the piece's other part: the side of the cell picks the other part's cell.
constexpr float kTowardOtherPart = 7.0f;
// How long the player leaves a cell alone after the game refused a piece
// there.
constexpr float kRefusalMemorySeconds = 10.0f;
// The one-cell piece open on one side only.
constexpr int kEndCap = 1;
// Level 2's last card ends with any key.
constexpr int kLastTutorialStep = 10;
constexpr int kLastTutorialLevel = 2;
// A planned way's cost: a piece, and a turn, which a person avoids where a
// way as short runs straight.
constexpr int kPieceCost = 10;
constexpr int kTurnCost = 1;

bool tutorial_listening(const CScene_Level& scene) {
  return game::level_tutorial_active && scene.tutorial && !scene.tutorial->hidden;
}

// The pointer over the cell, leaning toward a two-cell piece's other part.
KOR::KS_VECTOR2 lay_point(const game::CLevel_Field& field, int type, int angle, int x, int y) {
  KOR::KS_VECTOR2 at = field.cell_center(x, y);
  if (game::pipe_span_code(type) != 2) return at;
  const KOR::KS_VECTOR2 other = game::pipe_part_cell(type, angle, 0, x, y, 1);
  at.x += kTowardOtherPart * (other.x - float(x));
  at.y += kTowardOtherPart * (other.y - float(y));
  return at;
}

}  // namespace

SIMULATED_PLAYER::SIMULATED_PLAYER(PACE pace, ROUTE route) : pace_(pace), route_kind_(route) {}

SIMULATED_PLAYER::~SIMULATED_PLAYER() {
  if (KOR::engine_resource_manager == nullptr) return;
  for (KOR::KC_TEXTURE* picture : kept_pictures_) {
    KOR::engine_resource_manager->release_texture(picture);
  }
}

// Every run starts a new level scene, which would decode its pictures anew
// (most of a short run's time) once the last scene let them go: a reference
// of the player's own keeps each picture a scene loaded.
void SIMULATED_PLAYER::keep_pictures_loaded() {
  KOR::KC_RESOURCE_MANAGER* manager = KOR::engine_resource_manager;
  if (manager == nullptr) return;
  auto keep = [&](const KOR::KC_RECORD_MAP& records) {
    for (const auto& [key, record] : records) {
      if (record->loaded == 0 || record->kind != KOR::RESOURCE_TEXTURE ||
          manager->find(key) != record.get() || !kept_names_.insert(key).second) {
        continue;
      }
      kept_pictures_.push_back(manager->get_texture(key));
    }
  };
  keep(manager->main_records);
  for (const auto& repository : manager->repositories) keep(repository->records);
}

void SIMULATED_PLAYER::read_route(int level) {
  route_.clear();
  laid_before_.clear();
  const game::CLevel_Header& header = *scene_->level->header();
  for (int x = 0; x < header.fieldWidth; ++x) {
    for (int y = 0; y < header.fieldHeight; ++y) {
      const game::CLevel_Cell* cell = header.cell_at(x, y);
      if (cell != nullptr && (cell->isStarting || (game::cell_is_plain_pipe(*cell) &&
                                                   !cell->isFinal && !cell->isSpecial))) {
        laid_before_.push_back({x, y});
      }
    }
  }
  to_destroy_.clear();
  const std::vector<test_support::LEVEL_ACTION> solution = test_support::stored_solution(level);
  for (const test_support::LEVEL_ACTION& a : solution) {
    if (a.destroy) {
      to_destroy_.push_back({a.x, a.y});
      continue;
    }
    for (int part = 0; part < game::pipe_cell_count(a.type); ++part) {
      const KOR::KS_VECTOR2 at = game::pipe_part_cell(a.type, a.angle, 0, a.x, a.y, part);
      route_[{int(at.x), int(at.y)}] = game::pipe_open_mask(a.type, part, a.angle);
    }
  }
  // The route caps the spare opening of a piece beside an end cap; a player
  // who lays a piece open only along the route there needs no cap.
  through_ = route_;
  for (const test_support::LEVEL_ACTION& a : solution) {
    if (a.destroy || a.type != kEndCap) continue;
    for (int side = 0; side < 4; ++side) {
      if (((game::pipe_open_mask(a.type, 0, a.angle) >> side) & 1) == 0) continue;
      int nx = 0;
      int ny = 0;
      game::side_neighbour(a.x, a.y, side, nx, ny);
      const auto capped = through_.find({nx, ny});
      if (capped != through_.end()) capped->second &= ~(1 << game::opposite_side(side));
    }
  }
  if (route_kind_ == ROUTE::STRAIGHTEST && level > kLastTutorialLevel) plan_straightest_route();
}

// Cells a piece may go: empty, or a coin cell's pipe that a piece replaces.
bool SIMULATED_PLAYER::free_for_route(int x, int y) const {
  const game::CLevel_Cell* cell = scene_->level->header()->cell_at(x, y);
  return cell != nullptr &&
         (cell->contentType == game::CONTENT_EMPTY ||
          (cell->contentType == game::CONTENT_PIPE && cell->isSpecial && !cell->isFinal));
}

// The way from the start's open end to the final pipe over free cells with
// the fewest pieces, and of those the fewest turns: what a person reads off
// the board, passing the rocks and the bonus equipment by.
void SIMULATED_PLAYER::plan_straightest_route() {
  const game::CLevel_Header& header = *scene_->level->header();
  // A cell entered from a side; its cost in tenths: a piece is ten, a turn
  // one more.
  using STATE = std::tuple<int, int, int>;
  using ENTRY = std::pair<int, STATE>;
  std::map<STATE, int> cost;
  std::map<STATE, STATE> came_from;
  std::priority_queue<ENTRY, std::vector<ENTRY>, std::greater<ENTRY>> open;
  std::set<std::pair<int, int>> finals;
  for (int x = 0; x < header.fieldWidth; ++x) {
    for (int y = 0; y < header.fieldHeight; ++y) {
      const game::CLevel_Cell* cell = header.cell_at(x, y);
      if (cell == nullptr || !(cell->isStarting || cell->isFinal)) continue;
      for (int side = 0; side < 4; ++side) {
        int nx = 0;
        int ny = 0;
        game::side_neighbour(x, y, side, nx, ny);
        if (!game::cell_opens_toward(*cell, side) || !free_for_route(nx, ny)) continue;
        if (cell->isFinal) {
          finals.insert({nx, ny});
          continue;
        }
        const STATE first{nx, ny, game::opposite_side(side)};
        cost[first] = kPieceCost;
        open.push({kPieceCost, first});
      }
    }
  }
  const auto opens_to_final = [&](int x, int y, int side) {
    int nx = 0;
    int ny = 0;
    game::side_neighbour(x, y, side, nx, ny);
    const game::CLevel_Cell* next = header.cell_at(nx, ny);
    return next != nullptr && next->isFinal &&
           game::cell_opens_toward(*next, game::opposite_side(side));
  };
  STATE best{-1, -1, -1};
  int best_out = -1;
  int best_cost = 0;
  while (!open.empty()) {
    const auto [c, state] = open.top();
    open.pop();
    if (c != cost[state] || (best_out >= 0 && c >= best_cost)) continue;
    const auto [x, y, in] = state;
    for (int out = 0; out < 4; ++out) {
      if (out == in) continue;
      const int turn = out == game::opposite_side(in) ? 0 : kTurnCost;
      if (finals.count({x, y}) != 0 && opens_to_final(x, y, out) &&
          (best_out < 0 || c + turn < best_cost)) {
        best = state;
        best_out = out;
        best_cost = c + turn;
      }
      int nx = 0;
      int ny = 0;
      game::side_neighbour(x, y, out, nx, ny);
      if (!free_for_route(nx, ny)) continue;
      const STATE next{nx, ny, game::opposite_side(out)};
      const int next_cost = c + turn + kPieceCost;
      const auto known = cost.find(next);
      if (known != cost.end() && known->second <= next_cost) continue;
      cost[next] = next_cost;
      came_from[next] = state;
      open.push({next_cost, next});
    }
  }
  if (best_out < 0) return;
  route_.clear();
  to_destroy_.clear();
  int out = best_out;
  for (STATE at = best;;) {
    const auto [x, y, in] = at;
    route_[{x, y}] = (1 << in) | (1 << out);
    const auto previous = came_from.find(at);
    if (previous == came_from.end()) break;
    out = game::opposite_side(in);
    at = previous->second;
  }
  through_ = route_;
}

void SIMULATED_PLAYER::find_frontier() {
  frontier_.clear();
  const game::CLevel_Header& header = *scene_->level->header();
  std::set<std::pair<int, int>> joined(laid_before_.begin(), laid_before_.end());
  std::vector<std::pair<int, int>> open(laid_before_.begin(), laid_before_.end());
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    const game::CLevel_Cell* cell = header.cell_at(x, y);
    for (int side = 0; side < 4; ++side) {
      if (cell == nullptr || !game::cell_opens_toward(*cell, side)) continue;
      int nx = 0;
      int ny = 0;
      game::side_neighbour(x, y, side, nx, ny);
      if (route_empty(nx, ny)) frontier_.insert({nx, ny});
      const game::CLevel_Cell* next = header.cell_at(nx, ny);
      if (next == nullptr || next->isSpecial ||
          !game::cell_opens_toward(*next, game::opposite_side(side)) ||
          !joined.insert({nx, ny}).second) {
        continue;
      }
      open.push_back({nx, ny});
    }
  }
  // Bonus equipment on the route is met from one side and left by another:
  // the way out lies open to the player as soon as the way in.
  std::vector<std::pair<int, int>> station;
  for (const auto& [x, y] : frontier_) {
    for (int side = 0; side < 4; ++side) {
      int nx = 0;
      int ny = 0;
      game::side_neighbour(x, y, side, nx, ny);
      if (scene_->field->is_bonus_equipment_at(nx, ny)) station.push_back({nx, ny});
    }
  }
  std::set<std::pair<int, int>> seen(station.begin(), station.end());
  while (!station.empty()) {
    const auto [x, y] = station.back();
    station.pop_back();
    for (int side = 0; side < 4; ++side) {
      int nx = 0;
      int ny = 0;
      game::side_neighbour(x, y, side, nx, ny);
      if (route_empty(nx, ny)) frontier_.insert({nx, ny});
      if (scene_->field->is_bonus_equipment_at(nx, ny) && seen.insert({nx, ny}).second) {
        station.push_back({nx, ny});
      }
    }
  }
}

// A coin cell holds a special pipe that a laid piece replaces.
bool SIMULATED_PLAYER::route_empty(int x, int y) const {
  if (route_.count({x, y}) == 0) return false;
  const game::CLevel_Cell* cell = scene_->level->header()->cell_at(x, y);
  return cell != nullptr && (cell->contentType == game::CONTENT_EMPTY ||
                             (cell->contentType == game::CONTENT_PIPE && cell->isSpecial));
}

// Every cell the piece would cover is an empty route cell opening to the
// sides the route needs there, or only along the route beside an end cap.
bool SIMULATED_PLAYER::fits_route(int type, int angle, int x, int y) const {
  for (int part = 0; part < game::pipe_cell_count(type); ++part) {
    const KOR::KS_VECTOR2 at = game::pipe_part_cell(type, angle, 0, x, y, part);
    if (std::isnan(at.x) || std::isnan(at.y)) return false;
    const int cx = int(at.x);
    const int cy = int(at.y);
    const int mask = game::pipe_open_mask(type, part, angle);
    if (!route_empty(cx, cy) || (route_.at({cx, cy}) != mask && through_.at({cx, cy}) != mask)) {
      return false;
    }
  }
  return true;
}

bool SIMULATED_PLAYER::extends_frontier(int type, int angle, int x, int y) const {
  for (int part = 0; part < game::pipe_cell_count(type); ++part) {
    const KOR::KS_VECTOR2 at = game::pipe_part_cell(type, angle, 0, x, y, part);
    if (frontier_.count({int(at.x), int(at.y)}) != 0) return true;
  }
  return false;
}

bool SIMULATED_PLAYER::cell_in_view(int x, int y) const {
  const KOR::KS_VECTOR2 at = scene_->field->cell_center(x, y);
  return at.x > 0.0f && at.x < float(scene_->field->screen_width) && at.y > 0.0f &&
         at.y < kBoardBottom;
}

// The piece's own angle is tried first: a turn costs a click.
bool SIMULATED_PLAYER::place_for(const game::CPipe_Sprite& piece, PLACEMENT& out) const {
  const int type = piece.type();
  // A card that points at a cell shows where to lay; the player needs no
  // open end to find it.
  const bool guided =
      tutorial_listening(*scene_) && scene_->tutorial->current_layout().arrow[1].at_cell;
  game::CPipe_Sprite& probe = probe_of(type);
  for (const auto& [cell, mask] : route_) {
    const auto [x, y] = cell;
    if (!route_empty(x, y) || !cell_in_view(x, y)) continue;
    const auto refused = refused_until_.find(cell);
    if (refused != refused_until_.end() && refused->second > now_) continue;
    if (tutorial_listening(*scene_) && !scene_->tutorial->allows_piece_on(x, y)) continue;
    for (int turn = 0; turn < 4; ++turn) {
      const int angle = (piece.angle_degrees() + 90 * turn) % 360;
      if (!fits_route(type, angle, x, y) || (!guided && !extends_frontier(type, angle, x, y))) {
        continue;
      }
      probe.set_angle_degrees(float(angle));
      const KOR::KS_VECTOR2 at = lay_point(*scene_->field, type, angle, x, y);
      if (!scene_->field->can_place_piece(&probe, at.x, at.y)) continue;
      out = PLACEMENT{angle, x, y};
      return true;
    }
  }
  return false;
}

// Loading a sprite resolves its picture's path on disk: one probe per type
// serves every question of a run.
game::CPipe_Sprite& SIMULATED_PLAYER::probe_of(int type) const {
  std::unique_ptr<game::CPipe_Sprite>& probe = probes_[type];
  if (!probe) {
    probe = std::make_unique<game::CPipe_Sprite>();
    probe->load_sprite(type);
  }
  return *probe;
}

int SIMULATED_PLAYER::route_need(int type) const {
  int need = 0;
  for (const auto& [cell, mask] : route_) {
    for (int angle = 0; angle < 360; angle += 90) {
      if (fits_route(type, angle, cell.first, cell.second)) {
        ++need;
        break;
      }
    }
  }
  return need;
}

bool SIMULATED_PLAYER::belt_full() const { return scene_->tape->slots().size() >= kBeltHolds; }

bool SIMULATED_PLAYER::anything_layable() const {
  PLACEMENT unused;
  for (const auto& [slot, piece] : scene_->tape->slots()) {
    if (piece->is_visible() && place_for(*piece, unused)) return true;
  }
  return false;
}

SIMULATED_PLAYER::STEP SIMULATED_PLAYER::click_cell(int x, int y) const {
  const KOR::KS_VECTOR2 at = scene_->field->cell_center(x, y);
  return STEP{STEP::CLICK_LEFT, at.x, at.y, pace_.click_seconds};
}

SIMULATED_PLAYER::STEP SIMULATED_PLAYER::decide_holding() {
  const game::CPipe_Sprite& held = *scene_->held_piece;
  if (tutorial_listening(*scene_) && scene_->tutorial->step == 2) {
    return STEP{STEP::CLICK_RIGHT, 0.0f, 0.0f, pace_.turn_seconds};
  }
  PLACEMENT place;
  if (place_for(held, place)) {
    if (held.angle_degrees() != place.angle) {
      return STEP{STEP::CLICK_RIGHT, 0.0f, 0.0f, pace_.turn_seconds};
    }
    const KOR::KS_VECTOR2 at =
        lay_point(*scene_->field, held.type(), place.angle, place.x, place.y);
    lay_cell_ = {place.x, place.y};
    return STEP{STEP::CLICK_LEFT, at.x, at.y, pace_.click_seconds};
  }
  const game::CLevel_Press& press = *scene_->press;
  if (press.state() == game::CLevel_Press::READY && !scene_->press_lock) {
    return STEP{STEP::CLICK_LEFT, press.area_position.x + press.area_size.x / 2.0f,
                press.area_position.y + press.area_size.y / 2.0f, pace_.click_seconds, true};
  }
  if (!scene_->tape_lock && !belt_full()) {
    // Dropped right of the last piece, where the belt has room.
    float right = float(scene_->tape->origin_x()) + 40.0f;
    for (const auto& [slot, piece] : scene_->tape->slots()) {
      right = std::max(right, piece->position().x + 60.0f);
    }
    return STEP{STEP::CLICK_LEFT, right, kTapeRow, pace_.click_seconds};
  }
  return STEP{STEP::WAIT, 0.0f, 0.0f, kProbeSeconds, true};
}

// What the card asks that the plain play would not do by itself.
SIMULATED_PLAYER::STEP SIMULATED_PLAYER::decide_tutorial(bool& decided) {
  decided = false;
  if (!tutorial_listening(*scene_)) return STEP{};
  const game::CLevel_Tutorial& tutorial = *scene_->tutorial;
  const game::TUTORIAL_LAYOUT& layout = tutorial.current_layout();
  decided = true;
  switch (tutorial.step) {
    case 5:  // clear the rock the arrow shows
    case 6:  // fill the gap with the completion bonus
    {
      const game::TUTORIAL_ARROW& at = layout.arrow[tutorial.step == 5 ? 0 : 1];
      confirm_pending_ = true;
      confirm_cell_ = {at.cell_x, at.cell_y};
      return click_cell(at.cell_x, at.cell_y);
    }
    case 8:  // the piece dealt goes to the press
      if (!scene_->tape->slots().empty()) {
        const KOR::KS_VECTOR2 at = scene_->tape->slots().begin()->second->position();
        return STEP{STEP::CLICK_LEFT, at.x, at.y, pace_.click_seconds};
      }
      return STEP{STEP::WAIT, 0.0f, 0.0f, kProbeSeconds};
    case kLastTutorialStep:
      return STEP{STEP::CLICK_RIGHT, 0.0f, 0.0f, pace_.turn_seconds};
    default:
      decided = false;
      return STEP{};
  }
}

// A rock on the route beside a laid pipe of the route.
SIMULATED_PLAYER::STEP SIMULATED_PLAYER::destroy_if_blocked(bool& decided) {
  decided = false;
  const game::gPlayer_Flumo* player = game::current_player();
  if (player == nullptr || player->destructionBonuses <= 0 ||
      scene_->bonuses().destruction_locked()) {
    return STEP{};
  }
  for (const KOR::KS_IVECTOR2& rock : to_destroy_) {
    if (scene_->field->content_type_at(rock.x, rock.y) != game::CONTENT_OBSTACLE ||
        !cell_in_view(rock.x, rock.y)) {
      continue;
    }
    for (int side = 0; side < 4; ++side) {
      int nx = 0;
      int ny = 0;
      game::side_neighbour(rock.x, rock.y, side, nx, ny);
      if (route_.count({nx, ny}) == 0 ||
          scene_->field->content_type_at(nx, ny) != game::CONTENT_PIPE) {
        continue;
      }
      decided = true;
      confirm_pending_ = true;
      confirm_cell_ = rock;
      return click_cell(rock.x, rock.y);
    }
  }
  return STEP{};
}

// A piece that fits is taken; with none, on a full belt, the one the route
// needs least goes to the press while it is ready.
SIMULATED_PLAYER::STEP SIMULATED_PLAYER::take_from_belt() {
  const auto& slots = scene_->tape->slots();
  PLACEMENT unused;
  for (const auto& [slot, piece] : slots) {
    if (!piece->is_visible() || !place_for(*piece, unused)) continue;
    const KOR::KS_VECTOR2 at = piece->position();
    return STEP{STEP::CLICK_LEFT, at.x, at.y, pace_.click_seconds};
  }
  bool decided = false;
  const STEP destroy = destroy_if_blocked(decided);
  if (decided) return destroy;
  if (belt_full() && scene_->press->state() == game::CLevel_Press::READY && !scene_->press_lock &&
      !scene_->tape_lock) {
    const game::CPipe_Sprite* least = nullptr;
    int least_need = 0;
    for (const auto& [slot, piece] : slots) {
      if (!piece->is_visible()) continue;
      const int need = route_need(piece->type());
      if (least == nullptr || need < least_need) {
        least = piece.get();
        least_need = need;
      }
    }
    if (least != nullptr) {
      return STEP{STEP::CLICK_LEFT, least->position().x, least->position().y, pace_.click_seconds,
                  true};
    }
  }
  return STEP{STEP::WAIT, 0.0f, 0.0f, kProbeSeconds, true};
}

SIMULATED_PLAYER::STEP SIMULATED_PLAYER::decide() {
  // A moving board is watched, not clicked; one that waits for the piece
  // aimed at it does not move.
  if (scene_->field->scroll_state != 0 && !scene_->field->scroll_waits) {
    return STEP{STEP::WAIT, 0.0f, 0.0f, kFrameSeconds};
  }
  if (confirm_pending_) {
    confirm_pending_ = false;
    return click_cell(confirm_cell_.x, confirm_cell_.y);
  }
  find_frontier();
  if (scene_->holding && scene_->held_piece) return decide_holding();
  bool decided = false;
  const STEP tutorial = decide_tutorial(decided);
  if (decided) return tutorial;
  return take_from_belt();
}

void SIMULATED_PLAYER::act(const STEP& step) {
  if (step.kind == STEP::WAIT) return;
  const int button = step.kind == STEP::CLICK_LEFT ? 1 : 2;
  if (button == 1) {
    KOR::KC_INPUT::instance->pointer = KOR::KS_IVECTOR2{int(step.x), int(step.y)};
    scene_->mouse_move();
  }
  const bool held = scene_->holding;
  const bool press_ready = scene_->press->state() == game::CLevel_Press::READY;
  scene_->key_down(button);
  scene_->key_up(button);
  // A piece the rules refuse there (it would close the start's pipes off
  // while other ends stay open) is laid elsewhere first.
  if (held && scene_->holding && step.y < kBoardBottom && lay_cell_.first != -1) {
    refused_until_[lay_cell_] = now_ + kRefusalMemorySeconds;
  }
  lay_cell_ = {-1, -1};
  if (held && !scene_->holding && press_ready &&
      scene_->press->state() != game::CLevel_Press::READY) {
    ++crushed_;
  }
}

RUN_FIGURES SIMULATED_PLAYER::play(int level, unsigned seed, float give_up_seconds) {
  RUN_FIGURES figures;
  // The pointer the scene reads, for this run alone.
  KOR::KC_INPUT input;
  game::game_instance().all_levels_open = 1;  // no score written to the profile
  game::current_level_number = level;
  auto scene = std::make_unique<CScene_Level>();
  scene->start();
  if (!scene->start_failed().empty()) return figures;
  keep_pictures_loaded();
  scene->random.set_seed(static_cast<int>(seed));
  scene_ = scene.get();
  confirm_pending_ = false;
  crushed_ = 0;
  refused_until_.clear();
  lay_cell_ = {-1, -1};
  read_route(level);
  KOR::frame_dt = kFrameSeconds;
  for (int frame = 0; frame < 10000 && scene->state == CScene_Level::STATE_INTRO; ++frame) {
    scene->update();
  }
  float now = 0.0f;
  float next_action = pace_.click_seconds;
  float next_probe = 0.0f;
  // The player's last decision was to wait for the belt.
  bool waiting_on_belt = false;
  while (now < give_up_seconds && scene->state == CScene_Level::STATE_PLAY &&
         !scene->field->finished) {
    scene->update();
    now += kFrameSeconds;
    now_ = now;
    // A card that pauses the level is read, not waited out.
    if (waiting_on_belt && !scene->paused) figures.belt_wait_seconds += kFrameSeconds;
    if (now >= next_probe) {
      next_probe += kProbeSeconds;
      find_frontier();
      if (belt_full() && !scene->holding && !anything_layable()) {
        figures.full_idle_seconds += kProbeSeconds;
      }
    }
    if (now >= next_action && !scene->paused) {
      const STEP step = decide();
      waiting_on_belt = step.on_belt;
      act(step);
      next_action = now + step.seconds;
    }
  }
  const game::CLevel_Header& header = *scene->level->header();
  figures.joined = scene->state == CScene_Level::STATE_WON;
  figures.join_seconds = float(scene->water_timer) / 1000.0f;
  figures.stars = figures.joined ? game::CLevel_Scoring::stars(scene->water_timer,
                                                               header.three_star_seconds, 0.0f)
                                 : 0;
  figures.before_water = figures.joined && scene->water_timer < header.water_start_seconds * 1000;
  figures.three_star_seconds = header.three_star_seconds;
  figures.water_start_seconds = header.water_start_seconds;
  figures.crushed = crushed_;
  figures.play_seconds = now;
  scene_ = nullptr;
  scene.reset();
  return figures;
}

}  // namespace level_sim
