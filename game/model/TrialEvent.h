#pragma once
// A trial of a daily series: the task (a trial record), its goal and
// progress and the medals it gives.

#include <cstdint>
#include <memory>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"

namespace game {

class TrialData;

class TrialEvent : public orvel::ISerializable {
 public:
  TrialEvent() = default;

  // The trial record id_, or null when the table has no such row.
  std::shared_ptr<TrialData> GetData() const;
  // The record's explanation, its second one for a goal above 1 when that
  // one is not empty, with "<0>" replaced by the count still to reach, or
  // by terms_ once achieved. Empty without a record.
  orvel::String GetExplain() const;

  // id, achieve, medal, terms, count, day, new; read_ is the day's view
  // only and is not kept.
  void Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const override;
  // read_ comes back false.
  void Deserialize(const std::shared_ptr<orvel::InputStream>& stream) override;

  int32_t id_ = 0;
  bool achieve_ = false;
  int32_t medal_ = 0;
  int32_t terms_ = 0;
  int32_t count_ = 0;
  int32_t day_ = 0;
  bool new_ = false;
  bool read_ = false;
};

using TrialEventPtr = std::shared_ptr<TrialEvent>;

}  // namespace game
