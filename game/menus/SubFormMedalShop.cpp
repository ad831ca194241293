// The medal shops: a top page of page rows and the stamina recovery, each
// page row opening a page of goods sold for medals. A purchase runs the
// good's script, which grants what the good stands for; the buying itself
// (payment, counts, rises, the successor of a sold-out good) is the medal
// branch of the shops' ShopBuyGoods. Opening a page or coming back takes
// two frames (mode_ 2 and 3), during which keys do nothing; value1_ keeps
// the top page's cursor meanwhile.

#include "game/menus/SubFormMedalShop.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubFormOnlineScreens.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Canvas;

// The keeper of each shop.
constexpr int32_t kMedalKeeper = 9;
constexpr int32_t kMedalKeeper2 = 31;
// Rows each shop shows at once.
constexpr int32_t kMedalRows = 7;
// init puts one of the two row counts into SHOW_MEDALSHOP_H, which update hands to ScrollControl
// on a goods page; the top page moves its cursor without scrolling.
constexpr int32_t kMedalRows2 = 4;

// A good with pieces left, or unlimited.
bool OnSale(const DataPack& row) { return row.opt_.empty() || row.opt_[0] != 0; }

// Whether a unit of the battle's second group is a creature that the
// shopkeeper has a word about.
bool BattleHasFennoCreature() {
  FormManager& forms = FormManager::GetInstance();
  if (forms.GetFormsNum() == 0) return false;
  const auto* battle = dynamic_cast<const BattleForm*>(forms.GetForm(0).get());
  // Only the form at index 0 counts. The cast gives null for another kind of form, and group 1
  // must exist before its units are walked, so without such a battle the answer is false.
  if (!battle || battle->GetId() != AppData::FORMID_BATTLE || battle->groups_.size() < 2 || !battle->groups_[1]) {
    return false;
  }
  const auto& units = battle->groups_[1]->units_;
  return std::any_of(units.begin(), units.end(), [](const std::shared_ptr<FieldUnit>& unit) {
    // A unit, its fighter or its creature may be null and then simply does not match.
    return unit && unit->fighter_ && unit->fighter_->creature_ &&
           unit->fighter_->creature_->Check(CreatureData::FLAG_WAIRO);
  });
}

}  // namespace

std::shared_ptr<DataPack> SubForm::MedalShop::Good(const std::shared_ptr<ItemData>& model) {
  auto good = std::make_shared<DataPack>(model);
  // With a maximum of 5 and 3 bought the option is 2; with 7 bought it is held at 0 rather than
  // going negative, since -1 would read as unlimited. OnSale tests for non-zero, so -1 passes.
  good->SetOption(model->medalshopMax_ == -1 ? -1 : std::max(model->medalshopMax_ - model->buyNum_, 0));
  return good;
}

int32_t SubForm::MedalShop::CounterType(const ItemData& model, int32_t page) {
  // The order of the tests decides: stamina goes by its id whatever the page, then the page
  // settles everything except goods of the item page, which go by id and script.
  if (model.id_ == ItemData::ID_STAMINA_HEAL) return Counter::Stamina;
  if (page == ItemData::MSGROUP_BUILD) return Counter::Building;
  if (page != ItemData::MSGROUP_ITEM) return Counter::Item;
  if (model.id_ == ItemData::ID_GOLD_TOOL_TRADE) return Counter::GoldTool;
  const IntTable& script = model.execsScript_;
  // Only the first script row is looked at, and it needs two values because the second is unpacked
  // below. Any other shape counts as a plain item.
  if (script.IsNull() || script.Length() == 0 || script[0].IsNull() || script[0].Length() < 2 ||
      script[0][0] != EventData::SCR_FENNO) {
    return Counter::Item;
  }
  const auto element = AppData::GetInstance().UnpackElements(script[0][1]);
  const auto data = element ? element->GetItemData(true) : nullptr;
  if (data && data->category_ == ItemData::CATEGORY_DATA) return Counter::Point;
  if (data && data->category_ == ItemData::CATEGORY_GOLD) return Counter::Money;
  return Counter::Item;
}

