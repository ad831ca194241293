#pragma once
// The entries of hangar floor editing and building: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
class Image;
}  // namespace orvel

namespace game {

struct SubForm::FloorEdit {
  SubForm& s;

  void init();
  bool update();
  // The drawing of the grid editor (101), the floor information and
  // removal (102, 103) and the facility choice (104).
  void draw(orvel::Graphics& g);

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

  // --- the drawing (SubFormDrawFloorEdit.cpp, SubFormDrawFloorInfo.cpp) ---
  // A lab menu entry {LABOMENUTEXT index or -1, enabled}: its label
  // centred at (cx, y), grey when disabled, in the selection's colour when
  // selected; and its explanation (null for -1 or a short row).
  static void DrawLaboLabel(orvel::Graphics& g, const IntArray& row, bool selected, int32_t cx, int32_t y);
  static String LaboExplain(const IntArray& row);
  // The rectangle {x, y, w, h} of the cell the animation plays on, when
  // it is shown.
  using CellRect = std::optional<std::array<int32_t, 4>>;
  void drawEditor(orvel::Graphics& g);
  // One cell of a shown row; the cursor point when it is the selected one.
  std::optional<std::array<int32_t, 2>> drawCell(orvel::Graphics& g, const WindowBox& b, int32_t row, int32_t column,
                                                 int32_t top, CellRect& animated);
  void drawCellLabel(orvel::Graphics& g, const std::shared_ptr<HangarFloor>& floor, bool selected, int32_t x,
                     int32_t top, int32_t w);
  void drawAnimation(orvel::Graphics& g, const std::array<int32_t, 4>& cell);
  void drawExpansion(orvel::Graphics& g, const std::array<int32_t, 4>& cell);
  void drawEditorFooter(orvel::Graphics& g, int32_t L, int32_t R, int32_t FY);
  void drawInfo(orvel::Graphics& g);
  void drawFacilitySelect(orvel::Graphics& g);
};

}  // namespace game
