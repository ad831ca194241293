#pragma once
// An inline picture of texts, registered under a key: the sprite animation
// whose frames are drawn, its default frame (-1 animates), frames per
// animation step, offsets in 12-point units, extra advance, a transform, a
// scale in percent and whether plain sprites take the drawing colour.

#include <memory>

#include "framework/graphics/Matrix.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Seb;

class Pictograph : public sys::Object {
 public:
  Pictograph(const String& key, std::shared_ptr<Seb> seb, int32_t frame, int32_t wait, int32_t x, int32_t y,
             int32_t margin, int32_t scale, bool enableColor)
      : Seb(std::move(seb)), Frame(frame), Wait(wait < 1 ? 1 : wait), X(x), Y(y), Margin(margin), Scale(scale),
        EnableColor(enableColor), key_(key) {}

  const String& GetKey() const { return key_; }

  std::shared_ptr<orvel::Seb> Seb;
  int32_t Frame;
  int32_t Wait;
  int32_t X;
  int32_t Y;
  int32_t Margin;
  Matrix Transform;
  int32_t Scale;
  bool EnableColor;

 private:
  String key_;
};

}  // namespace orvel
