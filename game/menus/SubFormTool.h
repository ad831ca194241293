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
  // The drawing of each type (SubFormDrawTool.cpp). A use's drawing sets
  // switch1_ once the screen may close, packs or not, and steps frame2_,
  // the user's pose, once per update.
  void draw(orvel::Graphics& g);
  // The use is applied and its animation far enough for a select to close.
  bool useMayClose() const;
  void drawEquipItem(orvel::Graphics& g);
  void drawInventorySelect(orvel::Graphics& g);
  void drawUseInventory(orvel::Graphics& g);
  void drawToolSelect(orvel::Graphics& g);
  void drawUseTool(orvel::Graphics& g);
  // The use's stage for a timed or random tool, and for a box of waiting
  // time t; the medal input of a box; the closing line of a timed tool.
  void drawUseStage(orvel::Graphics& g, const WindowBox& b);
  void drawBoxStage(orvel::Graphics& g, const WindowBox& b, int64_t t);
  void drawMedalInput(orvel::Graphics& g, const WindowBox& b);
  void drawClosingLine(orvel::Graphics& g, const WindowBox& b, const WindowLayout& wnd);
  // A list row's slot mark (own), cursor, touch area and text colour, left
  // set; the colour.
  int32_t drawRow(orvel::Graphics& g, const WindowBox& b, int32_t y, int32_t index, bool own);
  static void drawFinger(orvel::Graphics& g, int32_t x, int32_t y);
  // An empty list: a tap anywhere is the second soft key.
  static void emptyListTap();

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
