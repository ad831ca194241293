// Scroll bars, the character list and the character card screens.
#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "game/menus/SubForm.h"

namespace game {

void SubFormDrawing::DrawScroll(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t num, int32_t showMax,
                                int32_t expand, int32_t selectValueType) {}

void SubFormDrawing::DrawScroll2(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t num, int32_t showMax,
                                 int32_t expand, int32_t selectValueType, int32_t scrollValueType) {}

void SubFormDrawing::drawCharaScreen(orvel::Graphics& g) {}

}  // namespace game
