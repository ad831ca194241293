#pragma once
// The entries of item analysis and technology: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <cstdint>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

struct SubForm::Analyze {
  SubForm& s;

  void init();
  bool update();
  // The drawing of the bench (74), the item list (75) and the report (77)
  // (SubFormDrawAnalyze.cpp).
  void draw(orvel::Graphics& g);
  void drawBench(orvel::Graphics& g);
  void drawItemList(orvel::Graphics& g);
  void drawReport(orvel::Graphics& g);

  // --- the analysis slots (74) and the item choice (75) ---
  void initSlots();
  bool updateSlots();
  bool startSlots();
  void initItemChoice();
  bool updateItemChoice();
  // Moves page_ and select_ over qlist1_'s pages of `cells` (wrapping both).
  void movePaged(int32_t cells);

  // --- the analysis finish (77) ---
  void initFinish();
  bool updateFinish();
  void stepFinishRow(int32_t i);
  void stepBursts();
  // The found items stocked and the analysed records marked, then the
  // task's end.
  void payOut();

  // --- the technology list (79) and the level-up (188) ---
  void initTechnologyList();
  bool updateTechnologyList();
  bool chooseTechnology(const std::shared_ptr<TechnologyData>& tech);
  void initLevelUp();
  bool updateLevelUp();
};

}  // namespace game
