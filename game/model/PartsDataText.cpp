// A part model's speck values written as the owned parts write theirs.

#include "game/data/PartsData.h"
#include "game/model/Parts.h"

namespace game {

String PartsData::GetSpeckText(int32_t speckId) const { return Parts::GetSpeckText(speckId, GetSpeck(speckId)); }

}  // namespace game
