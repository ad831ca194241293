/*
 * Keeps stacks of items, works out their prices and reads and writes them. Init ties an item to
 * its record and looks up id_, the index in app.items_ for that item id and quality. AddStock uses
 * the index to pass a change from a loose copy to the table's stack, sends gold, medals and points
 * to the player's totals, and otherwise changes stock_ and lets addKindMarks update counters,
 * flags and events. Each reading method must take the fields in the order its writing partner puts
 * them.
 */
#include "game/model/Item.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/RecordBytes.h"
#include "game/model/CoinLogType.h"

namespace game {

namespace {

using orvel::StreamUtil;

// The record's name in a write that a field cannot hold.
constexpr const char16_t* RECORD = u"item";

// The technology announcement, its base-screen form and the camera notice.
constexpr int32_t EVENT_TECHNOLOGY = 206;
constexpr int32_t EVENT_TECHNOLOGY_BASE = 366;
constexpr int32_t EVENT_CAMERA = 527;

int32_t QualityPercent(int32_t quality) {
  switch (quality) {
    case 1:
      return 150;
    case 2:
      return 200;
    case 3:
      return 300;
    default:
      return 100;
  }
}

// The record of an id read from a record; a missing one fails the read.
std::shared_ptr<ItemData> RecordOf(int32_t itemId) {
  const auto& table = AppData::GetInstance().itemData_;
  if (table.IsNull() || itemId < 0 || itemId >= table.Length() || !table[itemId]) {
    throw orvel::IllegalFileException(String(u"item record: no item ") + orvel::JInteger::ToString(itemId));
  }
  return table[itemId];
}

// The first value of the record's data table, 0 when it has none.
int64_t FirstDataValue(const ItemData& data) {
  if (data.data_.IsNull() || data.data_.Length() == 0 || data.data_[0].IsNull() || data.data_[0].Length() == 0) {
    return 0;
  }
  return data.data_[0][0];
}

void AddClamped(AppData& app, int32_t slot, int64_t num) {
  auto& v = app.save_->ints[slot];
  v = static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + num, 0, INT32_MAX));
}

// Marks the record found without pop-ups; a failure there leaves the stock
// change standing.
void FindQuietly(ItemData& data) {
  try {
    data.Find(false);
  } catch (const std::exception&) {
  }
}

bool OnBaseScreen(const AppData& app) {
  auto* manager = orvel::FormManagerBase::GetInstance();
  return manager != nullptr && app.frmGame_ && manager->GetTopForm() == app.frmGame_;
}

}  // namespace

Item::Item(const std::shared_ptr<ItemData>& record, int32_t quality) { Init(record, quality); }

// Also resets stock_ to 1, so a caller restoring a saved stock has to set it afterwards. Quality
// becomes 0 for a record without qualities and is otherwise taken as given.
Item& Item::Init(const std::shared_ptr<ItemData>& record, int32_t quality) {
  data_ = record;
  itemId_ = record ? record->id_ : -1;
  quality_ = record && record->IsQuality() ? quality : 0;
  // The stack index needs the game state; an item made without one has none.
  const AppData* app = AppData::Current();
  id_ = app ? app->GetItemIndex(itemId_, quality_) : -1;
  stock_ = 1;
  return *this;
}

// Raises the quality to the record's rare_ and caps it at QUALITY_MAX: asking for 0 with rare_ at
// 1 gives 1. A record without qualities gets 0. The index is looked up again because it depends on
// the quality.
void Item::SetQuality(int32_t quality) {
  int32_t q = std::max(quality, data_ ? data_->rare_ : 0);
  if (!data_ || !data_->IsQuality()) q = 0;
  quality_ = std::min(q, ItemData::QUALITY_MAX);
  id_ = AppData::GetInstance().GetItemIndex(itemId_, quality_);
}

