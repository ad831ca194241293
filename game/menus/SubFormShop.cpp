// The shops: the travelling merchant's, a town's, the base's aircraft,
// weapon, custom-parts and tool shops, and the pawn shop that buys back what
// the player holds. They share one screen: the goods as a list split into
// tabs, a keeper who speaks through the shop's row of SHOPEVENTTABLE, and
// the deal (price, money, stock, the lists).
//
// A good is a DataPack whose first option is the number still for sale
// (-1 unlimited); in the town shop the second option is the good's row of
// the town's sale table. The sell row (TYPE_NONE) opens the place where the
// player sells, the lottery row (TYPE_INTEGER) the lottery.
//
// A medal-shop good (an item of the medal-shop category) is paid in medals
// and granted by its script, in the medal shops' branch of the buying
// (SubFormMedalShop.cpp), which also puts a sold-out good's successor in its
// row.
//
// The merchant's goods are values of AppData::shopGoods_, so the shop cannot
// list an item entry itself; its row shares the entry's item stack instead,
// and every piece bought also comes off the entry (DelShopGoods), which
// keeps the merchant's count equal to the row's and drops the entry with
// the last piece.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "framework/app/Canvas.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/data/TownData.h"
#include "game/menus/SubFormMedalShop.h"
#include "game/menus/SubFormTown.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Canvas;

// Events the town shop and the lottery row depend on.
constexpr int32_t kShopEventLottery = 202;
// Runs in place of the exit event the first time the player leaves a town shop.
constexpr int32_t kShopEventTownLeave = 291;
// Chosen over the plain sold-out event when the good's sale row has its ITEMP_INFINITY field at 1.
constexpr int32_t kShopEventTownEmptyInfinity = 294;
constexpr int32_t kShopEventTownEmpty = 295;
// The money report line of every deal.
constexpr int32_t kShopReport = 6;
// The aircraft shop's music after a deal.
constexpr int32_t kShopBgm = 2;
// The drawing's counter runs 0 to kShopFrames - 1.
constexpr int32_t kShopFrames = 20;
// The lottery records the lottery row opens.
constexpr int32_t kShopLotPlane = 3;
constexpr int32_t kShopLotOther = 2;
// Tab ids: group * kShopGroupStep + category.
constexpr int32_t kShopAllTab = -1;
constexpr int32_t kShopGroups = 3;
// A good whose category is 30 or higher gets no tab of its own and shows only among all goods.
constexpr int32_t kShopCategories = 30;
// Must stay above the highest category, or two groups could share a tab id.
constexpr int32_t kShopGroupStep = 1000;
// The soft labels the shops read besides back.
constexpr int32_t kShopSoftMode = 19;
constexpr int32_t kShopSoftSort = 21;

// Turns the screen's type into the row index of SHOPEVENTTABLE and SHOPKEEPERS; -1 makes initShop
// return before it touches anything.
int32_t ShopTypeOf(int32_t screenType) {
  switch (screenType) {
    case SubForm::TYPE_PLANE_SHOP: return SubForm::SHOPTYPE_PLANE;
    case SubForm::TYPE_WEAPON_SHOP: return SubForm::SHOPTYPE_WEAPON;
    case SubForm::TYPE_CUSTOM_SHOP: return SubForm::SHOPTYPE_CUSTOM;
    case SubForm::TYPE_PAWN_SHOP: return SubForm::SHOPTYPE_PAWN;
    case SubForm::TYPE_TANSEL_SHOP: return SubForm::SHOPTYPE_TANSEL;
    case SubForm::TYPE_TOWN_SHOP: return SubForm::SHOPTYPE_VILLAGE;
    case SubForm::TYPE_TOOL_SHOP: return SubForm::SHOPTYPE_TOOL;
    default: return -1;
  }
}

// The keeper of each shop's row; -1 where the opener gives it.
constexpr int32_t SHOPKEEPERS[SubForm::SHOPTYPE_END] = {12, 13, 25, -1, 4, -1, 9, 31, 26};

// The pawn shop's {ENTER, BUY} events by the keeper who sends the player.
std::optional<std::pair<int32_t, int32_t>> ShopPawnEvents(int32_t keeper) {
  // The ids are those of keepers in SHOPKEEPERS. Another keeper gives none, and initShop then
  // leaves the events as they are.
  switch (keeper) {
    case 26: return std::pair{512, 513};
    case 25: return std::pair{263, 264};
    case 13: return std::pair{261, 262};
    default: return std::nullopt;
  }
}

