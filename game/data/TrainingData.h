#pragma once
// A kind of pilot training, one line of "trainings.txt" with the line number
// as id: the status changes it gives ({change, limit} per effect id), its
// animation, cost and energy. The term scan of the base screen finds it, or
// a script does.
//
// Columns: 0 name, 1 effect rows, 2 animation, 3 cost, 4 energy, 5 text
// while training, 6 timing, 7 terms script, 8 finds script, 9 explanation,
// 10 flag. A shorter row fails when it is read. Saved state: state as a
// 16-bit number, new flag.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class TrainingData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 11;
  static constexpr int32_t EFFID_TOUGH = 0;
  static constexpr int32_t EFFID_IQ = 1;
  static constexpr int32_t EFFID_SPEED = 2;
  static constexpr int32_t EFFID_AIM = 3;
  static constexpr int32_t EFFID_REACT = 4;
  static constexpr int32_t EFFID_LUCK = 5;
  static constexpr int32_t EFFID_END = 6;
  static constexpr int32_t EFFP_UP = 0;
  static constexpr int32_t EFFP_MAX = 1;
  static constexpr int32_t ANIMATION_RUN = 0;
  static constexpr int32_t ANIMATION_STUDIY = 1;
  static constexpr int32_t ANIMATION_ARBEIT = 2;
  // The pilot status number of each effect id.
  static constexpr std::array<int32_t, EFFID_END> EFFIDSTATUS{0, 1, 2, 3, 4, 5};

  TrainingData() = default;
  TrainingData(int32_t id, const String& src);

  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  // The terms script holds: the record is found.
  bool CheckTerm() override;
  // Entering the found state from unfound marks the record new.
  void ChangeState(int32_t state);
  // Found (new when it was unfound); its script runs with pop-ups and the
  // name as the text argument.
  void Find();
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // The text shown while training: the name when the text is empty or the
  // language is not Japanese.
  String GetExecText() const;
  // The effect id of a pilot status, or -1.
  static int32_t SearchEffectId(int32_t status);
  // The arrow of a status's change, or none when no effect id has it.
  std::optional<std::array<int32_t, 2>> GetEffectSebFrameStatus(int32_t status) const;
  // {sprite 19, arrow frame} of an effect's change: up 2 (6 or more), 1 (4
  // or 5), 0 (1 to 3); down 5 (-1 to -3), 6 (-4 or -5), 7 (-6 or less);
  // none for no change or an effect the record does not list.
  std::optional<std::array<int32_t, 2>> GetEffectSebFrame(int32_t effId) const;
  // The sprite bank of the arrows.
  static int32_t GetSeb() { return 3; }

  String name_;
  IntTable effect_ = IntTable(0);
  int32_t animation_ = ANIMATION_RUN;
  int32_t cost_ = 0;
  int32_t energy_ = 0;
  String execText_;
  int32_t timing_ = 0;
  IntTable termsScript_;
  IntTable execsScript_ = IntTable(0);
  String explain_;

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
};

using TrainingDataPtr = std::shared_ptr<TrainingData>;

}  // namespace game