std::shared_ptr<ItemData> SubForm::MedalShop::Successor(const ItemData& model) {
  const IntTable& script = model.execsScript_;
  for (int32_t i = 0; !script.IsNull() && i < script.Length(); ++i) {
    const IntArray& row = script[i];
    // Rows that are too short or of another kind are skipped. A sale row that names no record, or
    // the model itself, does not end the search either; a later row may still give the successor.
    if (row.IsNull() || row.Length() < 2 || row[0] != EventData::SCR_SALE) continue;
    const auto next = RecordAt(AppData::GetInstance().itemData_, row[1]);
    if (next && next.get() != &model) return next;
  }
  return nullptr;
}

int32_t SubForm::MedalShop::PageOf(const DataPack& row) {
  const auto model = row.GetItemData(true);
  // Each level of data_ is checked before it is read. The -1 for a missing value ends up as page 0
  // when update opens the page.
  if (!model || model->data_.IsNull() || model->data_.Length() == 0 || model->data_[0].IsNull() ||
      model->data_[0].Length() == 0) {
    return -1;
  }
  return model->data_[0][0];
}

bool SubForm::MedalShop::buy(ItemData& model, bool free) {
  AppData& app = AppData::GetInstance();
  // The price is read once, so the payment, the refund and the usage count share one sum whatever
  // the script or RaiseMedalCost does to medalCost_.
  const int32_t cost = model.medalCost_;
  if (!free) app.SubMedal(cost, CoinLogType::GAME, IntArray(0));
  try {
    app.ExecuteScript(model.execsScript_, true, String(), IntArray(), 0);
  } catch (const std::exception& e) {
    // Nothing was granted: the medals go back, and neither the usage count
    // nor the purchase counts nor the price move.
    orvel::Log::Info(u"a medal-shop purchase failed; its medals are given back", &e);
    if (!free) app.RefundMedal(cost, CoinLogType::GAME, IntArray(0));
    return false;
  }
  if (!free) Counter::CountUp(CounterType(model, s.page_), cost);
  // A free purchase also moves these; only the payment and the usage count depend on free. buyNum_
  // lowers the pieces left that Good works out, and lastBuyTime_ starts the hour after which
  // makePages drops a passing rise.
  ++model.buyNum_;
  ++model.buyContinues_;
  model.lastBuyTime_ = AppData::GetTimeMillis();
  model.RaiseMedalCost();
  model.RaisePrice();
  return true;
}

void SubForm::MedalShop::replaceSoldOut(const std::shared_ptr<DataPack>& goods) {
  const auto model = goods->GetItemData(true);
  const auto next = model ? Successor(*model) : nullptr;
  if (!next) return;
  // The price is reset even when goods is not found on the current page; only the new row depends
  // on the search.
  next->medalCost_ = next->medalshopBaseCost_;
  DataList& tab = s.shopTab();
  const auto at = std::find(tab.begin(), tab.end(), goods);
  // The insertion goes before goods: if goods stood at index 2, the successor is now at 2 and
  // goods at 3. Nothing here removes goods.
  if (at != tab.end()) tab.insert(at, Good(next));
}

void SubForm::MedalShop::makePages() {
  AppData& app = AppData::GetInstance();
  const int64_t now = AppData::GetTimeMillis();
  s.aryList_.assign(PAGES, DataList());
  for (int32_t page = 0; page < PAGES; ++page) {
    std::vector<std::shared_ptr<ItemData>> models;
    for (int32_t i = 0; i < app.itemData_.Length(); ++i) {
      const auto& model = app.itemData_[i];
      // A model whose group lies outside 0 to PAGES - 1 matches no pass and is never listed.
      if (!model || model->category_ != ItemData::CATEGORY_MEDALSHOP || model->medalshopGroup_ != page) continue;
      // A rise that is not permanent is forgotten an hour after the last
      // purchase.
      if (!model->medalshopRaisePermanence_ && now - model->lastBuyTime_ >= RISE_MILLIS) {
        // The limit is inclusive: a purchase exactly 3,600,000 ms ago has lapsed. buyNum_ stays,
        // so a limited good does not regain pieces. As init is what calls makePages, the price
        // falls back when the shop is set up, not while it is open.
        model->buyContinues_ = 0;
        model->medalCost_ = model->medalshopBaseCost_;
      }
      if (model->IsExhibitMedalshop()) models.push_back(model);
    }
    // The new goods lead every page but the top one.
    std::stable_sort(models.begin(), models.end(), [page](const auto& a, const auto& b) {
      // Within the new and the old goods sort_ decides, and the stable sort leaves equal values in
      // the order of itemData_.
      if (page != 0 && a->new_ != b->new_) return a->new_;
      return a->sort_ < b->sort_;
    });
    for (const auto& model : models) s.aryList_[static_cast<size_t>(page)].push_back(Good(model));
  }
}

