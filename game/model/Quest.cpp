/*
 * Builds a quest from its record, moves it through its states while stamping wall-clock times,
 * derives values such as stage, costs and rewards, and saves and restores it. Init fills the
 * fields from the record and ChangeState makes the later moves, reading the old state before it
 * sets the new one. Deserialize runs Init first and then overwrites what the stream holds, field
 * by field in the order Serialize wrote them, so the two must change together. All quests reach
 * the game's tables and save through the one static apdat_.
 */
#include "game/model/Quest.h"

#include <algorithm>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

// Null until the first quest is constructed. The member functions use it without a test, which
// holds because calling them takes an instance.
AppData* Quest::apdat_ = nullptr;

namespace {

// A stored count of elements of at least elementBytes bytes each; a count
// the stream cannot hold is damage, not an allocation.
int32_t ReadCount(const orvel::InputStreamPtr& stream, int32_t elementBytes, const char16_t* what) {
  const int32_t n = StreamUtil::ReadInt(stream);
  const int64_t remaining = stream->Remaining();
  // A negative Remaining skips the size test. The product is taken in 64 bits so a huge count
  // cannot wrap past it: 5 ints need 20 bytes, so with 19 left the count is refused.
  if (n < 0 || (remaining >= 0 && int64_t{n} * elementBytes > remaining)) {
    throw orvel::IllegalFileException(u"quest " + String(what) + u": count " + JInteger::ToString(n));
  }
  return n;
}

IntArray ReadInts(const orvel::InputStreamPtr& stream, const char16_t* what) {
  const int32_t n = ReadCount(stream, 4, what);
  // The values gather in a growing vector first, so the array of n is allocated only once every
  // element has really been read, even where the stream could not tell its length.
  std::vector<int32_t> values;
  for (int32_t i = 0; i < n; ++i) values.push_back(StreamUtil::ReadInt(stream));
  IntArray out(n);
  std::copy(values.begin(), values.end(), out.begin());
  return out;
}

void WriteInts(const orvel::OutputStreamPtr& os, const IntArray& values) {
  // A null array is written as count 0 and so reads back as an empty array, not as null.
  const int32_t n = values.IsNull() ? 0 : values.Length();
  StreamUtil::WriteInt(os, n);
  for (int32_t i = 0; i < n; ++i) StreamUtil::WriteInt(os, values[i]);
}

// The types whose first argument is an index into the stage table.
bool IsStageType(int32_t type) {
  return type == QuestData::QUESTTYPE_ADVENTURE || type == QuestData::QUESTTYPE_ESCORT ||
         type == QuestData::QUESTTYPE_RESCUE;
}

}  // namespace

// Taken at every construction: a game state made anew (a test's fresh
// world) is the one later quests use.
Quest::Quest() { apdat_ = &AppData::GetInstance(); }

void Quest::Init() {
  // ChangeState also stamps postTimeBegin_. postTimeLength_ is not touched here, so a posting
  // limit is set separately.
  ChangeState(STATE_POST);
  read_ = false;
  new_ = true;
  boss_ = IntTable(0);
  prizeItems_ = IntArray(0);
  rescueX_ = rescueY_ = -1;
}

void Quest::Init(const std::shared_ptr<QuestData>& data) {
  Init();
  data_ = data;
  if (!data) return;
  level_ = data->level_;
  rankPoint_ = data->prizeRankPoint_;
  questType_ = data->questType_;
  // Cloned so that a change to this quest's arguments does not reach the record; null becomes an
  // empty array.
  questData_ = data->questData_.IsNull() ? IntArray(0) : data->questData_.Clone();
  boss_ = data->boss_;
  bossLeader_ = data->bossLeader_;
  prizeItems_ = data->prizeItems_;
  client_ = data->client_;
}

void Quest::ChangeState(int32_t state) {
  const int64_t now = AppData::GetTimeMillis();
  // On acceptance postTimeLength_ changes meaning from the limit to the time the quest was posted:
  // posted at 1,000,000 and accepted at 1,600,000 it becomes 600,000. A clock set back gives 0.
  // The value -1 means no limit and is left as it is.
  if (state == STATE_ACCEPT && state_ == STATE_POST && postTimeLength_ != -1) {
    rescueX_ = rescueY_ = -1;
    postTimeLength_ = std::max<int64_t>(now - postTimeBegin_, 0);
  }
  if (state == STATE_POST) postTimeBegin_ = now;
  // Only the step into completion counts, so setting the state again neither raises the
  // random-quest counter nor completes the record twice.
  if (state == STATE_COMPLETED && state_ != STATE_COMPLETED) {
    if (IsRandomQuest()) {
      if (apdat_->save_) ++apdat_->save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST];
    } else if (data_) {
      data_->completeClient_ = client_;
      data_->ChangeState(QuestData::STATE_COMPLETED);
    }
  }
  if (state == STATE_INVEST && questType_ == QuestData::QUESTTYPE_INVEST) investStartTime_ = now;
  // Assigned last, because the tests above compare the new state with the old one.
  state_ = state;
}

