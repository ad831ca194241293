// The shop screens: the goods of the page five rows at a time with their
// prices, the detail of the good under the cursor and the ruled footer.
// The medal shops draw in the same layout, their rows as many as their
// update scrolls by and their prices in medals.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/ResourceBanks.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormMedalShop.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

constexpr int32_t kShopRowStep = 22;
// The value the empty page's tap hands the update.
constexpr int32_t kShopEmptyTap = 22;
// Points between a medal shop's page name and its count of goods.
constexpr int32_t kShopKindsGap = 6;

constexpr int32_t kShopRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kShopCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;

float ShopF(int32_t v) { return static_cast<float>(v); }

String ShopNum(int32_t v) { return orvel::JInteger::ToString(v); }

using ShopBox = SubFormDrawing::WindowBox;

ShopBox ShopBoxOf(const MyFormBase::WindowLayout& w) { return SubFormDrawing::BoxOf(w); }

bool IsMedalShopType(int32_t type) { return SubForm::MedalShop::Is(type); }

// The category name of a page's code.
String ShopCategoryName(int32_t code) {
  // The last three digits index the name table of the code's range: 1003 is parts category 3, 2002
  // is aircraft type 2. A negative code keeps its sign in the remainder, which is why the item
  // branch also tests c >= 0.
  const int32_t c = code % 1000;
  // This has to precede the item range, which includes -1 and would return an empty name for it.
  if (code == -1) return GameText::LT(u"全て");
  if (code >= -999 && code <= 999) {
    if (c >= 0 && c < static_cast<int32_t>(ItemData::CATEGORYNAMES.size())) {
      return GameText::LT(ItemData::CATEGORYNAMES[static_cast<size_t>(c)]);
    }
    return String();
  }
  if (code >= 1000 && code <= 1999) {
    const auto& categories = AppData::GetInstance().partsCategoryData_;
    // A table not yet present, an index past its end and an empty slot all give an empty name.
    if (!categories.IsNull() && c < categories.Length() && categories[c]) return categories[c]->name_;
    return String();
  }
  // Codes here are positive, so c needs only the upper bound.
  if (code >= 2000 && code <= 2999 && c < static_cast<int32_t>(AirplaneData::TYPENAMES.size())) {
    return GameText::LT(AirplaneData::TYPENAMES[static_cast<size_t>(c)]);
  }
  return String();
}

// The first option holds the stock. A good without options gives -1, which differs from a real 0
// and fails the "stock > 0" tests that guard the number.
int32_t ShopStock(const DataPack& good) { return good.opt_.empty() ? -1 : good.opt_[0]; }

// The item model of an item good (for sale or owned).
std::shared_ptr<ItemData> ShopItemModel(const DataPack& good) {
  if (good.type_ == DataPack::TYPE_ITEM_DATA) return good.GetItemData();
  if (good.type_ == DataPack::TYPE_ITEM) {
    const auto item = good.GetItem();
    return item ? item->GetData() : nullptr;
  }
  return nullptr;
}

// The aircraft model of an aircraft good.
std::shared_ptr<AirplaneData> ShopPlaneModel(const DataPack& good) {
  if (good.type_ == DataPack::TYPE_PLANE) {
    const auto plane = good.GetPlane();
    return plane ? plane->GetData() : nullptr;
  }
  if (good.type_ == DataPack::TYPE_PLANE_DATA) return good.GetPlaneData();
  return nullptr;
}

// An owned aircraft answers with its own figure, a good for sale with its model's. When neither
// can be reached the result is 0, so callers can print it without a check.
int32_t ShopPlaneSpeck(const DataPack& good, int32_t id) {
  if (good.type_ == DataPack::TYPE_PLANE) {
    if (const auto plane = good.GetPlane()) return plane->GetSpeck(id);
  }
  const auto model = ShopPlaneModel(good);
  return model ? model->GetSpeck(id) : 0;
}

}  // namespace