// The bonus picks a row of the ratio table and must be a valid index. A negative choice counts as
// 0, as does any choice while FLAG_RANDOM_PARAM is off; SetQuality may still raise that 0 to
// rare_.
void Item::SetRandomQuality(int32_t bonus) {
  AppData& app = AppData::GetInstance();
  const int32_t choice = Util::RandomChoice(AppData::QUALITY_RATIOS[AppData::QUALITYRATIO_ITEM][bonus]);
  SetQuality(app.Check(AppData::FLAG_RANDOM_PARAM) ? std::max(choice, 0) : 0);
}

String Item::GetName() const { return data_ ? data_->GetName(quality_) : String(); }

int32_t Item::GetRank() const { return data_ ? data_->GetRank(quality_) : -1; }

int32_t Item::GetValue() const { return data_ ? data_->GetValue(false) : -1; }

int32_t Item::GetIcon() const { return data_ ? data_->icon_ : 0; }

int32_t Item::GetCategoryId() const { return data_ ? data_->category_ : -1; }

bool Item::Check(int32_t bit) const { return data_ && data_->Check(bit); }

bool Item::IsPurchase() const { return data_ && data_->IsPurchase(); }

bool Item::IsBelongings() const { return data_ && data_->IsBelongings(); }

bool Item::IsAnalyze() const { return data_ && data_->IsAnalyze(); }

String Item::GetExplain() const { return data_ ? data_->explain_ : String(); }

String Item::GetNumText(int64_t num) const { return data_ ? data_->GetNumText(num) : String(); }

// Dividing by 5000 applies the percent and rounds down to a multiple of 50 in one step: 130 at
// quality 1 gives 130 * 150 = 19500, then 19500 / 5000 = 3, so 150 rather than 195. Merging the
// two factors would lose the rounding.
int64_t Item::GetBasePrice() const {
  const int64_t price = data_ ? data_->GetBasePrice() : 0;
  return price * QualityPercent(quality_) / 5000 * 50;
}

// Starts from the rounded base price, so rounding happens twice. A ratio of 100 gives the base
// price back.
int64_t Item::GetPrice() const {
  return GetBasePrice() * AppData::GetInstance().GetRevisePriceRatio() / 5000 * 50;
}

int64_t Item::GetPurchasePrice() const {
  return ItemData::PurchasePriceOf(GetBasePrice(), GetPrice(), Check(ItemData::FLAG_CASH));
}

int64_t Item::GetReinforceCost() const { return GetBasePrice() * 150 / 5000 * 50; }

int32_t Item::GetRecycleCost() const {
  const int32_t value = data_ ? data_->value_ : 0;
  int32_t c = orvel::Graph::Easing(3, 20, 9, value - 1, 0);
  c = orvel::Graph::Easing(c, c * 5, 2, quality_, 0);
  if (data_ && data_->rare_ >= 1) c += c / 2;
  return c;
}

bool Item::IsReinforceParts() const { return data_ && data_->IsReinforceParts() && id_ != -1; }

// Gold, medals and points are not counted in stock_; their stock is the player's total.
int64_t Item::GetStock() const {
  AppData& app = AppData::GetInstance();
  switch (GetCategoryId()) {
    case ItemData::CATEGORY_DATA:
      return app.save_->ints[AppData::SAVEI_POINT];
    case ItemData::CATEGORY_MEDAL:
      return app.GetMedal();
    case ItemData::CATEGORY_GOLD:
      return app.save_->lngs[AppData::SAVEL_MONEY];
    default:
      return stock_;
  }
}

