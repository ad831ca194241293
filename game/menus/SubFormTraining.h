#pragma once
// The entries of training, power-up, rank-up notice and lunch choice: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.
//
// A training and a power-up change the pilot, pay and save in the one
// update that starts them; their animations then run on copies kept in the
// screen (trainingShown_, powerupShown*_), so a screen removed at any
// frame leaves the finished outcome, nothing paid twice or lost.

#include "game/menus/SubForm.h"

namespace game {

class Character;

struct SubForm::Training {
  SubForm& s;

  void init();
  bool update();

  // Training (58).
  void initTraining();
  bool updateTraining();
  bool chooseTraining();
  // Pays for the training at list1_'s entry, rolls its outcome and applies
  // it to the pilot, then saves.
  void startTraining(const std::shared_ptr<TrainingData>& training);
  // The gains per status (list2_) of the running training; sets
  // trainingBigBonus_ and the normal count.
  void rollGains(Character& pilot, bool big);
  void stepTraining();
  // The training's drawing (SubFormDrawCreate.cpp): the header with the
  // energy clock, the pilot's panel, the list or the running training, the
  // statuses and the continue marker.
  void draw(orvel::Graphics& g);
  void drawHeader(orvel::Graphics& g, const WindowLayout& wnd, const std::shared_ptr<TrainingData>& training);
  void drawFigure(orvel::Graphics& g, const WindowLayout& wnd);
  void drawList(orvel::Graphics& g, const WindowLayout& wnd);
  void drawProgress(orvel::Graphics& g, const WindowLayout& wnd);
  void drawStatuses(orvel::Graphics& g, const WindowLayout& wnd, const std::shared_ptr<TrainingData>& training);
  // Power-up plan (90) and its animation (91).
  void initPlan();
  bool updatePlan();
  int32_t planGiven() const;
  void initExec();
  // Applies the plan's points (qlist1_ rows, entry 0) to the pilot's
  // gauges at once, the aura's bonus included; the points after the bonus
  // go to entry 5 of the rows for the animation.
  void applyPowerup(Character& pilot);
  bool updateExec();
  void pourGauges();
  void moveOrbs();
  // Rank-up notice (59).
  void initRankup();
  bool updateRankup();
  // Lunch choice (92).
  void initLunch();
  bool updateLunch();
};

}  // namespace game
