#pragma once
// The entries of aircraft customisation and the work confirmation: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <memory>
#include <vector>

#include "game/menus/SubForm.h"

namespace game {

class LaboTask;

struct SubForm::Improve {
  SubForm& s;

  void init();
  bool update();
  // The close: a customisation that started no work goes back to its
  // opening, and a confirmation left without starting drops the task it
  // prepared, so the floor stays idle.
  void finish();

  // --- customisation (35) ---
  void initPlane();
  bool updatePlane();
  // The slots now, null for an empty one (none without an aircraft).
  std::vector<std::shared_ptr<Parts>> slots() const;
  // The slots at opening, from ary1_.
  std::vector<std::shared_ptr<Parts>> opening() const;
  void takeSnapshots();
  // The slots and the loose parts of the opening back, the store recounted.
  void revert();
  // A slot that held a part at opening holds another part or none.
  bool heldSlotChanged() const;
  // The improve cost of the parts fitted that the opening did not carry.
  int64_t newPartsCost() const;
  bool readPlaneChild();
  bool selectPlaneRow(int32_t n);

  // --- the work confirmation (61, 63, 76, 80) ---
  int32_t floorModel() const;
  void initConfirm();
  void prepareImprove(LaboTask& task);
  void prepareReinforce(LaboTask& task);
  void prepareAnalyze(LaboTask& task);
  bool updateConfirm();
  void startWork();
  // The slots go back to the opening's parts, the parts fitted meanwhile
  // to the stock: every part leaves its slot before any comes back, so a
  // part that moved between slots is never both fitted and in stock.
  void restoreOpening();
  void announceStart();
  // Its drawing (SubFormDrawWorkResult.cpp), the same for the four types.
  void drawConfirm(orvel::Graphics& g);

  // --- the finish (62) ---
  void initFinish();
  bool updateFinish();
  // Its drawing (SubFormDrawWorkResult.cpp).
  void drawFinish(orvel::Graphics& g);
};

}  // namespace game
