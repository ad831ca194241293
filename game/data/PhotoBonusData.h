#pragma once
// A step of the photo collection ("photoBonus.txt"): reached once the
// player's photo points come to its share of all photo points there are,
// then collected by running its script. The state is saved as one byte.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class PhotoBonusData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 6;

  static constexpr int32_t STATE_COMPLETE = 2;

  PhotoBonusData() = default;
  explicit PhotoBonusData(const String& src);

  void Load(const String& src);

  void ChangeState(int32_t state) { state_ = state; }
  // Back to STATE_UNFINDED; the flag plays no part.
  void NewGame() override { state_ = STATE_UNFINDED; }
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // Percent of all photo points at which the bonus is reached.
  int32_t pointRatio_ = 0;
  // The two integer arguments of the collect script.
  int32_t item_ = -1;
  int32_t itemNum_ = 0;
  IntTable script_ = IntTable(0);

  int32_t state_ = STATE_UNFINDED;
  // Photo points needed, worked out from pointRatio_ at a new game and a
  // load; not saved.
  int32_t points_ = 0;
};

using PhotoBonusDataPtr = std::shared_ptr<PhotoBonusData>;

}  // namespace game