// A good without options counts as 0, so selectShopGoods treats it as sold out, while the deal
// methods leave such a good uncounted.
int32_t ShopCount(const DataPack& goods) { return goods.opt_.empty() ? 0 : goods.opt_[0]; }

// {group, category} of a good; none for the special rows and other kinds.
std::optional<std::pair<int32_t, int32_t>> ShopGroupOf(const DataPack& goods) {
  // Items are group 0, parts 1 and aircraft 2, whether the pack holds a real piece or only its
  // data record. makeShopTabs compares this pair to fill its tabs.
  switch (goods.type_) {
    case DataPack::TYPE_ITEM:
    case DataPack::TYPE_ITEM_DATA:
      if (const auto data = goods.GetItemData(true)) return std::pair{0, data->category_};
      break;
    case DataPack::TYPE_PARTS:
    case DataPack::TYPE_PARTS_DATA:
      if (const auto data = goods.GetPartsData(true)) return std::pair{1, data->category_};
      break;
    case DataPack::TYPE_PLANE:
    case DataPack::TYPE_PLANE_DATA:
      if (const auto data = goods.GetPlaneData(true)) return std::pair{2, data->type_};
      break;
    default: break;
  }
  return std::nullopt;
}

// The pack comes by value, so the options are set on the shop's own copy and not on the entry it
// was made from.
std::shared_ptr<DataPack> ShopGood(DataPack pack, std::vector<int32_t> opt) {
  pack.SetOption(std::move(opt));
  return std::make_shared<DataPack>(std::move(pack));
}

// The town's counter of row, or null past its end.
int32_t* ShopTownCell(IntArray& cells, int32_t row) {
  // A pointer lets the caller change the counter in place and skip a good whose row has none.
  return !cells.IsNull() && row >= 0 && row < cells.Length() ? &cells[row] : nullptr;
}

}  // namespace

// Gives -1 for a missing table or a moment out of range as well as for a moment without an event,
// so callers need just one check.
int32_t SubForm::shopEvent(int32_t moment) const {
  return shopEvents_ != nullptr && moment >= 0 && moment < SHOPEVENT_END ? shopEvents_[moment] : -1;
}

void SubForm::runShopEvent(int32_t moment, const String& arg) {
  const int32_t id = shopEvent(moment);
  if (id != -1) AppData::GetInstance().ExecEvent(id, arg);
}

// The event's text gets the name and the price as two arguments split by a tab. GetPrice is asked
// at the time of the call, so this belongs before the deal.
String SubForm::pawnEventArg(const DataPack& goods) const {
  return goods.GetName() + u"\t" + YEN(GetPrice(goods));
}

// Creates an empty tab when there is none and falls back to tab 0 for a page out of range, so the
// reference always has something to refer to. It must not be kept across makeShopTabs, which
// rebuilds the list.
DataList& SubForm::shopTab() {
  if (aryList_.empty()) aryList_.emplace_back();
  const size_t tab = page_ >= 0 && static_cast<size_t>(page_) < aryList_.size() ? static_cast<size_t>(page_) : 0;
  return aryList_[tab];
}

