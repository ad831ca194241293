#pragma once
// The entries of item and tool screens: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.
//
// A tool's use pays, applies and saves in one step (toolApplied_ marks it
// done); its animation then only shows what was credited.

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Tools {
  SubForm& s;

  void init();
  bool update();
  // The least drawing: the prize window counts as complete once the
  // animation has passed the step that shows the prizes.
  void draw();

  // The set-up and update of each type.
  void initEquipItem();
  bool updateEquipItem();
  void initInventorySelect();
  bool updateInventorySelect();
  void initUseInventory();
  void initToolSelect();
  bool updateToolSelect();
  void initUseTool();
  bool updateUseTool();

  // The tool's use effect kind, -1 without one.
  int32_t toolKind() const;
  // The update of the opening after which its prize window is complete.
  int32_t toolShownFrame() const;
  // One update of the opening (mode 1).
  void stepOpening();
  // The medal dialog agreed: medals paid, then the box starts unlocking
  // (true: the screen closes) or opens at once.
  bool startUnlock();
  // Uses one piece and applies the tool: a box's prize or a random box's
  // prizes credited, a timed effect started; then the game is saved.
  void applyTool();
  void drawRandomPrizes();
  // One update of the prizes' flight.
  void flyPrizes();
};

}  // namespace game