void Item::AddStock(int64_t num) {
  AppData& app = AppData::GetInstance();
  // A transient copy never keeps stock: the change lands on the table's stack.
  if (id_ >= 0 && static_cast<size_t>(id_) < app.items_.size()) {
    const auto& stack = app.items_[static_cast<size_t>(id_)];
    // The table's own stack fails this test and carries on below, which ends the forwarding.
    if (stack && stack.get() != this) {
      stack->AddStock(num);
      return;
    }
  }
  // Whatever changed, the base screen's picture shows it: drawn again.
  const sys::ScopeGuard redraw([&app] {
    // The guard is set up after the forwarding, so a change passed on from a copy redraws once, in
    // the stack's own call. It also covers the early return for gold, medals and points.
    if (StockRedrawHook) StockRedrawHook(app);
  });
  const int32_t category = GetCategoryId();
  if (category == ItemData::CATEGORY_GOLD || category == ItemData::CATEGORY_MEDAL ||
      category == ItemData::CATEGORY_DATA) {
    // data_ is set here, since an item without a record has category -1. A record value of 500
    // with num 3 adds 1500, and with num -1 it takes 500 away.
    const int64_t amount = FirstDataValue(*data_) * num;
    switch (category) {
      case ItemData::CATEGORY_GOLD:
        if (amount < 0) {
          app.SubMoney(-amount);
        } else {
          app.AddMoney(amount);
        }
        break;
      case ItemData::CATEGORY_MEDAL: {
        // The wallet counts in 32 bits.
        const int32_t medals = static_cast<int32_t>(std::clamp<int64_t>(amount, -INT32_MAX, INT32_MAX));
        // The lower clamp is -INT32_MAX rather than INT32_MIN, so the minus sign below cannot
        // overflow.
        if (medals < 0) {
          app.SubMedal(-medals, CoinLogType::GAME, IntArray());
        } else {
          app.AddMedal(medals, CoinLogType::GAME, IntArray());
        }
        break;
      }
      default: {
        const int32_t points = static_cast<int32_t>(std::clamp<int64_t>(amount, -INT32_MAX, INT32_MAX));
        if (points < 0) {
          app.SubPoint(-points);
        } else {
          app.AddPoint(points);
        }
        break;
      }
    }
    return;
  }
  // A stack never holds fewer than none nor wraps past the int range.
  stock_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{stock_} + num, 0, INT32_MAX));
  if (data_) addKindMarks(num);
}

// Runs after stock_ has changed. Events, the script and the find step may throw; those failures
// are caught so that the stock change and the counters already written stand.
void Item::addKindMarks(int64_t num) {
  AppData& app = AppData::GetInstance();
  ItemData& data = *data_;
  const int32_t category = data.category_;
  const bool cafeItem = !data.toolUseEffect_.IsNull() && data.toolUseEffect_.Length() > 0;
  if (cafeItem) app.On(AppData::FLAG_USE_ITEM);
  if (num > 0 && category == ItemData::CATEGORY_MATERIAL) app.save_->ints[AppData::SAVEI_GET_MATERIAL] = 1;
  if (app.updateStoreEnable_ && data.Check(ItemData::FLAG_STORE)) app.UpdateStore();
  if (category == ItemData::CATEGORY_PLAN_PLANE) AddClamped(app, AppData::SAVEI_PLAN_PLANE_STOCK, num);
  if (category == ItemData::CATEGORY_PLAN_PARTS) {
    const int64_t partId = FirstDataValue(data);
    const auto& parts = app.partsData_;
    // The plan's first data value serves as a part id. An id outside the table, or one with no
    // part behind it, counts as custom.
    const bool arms = !parts.IsNull() && partId >= 0 && partId < parts.Length() && parts[partId] &&
                      parts[partId]->IsArms();
    AddClamped(app, arms ? AppData::SAVEI_PLAN_WEAPON_STOCK : AppData::SAVEI_PLAN_CUSTOM_STOCK, num);
  }
  if (category == ItemData::CATEGORY_RECIPE) AddClamped(app, AppData::SAVEI_RECIPE_STOCK, num);
  if (itemId_ == ID_LUNCH_TICKET && data.state_ == BaseData::STATE_UNFINDED) FindQuietly(data);
  if (cafeItem) app.save_->ints[AppData::SAVEI_GET_USETOOL] = 1;
  if (num > 0 && category == ItemData::CATEGORY_TECHNOLOGY) {
    try {
      if (!app.CheckAlreadyEvent(EVENT_TECHNOLOGY)) {
        if (OnBaseScreen(app)) {
          // The check above asks for EVENT_TECHNOLOGY, so that id is ended by hand here, although
          // the event played is the base form.
          app.ExecEvent(EVENT_TECHNOLOGY_BASE, GetName());
          app.EndEvent(EVENT_TECHNOLOGY);
        } else {
          app.ExecEvent(EVENT_TECHNOLOGY, GetName());
        }
      }
    } catch (const std::exception&) {
    }
    AddClamped(app, AppData::SAVEI_TECHITEM_TOTAL, num);
    if (data.state_ == BaseData::STATE_UNFINDED) FindQuietly(data);
  }
  if (data.Check(ItemData::FLAG_CAMERA) && !app.CheckAlreadyEvent(EVENT_CAMERA)) {
    try {
      app.ExecEvent(EVENT_CAMERA);
    } catch (const std::exception&) {
    }
  }
  if (category == ItemData::CATEGORY_MATERIAL && !app.Check(AppData::FLAG_COMPOSE)) {
    app.On(AppData::FLAG_COMPOSE);
  }
  // Comes last, so the script runs with the stock, counters and flags already updated.
  if (!data.getScript_.IsNull()) {
    try {
      app.ExecuteScript(data.getScript_, true, GetName(), IntArray(), 0);
    } catch (const std::exception&) {
    }
  }
}

