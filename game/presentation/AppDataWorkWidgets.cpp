// Work signs above hangar floors, the parts cart, a part's reinforcement
// slots with their materials, and decorations.

#include <algorithm>
#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/DecorationData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

// Draws small pictures of work in progress: signs and gauges for hangar floors, a cart with its
// load, reinforcement slots and decorations. DrawLaboMessage and DrawBuildMessage reduce their
// floor to a percentage and a remaining time and leave the common sign to drawWorkSign. The slot
// methods draw the slot first and then pass the item id to DrawReinforceMaterial, so a render mode
// still set at that point also applies to the icon. A null floor or decoration draws nothing,
// while a null part leaves the bare cart and a null item the empty slot.
float F(int32_t v) { return static_cast<float>(v); }

void Frame(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y) {
  presentation::BankAt(set, seb);
  set.DrawSeb(g, F(x), F(y), seb, f);
}

// The offset of line `line` of frame f of the bank; (0, 0) without it.
std::array<int32_t, 2> LineOffset(orvel::Seb& bank, int32_t f, int32_t line) {
  const auto& lines = bank.GetSprites(f);
  // The table is tested before its length and the length before the entry, so a frame with fewer
  // lines falls back to no offset.
  if (lines.IsNull() || line >= lines.Length() || lines[line].IsNull()) return {0, 0};
  const presentation::Piece p(lines[line]);
  return {p.tx, p.ty};
}


}  // namespace

// The order gives the depth: shadow, cart, load, then frame 2 in front of the load. Without a part
// model the method ends before that front piece.
void AppDataDrawing::DrawCart(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, bool shadow) {
  orvel::ResourceManager& game = presentation::SetAt(resGame_);
  orvel::Seb& bank = presentation::BankAt(game, RESGAME_CART);
  if (shadow) Frame(g, game, RESGAME_CART, 1, x, y);
  Frame(g, game, RESGAME_CART, 0, x, y);
  const auto model = parts ? parts->GetData() : nullptr;
  if (!model) return;
  // Lines 0 and 1 of the cart mark its two loading places.
  const auto a = LineOffset(bank, 0, 0);
  const auto b = LineOffset(bank, 0, 1);
  // The model's offset counts only when it has both components; otherwise neither is applied.
  const int32_t ox = model->cartOffset_.IsNull() || model->cartOffset_.Length() < 2 ? 0 : model->cartOffset_[0];
  const int32_t oy = model->cartOffset_.IsNull() || model->cartOffset_.Length() < 2 ? 0 : model->cartOffset_[1];
  auto load = [&](int32_t px, int32_t py) {
    DrawParts(g, x + px + ox, y + py + oy + 4, model, Graphics::ANCHOR_CENTER + Graphics::ANCHOR_BOTTOM);
  };
  // A double load puts the picture on both places, a single one midway between them. With places
  // (10, 4) and (30, 8), before the model's offset, the double goes to (12, 4) and (32, 8), the
  // single to (18, 6).
  if (model->Check(PartsData::FLAG_CART_DOUBLE)) {
    load(a[0] + 2, a[1]);
    load(b[0] + 2, b[1]);
  } else {
    load(a[0] + (b[0] - a[0]) / 2 - 2, a[1] + (b[1] - a[1]) / 2);
  }
  Frame(g, game, RESGAME_CART, 2, x, y);
}

void AppDataDrawing::DrawParts(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, int32_t anchor) {
  if (!parts) return;
  DrawParts(g, x, y, parts->GetData(), anchor);
}

// The percentage should already lie between 0 and 100, since it becomes the bar's scale unchecked:
// 37 gives 370 of 1000.
void AppDataDrawing::drawWorkSign(Graphics& g, int32_t x, int32_t y, int32_t percent, int64_t rest) {
  orvel::ResourceManager& game = presentation::SetAt(resGame_);
  orvel::Seb& bar = presentation::BankAt(game, RESGAME_LABO_BAR);
  Frame(g, game, RESGAME_LABO_BAR, 0, x - 40, y - 46);
  // The bar's width in thousandths; DrawSeb draws nothing at 0.
  DrawSeb(&g, x - 39, y - 45, bar, game.img, 1, percent * 1000 / 100, 1000);
  DrawNumTime(g, x + 19, y - 46, rest, Graphics::ANCHOR_RIGHT);
  orvel::ResourceManager& hangar = presentation::SetAt(resHangar_);
  presentation::BankAt(hangar, RESHANGAR_LABO_MSG);
  hangar.DrawSeb(g, F(x), F(y - 35), RESHANGAR_LABO_MSG);
}