// Sets the screen up in a fixed order: events and keeper first, then the goods, their special
// rows, the sorting and the tabs. The tabs are cut from the finished list, so a row added after
// makeShopTabs would be in none of them.
void SubForm::initShop() {
  AppData& app = AppData::GetInstance();
  const int32_t shop = ShopTypeOf(type_);
  if (shop < 0) return;
  shopEvents_ = SHOPEVENTTABLE[shop];
  if (type_ == TYPE_PAWN_SHOP) {
    if (chara_) {
      // The keeper was handed over by selectShopGoods, and picks which greeting and deal events
      // the pawn shop plays.
      if (const auto events = ShopPawnEvents(chara_->id_)) {
        shopEvents_[SHOPEVENT_ENTER] = events->first;
        shopEvents_[SHOPEVENT_BUY] = events->second;
      }
    }
  } else if (type_ == TYPE_TOWN_SHOP) {
    chara_ = town_ ? RecordAt(app.characters_, town_->chara_) : nullptr;
  } else {
    chara_ = RecordAt(app.characters_, SHOPKEEPERS[shop]);
  }
  if (type_ == TYPE_TOOL_SHOP) app.On(AppData::FLAG_TOOL_SHOP_OK);

  DataList goods = makeShopGoods();
  if (type_ == TYPE_PLANE_SHOP || type_ == TYPE_WEAPON_SHOP || type_ == TYPE_CUSTOM_SHOP || type_ == TYPE_TOOL_SHOP) {
    // An empty pack has TYPE_NONE and becomes the sell row. It goes in before the sort and the
    // tabs, so that makeShopTabs can find it and repeat it in each category.
    goods.insert(goods.begin(), std::make_shared<DataPack>());
    if (type_ != TYPE_TOOL_SHOP && app.CheckAlreadyEvent(kShopEventLottery)) {
      // The lottery row is a pack holding an integer. It appears once its event has been seen, and
      // unlike the sell row it stays in the all-goods tab only.
      goods.insert(goods.begin() + 1, std::make_shared<DataPack>(1));
    }
  }
  // A town's goods keep the order in which Town::Goods lists them.
  if (type_ != TYPE_TOWN_SHOP) DataSort(goods);
  makeShopTabs(goods);
  page_ = 0;
  select_ = 0;
  scrollValue_ = 0;
  if (type_ == TYPE_TOWN_SHOP && town_) town_->arrivalNoticeMsg_ = false;

  const int32_t greeting = shopEvent(SHOPEVENT_GREETING);
  // The greeting stands in for the enter event until it has been seen; later visits, and shops
  // with no greeting, run the enter event.
  if (greeting != -1 && !app.CheckAlreadyEvent(greeting)) {
    app.ExecEvent(greeting);
  } else {
    runShopEvent(SHOPEVENT_ENTER, String());
  }
}

// Builds one pack for each good with its count as first option: -1 for goods made from the data
// tables, the real number for the merchant's goods and the player's belongings.
DataList SubForm::makeShopGoods() {
  AppData& app = AppData::GetInstance();
  DataList goods;
  switch (type_) {
    case TYPE_TANSEL_SHOP:
      for (const DataPack& entry : app.shopGoods_) {
        const bool item = entry.type_ == DataPack::TYPE_ITEM;
        // An item entry brings its own count, while a part or an aircraft is a single piece. With
        // a count of 3, the row starts at 3 and is gone after the third purchase.
        goods.push_back(ShopGood(entry, {item ? ShopCount(entry) : 1}));
      }
      break;
    case TYPE_TOWN_SHOP:
      if (town_) goods = Town::Goods(*town_);
      break;
    case TYPE_PLANE_SHOP:
      for (int32_t i = 0; i < app.airplaneData_.Length(); ++i) {
        const auto& model = app.airplaneData_[i];
        // The row holds a sample aircraft built from the model; ShopBuyGoods builds another one
        // for the player.
        if (model && model->shopSale_) goods.push_back(ShopGood(DataPack(std::make_shared<Airplane>(model)), {-1}));
      }
      break;
    case TYPE_WEAPON_SHOP:
    case TYPE_CUSTOM_SHOP:
      for (int32_t i = 0; i < app.partsData_.Length(); ++i) {
        const auto& model = app.partsData_[i];
        if (!model || !model->isEnable_ || !model->shopSale_ || !model->CheckAcquirePossible()) continue;
        // The two shops split the same parts table: arms go to the weapon shop, everything else to
        // the custom shop.
        if (model->IsArms() != (type_ == TYPE_WEAPON_SHOP)) continue;
        goods.push_back(ShopGood(DataPack(model), {-1}));
      }
      break;
    case TYPE_PAWN_SHOP:
      for (const auto& stack : app.items_) {
        if (stack && stack->IsPurchase() && stack->stock_ >= 1) {
          // The pack shares the player's own stack, so a sale from this row changes what the
          // player holds.
          goods.push_back(ShopGood(DataPack(stack), {stack->stock_}));
        }
      }
      for (const auto& part : app.parts_) {
        if (part) goods.push_back(ShopGood(DataPack(part), {1}));
      }
      break;
    case TYPE_TOOL_SHOP:
      for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
        const auto& model = app.itemData_[i];
        if (model && model->shopSale_ && model->IsTool()) goods.push_back(ShopGood(DataPack(model), {-1}));
      }
      break;
    default: break;
  }
  return goods;
}

