#pragma once
// The result screen shown over the battle screen after a won battle: the
// pilots and their experience, the shared experience and the items won;
// it leads on to the next screen.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/MyFormBase.h"

namespace game {

class AreaData;
class Character;
class DataPack;
class FieldUnit;
class Quest;
class StageData;

class ResultForm : public MyFormBase {
 public:
  static constexpr int32_t RESULTTYPE_BATTLE_WIN = 0;
  static constexpr int32_t RESULTTYPE_BATTLE_LOSE = 1;
  static constexpr int32_t RESULTTYPE_BATTLE_RETREAT = 2;
  static constexpr int32_t RESULTTYPE_QUEST_CLEAR = 3;
  static constexpr int32_t RESULTTYPE_FIELD_CLEAR = 4;
  static constexpr int32_t RESULTTYPE_FAILED_ESCORT = 5;
  static constexpr int32_t RESULTTYPE_TIMELIMIT = 6;
  static constexpr int32_t DROPITEM_MAX = 4;

  ResultForm();

  // Until the screen's counting and drawing land it ends at its first
  // update: it changes to the next screen, or pops itself without one.
  bool Update() override;

  // --- the caller's side ---
  void Start(std::shared_ptr<orvel::FormBase> next, int32_t resultType, std::shared_ptr<AreaData> field,
             std::shared_ptr<StageData> stage, std::shared_ptr<Quest> quest);
  // One pilot row: the pilot of the unit's fighter with its experience.
  void AddUnit(const std::shared_ptr<FieldUnit>& unit, int32_t exp);
  void AddPilot(const std::shared_ptr<Character>& pilot, int32_t exp);
  // The shared experience after the experience ratio.
  void SetExp(int32_t exp);
  void AddItem(const std::shared_ptr<DataPack>& data) { AddItem(data, false); }
  void AddItem(const std::shared_ptr<DataPack>& data, bool head);
  // Empties the pilot and item lists and forgets the next screen.
  void Reset();
  // --- end of the caller's side ---

  struct Pilot {
    std::shared_ptr<Character> pilot;
    int32_t exp = 0;
    std::shared_ptr<FieldUnit> unit;
  };
  std::vector<Pilot> fighters_;
  std::vector<std::shared_ptr<DataPack>> items_;
  int32_t exp_ = 0;
  int32_t resultType_ = RESULTTYPE_BATTLE_WIN;
  std::shared_ptr<orvel::FormBase> next_;
  std::shared_ptr<AreaData> field_;
  std::shared_ptr<StageData> stage_;
  std::shared_ptr<Quest> quest_;
};

}  // namespace game
