#pragma once
// A drawable value: a frame of a sprite bank, a caller's drawing over a
// rectangle, or both, drawn under a blend mode of Graphics.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/type/RectF.h"

namespace orvel {

class Graphics;
class Seb;

class RenderContents : public sys::Object {
 public:
  using RenderMethodDelegate = std::function<void(Graphics& g, const RectF& rc)>;

  // A bank alone: frame 0, no blend mode.
  // Converts implicitly, as a bank stands for its drawing.
  RenderContents(const std::shared_ptr<Seb>& seb) : RenderContents(seb, 0, 0, 0) {}
  // The rectangle is the bank's bounding rectangle of the frame.
  RenderContents(const std::shared_ptr<Seb>& seb, int32_t frame, int32_t blendMode, int32_t blendColor);
  RenderContents(RenderMethodDelegate method, const Rect& rect, int32_t blendMode, int32_t blendColor);
  RenderContents(const std::shared_ptr<Seb>& seb, int32_t frame, RenderMethodDelegate method, int32_t blendMode,
                 int32_t blendColor);

  const std::shared_ptr<orvel::Seb>& Seb() const { return seb_; }
  void SetSeb(std::shared_ptr<orvel::Seb> seb) { seb_ = std::move(seb); }
  int32_t Frame() const { return frame_; }
  void SetFrame(int32_t frame) { frame_ = frame; }
  int32_t BlendMode() const { return blendMode_; }
  void SetBlendMode(int32_t mode) { blendMode_ = mode; }
  int32_t BlendColor() const { return blendColor_; }
  void SetBlendColor(int32_t color) { blendColor_ = color; }
  const RenderMethodDelegate& RenderMethod() const { return renderMethod_; }
  void SetRenderMethod(RenderMethodDelegate method) { renderMethod_ = std::move(method); }

  // The area relative to the drawing point.
  Rect Rectangle;

  // The bank's frame (all layers, wrapped into its frame count), then the
  // drawing over the rectangle at (x, y), both under the blend mode.
  void Draw(Graphics& g, float x, float y) const;
  // The bank's name; the object's text without a bank.
  String ToString() const override;

 private:
  std::shared_ptr<orvel::Seb> seb_;
  int32_t frame_ = 0;
  int32_t blendMode_ = 0;
  int32_t blendColor_ = 0;
  RenderMethodDelegate renderMethod_;
};

}  // namespace orvel
