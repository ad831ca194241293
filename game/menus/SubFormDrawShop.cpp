// The parts spec line, the special-effect slots and the shop screens.
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "game/menus/SubForm.h"

namespace game {

void SubFormDrawing::DrawPartsInfo(orvel::Graphics& g, int32_t x, int32_t y, int32_t width,
                                   const std::shared_ptr<Parts>& parts, const std::shared_ptr<PartsData>& data,
                                   int32_t padding) {}

void SubFormDrawing::DrawPartsInfo(orvel::Graphics& g, int32_t x, int32_t y, int32_t width,
                                   const std::shared_ptr<PartsData>& data) {}

int32_t SubFormDrawing::DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                          const std::shared_ptr<PartsData>& data, int32_t anchor, int32_t rowNum,
                                          int32_t rowMarign, int32_t lineNum, int32_t lineMarign, bool slot) {
  return 0;
}

void SubFormDrawing::DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y,
                                       const std::shared_ptr<Airplane>& airplane, int32_t rowNum, int32_t rowMargin,
                                       int32_t lineNum, int32_t lineMargin) {}

void SubFormDrawing::DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y,
                                       const std::shared_ptr<AirplaneData>& airplane, int32_t rowNum,
                                       int32_t rowMargin, int32_t lineNum, int32_t lineMargin) {}

void SubFormDrawing::drawShop(orvel::Graphics& g) {}

}  // namespace game
