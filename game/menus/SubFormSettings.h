#pragma once
// The entries of the settings, the manual and the save screens: the set-up
// Init runs and the update the chain runs for each of its types. A nested
// class of the screen, so it reaches the screen's state through s.
//
// The manual save waits for its files, so that its message says how they
// went.

#include <cstdint>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Settings {
  SubForm& s;

  void init();
  bool update();

  // The value a settings row shows for its stored value, and back: the
  // same value, or the other one of a turned-over row.
  static int32_t ShownValue(int32_t row, int32_t stored);
  static int32_t StoredValue(int32_t row, int32_t shown);
  // The save screen's message for a save that failed at step line with
  // the error's text.
  static String SaveFailedText(int32_t line, const String& error);

 private:
  bool updateConfig();
  void initManual();
  bool updateManual();
  // Shows page page_ of the manual texts.
  void showManualPage();
  bool updateSave();
};

}  // namespace game