bool Quest::IsRandomQuest() const { return data_ && data_->IsRandomQuest(); }

String Quest::GetName() {
  // The replaced text is kept after the first call, so the script arguments should be final before
  // anyone asks for it.
  if (name_.IsNull() && data_) name_ = orvel::StringUtil::Replace(data_->name_, GetScriptArgument());
  return name_;
}

String Quest::GetExplain() {
  if (explain_.IsNull() && data_) explain_ = orvel::StringUtil::Replace(data_->explain_, GetScriptArgument());
  return explain_;
}

String Quest::GetScriptArgument() const { return data_ ? data_->GetScriptArgument(this) : String(u""); }

std::shared_ptr<StageData> Quest::GetStage() const {
  if (!IsStageType(questType_) || questData_.IsNull() || questData_.Length() == 0) return nullptr;
  const auto& stages = apdat_->stageData_;
  const int32_t id = questData_[0];
  // An index outside the stage table gives null, which callers must expect even for a stage quest.
  return id >= 0 && !stages.IsNull() && id < stages.Length() ? stages[id] : nullptr;
}

std::shared_ptr<AreaData> Quest::GetField() const {
  const auto stage = GetStage();
  return stage ? stage->GetArea() : nullptr;
}

int32_t Quest::GetIcon() const { return data_ ? data_->GetIcon() : -1; }

int32_t Quest::GetChara() const {
  const int32_t chara = data_ ? data_->chara_ : -1;
  // A record without a character of its own (-1) falls back to this quest's client.
  return chara == -1 ? client_ : chara;
}

IntTable Quest::GetPrizeList() {
  // Null means not built yet, an empty table means no prize. Items {7, 2} give the single entry
  // {0, 7, 2}.
  if (prizeList_.IsNull()) {
    if (!prizeItems_.IsNull() && prizeItems_.Length() >= 2) {
      prizeList_ = IntTable(1);
      prizeList_[0] = IntArray{PRIZETYPE_PACK, prizeItems_[0], prizeItems_[1]};
    } else {
      prizeList_ = IntTable(0);
    }
  }
  return prizeList_;
}

int64_t Quest::GetInvestTimeLength() const {
  const int32_t minutes = data_ ? data_->investTime_ : -1;
  // Widened before multiplying, since more than 35,791 minutes would overflow 32 bits.
  return minutes == -1 ? DEFAULT_INVEST_TIME : int64_t{minutes} * 60000;
}

int32_t Quest::GetInvestRatio() const {
  // Multiplied by 100 before dividing, or integer division would give 0 until the end. After 45
  // minutes of 3 hours this is 270,000,000 / 10,800,000 = 25. The clamp covers a clock set back
  // and a time already run out.
  const int64_t ratio = sys::Div((AppData::GetTimeMillis() - investStartTime_) * 100, GetInvestTimeLength());
  return static_cast<int32_t>(std::clamp<int64_t>(ratio, 0, 100));
}

int64_t Quest::GetPostedRemainingTime() const {
  if (postTimeLength_ == -1 || state_ != STATE_POST) return postTimeLength_;
  return std::max<int64_t>(postTimeLength_ + postTimeBegin_ - AppData::GetTimeMillis(), 0);
}

bool Quest::CheckClear() const {
  if (state_ == STATE_INVEST || state_ == STATE_COMPLETED) return false;
  const int32_t n = questData_.IsNull() ? 0 : questData_.Length();
  // Arguments are {item, count} here and {money} for an invest quest; every other type answers
  // false.
  if (questType_ == QuestData::QUESTTYPE_COLLECT && n >= 2) {
    return apdat_->GetStockItem(questData_[0]) >= questData_[1];
  }
  if (questType_ == QuestData::QUESTTYPE_INVEST && n >= 1) return apdat_->CheckMoney(questData_[0]);
  return false;
}

int32_t Quest::GetStaminaCost() const {
  const IntArray rule = data_ ? data_->costDefine_ : IntArray(0);
  const int32_t mode = !rule.IsNull() && rule.Length() > 0 ? rule[0] : 0;
  const int32_t value = !rule.IsNull() && rule.Length() > 1 ? rule[1] : -1;
  // A missing rule reads as mode 0 with value -1, which means no fixed value, so the stage's cost
  // applies.
  if (mode == 0 && value != -1) return value;
  int64_t base = 0;
  // A rescue quest has a stage too, but its base stays 0.
  if (questType_ == QuestData::QUESTTYPE_ADVENTURE || questType_ == QuestData::QUESTTYPE_ESCORT) {
    const auto stage = GetStage();
    if (stage) base = stage->GetStaminaCost();
  }
  int64_t cost = base;
  // With a base of 20, value -25 in mode 1 gives 1 rather than -5, and value 150 in mode 2 gives
  // 30.
  if (mode == 1) cost = std::max<int64_t>(base + value, 1);
  if (mode == 2) cost = std::max<int64_t>(base * value / 100, 1);
  return static_cast<int32_t>(std::clamp<int64_t>(cost, INT32_MIN, INT32_MAX));
}

