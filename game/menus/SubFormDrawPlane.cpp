// The hangar backdrop, the airplane view box and the plane card screens.
#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "game/menus/SubForm.h"

namespace game {

void SubFormDrawing::DrawHanger(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t position, float scale, bool drawFrame) {}

void SubFormDrawing::drawPlaneScreen(orvel::Graphics& g) {}

}  // namespace game