// The list comes back by reference, either to the form's own data or to a static empty list, so it
// must not be held across a change of aryList_. drawShop, drawShopRow and drawShopDetail all fetch
// it here and so index the same goods.
const DataList& SubFormDrawing::shopGoods() const {
  static const DataList none;
  const SubForm& s = self();
  if (s.aryList_.empty()) return none;
  // A page outside the lists, negative included, falls back to the first list.
  const size_t tab = s.page_ >= 0 && static_cast<size_t>(s.page_) < s.aryList_.size() ? static_cast<size_t>(s.page_) : 0;
  return s.aryList_[tab];
}

// The window is laid out first because everything else is placed from its box; then come the
// header, the visible rows, the rule and the detail of the selected good. The form's page, mode,
// scroll and selection are only read here.
void SubFormDrawing::drawShop(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool planeShop = s.type_ == SubForm::TYPE_PLANE_SHOP;
  const bool medal = IsMedalShopType(s.type_);
  // The aircraft shop has two views of the same goods, prices in mode 0 and a table of figures in
  // mode 1. The header, the rows and the detail each test this and must agree.
  const bool specs = planeShop && s.mode_ == 1;
  String title;
  switch (s.type_) {
    case SubForm::TYPE_TANSEL_SHOP: title = GameText::LT(u"タンセル商会"); break;
    case SubForm::TYPE_TOWN_SHOP: title = GameText::LT(u"<0> 掘り出し物", s.town_ ? s.town_->name_ : String()); break;
    case SubForm::TYPE_PLANE_SHOP: title = GameText::LT(u"飛行機ディーラー"); break;
    case SubForm::TYPE_WEAPON_SHOP: title = GameText::LT(u"兵器屋"); break;
    case SubForm::TYPE_CUSTOM_SHOP: title = GameText::LT(u"カスタムショップ"); break;
    case SubForm::TYPE_PAWN_SHOP: title = GameText::LT(u"持ち物の売却"); break;
    case SubForm::TYPE_TOOL_SHOP: title = GameText::LT(u"道具屋"); break;
    default: title = GameText::LT(GameText::MEDAL_NAME); break;
  }
  // The aircraft shop's two pages are its views, so the window gets mode_ as the page below. Medal
  // shops pass 0 for both, and the others count the category codes in list1_.
  const int32_t pageMax = planeShop ? 2 : medal ? 0 : s.list1_.IsNull() ? 0 : s.list1_.Length();
  const auto wnd =
      s.DrawWindow(g, 218, 206, title, 8, 24, 21, 4, planeShop ? s.mode_ : medal ? 0 : s.page_, pageMax);
  const ShopBox b = ShopBoxOf(wnd);
  const DataList& goods = shopGoods();
  const auto count = static_cast<int32_t>(goods.size());
  // At least one row is kept, because the row step further down divides by this number.
  const int32_t rows = medal ? std::max(s.SHOW_MEDALSHOP_H, 1) : SubForm::SHOW_SHOP_H;
  DrawScroll(g, wnd, count, rows, 0, GameView::VALUE_SELECT);

  // The header line.
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (specs) {
    orvel::ResourceManager& com = SetAt(app.resCom_);
    const auto& ids = AirplaneData::MAINSPECKS;
    for (int32_t k = 0; k < static_cast<int32_t>(ids.size()); ++k) {
      // The figures are taken from the last to the first, as columns are placed from the right
      // edge: k = 0 stands at b.R - 20, k = 1 at b.R - 48. drawShopRow repeats this order and
      // spacing, so a change here belongs there too.
      const int32_t id = ids[ids.size() - 1 - static_cast<size_t>(k)];
      const int32_t cx = b.R - 20 - 28 * k;
      // Every second column gets a 28-point stripe centred on cx: for k = 1 it spans b.R - 62 to
      // b.R - 34. It is painted before the rows so that their numbers stay on top.
      if (k % 2 == 1) g.FillRect(ShopF(b.R - 34 - 28 * k), ShopF(b.T + 4), 28, ShopF(b.H - 30), Graphics::GetColorOfRGB(209, 247, 255));
      if (id == AirplaneData::SPECK_AP || id == AirplaneData::SPECK_FUEL) {
        com.DrawSebAnchor(g, ShopF(cx), ShopF(b.HY - 1), RESCOM_ICON_STATUS, AirplaneData::SPECKICONS[static_cast<size_t>(id)],
                          Graphics::ANCHOR_CENTER);
      } else {
        g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
        g.DrawString(GameText::LT(AirplaneData::SPECKNAMES[static_cast<size_t>(id)]), ShopF(cx), ShopF(b.HY), kShopCentreTop);
      }
    }
  } else {
    switch (s.type_) {
      case SubForm::TYPE_PLANE_SHOP:
        // These right edges belong to the columns drawn in drawShopRow, where the price ends at
        // b.R - 22 and the check mark starts at b.R - 16.
        g.DrawString(GameText::LT(u"入手"), ShopF(b.R + 5), ShopF(b.HY), kShopRightTop);
        g.DrawString(GameText::LT(u"価格"), ShopF(b.R - 25), ShopF(b.HY), kShopRightTop);
        g.DrawString(GameText::LT(u"在庫"), ShopF(b.R - 61), ShopF(b.HY), kShopRightTop);
        break;
      case SubForm::TYPE_TANSEL_SHOP:
      case SubForm::TYPE_TOOL_SHOP:
        g.DrawString(GameText::LT(u"価格"), ShopF(b.R - 10), ShopF(b.HY), kShopRightTop);
        g.DrawString(GameText::LT(u"在庫"), ShopF(b.R - 61), ShopF(b.HY), kShopRightTop);
        break;
      case SubForm::TYPE_WEAPON_SHOP:
      case SubForm::TYPE_CUSTOM_SHOP: g.DrawString(GameText::LT(u"価格"), ShopF(b.R - 10), ShopF(b.HY), kShopRightTop); break;
      case SubForm::TYPE_TOWN_SHOP: {
        // The town shop shows the player's money here in place of column names. The bar goes first
        // because the amount is written over it, in red when the balance is below zero.
        SetAt(app.resField_).DrawSebAnchor(g, ShopF(b.R), ShopF(b.HY - 3), RESFIELD_MONEY_BAR, 0, kShopRightTop);
        const int64_t money = app.save_->lngs[AppData::SAVEL_MONEY];
        if (money < 0) {
          g.SetColor(255, 0, 0);
        } else {
          g.SetColor(252, 254, 254);
        }
        g.DrawString(GameText::YEN(money), ShopF(b.R - 6), ShopF(b.HY), kShopRightTop);
        break;
      }
      case SubForm::TYPE_PAWN_SHOP:
        g.DrawString(GameText::LT(u"売価"), ShopF(b.R - 10), ShopF(b.HY), kShopRightTop);
        g.DrawString(GameText::LT(u"所有"), ShopF(b.R - 61), ShopF(b.HY), kShopRightTop);
        // The mark under the sell price appears only for a ratio above 100; exactly 100 shows
        // none.
        if (app.GetRevisePurchaseRatio() > 100) {
          SetAt(app.resCom_).DrawSebAnchor(g, ShopF(b.R - 10), ShopF(b.HY + 13), RESCOM_UP_DOWN, 2, kShopRightTop);
        }
        break;
      default: break;
    }
    // page_ is checked against list1_ apart from the fallback in shopGoods, so a page without a
    // code keeps an empty name even though goods are listed.
    const bool hasPage = !s.list1_.IsNull() && s.page_ >= 0 && s.page_ < s.list1_.Length();
    String pageName;
    if (medal) {
      // Any other medal page keeps an empty name, and its count then stays at the usual place.
      if (s.page_ == ItemData::MSGROUP_MAIN) pageName = GameText::LT(GameText::MEDAL_NAME);
    } else if (hasPage) {
      pageName = ShopCategoryName(s.list1_[s.page_]);
    }
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(pageName, ShopF(b.L + 10), ShopF(b.HY));
    const String kinds = GameText::LT(u"<0>種類", count);
    // The medal shops' page name is the currency's, longer than a category:
    // their count follows it rather than run into it.
    int32_t kindsRight = b.L + 87;
    if (medal && !String::IsNullOrEmpty(pageName)) {
      // The text is right-aligned, so its right edge is the sum of the name, the gap and its own
      // width. A name of 60 points and a count of 30 give 10 + 60 + 6 + 30 = 106, which beats 87;
      // a name of 30 gives 76, and 87 stays.
      kindsRight = std::max(kindsRight, b.L + 10 + g.StringWidth(pageName) + kShopKindsGap + g.StringWidth(kinds));
    }
    g.SetColor(30, 30, 30);
    g.DrawString(kinds, ShopF(kindsRight), ShopF(b.HY), kShopRightTop);
  }

  // The rows, or the keeper when the page is empty.
  if (count == 0) {
    const String text = GameText::LT(s.type_ == SubForm::TYPE_PAWN_SHOP ? u"買い取れる物がありません" : u"品切れです");
    // Half of the text's width plus 20 shifts keeper and text left together: a text of 100 points
    // gives h = 60, so the keeper stands at 68 and the text starts at 80.
    const int32_t h = (g.StringWidth(text) + 20) / 2;
    if (s.chara_) app.DrawResident(g, 128 - h, b.T + b.H / 2 - 2, 1, 1, *s.chara_);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(text, ShopF(140 - h), ShopF(b.T + b.H / 2 - 14));
    GameView::AddTouch(GameView::ID_DLGCMD, kShopEmptyTap, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
  } else {
    // Medal rows are squeezed when the usual step would not fit: with b.H at 174 and ten rows, 140
    // / 10 gives 14 points. The division rounds down, so the rows never need more than the height
    // available.
    const int32_t step = medal ? std::min(kShopRowStep, (b.H - 34) / rows) : kShopRowStep;
    for (int32_t n = 0; n < rows; ++n) {
      // scrollValue_ is the index of the top row. The loop ends at the first index outside the
      // list, which leaves the rest of a short page blank.
      const int32_t index = s.scrollValue_ + n;
      if (index < 0 || index >= count) break;
      drawShopRow(g, wnd, index, b.T + 10 + step * n);
    }
  }

  g.SetColor(AppData::COLOR_RULED_LINE);
  g.DrawLine(ShopF(b.L + 2), ShopF(b.B - 24), ShopF(b.R - 3), ShopF(b.B - 24), 1);
  // An empty page has no selected good to describe.
  if (count > 0) drawShopDetail(g, wnd);
  if (s.type_ != SubForm::TYPE_TOWN_SHOP) app.DrawDazovaBanner(g);
}

// Layers are painted in order: selection bar, icon, texts, marks, and the finger last. The caller
// guarantees that index lies inside the list; an empty slot there draws nothing but still uses up
// its row.
void SubFormDrawing::drawShopRow(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t index, int32_t y) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  orvel::ResourceManager& com = SetAt(app.resCom_);
  const ShopBox b = ShopBoxOf(wnd);
  const bool planeShop = s.type_ == SubForm::TYPE_PLANE_SHOP;
  const bool pawn = s.type_ == SubForm::TYPE_PAWN_SHOP;
  const bool medal = IsMedalShopType(s.type_);
  const bool specs = planeShop && s.mode_ == 1;
  const DataPack* goodPtr = shopGoods()[static_cast<size_t>(index)].get();
  if (goodPtr == nullptr) return;
  const DataPack& good = *goodPtr;
  // The price view of the aircraft shop ends its bar 10 points earlier, leaving room for the check
  // mark at b.R - 16.
  const int32_t E = planeShop && !specs ? b.R - 20 : b.R - 10;
  const bool selected = index == s.select_;
  int32_t rowColor = AppData::COLOR_FONT_BLACK;
  if (selected) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    g.FillRect(ShopF(b.L + 29), ShopF(y - 1), ShopF(E - b.L - 28), 14);
    rowColor = AppData::COLOR_SELECT_TEXT;
  }
  // The index is merged by bits, so it must not reach the bits of VALUE_SELECT; the update could
  // not separate the two otherwise.
  const int32_t value = GameView::VALUE_SELECT | index;
  // The finger needs both the selection and the form being on top, so it disappears while another
  // form covers the shop. The special rows call this before their early returns.
  const auto finger = [&] {
    if (selected && AppData::IsTopForm(&s)) com.DrawSeb(g, ShopF(b.L), ShopF(y + 6), AppData::RESCOM_FINGER_R, 0);
  };

  // The lottery row and the sell row.
  if (good.type_ == DataPack::TYPE_INTEGER) {
    // A missing character record costs only the picture; the row can still be tapped.
    const auto keeper = RecordAt(app.characters_, AppData::CHARA_ABFALLA);
    if (keeper) app.DrawResident(g, b.L + 16, y + 13, 1, 1, *keeper);
    g.SetColor(rowColor);
    g.DrawString(GameText::LT(u"くじを引く"), ShopF(b.L + 30), ShopF(y));
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 9, y - 1, E - b.L - 8, 14, value);
    finger();
    return;
  }
  // A good of type NONE stands for the way into selling: aircraft in the aircraft shop, belongings
  // elsewhere.
  if (good.type_ == DataPack::TYPE_NONE) {
    SetAt(app.resGame_).DrawSeb(g, ShopF(b.L + 6), ShopF(y - 1), RESGAME_SELL, 0);
    g.SetColor(rowColor);
    if (planeShop) {
      g.DrawString(GameText::LT(u"飛行機の売却"), ShopF(b.L + 30), ShopF(y));
      // Both numbers travel in one argument, joined by a tab, the first for <0> and the second for
      // <1>: 3 of 8 aircraft reads 3/8.
      g.DrawString(GameText::LT(u"<0>/<1>機", ShopNum(static_cast<int32_t>(app.airplanes_.size())) + u"\t" +
                                         ShopNum(app.GetAirplaneMax())),
                   ShopF(E), ShopF(y), kShopRightTop);
    } else {
      g.DrawString(GameText::LT(u"持ち物の売却"), ShopF(b.L + 30), ShopF(y));
      g.DrawString(GameText::LT(u"<0>/<1>個", ShopNum(app.GetStoreItemNum()) + u"\t" +
                                         ShopNum(app.GetStoreItemMax())),
                   ShopF(E), ShopF(y), kShopRightTop);
    }
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 9, y - 1, E - b.L - 8, 14, value);
    finger();
    return;
  }

  // Any other good: its icon, its touch area and the read mark of its
  // definition.
  const int64_t price = medal ? 0 : s.GetPrice(good);
  // Each model stays null for goods of another kind, so the null tests further down also serve as
  // tests of the kind.
  const auto itemModel = ShopItemModel(good);
  const auto planeModel = ShopPlaneModel(good);
  // The flag is copied before MarkRead is called for the record, and the badge is drawn from this
  // copy near the end, over the icon.
  bool wasNew = false;
  const auto marker = TouchOption::Create(TouchOption::FLAG_MARKER);
  // This is called only after the good's record was found, so a row whose record is missing cannot
  // be tapped.
  const auto touch = [&](const TouchOption::Ptr& opt) {
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 9, y - 1, b.R - b.L - 18, 14, value, opt);
  };
  switch (good.type_) {
    case DataPack::TYPE_PARTS:
      if (const auto parts = good.GetParts()) {
        app.DrawIcon(g, ShopF(b.L + 10), ShopF(y - 2), parts, false, true, 1, 1, nullptr);
        if (const auto data = parts->GetData()) {
          wasNew = data->new_;
          // The pointer aims at the read_ member but shares ownership of the whole record, so the
          // record stays alive as long as the pointer is held. The other kinds below do the same.
          MarkRead(std::shared_ptr<bool>(data, &data->read_));
        }
        touch(marker);
      }
      break;
    case DataPack::TYPE_PARTS_DATA:
      if (const auto data = good.GetPartsData()) {
        app.DrawIcon(g, b.L + 10, y - 2, data, false, nullptr);
        wasNew = data->new_;
        MarkRead(std::shared_ptr<bool>(data, &data->read_));
        touch(marker);
      }
      break;
    case DataPack::TYPE_ITEM_DATA:
    case DataPack::TYPE_ITEM:
      if (itemModel) {
        app.DrawIcon(g, b.L + 10, y - 3, itemModel, false);
        wasNew = itemModel->new_;
        MarkRead(std::shared_ptr<bool>(itemModel, &itemModel->read_));
        touch(marker);
      }
      break;
    case DataPack::TYPE_PLANE:
    case DataPack::TYPE_PLANE_DATA:
      if (planeModel) {
        com.DrawSeb(g, ShopF(b.L + 10), ShopF(y - 1), RESCOM_AIRPLANE_ICON, planeModel->type_);
        wasNew = planeModel->new_;
        MarkRead(std::shared_ptr<bool>(planeModel, &planeModel->read_));
        // Aircraft carry the marker option only in the sale of belongings; in the other shops
        // their area has no option.
        touch(pawn ? marker : nullptr);
      }
      break;
    default: break;
  }

  if (specs) {
    const auto& ids = AirplaneData::MAINSPECKS;
    g.SetColor(rowColor);
    for (int32_t k = 0; k < static_cast<int32_t>(ids.size()); ++k) {
      const int32_t id = ids[ids.size() - 1 - static_cast<size_t>(k)];
      // The column formula matches the header's, which keeps each figure under its heading.
      g.DrawString(ShopNum(ShopPlaneSpeck(good, id)), ShopF(b.R - 20 - 28 * k), ShopF(y),
                   kShopCentreTop);
    }
  } else {
    g.SetColor(rowColor);
    // An owned aircraft is listed under its model's name; every other good supplies its own.
    g.DrawString(planeModel && good.type_ == DataPack::TYPE_PLANE ? planeModel->name_ : good.GetName(), ShopF(b.L + 30),
                 ShopF(y));
    const int32_t stock = ShopStock(good);
    // The options are tested as well, because a good without them has stock -1 and would otherwise
    // be shown as sold out.
    const bool townRow = s.type_ == SubForm::TYPE_TOWN_SHOP && !good.opt_.empty();
    if (townRow && stock < 1) {
      // Sold out for now: whether it comes back is the town's sale table's.
      const int32_t row = good.opt_.size() > 1 ? good.opt_[1] : -1;
      // The conditional yields a temporary table, which the const reference keeps alive to the end
      // of this block. Without a town it is empty, and the tests below fail.
      const IntTable& items = s.town_ ? s.town_->items_ : IntTable(0);
      // The order matters: the row's range, then a null row, then its length are checked before
      // the cell is read. A value of 1 there shows the good as coming in again, anything else as
      // sold out.
      const bool infinity = !items.IsNull() && row >= 0 && row < items.Length() && !items[row].IsNull() &&
                            items[row].Length() > TownData::ITEMP_INFINITY &&
                            items[row][TownData::ITEMP_INFINITY] == 1;
      g.SetColor(255, 0, 0);
      g.DrawString(GameText::LT(infinity ? u"入荷中" : u"売り切れ"), ShopF(b.R - 10), ShopF(y), kShopRightTop);
    } else if (medal) {
      const int32_t cost = itemModel ? itemModel->medalCost_ : 0;
      // A good without an item model, or with no cost, shows neither number nor medal.
      if (cost > 0) {
        // Holding exactly the cost is enough: with a cost of 30, 29 medals show red and 30 do not.
        if (app.GetMedal() < cost) {
          g.SetColor(255, 0, 0);
        } else {
          g.SetColor(rowColor);
        }
        g.DrawString(ShopNum(cost), ShopF(b.R - 10), ShopF(y), kShopRightTop);
        // The medal's right edge lies 2 points left of the number, measured from the number's
        // width, so it moves with the digits.
        com.DrawSebAnchor(g, ShopF(b.R - 10 - g.StringWidth(ShopNum(cost)) - 2), ShopF(y + 6),
                          AppData::RESCOM_MEDAL, 0, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
      }
      if (stock > 0) {
        app.DrawNumImage(g, AppData::RESCOM_NUM18, stock, ShopF(b.R - 60), ShopF(y + 1), 0, kShopRightTop);
      }
    } else {
      // A price of zero or less prints nothing and also hides the rank, which is drawn inside this
      // branch.
      if (price > 0) {
        // When selling, the price is money coming in, so it is not compared with what the player
        // holds.
        if (!pawn && !app.CheckMoney(price)) {
          g.SetColor(255, 0, 0);
        } else {
          g.SetColor(rowColor);
        }
        g.DrawString(GameText::YEN(price), ShopF(planeShop ? b.R - 22 : b.R - 10), ShopF(y), kShopRightTop);
        if (itemModel && itemModel->GetRank() != -1) {
          com.DrawSeb(g, ShopF(b.L + 100), ShopF(y), RESCOM_RANK, itemModel->GetRank());
        }
      }
      // Outside the medal shops a stock number appears only for unique items with something left.
      if (itemModel && itemModel->IsUnique() && stock > 0) {
        app.DrawNumImage(g, AppData::RESCOM_NUM18, stock, ShopF(b.R - 60), ShopF(y + 1), 0, kShopRightTop);
      }
    }
  }
  // The check marks a model already acquired, in both views; the table of figures puts it 8 points
  // further right, clear of the last column.
  if (planeShop && planeModel && planeModel->isAcquire_) {
    com.DrawSeb(g, ShopF(specs ? b.R - 8 : b.R - 16), ShopF(y - 1), RESCOM_CHECK, 0);
  }
  if (wasNew) app.DrawNew(g, b.L + 4, y - 2, 0, 0.67F);
  if (good.type_ == DataPack::TYPE_PARTS) {
    if (const auto parts = good.GetParts(); parts && parts->IsWorking()) {
      SetAt(app.resGame_).DrawSeb(g, ShopF(b.R - 15), ShopF(y - 2), AppData::RESGAME_INFOBAR_ICON, 5);
    }
  }
  finger();
}

