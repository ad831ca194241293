// Sprite and text helpers of the game's drawing code: frame bounds,
// silhouettes and texts over a one-pixel shadow.

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Seb.h"
#include "game/core/Util.h"

namespace game {

namespace {

// The shadow in color at the three places down and right of (x, y), with
// pictographs hidden; then the front at (x, y) in the context's colour.
template <class Draw>
void DrawShadowed(orvel::Graphics& g, int32_t x, int32_t y, int32_t color, const Draw& draw) {
  const int32_t front = g.GetColor();
  const bool pictographs = orvel::TextLayout::IsPictographVisible();
  orvel::TextLayout::SetPictographVisible(false);
  {
    const auto restore = sys::ScopeGuard([pictographs] { orvel::TextLayout::SetPictographVisible(pictographs); });
    g.SetColor(color);
    draw(x + 1, y + 1);
    draw(x + 1, y);
    draw(x, y + 1);
  }
  g.SetColor(front);
  draw(x, y);
}

}  // namespace

std::array<int32_t, 4> Util::GetBoundingRect(const orvel::Seb& seb, int32_t frame) {
  const auto r = seb.GetBoundingRect(frame == -1 ? seb.GetCurFrame() : frame);
  return {r[0], r[1], r[2], r[3]};
}

void Util::DrawSilhouette(orvel::Graphics& g, int32_t dx, int32_t dy, orvel::Seb& seb, int32_t frame,
                          int32_t color) {
  g.PushBlendMode(orvel::Graphics::BLEND_COLOR, color);
  const auto pop = sys::ScopeGuard([&g] { g.PopBlendMode(); });
  seb.Draw(g, static_cast<float>(dx), static_cast<float>(dy), frame, -1);
}

void Util::DrawStringShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t color,
                            int32_t anchor) {
  DrawShadowed(g, x, y, color, [&](int32_t px, int32_t py) {
    g.DrawString(str, static_cast<float>(px), static_cast<float>(py), anchor);
  });
}

void Util::DrawTextShadow(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t width, int32_t color,
                          int32_t anchor) {
  DrawShadowed(g, x, y, color, [&](int32_t px, int32_t py) {
    g.DrawText(str, static_cast<float>(px), static_cast<float>(py), static_cast<float>(width), anchor);
  });
}

}  // namespace game
