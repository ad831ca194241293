// The widgets that show what the player has just received: the got-item
// box (one prize's label) and the got-item window (the green pop-up that
// opens over five frames and lists one box per prize above its OK button).
// No type of its own: the tool use, the lottery and the reward screens
// draw them.
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float GiF(int32_t v) { return static_cast<float>(v); }

// The banks of the game set: the box, its holders, the light band, the end
// cap, the rarity mark, the new mark and the window's title and button.
constexpr int32_t kGiBox = 36;
constexpr int32_t kGiHolder = 35;
constexpr int32_t kGiBand = 32;
constexpr int32_t kGiCap = 33;
constexpr int32_t kGiRare = 31;
constexpr int32_t kGiNew = 87;
constexpr int32_t kGiTitle = 88;
constexpr int32_t kGiTitleText = 90;
constexpr int32_t kGiOk = 89;
// The common set's quality glow and star.
constexpr int32_t kGiQualityGlow = 148;
constexpr int32_t kGiStar = 73;
// The window's width as it opens, its rows and its frame of full width.
constexpr int32_t kGiClosedWidth = 40;
constexpr int32_t kGiOpenWidth = 200;
constexpr int32_t kGiOpenFrames = 5;
constexpr int32_t kGiRowStep = 36;
constexpr int32_t kGiFrameHeight = 54;

// A sprite of the set at its current frame, at scale s about (x, y); left
// out when the set lacks the bank.
void GiScaled(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t bank,
              float scale) {
  if (!FindBank(set, bank)) return;
  g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
  set->DrawSeb(g, x, y, bank);
  g.PopMatrix();
}

void GiCurrent(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t bank) {
  if (FindBank(set, bank)) set->DrawSeb(g, x, y, bank);
}

void GiScaledFrame(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t bank,
                   int32_t frame, int32_t anchor, float scale) {
  if (!FindBank(set, bank)) return;
  g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
  set->DrawSebAnchor(g, x, y, bank, frame, anchor);
  g.PopMatrix();
}

}  // namespace

void SubFormDrawing::DrawGetItemBox(Graphics& g, int32_t x, int32_t y, const DataPack& data, bool lottery,
                                    int32_t anchor) {
  AppData& app = AppData::GetInstance();
  orvel::Seb* box = FindBank(app.resGame_, kGiBox);
  const auto rect = box ? box->GetBoundingRect() : std::array<int32_t, 4>{};
  const int32_t bw = rect[2], bh = rect[3];
  const auto at = Graphics::GetAnchorPosition(x, y, bw, bh, anchor);
  const int32_t bx = at[0], by = at[1];
  if (box) app.resGame_->DrawSeb(g, GiF(bx), GiF(by), kGiBox);

  const auto parts = data.type_ == DataPack::TYPE_PARTS ? data.GetParts() : nullptr;
  const auto item = data.type_ == DataPack::TYPE_ITEM ? data.GetItem() : nullptr;
  const auto partsModel = parts ? parts->GetData() : nullptr;
  const auto itemModel = item ? item->GetData() : nullptr;
  int32_t rare = 0;
  if (partsModel) rare = partsModel->rare_;
  if (itemModel) rare = itemModel->rare_;

  g.SetRenderMode(Graphics::OP_ADD, 64, 255);
  DrawBankSeb(g, app.resGame_, GiF(bx + 44), GiF(by + 8), kGiBand, 0);
  g.SetRenderMode();
  g.SetColor(0, 0, 0);

  bool isNew = false;
  if (parts) {
    DrawBankSeb(g, app.resGame_, GiF(bx), GiF(by), kGiHolder, 1);
    app.DrawIcon(g, GiF(bx + 14), GiF(parts->quality_ == 0 ? by + 10 : by + 3), parts, true, true, 1, 1, nullptr);
    isNew = partsModel && partsModel->new_;
  } else if (item) {
    DrawBankSeb(g, app.resGame_, GiF(bx), GiF(by - 1), kGiHolder, 0);
    app.DrawIcon(g, bx + 15, item->GetQuality() == 0 ? by + 11 : by + 5, item, false, true);
    isNew = itemModel && itemModel->new_;
  }
  int32_t nx = bx + 49;
  if (isNew) {
    GiScaled(g, app.resGame_, GiF(bx + 47), GiF(by + 11), kGiNew, 0.5f);
    nx = bx + 84;
  }
  if (parts && parts->quality_ >= 1) {
    const int32_t q = parts->quality_;
    constexpr float kSmall = 0.67f;
    GiScaledFrame(g, app.resCom_, GiF(bx + 21), GiF(by + 21), kGiQualityGlow, 0, Graphics::ANCHOR_CENTER, kSmall);
    for (int32_t i = 0; i < q; ++i) {
      GiScaledFrame(g, app.resCom_, GiF(bx + 21 - (7 * q - 7) / 2 + 7 * i), GiF(by + 23), kGiStar, 0,
                    Graphics::ANCHOR_CENTER, kSmall);
    }
  }
  String name = data.GetName();
  if (name.IsNull()) name = String(u"");
  if (!lottery && item && itemModel && !data.opt_.empty() && data.opt_[0] >= 2) {
    name = name + u" " + itemModel->GetNumText(data.opt_[0]);
  }
  Util::DrawStringShadow(g, name, nx, by + 10, Graphics::GetColorOfRGB(255, 255, 255));
  if (!isNew) DrawBankSebAnchor(g, app.resGame_, GiF(bx + bw - 5), GiF(by + 10), kGiCap, 0, Graphics::ANCHOR_RIGHT);
  if (rare >= 1) {
    GiScaledFrame(g, app.resGame_, GiF(bx + 49), GiF(rare <= 2 ? by - 4 : by - 5), kGiRare, rare - 1,
                  Graphics::ANCHOR_LEFT, 0.34f);
  }
}

