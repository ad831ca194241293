// Packing of element numbers, the inverse of UnpackElementsInfo: bits 0-15
// the id, 16-19 quality + 1, 20-23 attribute + 1, 24-27 kind + 1.

#include "game/core/AppData.h"

namespace game {

int32_t AppDataEvents::PackElementsInfo(const std::array<int32_t, 4>& info) {
  const auto [kind, attribute, quality, id] = info;
  auto field = [](int32_t value, const char16_t* what) {
    if (value < -1 || value > 14) throw sys::ArgumentOutOfRangeException(what);
    return value + 1;
  };
  if (id < 0 || id > 65535) throw sys::ArgumentOutOfRangeException(u"id");
  return field(kind, u"kind") << 24 | field(attribute, u"attribute") << 20 | field(quality, u"quality") << 16 | id;
}

}  // namespace game
