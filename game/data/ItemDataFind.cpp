// Finding an item, putting it on sale and the pieces held of it. The held
// pieces live in the game state's stacks, one per quality.

#include <algorithm>

#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/data/ItemData.h"

namespace game {

void ItemData::Find(bool popup) {
  ChangeState(STATE_FINDED);
  AppData& app = AppData::GetInstance();
  // Runs on each call, as the earlier state is not tested here.
  if (!findsScript_.IsNull()) app.ExecuteScript(findsScript_, popup, name_, IntArray(), 0);
  if (popup && category_ == CATEGORY_RESEARCH) {
    app.AddPopupMessage(AppData::POPUP_ASSIST, GameText::LT(u"『<co=0,0,200><0></co>』が研究出来ます", name_));
  }
  // The sale starts even without a popup; the shop flag only decides whether the arrival is
  // announced.
  if (IsTool() && isSaleNormal_) StartShopSale(popup && app.Check(AppData::FLAG_TOOL_SHOP));
}

void ItemData::StartShopSale(bool popup) {
  // The first call settles the announcement: once a silent call has put the item on sale, a later
  // call with popup adds no message.
  if (shopSale_) return;
  shopSale_ = true;
  if (popup && (IsEquip() || IsTool())) {
    AppData::GetInstance().AddPopupScriptBuffer(-1, IntArray(0), AppData::POPUP_TOOLSHOP,
                                                GameText::LT(u"『<co=0,0,200><0></co>』を入荷", name_), -1, 0);
  }
}

int64_t ItemData::GetStock() const { return AppData::GetInstance().GetStockItem(id_); }

// Pieces added go to quality 0. Pieces removed from an item with qualities are taken from the
// lowest quality upwards: with 3 of quality 0 and 5 of quality 1, -4 takes 3 and then 1. A rest
// that no stack covers is dropped.
void ItemData::AddStock(int64_t num) {
  if (num == 0) return;
  if (num > 0 || !IsQuality()) {
    AddStock(0, num);
    return;
  }
  int64_t remaining = -num;
  for (int32_t quality = 0; quality <= QUALITY_MAX && remaining > 0; ++quality) {
    const int64_t taken = std::min<int64_t>(remaining, GetStock(quality));
    if (taken <= 0) continue;
    AddStock(quality, -taken);
    remaining -= taken;
  }
}

}  // namespace game
