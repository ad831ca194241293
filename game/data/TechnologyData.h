#pragma once
// A research field of the base (fighters, engines, guns ...), one line of
// "technology.txt" with the line number as id. Laboratory tasks raise its
// level; each row of levelups_ is the material {item id, count} that raising
// the level from that row's level consumes, and a first row of item -1 makes
// the field start at level 1. The term scan of the base screen finds it.
//
// Columns: 0 name, 1 icon, 2 level-up rows, 3 timing, 4 terms script,
// 5 finds script, 6 explanation, 7 flag. A shorter row fails when it is read.
// Saved state: state byte, new flag, level byte.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class TechnologyData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 8;
  static constexpr int32_t ID_FIGHTER = 0;
  static constexpr int32_t ID_ATTACKER = 1;
  static constexpr int32_t ID_ENGINE = 2;
  static constexpr int32_t ID_GUN = 3;
  static constexpr int32_t ID_EXPLOSIVE = 4;
  static constexpr int32_t ID_ELECTRON = 5;
  static constexpr int32_t ID_ARMOR = 6;
  static constexpr int32_t ID_ENGINEERING = 7;

  TechnologyData() = default;
  TechnologyData(int32_t id, const String& src);

  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  // The terms script holds: the record is found.
  bool CheckTerm() override;
  // Entering the found state from unfound marks the record new.
  void ChangeState(int32_t state);
  void Find() { Find(true); }
  void Find(bool popup);
  void NewGame() override;
  // The {item id, count} that raising the level from level_ consumes; null
  // at the last level (or a row too short to name both).
  const sys::Array<int32_t>* NextLevelup() const;
  // A level that does not fit the level byte fails before anything is
  // written, naming the record.
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  String name_;
  int32_t icon_ = 0;
  IntTable levelups_ = IntTable(0);
  int32_t timing_ = 0;
  IntTable termsScript_;
  IntTable findsScript_;
  String explain_;

  int32_t level_ = 0;
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
};

using TechnologyDataPtr = std::shared_ptr<TechnologyData>;

}  // namespace game