// Fills aryList_ with the tabs and list1_ with their ids, index for index: tab 0 holds all goods,
// then comes one tab for each category in use. Category 4 of group 1, for example, gets id 1 *
// 1000 + 4 = 1004. A town shop has the first tab only.
void SubForm::makeShopTabs(const DataList& goods) {
  aryList_.clear();
  aryList_.push_back(goods);
  std::vector<int32_t> ids{kShopAllTab};
  if (type_ != TYPE_TOWN_SHOP) {
    DataList sellRows;
    for (const auto& g : goods) {
      if (g && g->type_ == DataPack::TYPE_NONE) sellRows.push_back(g);
    }
    for (int32_t group = 0; group < kShopGroups; ++group) {
      for (int32_t category = 0; category < kShopCategories; ++category) {
        // Starting from the sell rows keeps selling within reach in every tab. A tab that gains
        // nothing beyond them has no goods and is dropped below.
        DataList tab = sellRows;
        for (const auto& g : goods) {
          if (g && ShopGroupOf(*g) == std::pair{group, category}) tab.push_back(g);
        }
        if (tab.size() <= sellRows.size()) continue;
        aryList_.push_back(std::move(tab));
        ids.push_back(group * kShopGroupStep + category);
      }
    }
    // A single category's tab would only repeat the all-goods tab.
    if (aryList_.size() == 2) {
      aryList_.pop_back();
      ids.pop_back();
    }
  }
  list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) list1_[static_cast<int32_t>(i)] = ids[i];
}

void SubForm::removeShopGoods(const std::shared_ptr<DataPack>& goods) {
  // The tabs share the same pack pointers, so comparing pointers finds the good in the all-goods
  // tab and in its category's tab alike.
  for (DataList& tab : aryList_) std::erase(tab, goods);
}

void SubForm::clampShopCursor() {
  const auto n = static_cast<int32_t>(shopTab().size());
  // The inner max keeps the upper bound from falling below 0, so an empty tab puts the cursor at
  // 0. With 3 rows left, a cursor at 3 moves to 2.
  select_ = std::clamp(select_, 0, std::max(0, n - 1));
  ScrollUpdate(n, MedalShop::Is(type_) ? SHOW_MEDALSHOP_H : SHOW_SHOP_H);
}

// Starts from the price of the piece or its model, or from the purchase price when a pawn shop
// takes a real piece. A town's ratio is then applied, and the result is cut down to a multiple of
// 50. A pack with nothing to price costs 0.
int64_t SubForm::GetPrice(const DataPack& goods) const {
  const bool pawn = type_ == TYPE_PAWN_SHOP;
  int64_t price = 0;
  switch (goods.type_) {
    case DataPack::TYPE_PARTS:
      if (const auto part = goods.GetParts()) price = pawn ? part->GetPurchasePrice() : part->GetPrice();
      break;
    case DataPack::TYPE_PARTS_DATA:
      if (const auto model = goods.GetPartsData()) price = model->GetPrice();
      break;
    case DataPack::TYPE_ITEM:
      if (const auto item = goods.GetItem()) price = pawn ? item->GetPurchasePrice() : item->GetPrice();
      break;
    case DataPack::TYPE_ITEM_DATA:
      if (const auto model = goods.GetItemData()) price = model->GetPrice();
      break;
    case DataPack::TYPE_PLANE:
      if (const auto plane = goods.GetPlane()) price = pawn ? plane->GetPurchasePrice() : plane->GetPrice();
      break;
    case DataPack::TYPE_PLANE_DATA:
      if (const auto model = goods.GetPlaneData()) price = model->GetPrice();
      break;
    default: break;
  }
  if (type_ == TYPE_TOWN_SHOP && town_ && goods.opt_.size() >= 2) {
    const int32_t row = goods.opt_[1];
    if (row >= 0 && !town_->items_.IsNull() && row < town_->items_.Length() && !town_->items_[row].IsNull() &&
        town_->items_[row].Length() > TownData::ITEMP_PRICE_RATIO) {
      // Multiplying before dividing keeps the fraction: 1230 at a ratio of 80 gives 984, which the
      // last line cuts to 950.
      price = price * town_->items_[row][TownData::ITEMP_PRICE_RATIO] / 100;
    }
  }
  // Integer division drops the remainder, so a price below 50 becomes 0.
  return price / 50 * 50;
}

