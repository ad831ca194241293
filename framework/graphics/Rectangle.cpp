/*
 * Converts edge-based rectangles to the engine's position and size form and from integer to float
 * edges, and compares them edge by edge.
 */
#include "framework/graphics/Rectangle.h"

namespace orvel {

engine::Rect Rectangle::ToRect() const {
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(Width()),
          static_cast<float>(Height())};
}

bool Rectangle::Equals(const sys::Object* other) const {
  if (other == this) return true;
  // The cast gives null for a null argument or another class, so a Rectangle never equals a
  // RectangleF with the same edges.
  const auto* rc = dynamic_cast<const Rectangle*>(other);
  return rc != nullptr && rc->left == left && rc->top == top && rc->right == right && rc->bottom == bottom;
}

void RectangleF::Set(const Rectangle& rc) {
  Set(static_cast<float>(rc.left), static_cast<float>(rc.top), static_cast<float>(rc.right),
      static_cast<float>(rc.bottom));
}

bool RectangleF::Equals(const sys::Object* other) const {
  if (other == this) return true;
  const auto* rc = dynamic_cast<const RectangleF*>(other);
  return rc != nullptr && rc->left == left && rc->top == top && rc->right == right && rc->bottom == bottom;
}

}  // namespace orvel
