/*
 * Parses a town's row into complete sale rows and runs its shop stock from them. Load sizes three
 * count arrays to match items_, so one index names the same goods in all four. growth_ drives the
 * shop: GetItemMax turns it into a ceiling per row, and UpdateSaleItems brings the stock and
 * supplied counts in line with that ceiling. Load has to come first, since NewGame, Serialize and
 * Deserialize take their row count from items_. NewGame and Deserialize do not refill, so new
 * stock waits for the next UpdateSaleItems.
 */
#include "game/data/TownData.h"

#include <algorithm>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

// The kind of a packed element that names an item.
constexpr int32_t kElementItem = 0;

}  // namespace

TownData::TownData(const String& src) { Load(src); }

void TownData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"town");
  id_ = JInteger::ParseInt(c[0]);
  field_ = JInteger::ParseInt(c[1]);
  name_ = c[2];
  mapchip_ = JInteger::ParseInt(c[3]);
  chara_ = JInteger::ParseInt(c[4]);
  const IntTable rows = Util::GetInt2Array(c[5]);
  const int32_t n = rows.IsNull() ? 0 : rows.Length();
  items_ = IntTable(n);
  for (int32_t i = 0; i < n; ++i) {
    if (rows[i].IsNull() || rows[i].Length() != ITEMP_END) {
      throw orvel::IllegalFileException(u"town " + JInteger::ToString(id_) + u": sale row " + JInteger::ToString(i) +
                                        u" needs " + JInteger::ToString(ITEMP_END) + u" values");
    }
    IntArray row = rows[i].Clone();
    auto fill = [&](int32_t at, int32_t value) {
      if (row[at] == -1) row[at] = value;
    };
    // The order matters, as each last value falls back on the first value already filled in. A row
    // with both growths and both numbers at -1 becomes growth 0 to 0 and number 1 to 1, a constant
    // ceiling of 1.
    fill(ITEMP_GROWTH_BEGIN, 0);
    fill(ITEMP_GROWTH_LAST, row[ITEMP_GROWTH_BEGIN]);
    fill(ITEMP_NUM_BEGIN, 1);
    fill(ITEMP_NUM_LAST, row[ITEMP_NUM_BEGIN]);
    fill(ITEMP_PRICE_RATIO, 100);
    fill(ITEMP_ARRIVAL_RATIO, 100);
    items_[i] = row;
  }
  growthRevise_ = JInteger::ParseInt(c[6]);
  findsScript_ = EventData::ReadScript(c[7]);
  flag_ = JInteger::ParseInt(c[8]);
  // These must be resized whenever items_ is, because the loops below index them by sale row
  // without a check of their own.
  salesNum_ = IntArray(n);
  salesTotal_ = IntArray(n);
  buyItemNum_ = IntArray(n);
}

int32_t TownData::GetItemMax(int32_t index, int32_t growth) const {
  const IntArray& row = items_[index];
  // Sale rows give growth in hundreds. With growths 10 to 20, numbers 1 to 5 and a growth of 1500,
  // g is 15 and the ceiling is 1 + 4 * 5 / 10 = 3.
  const int32_t g = growth / 100;
  const int32_t begin = row[ITEMP_GROWTH_BEGIN], last = row[ITEMP_GROWTH_LAST];
  const int32_t numBegin = row[ITEMP_NUM_BEGIN], numLast = row[ITEMP_NUM_LAST];
  if (g < begin) return 0;
  // A row without a growth span stays at its first number; this also keeps a zero divisor out of
  // the next step.
  if (last - begin < 1) return numBegin;
  const int64_t grown = numBegin + static_cast<int64_t>(numLast - numBegin) * (g - begin) / (last - begin);
  // Beyond the last growth the line would go on rising, so it is cut at the last number.
  return static_cast<int32_t>(std::min<int64_t>(grown, numLast));
}

std::shared_ptr<AreaData> TownData::GetField() const {
  const auto& areas = AppData::GetInstance().areaData_;
  return field_ >= 0 && field_ < areas.Length() ? areas[field_] : nullptr;
}

std::shared_ptr<StageData> TownData::GetStage() const {
  const auto& stages = AppData::GetInstance().stageData_;
  return stage_ >= 0 && stage_ < stages.Length() ? stages[stage_] : nullptr;
}