// Hands over one piece, takes the money unless free, then brings the counters and the list up to
// date. The price is read first, because an item's purchase raises the model's price. The result
// is the received piece, or null when a medal purchase fails or the kind cannot be sold.
std::shared_ptr<DataPack> SubForm::ShopBuyGoods(const std::shared_ptr<DataPack>& goods, bool free) {
  AppData& app = AppData::GetInstance();
  const int64_t price = GetPrice(*goods);
  std::shared_ptr<DataPack> received;
  switch (goods->type_) {
    case DataPack::TYPE_PARTS:
    case DataPack::TYPE_PARTS_DATA: {
      auto part = goods->type_ == DataPack::TYPE_PARTS ? goods->GetParts() : nullptr;
      // A row that holds only the data record gets a new part made from it.
      if (!part) part = std::make_shared<Parts>(goods->GetPartsData());
      if (!free) app.SubMoney(price, kShopReport);
      app.AddStockParts(part);
      received = std::make_shared<DataPack>(part);
      break;
    }
    case DataPack::TYPE_ITEM:
    case DataPack::TYPE_ITEM_DATA: {
      const auto model = goods->GetItemData(true);
      if (model && model->category_ == ItemData::CATEGORY_MEDALSHOP) {
        // A failed medal purchase leaves here, before any count is changed. A successful one goes
        // on to the shared counting below, but skips the money and the item stock.
        if (!MedalShop{*this}.buy(*model, free)) return nullptr;
        received = std::make_shared<DataPack>(model);
        break;
      }
      auto item = goods->type_ == DataPack::TYPE_ITEM ? goods->GetItem() : nullptr;
      if (!item) item = std::make_shared<Item>(goods->GetItemData());
      if (!free) app.SubMoney(price, kShopReport);
      // The stock grows by item id and quality, one piece at a time; the row's own stack is not
      // handed to the player.
      app.AddStockItem(item->itemId_, item->quality_, 1);
      if (const auto model = goods->GetItemData(true)) {
        ++model->buyNum_;
        ++model->buyContinues_;
        model->lastBuyTime_ = AppData::GetTimeMillis();
        model->RaisePrice();
      }
      received = std::make_shared<DataPack>(item);
      break;
    }
    case DataPack::TYPE_PLANE:
    case DataPack::TYPE_PLANE_DATA: {
      const auto model = goods->GetPlaneData(true);
      if (!model) break;
      // Each purchase builds its own aircraft, so buying twice from an unlimited row gives two
      // separate ones.
      auto plane = std::make_shared<Airplane>(model);
      if (!free) app.SubMoney(price, kShopReport);
      // The game's very first aircraft is handed over by its story event.
      if (app.Check(AppData::FLAG_FIRST_PLANE)) {
        plane->Regist();
        app.AddAirplane(plane);
      }
      received = std::make_shared<DataPack>(plane);
      break;
    }
    default: return nullptr;
  }

  // The second option leads back to the town's own counters: one more bought, one fewer for sale,
  // never below 0. They change apart from the row's count, which is lowered further down.
  if (type_ == TYPE_TOWN_SHOP && town_ && goods->opt_.size() >= 2) {
    if (int32_t* bought = ShopTownCell(town_->buyItemNum_, goods->opt_[1])) ++*bought;
    if (int32_t* sales = ShopTownCell(town_->salesNum_, goods->opt_[1])) *sales = std::max(0, *sales - 1);
  }
  if (type_ == TYPE_TANSEL_SHOP) app.DelShopGoods(*goods, 1);
  // An unlimited or uncounted row ends here; lowering -1 would turn it into a counted one.
  if (goods->opt_.empty() || goods->opt_[0] == -1) return received;
  const int32_t left = --goods->opt_[0];
  if (goods->type_ == DataPack::TYPE_ITEM) {
    // The item stack behind the row takes the new count, so both show the same number.
    if (const auto item = goods->GetItem()) item->stock_ = left;
  }
  // A town keeps its sold-out rows at 0, and selectShopGoods answers them with an event. Elsewhere
  // the last piece takes its row away.
  if (left > 0 || type_ == TYPE_TOWN_SHOP) return received;
  // Comes before the removal, while the sold-out good still marks the row its successor is to
  // take.
  if (MedalShop::Is(type_)) MedalShop{*this}.replaceSoldOut(goods);
  removeShopGoods(goods);
  clampShopCursor();
  return received;
}

