#pragma once
// The entries of pupils: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class Character;

struct SubForm::Pupils {
  SubForm& s;

  void init();
  bool update();
  // The drawing of the pupil menu (111).
  void draw(orvel::Graphics& g);

  // The pupil menu (111).
  void initManager();
  bool updateManager();
  // The register lists (136, 137).
  void initList();
  bool updateList();
  // The answer of the confirmation or creation screen in dialog_; a value
  // when the update ends there.
  std::optional<bool> readChild();
  // Moves the cursor onto pupil's row, when listed.
  void selectPupil(const std::shared_ptr<Character>& pupil);
  std::optional<bool> deletePupil(const std::shared_ptr<Character>& pupil);
  // Registers a pupil just created: its register number, id and slot.
  void registerPupil(const std::shared_ptr<Character>& pupil);
  // Makes pupil the current pupil, laying off the one before.
  void makeCurrent(const std::shared_ptr<Character>& pupil, bool created);
  // The register number a new pupil takes: the highest of 0 to 2 that no
  // registered pupil uses; -1 when all are used.
  static int32_t FreePupilNumber();
};

}  // namespace game
