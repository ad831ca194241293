/*
 * Draws a sprite frame, a caller's callback or both as one value. The constructors fix the area,
 * and Draw then runs bank first and callback second, so the callback paints over the sprite.
 */
#include "framework/io/resource/RenderContents.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Seb.h"

namespace orvel {

RenderContents::RenderContents(const std::shared_ptr<orvel::Seb>& seb, int32_t frame, int32_t blendMode,
                               int32_t blendColor)
    : RenderContents(seb, frame, nullptr, blendMode, blendColor) {}

RenderContents::RenderContents(RenderMethodDelegate method, const Rect& rect, int32_t blendMode, int32_t blendColor)
    : Rectangle(rect), blendMode_(blendMode), blendColor_(blendColor), renderMethod_(std::move(method)) {}

RenderContents::RenderContents(const std::shared_ptr<orvel::Seb>& seb, int32_t frame, RenderMethodDelegate method,
                               int32_t blendMode, int32_t blendColor)
    : seb_(seb), frame_(frame), blendMode_(blendMode), blendColor_(blendColor), renderMethod_(std::move(method)) {
  // Taken once, here: SetSeb and SetFrame leave Rectangle as it is, so a caller who changes either
  // must also set it if the area should follow.
  if (seb_) Rectangle = seb_->GetBRect(frame);
}

void RenderContents::Draw(Graphics& g, float x, float y) const {
  const bool blended = blendMode_ != 0;
  if (blended) g.PushBlendMode(blendMode_, blendColor_);
  // The guard pops the blend mode even when a drawing throws. The inner guard ends its local
  // coordination first, so the two states are undone in reverse order.
  const auto pop = sys::ScopeGuard([&g, blended] {
    if (blended) g.PopBlendMode();
  });
  if (seb_) seb_->Draw(g, x, y, frame_, -1);
  if (renderMethod_) {
    const bool local = g.CheckLocalMatrix();
    if (local) g.BeginLocalCoordination(x, y);
    const auto end = sys::ScopeGuard([&g, local] {
      if (local) g.EndLocalCoordination();
    });
    renderMethod_(g, RectF(x + static_cast<float>(Rectangle.X), y + static_cast<float>(Rectangle.Y),
                           static_cast<float>(Rectangle.Width), static_cast<float>(Rectangle.Height)));
  }
}

String RenderContents::ToString() const {
  if (!seb_) return sys::Object::ToString();
  const String& name = seb_->GetName();
  return name.IsNull() ? String(u"") : name;
}

}  // namespace orvel
