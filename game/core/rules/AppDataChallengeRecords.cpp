// The game save's challenge blocks and the link of each town to its stage.
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

// A null entry counts as no challenge event, so the loops over the table can pass gaps straight
// in.
bool IsChallengeEvent(const std::shared_ptr<MapEventData>& event) {
  return event && event->Check(MapEventData::FLAG_CHALLENGE);
}

// Checks the count before any record is read, so a damaged number fails here and not after a long
// loop.
int32_t ReadRecordCount(const std::shared_ptr<orvel::InputStream>& is, const char16_t* what) {
  const int32_t n = StreamUtil::ReadInt(is);
  // A negative value skips the upper check. Otherwise 10 bytes left refuse a count of 3, as 12
  // exceeds 10; the product is 64 bits wide and cannot overflow.
  const int64_t remaining = is->Remaining();
  // Every record takes more than four bytes.
  if (n < 0 || (remaining >= 0 && int64_t{n} * 4 > remaining)) {
    throw orvel::IllegalFileException(String(what) + u": count " + JString::ValueOf(n));
  }
  return n;
}

// Places record at its id in table, growing it when needed. The challenge
// records are out of the table by then: a place still held belongs to a
// table record or to a record of the same block, and is damage.
template <typename T>
void Place(sys::Array<std::shared_ptr<T>>& table, const std::shared_ptr<T>& record, const char16_t* what) {
  const int32_t id = record->id_;
  if (id < table.Length() && table[id]) {
    throw orvel::IllegalFileException(String(what) + u": id " + JString::ValueOf(id) + u" is taken");
  }
  if (id >= table.Length()) {
    // An id of 12 with a table of 10 gives length 13, leaving places 10 and 11 null, so users of
    // the table must expect gaps.
    sys::Array<std::shared_ptr<T>> grown(id + 1);
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    table = grown;
  }
  table[id] = record;
}

}  // namespace

// Gathers the stages first because their number has to precede them; ReadChallengeStages reads the
// count and then that many records, in this layout.
void AppDataSaves::WriteChallengeStages(const std::shared_ptr<orvel::OutputStream>& os) const {
  std::vector<std::shared_ptr<StageData>> stages;
  for (const auto& stage : stageData_) {
    if (stage && stage->IsChallenge()) stages.push_back(stage);
  }
  StreamUtil::WriteInt(os, static_cast<int32_t>(stages.size()));
  for (const auto& stage : stages) stage->SaveChallenge(os);
}

void AppDataSaves::WriteChallengeEvents(const std::shared_ptr<orvel::OutputStream>& os) const {
  std::vector<std::shared_ptr<MapEventData>> events;
  for (const auto& event : mapEventData_) {
    if (IsChallengeEvent(event)) events.push_back(event);
  }
  StreamUtil::WriteInt(os, static_cast<int32_t>(events.size()));
  for (const auto& event : events) event->SaveChallenge(os);
}

// Builds a new table and leaves stageData_ itself in place, so an exception midway loses nothing.
// The old challenge stages are taken out first, which frees their ids for the ones being read.
Array<std::shared_ptr<StageData>> AppDataSaves::ReadChallengeStages(const std::shared_ptr<orvel::InputStream>& is) const {
  auto table = stageData_.Clone();
  for (int32_t i = 0; i < table.Length(); ++i) {
    if (table[i] && table[i]->IsChallenge()) table[i] = nullptr;
  }
  const int32_t n = ReadRecordCount(is, u"challenge stages");
  for (int32_t i = 0; i < n; ++i) {
    auto stage = std::make_shared<StageData>();
    stage->LoadChallenge(is);
    Place(table, stage, u"challenge stage");
  }
  return table;
}

Array<std::shared_ptr<MapEventData>> AppDataSaves::ReadChallengeEvents(const std::shared_ptr<orvel::InputStream>& is) const {
  auto table = mapEventData_.Clone();
  for (int32_t i = 0; i < table.Length(); ++i) {
    if (IsChallengeEvent(table[i])) table[i] = nullptr;
  }
  const int32_t n = ReadRecordCount(is, u"challenge events");
  for (int32_t i = 0; i < n; ++i) {
    auto event = std::make_shared<MapEventData>();
    event->LoadChallenge(is);
    // Has to come before Place, which would otherwise enlarge the table to fit a damaged id.
    if (event->id_ >= CHALLENGE_EVENT_ID_LIMIT) {
      throw orvel::IllegalFileException(u"challenge event: id " + JString::ValueOf(event->id_));
    }
    Place(table, event, u"challenge event");
  }
  return table;
}

// Stores each stage's table index in its town, so it must run again whenever stages change places.
// If two stages lead to the same town, the higher index stays; towns without a stage are not
// touched.
void AppDataSaves::LinkTownStages() {
  for (int32_t i = 0; i < stageData_.Length(); ++i) {
    const auto& stage = stageData_[i];
    if (!stage || !stage->existTown_) continue;
    const auto area = stage->GetArea();
    const auto town = area ? area->GetTown() : nullptr;
    if (town) town->stage_ = i;
  }
}

}  // namespace game
