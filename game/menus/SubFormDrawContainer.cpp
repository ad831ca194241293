// The lottery's shipping container (its floor, its two sliding doors, both
// together and its black silhouette), which the lottery screens draw for an
// aircraft prize, and the one line that tells what an item's analysis
// yields. A pack without the container's banks or layers draws nothing of
// them.

#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::Seb;

// Banks of the lottery pack: the container (its floor a layer, its doors
// two more) and its silhouette.
constexpr int32_t kContainerBank = 2;
constexpr int32_t kSilhouetteBank = 10;
constexpr int32_t kFloorLayer = 2;
constexpr int32_t kLeftDoorLayer = 3;
constexpr int32_t kRightDoorLayer = 4;
// The common pack's item icons.
constexpr int32_t kItemIconBank = 9;

// Runs draw in a local coordinate system begun at (x, y) when a local
// matrix is active (x and y then 0), ended however draw leaves.
template <typename Draw>
void InLocalCoordinates(Graphics& g, float x, float y, const Draw& draw) {
  const bool local = g.CheckLocalMatrix();
  g.BeginLocalCoordination(x, y);
  const sys::ScopeGuard end([&g, local] {
    if (local) g.EndLocalCoordination();
  });
  draw(x, y);
}

}  // namespace

void SubFormDrawing::DrawContainerShadow(Graphics& g, float x, float y, const std::shared_ptr<DataPack>& data) {
  std::shared_ptr<AirplaneData> model = data ? data->GetPlaneData(true) : nullptr;
  const int32_t frame = model ? model->container_ : 0;
  g.PushBlendMode(Graphics::BLEND_COLOR, 0, 0, 0, 255);
  const sys::ScopeGuard pop([&g] { g.PopBlendMode(); });
  DrawBankSeb(g, AppData::GetInstance().resLottery_, x, y, kSilhouetteBank, frame);
}

void SubFormDrawing::DrawContainer(Graphics& g, float x, float y, int32_t frame, int32_t open) {
  DrawContainerFloor(g, x, y, frame);
  DrawContainerWall(g, x, y, frame, open);
}

void SubFormDrawing::DrawContainerFloor(Graphics& g, float x, float y, int32_t frame) {
  const auto& pack = AppData::GetInstance().resLottery_;
  Seb* bank = FindBank(pack, kContainerBank);
  if (bank == nullptr || bank->GetLayersNum() <= kFloorLayer) return;
  InLocalCoordinates(g, x, y, [&](float lx, float ly) { pack->DrawSeb(g, lx, ly, kContainerBank, frame, kFloorLayer); });
}

void SubFormDrawing::DrawContainerWall(Graphics& g, float x, float y, int32_t frame, int32_t open) {
  Seb* bank = FindBank(AppData::GetInstance().resLottery_, kContainerBank);
  if (bank == nullptr || bank->GetLayersNum() <= kRightDoorLayer) return;
  InLocalCoordinates(g, x, y, [&](float lx, float ly) {
    const auto& lines = bank->GetSprites(frame);
    for (const int32_t layer : {kLeftDoorLayer, kRightDoorLayer}) {
      const IntArray& sp = lines[layer];
      if (sp.IsNull()) continue;
      const int32_t width = sp[Seb::SP_W];
      const int32_t closed = layer == kLeftDoorLayer ? -width : 0;
      const int32_t ox = orvel::Graph::Easing(closed, sp[Seb::SP_TRANS_X], 100, open, 0);
      const auto image = bank->GetImage(sp[Seb::SP_TEX_ID]);
      if (!image) continue;
      g.DrawImage(image, lx + static_cast<float>(ox), ly + static_cast<float>(sp[Seb::SP_TRANS_Y]), sp[Seb::SP_U],
                  sp[Seb::SP_V], width, sp[Seb::SP_H]);
    }
  });
}

void SubFormDrawing::DrawAnalyzeResult(Graphics& g, int32_t x, int32_t y, const Item& item) {
  AppData& app = AppData::GetInstance();
  const std::shared_ptr<ItemData>& d = item.GetData();
  if (!d) return;
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  if (d->analyzePotentType_ != -1) {
    g.SetColor(30, 30, 30);
    g.DrawString2(item.GetAnalyzePotenceText(), fx, fy);
    return;
  }
  if (!d->analyzed_) {
    g.SetColor(128, 128, 128);
    g.DrawString(GameText::LT(u"？？？"), fx, fy);
    return;
  }
  // An analysis that yields an item the table lacks shows nothing.
  const auto r = RecordAt(app.itemData_, d->analyzeItem_);
  if (!r) return;
  DrawBankSeb(g, app.resCom_, fx, fy - 1, kItemIconBank, r->icon_);
  String s = r->name_.IsNull() ? String(u"") : r->name_;
  if (d->analyzeItemNum_ >= 2) {
    if (s.Length() > 0) s = s + String(u" ");
    s = s + r->GetNumText(d->analyzeItemNum_);
  }
  g.SetColor(30, 30, 30);
  g.DrawString(s, fx + 20, fy);
}

}  // namespace game
