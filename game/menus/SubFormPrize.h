#pragma once
// The entries of decorations, team promotion, ending and the prize ceremony: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <cstdint>
#include <optional>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Prize {
  SubForm& s;

  void init();
  bool update();

  // --- the ceremony's set-up ---
  void initCeremony();
  void castPromotion(bool ending);
  void castAward();
  // The audience of kind 0 and 1 for a ladder of steps (its length less 1)
  // and the step reached.
  void seatAudience(int32_t steps, int32_t reached);
  // --- the promotion and the ending ---
  bool updatePromotion();
  void updateBursts();
  // --- the award of decorations ---
  bool updateAward();
  // One step of the award; an answer when the screen closed.
  std::optional<bool> stepAward();
  void stepPresenter();
  // The rank is pinned: it is recorded, its prize queued, and the next
  // ready decoration follows; false when none is left.
  bool awardRank();
  // --- the decorations' pages ---
  void initInfo();
  bool updateInfo();

  bool selectPressed() const;
  bool selectHeld() const;
};

}  // namespace game
