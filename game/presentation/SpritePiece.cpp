/*
 * Draws a piece, and a cap over it from the same source rectangle, mirrored for the length of the
 * call; without a base image the cap is left out too.
 */
#include "game/presentation/SpritePiece.h"

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JString.h"
#include "framework/graphics/Matrix.h"

namespace game::presentation {

void PutLocal(orvel::Graphics& g, const std::shared_ptr<orvel::Image>& img, const std::shared_ptr<orvel::Image>& over,
              float x, float y, const Piece& p) {
  if (!img) return;
  const FlipScope flip(g, p);
  float dx = x + static_cast<float>(p.tx), dy = y + static_cast<float>(p.ty);
  // Kept in a variable so that the push and its pop are decided by the same answer.
  const bool local = g.CheckLocalMatrix();
  if (local) {
    g.PushMatrix(orvel::Matrix::Translate(static_cast<float>(p.tx), static_cast<float>(p.ty)));
    dx = x;
    dy = y;
  }
  const sys::ScopeGuard pop([&] {
    if (local) g.PopMatrix();
  });
  g.DrawImage(img, dx, dy, p.u, p.v, p.w, p.h);
  if (over) g.DrawImage(over, dx, dy, p.u, p.v, p.w, p.h);
}

}  // namespace game::presentation