// The pawn shop's side of a deal: the player gets the purchase price and one piece leaves the
// stock. Each branch makes sure the piece exists before money is added, so an empty pack pays
// nothing.
void SubForm::ShopPurchaseGoods(const std::shared_ptr<DataPack>& goods) {
  AppData& app = AppData::GetInstance();
  const int64_t price = GetPrice(*goods);
  if (goods->type_ == DataPack::TYPE_PARTS) {
    const auto part = goods->GetParts();
    if (!part) return;
    app.AddMoney(price, kShopReport);
    app.SubStockParts(part);
  } else if (goods->type_ == DataPack::TYPE_PLANE) {
    const auto plane = goods->GetPlane();
    if (!plane) return;
    app.AddMoney(price, kShopReport);
    plane->state_ = 2;
    // An aircraft may be in the trunk or among the active ones; the trunk is searched first, and
    // RemoveAirplane is left for one not found there.
    auto& trunk = app.trunkAirplanes_;
    const auto at = std::find(trunk.begin(), trunk.end(), plane);
    if (at != trunk.end()) {
      trunk.erase(at);
    } else {
      app.RemoveAirplane(plane);
    }
  } else if (goods->type_ == DataPack::TYPE_ITEM) {
    const auto item = goods->GetItem();
    if (!item) return;
    app.AddMoney(price, kShopReport);
    item->AddStock(-1);
  } else {
    return;
  }
  if (goods->opt_.empty() || goods->opt_[0] == -1) return;
  const int32_t left = --goods->opt_[0];
  if (goods->type_ == DataPack::TYPE_ITEM) {
    // Sets the stack to the row's count, so the two agree whatever AddStock left there.
    if (const auto item = goods->GetItem()) item->stock_ = left;
  }
  if (left > 0) return;
  removeShopGoods(goods);
  clampShopCursor();
}

// Carries out the deal for the row under the cursor; free passes the good on without payment, and
// matters only when buying.
void SubForm::ShopProcess(bool free) {
  DataList& tab = shopTab();
  if (select_ < 0 || static_cast<size_t>(select_) >= tab.size()) return;
  // A copy of the pointer keeps the good alive while removeShopGoods takes it out of the tabs.
  const auto goods = tab[static_cast<size_t>(select_)];
  // Tells the next updateShop to finish the deal in afterShopDeal before it reads any keys.
  switch1_ = true;
  if (type_ == TYPE_PAWN_SHOP) {
    // The event is given its text before the piece is sold, so it names the price that is then
    // paid.
    runShopEvent(SHOPEVENT_BUY, pawnEventArg(*goods));
    ShopPurchaseGoods(goods);
  } else {
    runShopEvent(SHOPEVENT_BUY, goods->GetName());
    ShopBuyGoods(goods, free);
  }
  clampShopCursor();
}

// Works in a strict order: the answer of a closed child screen, then the end of a deal, then the
// keys. Either of the first two can end the update, so no key is read while a deal is still being
// finished.
bool SubForm::updateShop() {
  AppData& app = AppData::GetInstance();
  if (chara_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = chara_->id_;
  if (const auto closed = readShopChild()) return *closed;
  if (switch1_) return afterShopDeal();

  frame_ = (frame_ + 1) % kShopFrames;
  Canvas& canvas = *canvas_;
  const bool left = canvas.CheckKeyRepeat(Canvas::KEY_LEFT);
  const bool right = canvas.CheckKeyRepeat(Canvas::KEY_RIGHT);
  if (type_ == TYPE_PLANE_SHOP) {
    // The aircraft shop has no paging by key; left and right switch its mode_ instead.
    if (left || right) mode_ = mode_ == 0 ? 1 : 0;
  } else if ((left || right) && !aryList_.empty()) {
    const auto tabs = static_cast<int32_t>(aryList_.size());
    // Wraps at both ends: with 3 tabs, left from tab 0 gives (0 + 3 - 1) % 3 = 2, and right from
    // tab 2 gives 0. With a single tab the page stays the same, and so does the cursor.
    const int32_t page = left ? (page_ + tabs - 1) % tabs : (page_ + 1) % tabs;
    if (page != page_) {
      page_ = page;
      scrollValue_ = 0;
      select_ = 0;
    }
  }

  DataList& tab = shopTab();
  if (!tab.empty()) {
    ScrollControl(static_cast<int32_t>(tab.size()), SHOW_SHOP_H);
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && select_ >= 0 && static_cast<size_t>(select_) < tab.size()) {
      // A true result ends the update here, so the back label is not read in the same frame.
      if (selectShopGoods(tab[static_cast<size_t>(select_)])) return true;
    }
  }

  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    if (threadFrame_.Get()) ThreadInterrupt();
    if (type_ == TYPE_TOWN_SHOP && !app.CheckAlreadyEvent(kShopEventTownLeave)) {
      // The town's keeper is set as the speaker before the event runs.
      if (town_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = town_->chara_;
      app.ExecEvent(kShopEventTownLeave);
    } else {
      runShopEvent(SHOPEVENT_EXIT, String());
    }
    return Pop(-1);
  }
  if (app.IsPushSoftLabel(kShopSoftMode)) mode_ = mode_ == 0 ? 1 : 0;
  if (app.IsPushSoftLabel(kShopSoftSort)) {
    dialog_ = std::make_shared<SubForm>(TYPE_PLANE_SORT_MENU);
    // The menu sorts this copy, and readShopChild puts the new order into the tab.
    dialog_->ary1_ = shopTab();
    FormBase::Push(dialog_);
  }
  return true;
}

