#pragma once
// The entries of reinforcing parts: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.
//
// The part select (37) lists the parts with reinforcement slots; the slot
// plan (39) plans per slot an item to put in and the old items to delete
// or recycle, with the item pick (38) and the removal choice (40), and
// hands the plan to the work confirmation (63). The finish (41) applies
// what the work gives the part (attribute, special effects, found marks)
// in its set-up and stops the floor's task, then plays the change back on
// a copy of the part, so that closing it at any frame loses nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/menus/SubForm.h"

namespace game {

class Parts;

struct SubForm::Reinforce {
  SubForm& s;

  void init();
  bool update();
  // The close of a slot plan that started no work gives back the points
  // its recycles paid, as the revert question does.
  void finish();

  // The part select (37).
  void initSelect();
  bool updateSelect();
  // The slot plan (39).
  void initPlan();
  bool updatePlan();
  // The answer of the child; a value when the update ends with it.
  std::optional<bool> takePlanChild();
  bool startPlan();
  bool openItemPick(int32_t slot);
  bool openRemove(int32_t slot);
  // The stock the item pick may offer: the working stock less one piece
  // per new item planned into another slot than slot.
  IntArray freeStock(int32_t slot) const;
  // The item pick (38) and the removal choice (40).
  void initItemPick();
  bool updateItemPick();
  void initRemove();
  bool updateRemove();
  // The finish (41).
  void initFinish();
  bool updateFinish();
  // One step of the play-back with its frame f; true when it is done.
  bool playStep(IntArray& step, bool hurry);
  void takeOut(const IntArray& step);
  void putIn(int32_t slot);
  void settleBonus(int32_t slot);
  void ageEffects();
  void moveDifferences();
  bool settled() const;
  // The choice screens of what the inserted items offer; the finish's end.
  bool endFinish();
  // Every target of the speck rows = the shown copy's value.
  void retarget();
};

}  // namespace game
