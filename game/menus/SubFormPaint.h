#pragma once
// The entries of the special-effect and attribute choice and the painting:
// the set-up Init runs and the update the chain runs for each of its types.
// A nested class of the screen, so it reaches the screen's state through s.
//
// The choice screens (106, 107) keep the part's special effect or attribute
// or take an offered one, each choice confirmed by a question. The colour
// choice (108) prices the colours the painter offers by the money held;
// the painting (110) waits for its worker, then paints the aircraft and
// takes the price in the same update, so the colour is never held unpaid.

#include <cstdint>
#include <vector>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

struct SubForm::Paint {
  SubForm& s;

  // The painting's frames: the colour is applied at PAINT_FRAME of
  // applying, which ends after APPLY_END; the screen closes at DONE_END.
  static constexpr int32_t PAINT_FRAME = 10;
  static constexpr int32_t APPLY_END = 19;
  static constexpr int32_t DONE_END = 20;
  // Money above which the price grows by 5 % of the excess.
  static constexpr int64_t PRICE_FREE_MONEY = 5000;

  void init();
  bool update();
  // The drawing of the choices (106, 107), the colour choice (108) and
  // the painting (110).
  void draw(orvel::Graphics& g);

  // The rows {paint id, price} of the colours listed in colors (ids
  // separated by ","), priced with money held; ids outside the paint
  // table and pieces that are no number are left out.
  static std::vector<IntArray> ColorRows(const String& colors, int64_t money);
  // The price of paint id with money held.
  static int32_t Price(int32_t id, int64_t money);

 private:
  void initChoice();
  bool updateChoice();
  // The question of row value1_, held in dialog_.
  bool askChoice();
  void applyChoice();
  void initColor();
  bool updateColor();
  bool updateExec();

  // --- the drawing (SubFormDrawPaint.cpp) ---
  void drawChoice(orvel::Graphics& g);
  void drawColor(orvel::Graphics& g);
  void drawExec(orvel::Graphics& g);
};

}  // namespace game
