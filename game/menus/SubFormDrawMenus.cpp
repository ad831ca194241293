// The command menus, selectable texts, value input, field bars and the
// main menu's screen.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "game/menus/SubForm.h"

namespace game {

void SubFormDrawing::DrawMenu(orvel::Graphics& g, int32_t type, bool cursor) {}

std::array<int32_t, 4> SubFormDrawing::DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                                  bool active, bool cursor) {
  return {};
}
std::array<int32_t, 4> SubFormDrawing::DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t anchor, bool active, bool cursor) {
  return {};
}
std::array<int32_t, 4> SubFormDrawing::DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t anchor, bool active, int32_t margin, bool cursor) {
  return {};
}
std::array<int32_t, 4> SubFormDrawing::DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t anchor, bool active, int32_t margin, bool cursor,
                                                  int32_t color) {
  return {};
}
std::array<int32_t, 4> SubFormDrawing::DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t w, int32_t anchor, bool active, bool cursor) {
  return {};
}

void SubFormDrawing::_drawStringLimitWidth(orvel::Graphics& g, const String& str, int32_t x, int32_t centerY,
                                           int32_t limitWidth, int32_t anchor) {}

void SubFormDrawing::DrawFieldBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t w,
                                  const std::shared_ptr<AreaData>& field, bool focus, bool drawName) {}

void SubFormDrawing::DrawFieldIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AreaData>& field) {}

void SubFormDrawing::drawMenuScreen(orvel::Graphics& g) {}

}  // namespace game
