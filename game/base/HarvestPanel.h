#pragma once
// The panel of fruit trees the main menu shows at the lower right: one cell
// per finished gold or point tree of the hangar, each with the floor's
// picture and the tree drawn in it, so the fruit is picked without going to
// the hangar. While shown the panel advances those floors, their trees and
// the screen effects their harvests start.

#include <array>
#include <cstdint>
#include <vector>

#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/GameTypes.h"

namespace orvel {
class Graphics;
}

namespace game {

class AppData;

class HarvestPanel {
 public:
  // The touch value of a cell: type 15 in the high half, the column in the
  // index's high byte and the row in its low byte; the key is KEY_USER2.
  static constexpr int32_t TOUCH_TYPE = 0xF0000;
  static constexpr int32_t TouchValue(int32_t column, int32_t row) { return TOUCH_TYPE | (column << 8 | row); }
  // The frames of the panel's box and cells.
  static constexpr int32_t RESGAME_HARVEST_FRAME = 112;

  static AppData* apdat_;

  HarvestPanel();
  // A panel of the hangar's finished tree floors as they stand now; a tree
  // built later shows once the panel is made again.
  static HarvestPanel Create();

  // Every filled cell's floor update, keeping the screen effects each one
  // starts; then the trees' updates and the kept effects' ageing. Nothing
  // without a tree.
  void Update();
  // The tree of the cell in column xi, row yi; null for an empty cell, a
  // cell outside the grid or a floor whose tree is missing.
  RoomObjectPtr GetHarvest(int32_t xi, int32_t yi) const;
  // The panel with its right edge at x = right and its bottom at y =
  // bottom; every cell, filled or not, registers its touch area. Nothing
  // without a tree.
  void Draw(orvel::Graphics& g, int32_t right, int32_t bottom);
  static int32_t GetWidth() { return 149; }
  // rows x 37 + 3, or 0 without a tree.
  int32_t GetHeight() const;
  // The cell width: (146 - k) / k with k the columns, at least 4.
  int32_t GetCellWidth() const;
  int32_t GetRows() const { return static_cast<int32_t>(harvests_.size()); }
  int32_t GetColumns() const { return harvests_.empty() ? 0 : static_cast<int32_t>(harvests_[0].size()); }
  // Empties every cell.
  void Dispose();

  // An effect a cell's floor started: the cell {column, row} and the
  // record of the game state's effect list.
  struct CellEffect {
    std::array<int32_t, 2> cell;
    IntArray effect;
  };

  // The tree floors by cell [row][column]; a cell may be null.
  std::vector<std::vector<HangarFloorPtr>> harvests_;
  // Where the last draw put each filled cell's floor picture {x, y}.
  std::vector<std::vector<std::array<int32_t, 2>>> harvestPositions_;
  std::vector<CellEffect> effects_;
  int32_t totalNum_ = 0;
  int32_t frame_ = 0;

 private:
  // The tree's room object of a tree floor, or null.
  static RoomObjectPtr treeOf(const HangarFloorPtr& floor);
};

}  // namespace game
