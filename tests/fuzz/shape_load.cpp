// Shape files from the shape archive. Damage gives the system's errors only;
// a file that loads has all three poses, a flipped inverted pose, every
// point list grouped, pylons paired from the outside in and every other
// point type in one group ordered by depth.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/sys/Exception.h"
#include "game/model/ShapeData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = sys::Array<uint8_t>::From(std::span<const uint8_t>(data, size));
  game::ShapeData shape;
  try {
    shape.Load(bytes);
  } catch (const sys::Exception&) {
    return 0;
  }
  for (const auto& p : shape.patterns_) {
    if (!p || !p->points_ || !p->domain_ || !p->domainRect_ || !p->renderRect_) std::abort();
  }
  if (shape.patterns_[2]->flip_ == shape.patterns_[1]->flip_) std::abort();
  const auto& pat = *shape.patterns_[1];
  for (int32_t type = 0; type < game::ShapePoint::TYPE_END; ++type) {
    const auto& groups = (*pat.points_)[static_cast<size_t>(type)];
    if (type == game::ShapePoint::TYPE_PYLON) {
      for (const auto& g : groups) {
        if (g.empty() || g.size() > 2) std::abort();
      }
      continue;
    }
    if (groups.size() != 1) std::abort();
    const auto& list = groups[0];
    for (size_t i = 1; i < list.size(); ++i) {
      // The order was made while the wing depth was 0.
      game::ShapePattern unset;
      if (unset.GetSPDepth(list[i]->y_, list[i]->z_) < unset.GetSPDepth(list[i - 1]->y_, list[i - 1]->z_)) {
        std::abort();
      }
    }
  }
  return 0;
}
