#pragma once
// The front overlay, drawn after the game view and the pad. While a game is
// loaded it draws, over the strip below the game view, the card-reset button
// of the field map and the battle with its medal cost and the player's
// medals (when the form sets no middle soft key), and the bobbing pointers
// of the active touch guides that point at the left or right soft key. The
// button's area is registered on the game view, which handles the tap; the
// overlay itself takes no touches.

#include <cstdint>
#include <memory>

#include "framework/app/SurfaceBase.h"

namespace game {

class GameFront : public orvel::SurfaceBase {
 public:
  static constexpr int32_t RESFIELD_CARDRESET = 61;
  static constexpr int32_t RESFIELD_CARDRESET_COST = 62;
  static constexpr int32_t RESCOM_POINTER = 205;
  static constexpr int32_t FONT_COST_WARN = 41;
  static constexpr int32_t FONT_COST = 38;
  static constexpr int32_t TOUCHGUIDE_RENTAL = 27;

  GameFront() = default;

  static GameFront& GetInstance();
  static std::shared_ptr<GameFront> GetShared();
  // Forgets the overlay (tests only).
  static void ResetForTest();

  void OnTouchEvent(orvel::TouchEvent& /*e*/) override {}
  // Font and render rectangle are restored however the drawing ends; a
  // failure is passed on afterwards.
  void Draw(orvel::Graphics& g) override;
  bool IsGameSurface() override { return false; }
  void RotateClear() override {}

  // Drawn frames; they only drive the pointers' bob.
  int32_t frame_ = 0;

 private:
  void drawFront(orvel::Graphics& g);
};

}  // namespace game