// The good comes from select_ alone, so the detail remains even when its row is scrolled out of
// sight. Each kind draws its own line and hands over an explanation, which is written once at the
// end; an invalid selection or an empty slot leaves the footer blank.
void SubFormDrawing::drawShopDetail(Graphics& g, const MyFormBase::WindowLayout& wnd) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  orvel::ResourceManager& com = SetAt(app.resCom_);
  const ShopBox b = ShopBoxOf(wnd);
  const DataList& goods = shopGoods();
  if (s.select_ < 0 || static_cast<size_t>(s.select_) >= goods.size() || !goods[static_cast<size_t>(s.select_)]) {
    return;
  }
  const DataPack& good = *goods[static_cast<size_t>(s.select_)];
  const bool planeShop = s.type_ == SubForm::TYPE_PLANE_SHOP;
  const bool pawn = s.type_ == SubForm::TYPE_PAWN_SHOP;
  // The detail line starts 6 points below the rule that drawShop puts at b.B - 24.
  const int32_t y0 = b.B - 18;
  String explain;
  switch (good.type_) {
    case DataPack::TYPE_PARTS:
      if (const auto parts = good.GetParts()) {
        DrawPartsInfo(g, b.L + 5, y0, b.R - b.L - 10, parts);
        if (const auto data = parts->GetData()) explain = data->explain_;
      }
      break;
    case DataPack::TYPE_PARTS_DATA:
      if (const auto data = good.GetPartsData()) {
        DrawPartsInfo(g, b.L + 5, y0, b.R - b.L - 10, data);
        explain = data->explain_;
      }
      break;
    case DataPack::TYPE_ITEM:
    case DataPack::TYPE_ITEM_DATA:
      if (const auto model = ShopItemModel(good)) {
        const auto item = good.type_ == DataPack::TYPE_ITEM ? good.GetItem() : nullptr;
        // An owned item may have a rank of its own, which goes before the model's; -1 means there
        // is none to draw.
        const int32_t rank = item ? item->GetRank() : model->GetRank();
        if (rank != -1) {
          g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
          g.DrawString(GameText::LT(u"ランク"), ShopF(b.L + 10), ShopF(y0));
          com.DrawSeb(g, ShopF(b.L + 56), ShopF(y0), RESCOM_RANK, rank);
        }
        // Research and gold items show no owned count, yet still get their explanation.
        if (model->category_ != ItemData::CATEGORY_RESEARCH && model->category_ != ItemData::CATEGORY_GOLD) {
          g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
          g.DrawString(GameText::LT(u"所有数"), 130, ShopF(y0));
          g.SetColor(30, 30, 30);
          g.DrawString(model->GetNumText(model->GetStock()), ShopF(b.R - 10), ShopF(y0), kShopRightTop);
        }
        explain = model->explain_;
      }
      break;
    case DataPack::TYPE_PLANE:
    case DataPack::TYPE_PLANE_DATA:
      if (const auto model = ShopPlaneModel(good)) {
        const auto plane = good.type_ == DataPack::TYPE_PLANE ? good.GetPlane() : nullptr;
        const auto speck = [&](int32_t id) { return ShopPlaneSpeck(good, id); };
        if (planeShop && s.mode_ == 1) {
          g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
          g.DrawString(model->name_, ShopF(b.L + 10), ShopF(y0));
          // The rows show figures instead of prices in this view, so the selected aircraft's name
          // and price are given here.
          const int64_t price = s.GetPrice(good);
          if (!pawn && !app.CheckMoney(price)) {
            g.SetColor(255, 0, 0);
          } else {
            g.SetColor(30, 30, 30);
          }
          g.DrawString(GameText::YEN(price), ShopF(b.R - 55), ShopF(y0), kShopRightTop);
        } else {
          std::vector<int32_t> strong;
          std::vector<int32_t> weak;
          for (const int32_t id : AirplaneData::DEFSPECKS) {
            // 100 is the neutral value: 120 is listed as strong, 80 as weak, and 100 in neither
            // group.
            const int32_t v = speck(id);
            if (v > 100) strong.push_back(id);
            if (v < 100) weak.push_back(id);
          }
          const auto icons = [&](const std::vector<int32_t>& ids, int32_t x) {
            for (size_t i = 0; i < ids.size(); ++i) {
              const int32_t frame = AirplaneData::SPECKICONS[static_cast<size_t>(ids[i])];
              // The position follows the index, so a figure whose icon is -1 leaves its 15-point
              // slot empty.
              if (frame != -1) com.DrawSeb(g, ShopF(x + 15 * static_cast<int32_t>(i)), ShopF(y0 - 1), RESCOM_ICON_STATUS, frame);
            }
          };
          g.SetColor(0, 200, 0);
          g.DrawString(GameText::LT(u"得意"), ShopF(b.L + 5), ShopF(y0));
          icons(strong, b.L + 31);
          const auto beyond = [](const std::vector<int32_t>& v) { return std::max(static_cast<int32_t>(v.size()) - 3, 0); };
          // The weak group starts near the middle and shifts by 15 points for each icon beyond
          // three on either side. With b.L at 20 and b.R at 220 the base is 95; five strong and
          // two weak figures move it to 125, while two strong and five weak move it to 65.
          const int32_t weakX = b.L + 5 + (b.R - b.L - 60) / 2 + 15 * (beyond(strong) - beyond(weak));
          g.SetColor(255, 0, 0);
          g.DrawString(GameText::LT(u"苦手"), ShopF(weakX), ShopF(y0));
          icons(weak, weakX + 26);
        }
        // The air and ground ratings are drawn in both views, at the right end that the price and
        // the icons leave free.
        app.DrawWideAreaCompati(g, b.R - 46, y0 - 2, true,
                                AirplaneData::GetCompatiFromValue(speck(AirplaneData::SPECK_TO_AIR)), 20);
        app.DrawWideAreaCompati(g, b.R - 25, y0 - 2, false,
                                AirplaneData::GetCompatiFromValue(speck(AirplaneData::SPECK_TO_GROUND)), 20);
        // The owned aircraft's explanation goes before the model's; plane is null for goods that
        // are only models.
        explain = plane ? plane->GetExplain() : model->GetExplain();
      }
      break;
    case DataPack::TYPE_NONE:
      // The way into selling is explained in the aircraft shop alone; elsewhere the text stays
      // empty.
      if (planeShop) explain = GameText::LT(u"タッチで売却する飛行機を選びます");
      break;
    default: break;
  }
  // Lottery rows and goods without an explanation reach this with an empty string and draw no
  // text.
  if (!String::IsNullOrEmpty(explain)) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString2(explain, 120, ShopF(b.FY), kShopCentreTop);
  }
}

}  // namespace game