int32_t Quest::GetAcquireRankPoint() const {
  const auto stage = GetStage();
  if (!stage) return 0;
  int64_t p = StageData::GetPrizeClearPoint(level_);
  if (questType_ == QuestData::QUESTTYPE_ESCORT) p = p * 200 / 100;
  if (questType_ == QuestData::QUESTTYPE_ADVENTURE) p = p * 150 / 100;
  const int32_t percent = data_ ? data_->prizeRankPoint_ : 0;
  // A percentage below 1 changes nothing. Example for an escort: 100 clear points become 200, a
  // record percentage of 50 makes 100, and with 40 stage points the result is (100 + 40) / 2 = 70.
  if (percent >= 1) p = p * percent / 100;
  const int64_t points = (p + stage->GetPrizeRankPoint()) / 2;
  return static_cast<int32_t>(std::clamp<int64_t>(points, INT32_MIN, INT32_MAX));
}

void Quest::Serialize(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, id_);
  // Read back as an index into the quest table, so a record's id_ must equal its place there. A
  // quest without a record writes -1, which Deserialize refuses.
  StreamUtil::WriteInt(os, data_ ? data_->id_ : -1);
  StreamUtil::WriteInt(os, state_);
  StreamUtil::WriteInt(os, client_);
  StreamUtil::WriteBoolean(os, read_);
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteLong(os, postTimeBegin_);
  StreamUtil::WriteLong(os, postTimeLength_);
  StreamUtil::WriteLong(os, investStartTime_);
  if (questType_ == QuestData::QUESTTYPE_RESCUE) {
    StreamUtil::WriteInt(os, rescueX_);
    StreamUtil::WriteInt(os, rescueY_);
  }
  // Other quests end here, as Init restores the rest from the record.
  if (!IsRandomQuest()) return;
  StreamUtil::WriteInt(os, level_);
  StreamUtil::WriteInt(os, rankPoint_);
  WriteInts(os, questData_);
  const int32_t rows = boss_.IsNull() ? 0 : boss_.Length();
  StreamUtil::WriteInt(os, rows);
  for (int32_t i = 0; i < rows; ++i) {
    const IntArray& row = boss_[i];
    // Each row takes exactly two ints, with 0 for a missing value, which is why the reader counts
    // 8 bytes per row.
    StreamUtil::WriteInt(os, !row.IsNull() && row.Length() > 0 ? row[0] : 0);
    StreamUtil::WriteInt(os, !row.IsNull() && row.Length() > 1 ? row[1] : 0);
  }
  StreamUtil::WriteInt(os, bossLeader_);
  WriteInts(os, prizeItems_);
}

void Quest::Deserialize(const orvel::InputStreamPtr& stream) {
  id_ = StreamUtil::ReadInt(stream);
  const int32_t dataId = StreamUtil::ReadInt(stream);
  const auto& records = apdat_->questData_;
  const std::shared_ptr<QuestData> data =
      dataId >= 0 && !records.IsNull() && dataId < records.Length() ? records[dataId] : nullptr;
  if (!data) {
    throw orvel::IllegalFileException(u"quest " + JInteger::ToString(id_) + u": no quest record " +
                                      JInteger::ToString(dataId));
  }
  // Must come before the reads below: it sets the type and record that decide which optional
  // fields follow, and its fresh state and times are then overwritten.
  Init(data);
  // Set directly, because ChangeState would stamp new times and could count a completion again.
  state_ = StreamUtil::ReadInt(stream);
  client_ = StreamUtil::ReadInt(stream);
  read_ = StreamUtil::ReadBoolean(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  postTimeBegin_ = StreamUtil::ReadLong(stream);
  postTimeLength_ = StreamUtil::ReadLong(stream);
  investStartTime_ = StreamUtil::ReadLong(stream);
  if (questType_ == QuestData::QUESTTYPE_RESCUE) {
    rescueX_ = StreamUtil::ReadInt(stream);
    rescueY_ = StreamUtil::ReadInt(stream);
  }
  if (!IsRandomQuest()) return;
  level_ = StreamUtil::ReadInt(stream);
  rankPoint_ = StreamUtil::ReadInt(stream);
  questData_ = ReadInts(stream, u"arguments");
  const int32_t rows = ReadCount(stream, 8, u"boss rows");
  std::vector<IntArray> boss;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t first = StreamUtil::ReadInt(stream);
    const int32_t second = StreamUtil::ReadInt(stream);
    boss.push_back(IntArray{first, second});
  }
  // A new table replaces the one Init shared with the record, so the record's rows stay as they
  // were.
  boss_ = IntTable(rows);
  for (int32_t i = 0; i < rows; ++i) boss_[i] = boss[static_cast<size_t>(i)];
  bossLeader_ = StreamUtil::ReadInt(stream);
  prizeItems_ = ReadInts(stream, u"prizes");
}

}  // namespace game
