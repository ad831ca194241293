#pragma once
// The entries of the medal shops (TYPE_MEDAL_SHOP, TYPE_MEDAL_SHOP2): the
// set-up Init runs and the update the chain runs for both. A nested class
// of the screen, so it reaches the screen's state through s.

#include <cstdint>
#include <memory>

#include "game/menus/SubForm.h"

namespace game {

class DataPack;
class ItemData;

struct SubForm::MedalShop {
  SubForm& s;

  // The shop's pages (page_, aryList_'s lists), the top page first.
  static constexpr int32_t PAGES = 6;
  // mode_: the top page, a page, a page opening, the top page coming back.
  static constexpr int32_t MODE_TOP = 0;
  static constexpr int32_t MODE_PAGE = 1;
  static constexpr int32_t MODE_OPEN = 2;
  static constexpr int32_t MODE_CLOSE = 3;
  // A price rise that is not permanent lasts this long after the last
  // purchase.
  static constexpr int64_t RISE_MILLIS = 3'600'000;

  void init();
  bool update();

  static bool Is(int32_t type) { return type == TYPE_MEDAL_SHOP || type == TYPE_MEDAL_SHOP2; }
  // The medal branch of ShopBuyGoods: pays model's price (unless free) and
  // runs its script, which grants the good; then counts the purchase and
  // raises the price. A script that fails gives the medals back and counts
  // nothing: false.
  bool buy(ItemData& model, bool free);
  // A sold-out good's successor (its script's sale row) takes its row on
  // the page at its base price.
  void replaceSoldOut(const std::shared_ptr<DataPack>& goods);

  // The good of model as a page lists it: its count is -1 for an unlimited
  // good, else the pieces left.
  static std::shared_ptr<DataPack> Good(const std::shared_ptr<ItemData>& model);
  // The usage counter a purchase of model on page reports its medals to.
  static int32_t CounterType(const ItemData& model, int32_t page);
  // The successor named by the script's sale row, or null.
  static std::shared_ptr<ItemData> Successor(const ItemData& model);

 private:
  void makePages();
  void greet();
  // The page row's page (its first data value), -1 for none.
  static int32_t PageOf(const DataPack& row);
  bool select();
};

}  // namespace game
