#pragma once
// A model shape whose three poses share one box outline, for the tests,
// benchmarks and fuzz targets that strike units with bullets.

#include <array>
#include <cstdint>
#include <memory>

#include "game/model/ShapeData.h"

namespace gametest {

// A box w wide and h high centred on the drawing point, drawn and struck
// alike; its edges run clockwise on the screen, so every normal points out.
inline game::ShapeDataPtr BoxShape(int32_t w, int32_t h) {
  const float l = static_cast<float>(-w / 2), t = static_cast<float>(-h / 2);
  const float r = l + static_cast<float>(w), b = t + static_cast<float>(h);
  const std::array<int32_t, 4> rect = {-w / 2, -h / 2, w, h};
  auto shape = std::make_shared<game::ShapeData>();
  for (int32_t type = 0; type < game::ShapePattern::TYPE_END; ++type) {
    auto pattern = std::make_shared<game::ShapePattern>();
    pattern->type_ = type;
    *pattern->renderRect_ = rect;
    pattern->domainRect_ = std::make_shared<std::array<int32_t, 4>>(rect);
    *pattern->domain_ = {{l, t, r, t, 0, -1}, {r, t, r, b, 1, 0}, {r, b, l, b, 0, 1}, {l, b, l, t, -1, 0}};
    shape->patterns_[static_cast<size_t>(type)] = pattern;
  }
  return shape;
}

}  // namespace gametest
