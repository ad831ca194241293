/*
 * Runs the caller's drawing inside nested blend and matrix states, which scope guards undo even
 * when the callback throws.
 */
#include "game/core/HalfIcon.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"

namespace game {

void DrawHalfIcon(orvel::Graphics& g, bool pressed, const std::function<void()>& draw) {
  if (pressed) {
    g.PushBlendMode(orvel::Graphics::BLEND_COLOR, 255, 255, 255, 128);
    g.PushMatrix(orvel::Matrix::Scale(1.1f, 1.1f, 0, 0));
  }
  // Must be declared before popHalf: guards run in reverse, so the half-size matrix pops first.
  const sys::ScopeGuard popPressed([&g, pressed] {
    if (!pressed) return;
    g.PopMatrix();
    g.PopBlendMode();
  });
  g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
  const sys::ScopeGuard popHalf([&g] { g.PopMatrix(); });
  draw();
}

}  // namespace game