void TownData::UpdateSaleItems() {
  for (int32_t i = 0; i < items_.Length(); ++i) {
    const int32_t m = std::min(GetItemMax(i, growth_), COUNT_MAX);
    if (m <= 0) continue;
    if (items_[i][ITEMP_INFINITY] == 1) {
      // With ceiling 10, stock 4 and 10 supplied, d is 6: the stock returns to 10 and the supplied
      // count becomes 16.
      const int32_t d = m - salesNum_[i];
      salesNum_[i] = m;
      salesTotal_[i] = std::min(salesTotal_[i] + d, SUPPLIED_MAX);
      const auto info = AppData::UnpackElementsInfo(items_[i][ITEMP_ITEMID]);
      const auto& itemData = AppData::GetInstance().itemData_;
      if (info && (*info)[0] == kElementItem && (*info)[3] < itemData.Length() && itemData[(*info)[3]]) {
        itemData[(*info)[3]]->isCollectRandomQuest_ = true;
      }
    } else {
      // The supplied count always ends equal to the ceiling, so a second call at the same growth
      // adds nothing and sold pieces stay gone. With stock 1, 3 supplied and a ceiling risen to 5,
      // d is 2, giving stock 3 and 5 supplied.
      const int32_t d = m - salesTotal_[i];
      salesNum_[i] = std::clamp(salesNum_[i] + d, 0, COUNT_MAX);
      salesTotal_[i] += d;
    }
  }
}

int32_t TownData::GetRenderFrame() const { return orvel::Graph::Easing(0, 2, 10000, growth_, 0); }

void TownData::NewGame() {
  state_ = Check(FLAG_INIT_FIND) ? STATE_FINDED : STATE_UNFINDED;
  stage_ = -1;
  growth_ = 0;
  arrivalNoticeMsg_ = false;
  const int32_t n = items_.Length();
  salesNum_ = IntArray(n);
  salesTotal_ = IntArray(n);
  buyItemNum_ = IntArray(n);
}

void TownData::Serialize(const orvel::OutputStreamPtr& os) {
  const int32_t n = items_.Length();
  auto fits = [](int32_t v) { return v >= 0 && v <= COUNT_MAX; };
  if (!fits(n)) {
    throw sys::InvalidOperationException(u"town " + JInteger::ToString(id_) + u": " + JInteger::ToString(n) +
                                         u" sale rows do not fit the one-byte count");
  }
  // Checked in a pass of its own, so a bad last row cannot leave half a record in the stream.
  for (int32_t i = 0; i < n; ++i) {
    if (!fits(buyItemNum_[i]) || !fits(salesNum_[i]) || !fits(salesTotal_[i])) {
      throw sys::InvalidOperationException(u"town " + JInteger::ToString(id_) + u": the counts of sale row " +
                                           JInteger::ToString(i) + u" do not fit their bytes");
    }
  }
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, arrivalNoticeMsg_);
  StreamUtil::WriteInt(os, growth_);
  StreamUtil::WriteByte(os, static_cast<int8_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    StreamUtil::WriteByte(os, static_cast<int8_t>(buyItemNum_[i]));
    StreamUtil::WriteByte(os, static_cast<int8_t>(salesNum_[i]));
    StreamUtil::WriteByte(os, static_cast<int8_t>(salesTotal_[i]));
  }
}

void TownData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  arrivalNoticeMsg_ = StreamUtil::ReadBoolean(stream);
  growth_ = std::max(0, StreamUtil::ReadInt(stream));
  const int32_t stored = StreamUtil::ReadByte(stream);
  const int32_t n = items_.Length();
  for (int32_t i = 0; i < stored; ++i) {
    const int32_t bought = StreamUtil::ReadByte(stream);
    const int32_t stock = StreamUtil::ReadByte(stream);
    const int32_t supplied = StreamUtil::ReadByte(stream);
    // The three bytes are read before the row is dropped, which keeps the stream in step for
    // whatever follows. A save of 5 rows loaded into a town of 3 discards rows 3 and 4; with fewer
    // saved rows, the remaining ones keep their present counts.
    if (i >= n) continue;
    buyItemNum_[i] = bought;
    salesNum_[i] = stock;
    salesTotal_[i] = supplied;
  }
}

}  // namespace game
