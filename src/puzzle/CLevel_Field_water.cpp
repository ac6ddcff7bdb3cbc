/*
 * Moves water through the pipe network once the flow starts: start_water builds the network from
 * the start cell and marks where water enters, advance_water fills each water node frame by frame
 * and hands the flow to linked cells, and water_end closes the level when everything is full. A
 * cell is dry while its waterInflowSide is -1, and its waterFill must reach the pipe's capacity
 * before it passes water on. Cells past water_boundary, fixed when the flow starts, fill almost at
 * once.
 */
#include "SERVICE/engine_globals.h"
#include "foundation/screen_layout.h"
#include "framework/G_SOUND_MANAGER.h"
#include "puzzle/CGame_Config.h"
#include "puzzle/CLevel_Cell.h"
#include "puzzle/CLevel_Data.h"
#include "puzzle/CLevel_Field.h"
#include "puzzle/CLevel_FieldDisplay.h"
#include "puzzle/CLevel_FieldOwner.h"
#include "puzzle/CPipe_Network.h"

namespace game {

KOR::KS_IVECTOR2 CLevel_Field::water_boundary_cell() const {
  const int w = KOR::screen_layout().width;
  const int h = KOR::screen_layout().height;
  // The boundary lies one cell beyond the screen edge the water grows from.
  switch (level_header->scrollingType) {
    case SCROLL_UP:
      return KOR::KS_IVECTOR2{-1, int(cell_at_point(w / 2, h + kCellSize).y)};
    case SCROLL_RIGHT:
      return KOR::KS_IVECTOR2{int(cell_at_point(-kCellSize, h / 2).x), -1};
    case SCROLL_DOWN:
      return KOR::KS_IVECTOR2{-1, int(cell_at_point(w / 2, -kCellSize).y)};
    case SCROLL_LEFT:
      return KOR::KS_IVECTOR2{int(cell_at_point(w + kCellSize, h / 2).x), -1};
    default:
      return KOR::KS_IVECTOR2{-1, -1};
  }
}

// Past the boundary means further off screen along the scroll's axis: for SCROLL_UP, rows with a
// larger y; an unknown scroll type has no cells past it.
bool CLevel_Field::beyond_boundary(int x, int y) const {
  switch (level_header->scrollingType) {
    case SCROLL_UP:
      return y > water_boundary.y;
    case SCROLL_RIGHT:
      return x < water_boundary.x;
    case SCROLL_DOWN:
      return y < water_boundary.y;
    case SCROLL_LEFT:
      return x > water_boundary.x;
    default:
      return false;
  }
}

void CLevel_Field::start_water() {
  // If the network cannot be built nothing changes; lay calls this again while water flows, which
  // rebuilds the network and resets the start cells' inflow sides.
  if (!network->build_from_start()) return;
  water_started = 1;
  const KOR::KS_IVECTOR2 start = network->start_cell();
  int inlet_x = 0;
  int inlet_y = 0;
  const int side = level_header->water_inlet(start.x, start.y, inlet_x, inlet_y);
  CLevel_Cell* start_cell = level_header->cell_at(start.x, start.y);
  CLevel_Cell* inlet = level_header->cell_at(inlet_x, inlet_y);
  if (start_cell == inlet) {
    start_cell->waterInflowSide = side;
  } else {
    // Water enters the other part of a two-cell starting pipe and reaches the
    // starting cell through the link between the parts.
    start_cell->waterInflowSide = -1;
    inlet->waterInflowSide = side;
  }
  if (display) display->water_started();
  water_boundary = water_boundary_cell();
  const CGame_Config& config = CGame_Config::instance();
  // The sound loops with cycle and pause times from the game config; reinit and water_end stop it.
  KOR_GF::sound_manager_instance().play("sound_water_flow", true,
                                        config.get_float_w(L"flowingWaterOneCycleTime"),
                                        config.get_float_w(L"flowingWaterPauseTime"));
}

void CLevel_Field::advance_water() {
  const int count = network->water_node_count();
  const float dt = KOR::frame_dt.load();
  int full = 0;
  // Nodes are numbered 1 to count; a node whose cell is missing is skipped and so keeps all_full
  // false.
  for (int i = 1; i <= count; ++i) {
    const CPipe_Node* node = network->water_node(i);
    CLevel_Cell* cell = level_header->cell_at(node->x, node->y);
    if (!cell) continue;
    const float capacity = float(pipe_water_capacity(cell->pipeType));
    const bool wet = cell->waterInflowSide != -1;
    bool passes_on = wet && cell->waterFill == capacity;
    if (wet && cell->waterFill < capacity) {
      // A fill of -1 marks a wet cell that has not begun filling.
      if (cell->waterFill == -1.0f) cell->waterFill = 0.0f;
      // Off screen the water arrives almost at once.
      const float period = beyond_boundary(node->x, node->y) ? 0.00001f : 0.2f;
      // At 0.2 s a frame of 0.016 s adds 100 × 0.016 / 0.2 = 8, so a capacity of 100 fills in 13
      // frames; off screen one frame fills any capacity.
      cell->waterFill = cell->waterFill + 100.0f * dt / period;
      if (cell->waterFill >= capacity) {
        // Clamping to exactly capacity lets the equality tests match.
        cell->waterFill = capacity;
        passes_on = true;
      }
    }
    if (passes_on) {
      // Each linked neighbour still dry takes water from the opposite side with fill 0; one later
      // in node order can start filling in this same frame.
      for (int side = 0; side < 4; ++side) {
        const CPipe_Node* next = node->links[side];
        CLevel_Cell* n = next ? level_header->cell_at(next->x, next->y) : nullptr;
        if (n && n->waterInflowSide == -1) {
          n->waterInflowSide = opposite_side(side);
          n->waterFill = 0.0f;
        }
      }
    }
    if (cell->waterFill == capacity) ++full;
  }
  const bool all_full = count > 0 && full == count;
  // Rest is noted only for a full network on a level not yet won.
  note_water_rest(all_full && !(owner && owner->level_won()));
  if (all_full) water_end();
}

void CLevel_Field::water_end() {
  // finished makes the ending run once, and only on a won level.
  if (!owner || !owner->level_won() || finished) return;
  finished = 1;
  KOR_GF::sound_manager_instance().stop("sound_water_flow");
  // A level for which closes_pack is false ends at once; otherwise the board scrolls to pack_end_y
  // and update calls pack_closeup_due when it arrives.
  if (!closes_pack()) {
    owner->level_finished();
    return;
  }
  target_y = pack_end_y();
  followed_cell = KOR::KS_IVECTOR2{-1, -1};
  scroll_state = 2;
  // The pack picture lies below the board's top: the board scrolls down to
  // it, whichever way the last scroll went.
  scroll_direction = SCROLL_DOWN;
}

}  // namespace game
