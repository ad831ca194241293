#pragma once
// Taps on the field map as a finger gives them to the game view: a cell's
// place on the screen through the map's camera and the map view's offset,
// and a finger that goes down and comes up at one point, so the touch step
// reads a tap (no drag, no drift).

#include <array>
#include <cstdint>

#include "engine/sys/Array.h"
#include "framework/app/MotionEvent.h"
#include "game/battle/field/Field.h"
#include "game/core/GameView.h"
#include "game/sortie/FieldForm.h"

namespace gametest {

// The screen pixel of the centre of cell {xi, yi} as the map shows it now:
// the map point less the camera, moved down by the map view's offset, is
// the game view's own point, which the view places on the screen.
inline std::array<int32_t, 2> CellOnScreen(const game::FieldForm& map, int32_t xi, int32_t yi) {
  const auto centre = game::Field::GetCellCenter(xi, yi);
  const int32_t x = centre[0] - map.camX_;
  const int32_t y = centre[1] - map.camY_ + game::FieldForm::VIEW_Y;
  return game::GameView::GetInstance().LocalTouchToScreen(static_cast<float>(x), static_cast<float>(y));
}

// One motion of the first finger at a screen pixel, as the platform hands
// it to the game view.
inline void Finger(int32_t action, const std::array<int32_t, 2>& at) {
  game::GameView::GetInstance().OnReceiveTouchEvent(
      orvel::MotionEvent(action, sys::Array<int32_t>{0},
                         sys::Array<float>{static_cast<float>(at[0]), static_cast<float>(at[1])}, sys::Array<float>()));
}

// A tap at a screen pixel: the finger goes down, `frame` runs one frame (its
// touch step reads the touch-down), the finger comes up at the same point
// and `frame` runs the frame whose touch step reads the tap.
template <class FrameFn>
void TapAt(const std::array<int32_t, 2>& at, FrameFn&& frame) {
  Finger(orvel::MotionEvent::ACTION_DOWN, at);
  frame();
  Finger(orvel::MotionEvent::ACTION_UP, at);
  frame();
}

}  // namespace gametest
