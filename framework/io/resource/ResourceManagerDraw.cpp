// ResourceManager: drawing the pack's animations with the pack's images.

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"

namespace orvel {

namespace {

// The frame modulo the bank's count: 0 for a count of -1, unchanged for 0.
int32_t WrapFrame(const Seb& bank, int32_t frame) {
  const int32_t count = bank.GetMaxFrame();
  if (count == -1) return 0;
  if (count == 0) return frame;
  return frame % count;
}

}  // namespace

// `this->seb` is needed in these methods because the parameter of that name hides the pack's
// array.
void ResourceManager::DrawSeb(Graphics& g, float x, float y, int32_t seb) {
  Seb& bank = *this->seb[seb];
  bank.PushThisFrameRender();
  bank._draw(g, x, y, img, &CustomImages, bank.GetCurFrame(), -1);
}

// The frame is wrapped before drawing: with 5 frames, frame 12 draws frame 2. A layer of -1 draws
// the whole frame.
void ResourceManager::DrawSeb(Graphics& g, float x, float y, int32_t seb, int32_t frame, int32_t layer) {
  Seb& bank = *this->seb[seb];
  bank._draw(g, x, y, img, &CustomImages, WrapFrame(bank, frame), layer);
}

// Subtracting the rectangle's corner anchors the visible box instead of the animation's origin: a
// box at (-8, -16) asked for at (0, 0) is passed on as (8, 16). The frame is not wrapped here, so
// callers pass one the bank has.
std::array<float, 2> ResourceManager::GetSebAnchorPosition(float x, float y, int32_t seb, int32_t frame,
                                                           int32_t anchor) const {
  const auto r = this->seb[seb]->GetBoundingRect(frame);
  return Graphics::GetAnchorPositionF(x - r[0], y - r[1], r[2], r[3], anchor);
}

void ResourceManager::DrawSebAnchor(Graphics& g, float x, float y, int32_t seb, int32_t anchor) {
  Seb& bank = *this->seb[seb];
  bank.PushThisFrameRender();
  // Taken at (0, 0), the result is a pure displacement; x and y are added by the draw itself.
  const auto at = GetSebAnchorPosition(0, 0, seb, bank.GetCurFrame(), anchor);
  bank.SetOffset(at[0], at[1]);
  // The bank is shared by later draws, so the guard clears the offset even when drawing throws.
  const auto clear = sys::ScopeGuard([&bank] { bank.ClearOffset(); });
  bank._draw(g, x, y, img, &CustomImages, bank.GetCurFrame(), -1);
}

void ResourceManager::DrawSebAnchor(Graphics& g, float x, float y, int32_t seb, int32_t frame, int32_t layer,
                                    int32_t anchor) {
  Seb& bank = *this->seb[seb];
  // One wrapped number serves both the anchor and the draw, so the box measured is the box drawn.
  const int32_t f = WrapFrame(bank, frame);
  const auto at = GetSebAnchorPosition(0, 0, seb, f, anchor);
  bank.SetOffset(at[0], at[1]);
  const auto clear = sys::ScopeGuard([&bank] { bank.ClearOffset(); });
  bank._draw(g, x, y, img, &CustomImages, f, layer);
}

void ResourceManager::RenderSeb(Graphics& g, float x, float y, float depth, int32_t seb) {
  Seb& bank = *this->seb[seb];
  // Noted once here, since the overload called next does not note the bank.
  bank.PushThisFrameRender();
  RenderSeb(g, x, y, depth, seb, bank.GetCurFrame());
}

void ResourceManager::RenderSeb(Graphics& g, float x, float y, float depth, int32_t seb, int32_t frame) {
  Seb& bank = *this->seb[seb];
  const auto groups = bank.GetDepthInfo(frame, 1, 0, 2147483647);
  if (groups.IsNull()) return;
  for (const auto& di : groups) {
    // A group at depth 3 drawn with `depth` 0.5 lands at 3.5. The last depth set stays in force
    // after the call.
    g.SetDepth(static_cast<float>(di->depth) + depth);
    for (int32_t l = di->start; l < di->start + di->length; ++l) DrawSeb(g, x, y, seb, frame, l);
  }
}

void ResourceManager::RenderSeb(Graphics& g, float x, float y, float depth, int32_t seb, int32_t frame,
                                int32_t layer) {
  g.SetDepth(depth);
  DrawSeb(g, x, y, seb, frame, layer);
}

}  // namespace orvel