void SubFormDrawing::DrawGetItemWindow(Graphics& g, int32_t bx, int32_t by, int32_t bw, int32_t bh, int32_t frame,
                                       const std::vector<std::shared_ptr<DataPack>>& list, bool lottery) {
  AppData& app = AppData::GetInstance();
  // A lottery's entries are its prizes' packs too: the boxes show the bare
  // name either way.
  static_cast<void>(lottery);
  const auto n = static_cast<int32_t>(list.size());
  const int32_t w = orvel::Graph::Easing(kGiClosedWidth, kGiOpenWidth, kGiOpenFrames, frame, 80);
  const int32_t h = kGiRowStep * n + kGiFrameHeight;
  const int32_t cx = bx + bw / 2;
  const int32_t top = by + bh / 2 - h / 2;
  const int32_t left = cx - w / 2;

  g.SetRenderMode(Graphics::OP_ADD, 200, 55);
  g.SetColor(101, 118, 63);
  g.DrawRect2(GiF(left - 1), GiF(top - 1), GiF(w + 2), GiF(h + 2));
  g.DrawRect2(GiF(left), GiF(top), GiF(w), GiF(h));
  g.SetColor(125, 164, 39);
  g.FillRect(GiF(left), GiF(top), GiF(w), GiF(h));
  g.SetRenderMode();
  if (frame < kGiOpenFrames) return;

  GiCurrent(g, app.resGame_, GiF(cx), GiF(top + 11), kGiTitle);
  GiScaled(g, app.resGame_, GiF(cx), GiF(top + 11), kGiTitleText, 0.5f);
  for (int32_t i = 0; i < n; ++i) {
    const auto& pack = list[static_cast<size_t>(i)];
    if (pack) DrawGetItemBox(g, cx, top + 27 + kGiRowStep * i, *pack, true, Graphics::ANCHOR_CENTER);
  }
  self().switch1_ = true;

  const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL);
  if (pressed) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 96);
  GiScaled(g, app.resGame_, 120, GiF(top + h - 14), kGiOk, 0.5f);
  if (pressed) g.PopBlendMode();
  GameView::AddTouch(g, GameView::ID_DLGSEL, 90, top + h - 24, 60, 20, 0);
}

}  // namespace game
