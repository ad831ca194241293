#pragma once
// The world of the menu-drawing benchmarks: a new game (NewGameWorld) drawn
// on the engine's software render device, its material cache and GUI group
// fresh, optionally inside the engine's frame loop over a 240 x 280 window;
// and the synthetic sprite sets the drawing reads, every bank of a set the
// same one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/game/NewGameWorld.h"
#include "engine/host/Component.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"

namespace benchkit {

// A square picture of size x size whose texel (x, y) is texel(x, y).
inline std::shared_ptr<orvel::Image> Picture(int32_t size,
                                             const std::function<engine::Color32(int32_t, int32_t)>& texel) {
  auto texture = std::make_shared<engine::Texture2D>(size, size);
  std::vector<engine::Color32> texels(static_cast<size_t>(size * size));
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) texels[static_cast<size_t>(y * size + x)] = texel(x, y);
  }
  texture->SetPixels32(texels);
  return std::make_shared<orvel::Image>(texture);
}

// A set of `banks` banks, each read from the bytes of `bank`, over the one
// picture (none: the set has no pictures).
inline std::shared_ptr<orvel::ResourceManager> BankSet(int32_t banks, const sys::ByteArray& bank,
                                                       std::shared_ptr<orvel::Image> picture = nullptr) {
  auto set = std::make_shared<orvel::ResourceManager>();
  set->seb = sys::Array<std::shared_ptr<orvel::Seb>>(banks);
  if (picture) set->img = sys::Array<std::shared_ptr<orvel::Image>>{std::move(picture)};
  for (int32_t i = 0; i < banks; ++i) {
    set->seb[i] = std::make_shared<orvel::Seb>(bank);
    set->seb[i]->SetResource(set);
  }
  return set;
}

class DrawWorld : public NewGameWorld {
 public:
  enum class Loop { kNone, kFrameLoop };

  explicit DrawWorld(const char* folder, Loop loop = Loop::kNone) : NewGameWorld(folder) {
    if (loop == Loop::kFrameLoop) {
      loop_.emplace(host_, [](const std::string&) {});
      loop_->BeginRun(240, 280);
    }
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
  }
  ~DrawWorld() {
    orvel::MaterialManager::ResetForTest();
    if (loop_) loop_->EndRun();
  }

 private:
  engine::Component host_;
  std::optional<engine::FrameLoop> loop_;
};

}  // namespace benchkit
