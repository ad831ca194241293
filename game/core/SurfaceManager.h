#pragma once
// The game's surface manager: made once by AppData's start-up, it creates the
// game view and the pad, registers itself with the canvas and lays the
// surfaces out whenever the framework asks: the game view keeps the design
// size of 240 x 280 at the application's scale, centred across the screen
// at its top; the pad covers the whole screen beneath it.
//
// UI thread only.

#include <memory>

#include "framework/app/SurfaceManagerBase.h"

namespace game {

class GamePad;
class GameView;

class SurfaceManager : public orvel::SurfaceManagerBase {
 public:
  // Makes the manager and its surfaces once (a second call only registers
  // the manager with the canvas again); the view and the pad load their
  // images from the packaged "system.dat", and a failure there leaves them
  // without images.
  static void Setup();
  static SurfaceManager* GetInstance();
  // Forgets the manager (tests only).
  static void ResetForTest();

  void AdjustSurfaceLayout() override;
  // The surfaces, then the touch feedback above them, which is then stepped.
  void Draw(orvel::Graphics& g) override;

  static inline std::shared_ptr<GameView> view_;
  static inline GamePad* gpad_ = nullptr;  // the pad's own singleton
};

}  // namespace game