void SubForm::MedalShop::greet() {
  AppData& app = AppData::GetInstance();
  // At most one talk opens the shop, the first that applies. A non-zero arg1_ silences only the
  // ordinary entering talk, as it does the exit talk in update.
  const int32_t greeting = s.shopEvent(SHOPEVENT_GREETING);
  if (greeting != -1 && !app.CheckAlreadyEvent(greeting)) {
    app.ExecEvent(greeting);
  } else if (BattleHasFennoCreature()) {
    app.ExecEvent(AppData2::EVENT_WAIRO_ENTER_BATTLE);
  } else if (s.arg1_ == 0) {
    s.runShopEvent(SHOPEVENT_ENTER, String());
  }
}

void SubForm::MedalShop::init() {
  AppData& app = AppData::GetInstance();
  const bool first = s.type_ == TYPE_MEDAL_SHOP;
  s.chara_ = RecordAt(app.characters_, first ? kMedalKeeper : kMedalKeeper2);
  s.shopEvents_ = SHOPEVENTTABLE[first ? SHOPTYPE_MEDAL : SHOPTYPE_MEDAL2];
  s.SHOW_MEDALSHOP_H = first ? kMedalRows : kMedalRows2;
  makePages();
  s.page_ = 0;
  s.select_ = 0;
  s.scrollValue_ = 0;
  s.mode_ = MODE_TOP;
  s.frame_ = 0;
  // The greeting comes last, once the keeper, the event table, the pages and the cursor are all
  // set.
  greet();
}

bool SubForm::MedalShop::select() {
  AppData& app = AppData::GetInstance();
  const DataList& tab = s.shopTab();
  // An empty page leaves select_ at 0 with no row behind it, so the key does nothing there.
  if (s.select_ < 0 || static_cast<size_t>(s.select_) >= tab.size() || !tab[static_cast<size_t>(s.select_)]) {
    return true;
  }
  const auto good = tab[static_cast<size_t>(s.select_)];
  const auto model = good->GetItemData(true);
  if (!model) return true;
  // A price below 1 marks a page row, so a good that is to be bought needs a price of at least 1.
  // The test precedes OnSale, so a page row opens whatever its count.
  if (model->medalCost_ < 1) {
    s.mode_ = MODE_OPEN;
    s.frame_ = 0;
    return true;
  }
  if (!OnSale(*good)) return true;
  if (s.page_ == ItemData::MSGROUP_FREE) {
    // These three ids open something else instead of being bought, and return before the medal
    // check. Other goods of this page go on to the ordinary purchase.
    switch (model->id_) {
      case ItemData::ID_FREE_FRIEND:
        s.dialog_ = std::make_shared<SubForm>(TYPE_FRIEND_INVITE);
        s.dialog_->chara_ = s.chara_;
        return s.FormBase::Push(s.dialog_);
      // The hooks of onlineScreens may be unset; the key then has no effect.
      case ItemData::ID_FREE_TAPJOY:
        if (const auto& show = onlineScreens().offerwall) show();
        return true;
      case ItemData::ID_FREE_ORVELCLUB:
        if (const auto& make = onlineScreens().installBonus) {
          if (auto screen = make()) return s.FormBase::Push(std::move(screen));
        }
        return true;
      default: break;
    }
  }
  if (app.GetMedal() < model->medalCost_) return s.Push(LT(u"<0>が足りません", String(MEDAL_NAME)));
  if (s.page_ == ItemData::MSGROUP_MAIN) {
    if (app.save_->ints[AppData::SAVEI_STAMINA] >= app.GetStaminaMax()) return s.Push(LT(u"スタミナが満タンです"));
    // Nothing is bought yet: update calls ShopProcess once it finds a TYPE_DIALOG child in dialog_
    // whose result_ is 0.
    return s.Push(LT(u"<0>を<1>枚使って、\nスタミナを回復します",
                     String(MEDAL_NAME) + u"\t" + orvel::JInteger::ToString(model->medalCost_)),
                  LT(u"はい\tいいえ"));
  }
  s.ShopProcess(false);
  return true;
}

