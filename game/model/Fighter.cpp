#include "game/model/Fighter.h"

#include "engine/sys/IntMath.h"

namespace game {

int32_t Fighter::GetDepth() const { return sys::ToInt(200.0f * y_); }

}  // namespace game
