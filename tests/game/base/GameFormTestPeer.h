#pragma once
// The tests' way into the base screen's private drawing steps.

#include "framework/graphics/Graphics.h"
#include "game/base/GameForm.h"

namespace game {

class GameFormTestPeer {
 public:
  static void DrawTopBar(GameForm& form, orvel::Graphics& g) { form.drawTopBar(g); }
  static void DrawHangarInfo(GameForm& form, orvel::Graphics& g) { form.drawHangarInfo(g); }
  static void DrawBottomBar(GameForm& form, orvel::Graphics& g) { form.drawBottomBar(g); }
};

}  // namespace game