bool SubForm::MedalShop::update() {
  AppData& app = AppData::GetInstance();
  if (s.chara_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = s.chara_->id_;
  if (s.dialog_) {
    // The field is emptied before the child is handled, so each child is judged once and a dialog_
    // set during ShopProcess is not wiped afterwards. The friend invitation fails the type test
    // and buys nothing.
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->type_ == TYPE_DIALOG && child->result_ == 0) s.ShopProcess(false);
  }
  if (s.switch1_) {
    // A talk the purchase opened is on top until it has been read.
    if (!s.Active()) return true;
    // The cursor is clamped before the talk because a purchase can change the rows. switch1_ stays
    // set until the screen is active, so waiting frames come back here.
    s.clampShopCursor();
    s.runShopEvent(SHOPEVENT_CONTINUE, String());
    s.switch1_ = false;
  }
  // Returning before frame_ advances delays a page change by a frame instead of skipping one of
  // its steps.
  if (const auto& collect = onlineScreens().offerwallBalance; collect && collect()) return true;

  Canvas& canvas = *s.canvas_;
  ++s.frame_;
  switch (s.mode_) {
    case MODE_TOP: {
      const auto n = static_cast<int32_t>(s.shopTab().size());
      // With 6 rows, up from row 0 gives (0 + 5) % 6 = 5. The test of n keeps an empty page from
      // dividing by zero.
      if (n > 0 && canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ + n - 1) % n;
      if (n > 0 && canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % n;
      break;
    }
    case MODE_PAGE: s.ScrollControl(static_cast<int32_t>(s.shopTab().size()), s.SHOW_MEDALSHOP_H); break;
    case MODE_OPEN:
      // A mode change sets frame_ to 0, so the first update here sees 1 and swaps the page, and
      // the second enters MODE_PAGE. Both return before the keys are read.
      if (s.frame_ == 1) {
        const DataList& top = s.shopTab();
        const bool row = s.select_ >= 0 && static_cast<size_t>(s.select_) < top.size() && top[s.select_];
        // The row must be read while page_ still names the top page and select_ still points at
        // it; both are overwritten just below.
        const int32_t page = row ? PageOf(*top[static_cast<size_t>(s.select_)]) : -1;
        s.value1_ = s.select_;
        s.scrollValue_ = 0;
        s.select_ = 0;
        s.page_ = page >= 0 && page < PAGES ? page : 0;
      } else {
        s.mode_ = MODE_PAGE;
        s.frame_ = 0;
      }
      return true;
    case MODE_CLOSE:
      if (s.frame_ == 1) {
        s.page_ = ItemData::MSGROUP_MAIN;
        // value1_ was stored when the page opened, so the cursor returns to the row that led
        // there.
        s.select_ = s.value1_;
        s.scrollValue_ = 0;
      } else {
        s.mode_ = MODE_TOP;
        s.frame_ = 0;
      }
      return true;
    default: break;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return select();
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // Back on a goods page only returns to the top page; from the top page it leaves the shop.
    if (s.mode_ == MODE_PAGE) {
      s.mode_ = MODE_CLOSE;
      s.frame_ = 0;
      return true;
    }
    if (s.arg1_ == 0) s.runShopEvent(SHOPEVENT_EXIT, String());
    return s.Pop(-1);
  }
  return true;
}

}  // namespace game
