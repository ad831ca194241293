#pragma once
// The tests write banks with the content generator's bank writer, and cut
// their records from plain white pictures.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/graphics/Image.h"
#include "tools/democontent/BankWriter.h"

namespace resourcetest {

// An opaque white picture of w x h drawn without filtering, so every pixel
// a record cuts from it shows as it is.
inline std::shared_ptr<orvel::Image> WhitePicture(int32_t w, int32_t h) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  texture->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                                    engine::Color32{255, 255, 255, 255}));
  texture->SetFilterMode(engine::FilterMode::Point);
  auto image = std::make_shared<orvel::Image>(texture);
  image->SetAlphaType(orvel::Image::ALPHATYPE_OPAQUE);
  return image;
}

}  // namespace resourcetest