void AppDataDrawing::DrawLaboMessage(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& labo) {
  if (!labo || labo->laboTask_.type_ == LaboTask::TYPE_NONE) return;
  const LaboTask& task = labo->laboTask_;
  drawWorkSign(g, x, y, task.GetProgressRatio(), task.GetRemainingTime());
  // Tasks of other types keep the sign with its bar and time but get no caption.
  const int32_t label = task.type_ == LaboTask::TYPE_ANALYZE ? 0 : task.type_ == LaboTask::TYPE_TECHNOLOGY ? 1 : -1;
  if (label == -1) return;
  orvel::ResourceManager& hangar = presentation::SetAt(resHangar_);
  presentation::BankAt(hangar, RESHANGAR_LABO_STR);
  hangar.DrawSebAnchor(g, F(x), F(y - 29), RESHANGAR_LABO_STR, label, Graphics::ANCHOR_CENTER);
}

void AppDataDrawing::DrawBuildMessage(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor) {
  if (!floor || floor->state_ != HangarFloor::STATE_BUILD) return;
  const int64_t length = floor->buildTimeLength_;
  const int64_t rest = length + floor->buildTimeBegin_ - GetTimeMillis();
  // Counts back from the time left: with a length of 60000 and 45000 left, p is 100 - 75 = 25. A
  // length of 0 counts as finished and avoids the division.
  const int64_t p = length == 0 ? 100 : 100 - rest * 100 / length;
  // Once the end has passed, rest is negative and p exceeds 100; a clock before the start takes p
  // below 0. The clamp covers both.
  drawWorkSign(g, x, y, static_cast<int32_t>(std::clamp<int64_t>(p, 0, 100)), rest);
  const auto& model = floor->GetData();
  g.SetColor(0, 0, 0);
  g.DrawText(model ? model->name_ : String(u""), F(x - 45), F(y - 29), 90, Graphics::ANCHOR_CENTER);
}

void AppDataDrawing::DrawWorkInfo(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor,
                           int32_t anchor) {
  if (!floor) return;
  // The anchor applies to a box of 47 by 16, which the gauge fills exactly to the right: it starts
  // at 21 and is 26 wide.
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, 47, 16, anchor);
  int32_t p = 0;
  if (floor->state_ == HangarFloor::STATE_BUILD) {
    const int64_t length = floor->buildTimeLength_;
    const int64_t passed = length == 0 ? 0 : (GetTimeMillis() - floor->buildTimeBegin_) * 100 / length;
    p = passed < 1 ? 0 : static_cast<int32_t>(std::min<int64_t>(passed, 100));
  } else {
    // A floor that is neither building nor working on a task shows no icon and no gauge.
    if (floor->laboTask_.type_ == LaboTask::TYPE_NONE) return;
    p = floor->laboTask_.GetProgressRatio();
  }
  Frame(g, presentation::SetAt(resGame_), RESGAME_INFOBAR_ICON, floor->GetWorkIcon(), px, py);
  DrawWorkGauge(g, px + 21, py + 8, 26, p, 100);
}

