// How a person looks: the body images of its body slots and the height of
// its head.

#include "game/data/Character.h"

namespace game {

int32_t Character::GetBody(int32_t index) const {
  if (index < 0 || body_.IsNull() || index >= body_.Length()) return -1;
  return body_[index];
}

int32_t Character::GetHeadOffset() const {
  if (headHeight_ != 0) return headHeight_;
  const int32_t body = GetBody(0);
  return body >= 0 && body <= 39 ? (body & 1) : 0;
}

}  // namespace game
