#pragma once
// The entries of hangar floor editing and building: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <cstdint>
#include <memory>
#include <optional>

#include "game/menus/SubForm.h"

namespace orvel {
class Image;
}  // namespace orvel

namespace game {

struct SubForm::FloorEdit {
  SubForm& s;

  void init();
  bool update();

  // The size of a cell's picture and the editor's window over the grid.
  static constexpr int32_t CELL_WIDTH = 188;
  static constexpr int32_t CELL_HEIGHT = 54;
  static constexpr int32_t SHOW_ROWS = 4;
  static constexpr int32_t CELLS = 2;
  // A cell's picture: the hangar's left or right frame (by floor.xi_), the
  // facility or its scaffold (none on the expansion cell) and a parked
  // aircraft, rendered offscreen.
  static std::shared_ptr<orvel::Image> RenderCell(const HangarFloor& floor);

  // --- the grid editor ---
  void initEditor();
  bool updateEditor();
  // The answer of the screen the editor opened: a build, a tear-down or an
  // expansion starts.
  void takeChild();
  void startBuild(const SubForm& select);
  void startTearDown(const std::shared_ptr<HangarFloor>& floor);
  void startExpansion();
  // Mode 0; an answer when the screen closed or opened another.
  std::optional<bool> updateEditing();
  std::optional<bool> selectCell();
  void updateBuild();
  void updateTearDown();
  void updateExpansion();
  // The editor's grid made anew from the hangar.
  void refreshTable();
  // The cache follows the first shown row; the pictures still shown move.
  void shiftCache();
  // Disposes the picture of grid cell (row, cell) when the cache holds it.
  void dropPicture(int32_t row, int32_t cell);
  void renderMissing();
  void sortFloors();
  // The cell at the cursor, or null.
  std::shared_ptr<HangarFloor> chosenCell() const;

  // --- the other screens ---
  bool updateTearDownQuestion();
  void initFacilitySelect();
  bool updateFacilitySelect();
  bool updateBuildConfirm();
  void initBuildFinish();
  bool updateBuildFinish();
};

}  // namespace game
