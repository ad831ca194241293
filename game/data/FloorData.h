#pragma once
// A kind of hangar floor (a room) of "floors.txt": its looks, the cost of
// its first floor, whether the player's number of it is limited, and the
// player's state with it (found, floors built, floors allowed). It works out
// the cost and the duration of building the next floor of the kind from the
// floors already in the hangar.
//
// Columns: 0 id, 1 name, 2 sprite set, 3 sort priority, 4 cost of the first
// floor, 5 floors owned at the start (-1 not limited), 6 explanation,
// 7 data, 8 flag.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class FloorData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 9;

  static constexpr int32_t FLAG_IS_BUILD = 2;
  // A storage floor: the first entry of its data is the goods it holds.
  static constexpr int32_t FLAG_STORE = 4;
  // Built at once when a script first gives it.
  static constexpr int32_t FLAG_AUTO_BUILD = 8;
  static constexpr int32_t FLAG_BACK = 16;

  // The kind whose first three floors cost the base price and whose build
  // times follow a curve of their own.
  static constexpr int32_t ID_FIRST_KIND = 1;

  // The doubled cost stops growing here, so the sums that follow stay
  // within 64 bits.
  static constexpr int64_t BUILD_COST_CAP = INT64_MAX / 4;

  FloorData() = default;
  explicit FloorData(const String& src);

  // A row of fewer than 9 cells raises IllegalFileException.
  void Load(const String& src);

  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // Passing from unfound to found finds the medal-shop entries that build
  // this kind.
  void ChangeState(int32_t state);
  void Find() { Find(true); }
  void Find(bool /*popup*/) { ChangeState(STATE_FINDED); }
  bool IsUnique() const { return buildNumBegin_ != -1; }

  // The money cost of the next floor, from the floors of the kind in the
  // hangar (finished or under construction; none without a hangar;
  // base/FloorDataHangar.cpp).
  int64_t GetBuildCost() const;
  // The same from a given number of floors.
  int64_t GetBuildCost(int32_t floors) const;
  // Milliseconds to build the next floor, one hour less per medal, never
  // below 0.
  int64_t GetBuildTimeLength(int32_t medal) const;
  int64_t GetBuildTimeLength(int32_t floors, int32_t medal) const;

  String name_;
  int32_t seb_ = 0;
  int32_t priority_ = 0;
  int32_t buildCost_ = 0;
  int32_t buildNumBegin_ = -1;
  String explain_;
  IntTable data_ = IntTable(0);

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool read_ = false;
  int32_t buildCount_ = 0;
  int32_t haveNum_ = -1;

 private:
  int32_t floorsInHangar() const;
};

using FloorDataPtr = std::shared_ptr<FloorData>;

}  // namespace game