// Deals with the answer of the screen opened last. An empty result lets updateShop go on; a value
// means the shop has been closed and is what updateShop must return.
std::optional<bool> SubForm::readShopChild() {
  if (!dialog_) return std::nullopt;
  // Taking the child out of dialog_ first means its answer is used once, and leaves the field free
  // for another screen.
  const std::shared_ptr<SubForm> child = std::move(dialog_);
  dialog_.reset();
  switch (child->type_) {
    case TYPE_DIALOG:
      if (child->result_ == 0) ShopProcess(false);
      break;
    case TYPE_PAWN_SHOP: runShopEvent(SHOPEVENT_CONTINUE, String()); break;
    case TYPE_PLANE_SORT_MENU: {
      // The sort menu orders its own copy of the tab: the tab takes that
      // order back, the same goods in the order chosen.
      DataList& tab = shopTab();
      // The order is taken only if the number of goods is still the same.
      if (child->ary1_.size() == tab.size()) tab = child->ary1_;
      break;
    }
    case TYPE_BUY_PLANE_SELECT: {
      const auto& shown = child->ary1_;
      const auto page = static_cast<size_t>(std::max(0, child->page_));
      const auto plane = page < shown.size() && shown[page] ? shown[page]->GetPlane() : nullptr;
      DataList& tab = shopTab();
      for (size_t i = 0; plane && i < tab.size(); ++i) {
        // The child has packs of its own, so the aircraft inside them are compared, not the packs.
        // The cursor then rests on the one last shown there.
        if (tab[i] && tab[i]->GetPlane() == plane) select_ = static_cast<int32_t>(i);
      }
      ScrollUpdate(static_cast<int32_t>(tab.size()), SHOW_SHOP_H);
      // Any result but -1 closes the shop along with the selection.
      if (child->result_ != -1) return Pop(-1);
      break;
    }
    case TYPE_DIALOG_MONEY: {
      // Result 1 grants the good for free: both branches below pass true, so no money is taken.
      if (child->result_ != 1) break;
      DataList& tab = shopTab();
      if (select_ < 0 || static_cast<size_t>(select_) >= tab.size()) break;
      const auto goods = tab[static_cast<size_t>(select_)];
      if (goods->type_ == DataPack::TYPE_ITEM || goods->type_ == DataPack::TYPE_ITEM_DATA) {
        runShopEvent(SHOPEVENT_BUY, goods->GetName());
        ShopBuyGoods(goods, true);
        switch1_ = true;
      } else {
        ShopProcess(true);
      }
      break;
    }
    default: break;
  }
  return std::nullopt;
}

