#pragma once
// A line of talk a resident seated in the pub says when tapped
// ("resident_talks.txt"): an ordinary remark or the words with a present.
// It becomes available when its terms hold or a story event finds it. The
// state and the times heard are saved (a byte and a 32-bit count).

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class ResidentTalkData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 7;

  static constexpr int32_t TYPE_NORMAL = 0;
  static constexpr int32_t TYPE_GIFT = 1;

  ResidentTalkData() = default;
  explicit ResidentTalkData(const String& src);

  // The columns in order; the text splits at "|" into its pages.
  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  // The terms hold (an empty list holds): the line is found.
  bool CheckTerm() override;
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  // Line 0 is available from the start; count_ and lastTalkTime_ stay.
  void NewGame() override { state_ = id_ == 0 ? STATE_FINDED : STATE_UNFINDED; }
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  void ChangeState(int32_t state) { state_ = state; }
  void Find() { state_ = STATE_FINDED; }
  void Find(bool /*popup*/) { Find(); }

  int32_t type_ = TYPE_NORMAL;
  // n >= 1: weighs n x 1000 until heard once; 0 or less: ordinary.
  int32_t important_ = 0;
  int32_t timing_ = 0;
  IntTable termsScript_ = IntTable(0);
  sys::Array<String> text_ = sys::Array<String>(0);

  int32_t state_ = STATE_UNFINDED;
  // Times heard.
  int32_t count_ = 0;
  // The game's wall clock when last heard (ms); not saved.
  int64_t lastTalkTime_ = 0;
};

using ResidentTalkDataPtr = std::shared_ptr<ResidentTalkData>;

}  // namespace game
