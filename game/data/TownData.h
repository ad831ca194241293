#pragma once
// A town on a field area's map ("towns.txt") where the squadron buys goods
// during a sortie, with its state: found or not, how far it has grown, and
// per sale row the pieces in stock, supplied so far and bought.
//
// The saved record keeps every count in one signed byte, so the refill
// keeps stock and supplied counts within 0 to COUNT_MAX (supplied counts of
// restocked goods stop at SUPPLIED_MAX) and the writer refuses a record
// whose counts or rows do not fit, before writing anything of it.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class AreaData;
class StageData;
using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class TownData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 9;

  // The values of a sale row.
  static constexpr int32_t ITEMP_ITEMID = 0;
  static constexpr int32_t ITEMP_INFINITY = 1;
  static constexpr int32_t ITEMP_GROWTH_BEGIN = 2;
  static constexpr int32_t ITEMP_NUM_BEGIN = 3;
  static constexpr int32_t ITEMP_GROWTH_LAST = 4;
  static constexpr int32_t ITEMP_NUM_LAST = 5;
  static constexpr int32_t ITEMP_PRICE_RATIO = 6;
  static constexpr int32_t ITEMP_ARRIVAL_RATIO = 7;
  static constexpr int32_t ITEMP_END = 8;

  // The largest count one byte of the saved record holds.
  static constexpr int32_t COUNT_MAX = 127;
  static constexpr int32_t SUPPLIED_MAX = 99;

  TownData() = default;
  explicit TownData(const String& src);

  // The columns in order; -1 values of a sale row take their defaults.
  void Load(const String& src);

  int32_t GetGrowth() const { return growth_; }
  int32_t GetItemMax(int32_t index) const { return GetItemMax(index, growth_); }
  // The stock ceiling of sale row index at a growth: 0 below the row's
  // first growth, then rising from its first to its last number.
  int32_t GetItemMax(int32_t index, int32_t growth) const;
  // The area whose map holds the town, or null.
  std::shared_ptr<AreaData> GetField() const;
  // The stage at stage_, or null.
  std::shared_ptr<StageData> GetStage() const;
  // Refills every row whose ceiling is above 0: restocked goods to the
  // ceiling, other goods by what the ceiling grew since the last refill.
  void UpdateSaleItems();
  // 0 below growth 5000, 1 from 5000, 2 from 10000.
  int32_t GetRenderFrame() const;

  void ChangeState(int32_t state) { state_ = state; }
  void NewGame() override;
  // Raises InvalidOperationException, writing nothing, when a count or the
  // number of rows does not fit its byte.
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  int32_t field_ = -1;
  String name_;
  int32_t mapchip_ = 0;
  int32_t chara_ = -1;
  // Sale rows of ITEMP_END values each.
  IntTable items_ = IntTable(0);
  int32_t growthRevise_ = 0;
  IntTable findsScript_ = IntTable(0);

  int32_t state_ = STATE_UNFINDED;
  int32_t stage_ = -1;
  int32_t growth_ = 0;
  IntArray salesNum_ = IntArray(0);
  IntArray salesTotal_ = IntArray(0);
  IntArray buyItemNum_ = IntArray(0);
  bool arrivalNoticeMsg_ = false;
};

using TownDataPtr = std::shared_ptr<TownData>;

}  // namespace game
