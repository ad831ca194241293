#pragma once
// The entries of the adventure result and special prize: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.
//
// The result's four counter rows are qlist2_, each of 10 ints: [0] the
// value shown, [1] the amount still to add, [2] the whole amount, [3] the
// step per frame, [5] the row's frame count (from -5), [6] the countdown to
// a special prize (0: none). select_ is the row counting; 4 when all are
// done.

#include <cstdint>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::AdventureResult {
  SubForm& s;

  void init();
  bool update();

  // The result (64).
  void initResult();
  void initFighters();
  bool updateResult();
  // The rows from select_ on, as far as this update goes.
  bool countRows(bool select);
  // One counting step of row r; true when the update ends at once (a
  // screen was opened over the result).
  bool stepRow(int32_t r, bool select);
  // The counted values stored, the reward paid, the town's growth shown.
  bool storeAndClose();
  // Its drawing (SubFormDrawWorkResult.cpp): the title bar, the counted
  // rows (k, row, increment x, value x, row top) and the squadron page.
  void draw(orvel::Graphics& g);
  void drawBar(orvel::Graphics& g, const WindowLayout& wnd);
  void drawRows(orvel::Graphics& g, const WindowLayout& wnd);
  void drawRowValue(orvel::Graphics& g, const WindowLayout& wnd, int32_t k, const IntArray& row, int32_t ix,
                    int32_t vx, int32_t r);
  void drawSquadron(orvel::Graphics& g, const WindowLayout& wnd);

  // The special prize (123): made, marked on the stage and given at once,
  // so no save holds the mark without the prize or the prize twice.
  void initPrize();
  bool updatePrize();
  void creditPrize() const;
};

}  // namespace game