bool Item::Equals(const std::shared_ptr<Item>& item) const {
  return item && item->id_ == id_ && item->quality_ == quality_;
}

void Item::Serialize(const orvel::OutputStreamPtr& os) const {
  // Checked before the first write, so a quality that does not fit a byte leaves no half record in
  // the stream.
  const int8_t quality = detail::CheckedByte(quality_, RECORD, itemId_, u"quality");
  StreamUtil::WriteInt(os, itemId_);
  StreamUtil::WriteByte(os, quality);
  StreamUtil::WriteInt(os, stock_);
}

void Item::Deserialize(const orvel::InputStreamPtr& stream) {
  const int32_t itemId = StreamUtil::ReadInt(stream);
  const int32_t quality = StreamUtil::ReadByte(stream);
  const int32_t version = AppData::GetInstance().GetSaveVersion();
  // The stock is read even when it goes unused below, to keep the stream in step for what follows.
  // Saves older than VERSION_INT_STOCK hold it in one byte.
  const int32_t stock = version < VERSION_INT_STOCK ? StreamUtil::ReadByte(stream) : StreamUtil::ReadInt(stream);
  // The table keeps stacks of qualities 0 to QUALITY_MAX, and a stack never
  // holds fewer than none.
  if (quality < 0 || quality > ItemData::QUALITY_MAX) {
    throw orvel::IllegalFileException(String(u"item record: item ") + orvel::JInteger::ToString(itemId) +
                                      u" of quality " + orvel::JInteger::ToString(quality));
  }
  if (stock < 0) {
    throw orvel::IllegalFileException(String(u"item record: item ") + orvel::JInteger::ToString(itemId) +
                                      u" with stock " + orvel::JInteger::ToString(stock));
  }
  const auto record = RecordOf(itemId);
  Init(record, quality);
  // Init has set stock_ to 1, which stays for records that are not unique. Assigned any earlier,
  // the saved stock would be overwritten.
  if (record->IsUnique()) stock_ = stock;
}

// The quality byte is written just for records with qualities. The reader decides the same from
// the record, so the item id has to come first. Stock is not part of this form.
void Item::SerializeUpload(const orvel::OutputStreamPtr& os) const {
  const bool withQuality = data_ && data_->IsQuality();
  const int8_t quality = withQuality ? detail::CheckedByte(quality_, RECORD, itemId_, u"quality") : 0;
  StreamUtil::WriteInt(os, itemId_);
  if (withQuality) StreamUtil::WriteByte(os, quality);
}

void Item::DeserializeUpload(const orvel::InputStreamPtr& stream) {
  const auto record = RecordOf(StreamUtil::ReadInt(stream));
  Init(record, 0);
  // SetQuality raises or caps a byte outside the range, where Deserialize rejects it. The stock
  // stays at the 1 from Init.
  if (record->IsQuality()) SetQuality(StreamUtil::ReadByte(stream));
}

}  // namespace game