// Decides what choosing a row does: a special row opens its screen, a sold-out town good plays an
// event, and other goods are dealt with by shop and kind. True ends the caller's update; false
// lets it go on to the soft labels.
bool SubForm::selectShopGoods(const std::shared_ptr<DataPack>& goods) {
  AppData& app = AppData::GetInstance();
  if (goods->type_ == DataPack::TYPE_INTEGER) {
    dialog_ = std::make_shared<SubForm>(TYPE_LOTTERY);
    // The aircraft shop draws from its own lottery record, the other shops from a common one.
    dialog_->lot_ = RecordAt(app.lotData_, type_ == TYPE_PLANE_SHOP ? kShopLotPlane : kShopLotOther);
    return FormBase::Push(dialog_);
  }
  if (goods->type_ == DataPack::TYPE_NONE) {
    if (type_ == TYPE_PLANE_SHOP) {
      if (app.airplanes_.empty()) return Push(LT(u"飛行機を持っていません"));
      dialog_ = std::make_shared<SubForm>(TYPE_SALEPLANE_LIST);
      return FormBase::Push(dialog_);
    }
    if (app.GetStoreItemNum() == 0) return Push(LT(u"売れる持ち物がありません"));
    dialog_ = std::make_shared<SubForm>(TYPE_PAWN_SHOP);
    // The pawn shop has no keeper of its own; initShop picks its events by this one.
    dialog_->chara_ = chara_;
    return FormBase::Push(dialog_);
  }
  if (type_ == TYPE_TOWN_SHOP && ShopCount(*goods) == 0) {
    const int32_t row = goods->opt_.size() >= 2 ? goods->opt_[1] : -1;
    // Each step guards the next: the town, the row's range and the row's length are checked before
    // the flag is read.
    const bool infinity = town_ && row >= 0 && !town_->items_.IsNull() && row < town_->items_.Length() &&
                          !town_->items_[row].IsNull() && town_->items_[row].Length() > TownData::ITEMP_INFINITY &&
                          town_->items_[row][TownData::ITEMP_INFINITY] == 1;
    if (town_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = town_->chara_;
    app.ExecEvent(infinity ? kShopEventTownEmptyInfinity : kShopEventTownEmpty, goods->GetName());
    return false;
  }
  const bool part = goods->type_ == DataPack::TYPE_PARTS || goods->type_ == DataPack::TYPE_PARTS_DATA;
  const bool item = goods->type_ == DataPack::TYPE_ITEM || goods->type_ == DataPack::TYPE_ITEM_DATA;
  const bool plane = goods->type_ == DataPack::TYPE_PLANE || goods->type_ == DataPack::TYPE_PLANE_DATA;
  if (type_ == TYPE_PAWN_SHOP) {
    if (part || plane) {
      ShopProcess(false);
    } else if (goods->type_ == DataPack::TYPE_ITEM) {
      // Items go around ShopProcess but take the same steps: event, sale, then the flag for
      // afterShopDeal.
      runShopEvent(SHOPEVENT_BUY, pawnEventArg(*goods));
      ShopPurchaseGoods(goods);
      switch1_ = true;
    }
    return false;
  }
  // Only 0 is refused, so unlimited goods at -1 pass.
  if (ShopCount(*goods) == 0) return false;
  if (plane) {
    dialog_ = std::make_shared<SubForm>(TYPE_BUY_PLANE_SELECT);
    const DataList& tab = shopTab();
    for (const auto& row : tab) {
      if (!row || (row->type_ != DataPack::TYPE_PLANE && row->type_ != DataPack::TYPE_PLANE_DATA)) continue;
      // The page counts aircraft only and is set before the push. With a sell row and a lottery
      // row on top, the good in tab row 3 is the second aircraft and gets page 1.
      if (row == goods) dialog_->page_ = static_cast<int32_t>(dialog_->ary1_.size());
      auto shown = row->GetPlane();
      if (!shown) shown = std::make_shared<Airplane>(row->GetPlaneData());
      dialog_->ary1_.push_back(std::make_shared<DataPack>(shown));
    }
    return FormBase::Push(dialog_);
  }
  if (!part && !item) return false;
  const int64_t price = GetPrice(*goods);
  // Without enough money nothing changes yet; readShopChild acts on the dialog's answer.
  if (!app.CheckMoney(price)) {
    dialog_ = MakeMoneyDialog(price);
    return FormBase::Push(dialog_);
  }
  if (part) {
    ShopProcess(false);
  } else {
    runShopEvent(SHOPEVENT_BUY, goods->GetName());
    ShopBuyGoods(goods, false);
    switch1_ = true;
  }
  return false;
}

// Finishes a deal once the screen is active again. Until then it returns with switch1_ still set,
// so each update comes back here and the keys stay unread.
bool SubForm::afterShopDeal() {
  if (!Active()) return true;
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_PLANE_SHOP) {
    FormManager::GetInstance().DrawAllForms();
    app.PlayBgm(kShopBgm);
  }
  clampShopCursor();
  const int32_t soldOut = shopEvent(SHOPEVENT_SOLDOUT);
  // The front tab holds all goods, so an empty category does not count as sold out. A sell row or
  // a town's row at 0 also keeps this tab from being empty.
  if (soldOut != -1 && !aryList_.empty() && aryList_.front().empty()) {
    app.ExecEvent(soldOut);
    if (type_ == TYPE_TANSEL_SHOP) {
      // A merchant with nothing left goes away: the guest is cleared, and the guest's object is
      // taken out of the pub.
      app.SetGuestChara(-1, true);
      if (const auto guest = GameForm::GetRoomObject(RoomObject::TYPE_GUEST, RoomObject::SCENE_PUB)) {
        std::erase(app.pubObjects_, guest);
      }
    }
    return Pop(-1);
  }
  runShopEvent(SHOPEVENT_CONTINUE, String());
  // Cleared last, which gives the keys back to updateShop from the next update on.
  switch1_ = false;
  return true;
}

}  // namespace game
