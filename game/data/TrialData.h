#pragma once
// A kind of daily trial of "trials.txt": the range of its target count and
// the medals it pays at both ends of that range. No run-time state.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;

class TrialData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 7;

  static constexpr int32_t FLAG_DUPLI_NG = 1;

  static constexpr int32_t ID_DEPARTURE = 0;
  static constexpr int32_t ID_COMPOSE = 1;
  static constexpr int32_t ID_NEW_WORLD = 2;
  static constexpr int32_t ID_CASKET = 3;
  static constexpr int32_t ID_TRAINING = 4;
  static constexpr int32_t ID_QUEST = 5;
  static constexpr int32_t ID_PHOTO = 6;

  TrialData() = default;
  // One line: id, name, counts, medals, two explanations, flag.
  explicit TrialData(const String& src);

  void Load(const String& src);

  String name_;
  // {fewest, most or -1}; {medal at the fewest, at the most or -1}.
  IntArray counts_ = IntArray{1, -1};
  IntArray medals_ = IntArray{0, -1};
  sys::Array<String> explains_ = sys::Array<String>(2);
};

using TrialDataPtr = std::shared_ptr<TrialData>;

}  // namespace game