void AppDataDrawing::DrawReinforceSlot(Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  const int32_t bonus = slot.bonus_;
  bool added = false;
  // The flag tells whether a render mode is still set, so the guard restores the normal mode on
  // any exit, even when a draw throws.
  const sys::ScopeGuard normal([&g, &added] {
    if (added) g.SetRenderMode();
  });
  if (bonus > 0) {
    // A bonus below 40 gives step 0, 40 to 59 step 1, 60 to 79 step 2, and 80 or more step 3. A
    // bonus of 65 with flicker 1 draws aura frame 60 + 8 + 1 = 69.
    const int32_t step = std::max(bonus < 80 ? bonus / 20 - 1 : 3, 0);
    const int32_t flicker = FormManager::GetInstance().loopCounter_ / 2 % 2;
    Frame(g, com, RESCOM_AURA, 60 + 4 * step + flicker, x + 7, y + 14);
    g.SetRenderMode(Graphics::OP_ADD, 128, 128);
    added = true;
  }
  // Filled slots have their frames ten after the empty ones: type 2 is frame 2 when empty and 12
  // with an item.
  Frame(g, com, RESCOM_REINFORCE_SLOT, slot.type_ + (slot.itemId_ != -1 ? 10 : 0), x, y);
  // The additive mode lights up only the slot frame and must end before the material is drawn.
  if (bonus > 0) g.SetRenderMode();
  // A negative bonus shows its material darkened.
  added = bonus < 0;
  if (added) g.SetRenderMode(Graphics::OP_REPL, 128, 0);
  DrawReinforceMaterial(g, x, y, slot, slot.itemId_, slot.quality_);
}

// Shows the slot as if it held the given item, leaving the slot's own item and bonus aside.
void AppDataDrawing::DrawReinforceSlot(Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot, int32_t itemId,
                                int32_t quality) {
  Frame(g, presentation::SetAt(resCom_), RESCOM_REINFORCE_SLOT, slot.type_ + (itemId != -1 ? 10 : 0), x, y);
  DrawReinforceMaterial(g, x, y, slot, itemId, quality);
}

void AppDataDrawing::DrawReinforceSlot(Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot,
                                const std::shared_ptr<Item>& item) {
  // A missing item becomes id -1, which selects the empty frame and makes DrawReinforceMaterial
  // return at once.
  DrawReinforceSlot(g, x, y, slot, item ? item->itemId_ : -1, item ? item->quality_ : 0);
}

void AppDataDrawing::DrawReinforceMaterial(Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot,
                                    int32_t itemId, int32_t) {
  if (itemId < 0 || itemData_.IsNull() || itemId >= itemData_.Length() || !itemData_[itemId]) return;
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  const int32_t icon = itemData_[itemId]->icon_;
  if (slot.type_ != Parts::ReinforceSlot::TYPE_SUB) {
    Frame(g, com, RESCOM_ICON, icon, x, y);
    return;
  }
  // A sub slot shows its material only inside the slot's shape.
  g.SetFigureClipBegin(true);
  // Tells the guard whether the shape is still being recorded. If drawing it throws, the recording
  // is ended before the clip is cleared; on the normal path it ends only once.
  bool open = true;
  const sys::ScopeGuard clear([&g, &open] {
    if (open) g.SetFigureClipEnd();
    g.ClearFigureClip();
  });
  Frame(g, com, RESCOM_REINFORCE_SLOT, 20, x, y);
  g.SetFigureClipEnd();
  open = false;
  Frame(g, com, RESCOM_ICON, icon, x, y);
}

void AppDataDrawing::DrawReinforceMaterial(Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot,
                                    const std::shared_ptr<Item>& item) {
  if (!item) return;
  DrawReinforceMaterial(g, x, y, slot, item->itemId_, item->quality_);
}

void AppDataDrawing::DrawDecoration(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                             int32_t rank, bool ribbon, int32_t shineFrame) {
  if (!deco || deco->images_.IsNull() || deco->images_.Length() == 0) return;
  const presentation::LocalFrame local(g, x, y);
  // Ranks count from 1 and are held within the pictures: with three of them, rank 0 and 1 give the
  // first, 2 the second and 7 the third.
  const int32_t picture = deco->images_[std::max(std::min(rank - 1, deco->images_.Length() - 1), 0)];
  orvel::ResourceManager& set = presentation::SetAt(resDeco_);
  if (rank > 0 && ribbon) Frame(g, set, RESDECO_RIBBONS, picture, x, y);
  // Rank 0 shows the first picture without a ribbon and passes -1 in place of the shine frame.
  DrawSebShine(g, F(x), F(y), presentation::BankAt(set, RESDECO_DECORATION), picture, rank == 0 ? -1 : shineFrame,
               1.0f);
}

}  // namespace game
