// The player's quest list: posting a quest of a record, finding a quest by
// number, and the quest-list block of the game save.

#include <memory>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/data/QuestData.h"
#include "game/model/Quest.h"

namespace game {

using orvel::StreamUtil;

namespace {

// Quests that would leave the board within this many ms are not posted.
constexpr int64_t kPostMargin = 15001;
// The key of the posting notice, queued once however many quests arrive.
constexpr int32_t kNewQuestNoticeKey = 98810;
// The smallest save record of a quest.
constexpr int32_t kQuestRecordMin = 42;

}  // namespace

std::shared_ptr<Quest> AppData::MakeQuest(const QuestData* data, bool popup) {
  if (data == nullptr) throw sys::ArgumentNullException(u"data");
  if (!save_) throw sys::InvalidOperationException(u"quests are posted in a running game");
  const int32_t index = data->id_;
  const bool held = index >= 0 && index < questData_.Length() && questData_[index].get() == data;
  if (!held) {
    throw sys::ArgumentException(u"quest record " + orvel::JInteger::ToString(index) + u" is not in the quest table");
  }
  const std::shared_ptr<QuestData> record = questData_[index];
  if (record->Check(QuestData::FLAG_ABOLITION)) return nullptr;

  const int64_t now = GetTimeMillis();
  auto quest = std::make_shared<Quest>();
  quest->Init(record);
  quest->postTimeBegin_ = now;
  if (record->IsRandomQuest()) {
    quest->postTimeLength_ = Quest::DEFAULT_POST_LENGTH;
  } else {
    quest->postTimeLength_ = record->postHour_.Length() == 0 ? -1 : GetRandomTime(record->postHour_);
  }
  if (quest->postTimeLength_ != -1 && quest->postTimeLength_ + quest->postTimeBegin_ - now < kPostMargin) {
    return nullptr;
  }
  quest->id_ = save_->ints[SAVEI_QUEST_ID]++;
  if (record->findsScript_.Length() > 0) {
    save_->ints[SAVEI_TALK_CHARA] = quest->client_;
    try {
      ExecuteScript(record->findsScript_, popup, quest->GetScriptArgument(), IntArray(), 0);
    } catch (const std::exception&) {
      // A finds script that fails does not keep the quest off the board.
    }
  }
  if (!record->IsRandomQuest()) record->state_ = QuestData::STATE_POST;
  questList_.push_back(quest);
  if (!CheckPopupMessageAndScript(kNewQuestNoticeKey)) {
    AddPopupScriptBuffer(kNewQuestNoticeKey, IntArray(0), 0, MyFormBase::LT(u"新しい依頼が届きました"), -1, 0);
  }
  return quest;
}

std::shared_ptr<Quest> AppData::GetQuest(int32_t id) const {
  for (const auto& quest : questList_) {
    if (quest->id_ == id) return quest;
  }
  return nullptr;
}

ByteArray AppData::WriteQuestList() const {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, static_cast<int32_t>(questList_.size()));
  for (const auto& quest : questList_) quest->Serialize(os);
  return os->ToByteArray();
}

std::vector<std::shared_ptr<Quest>> AppData::ReadQuestList(const ByteArray& block) const {
  std::vector<std::shared_ptr<Quest>> quests;
  auto is = std::make_shared<orvel::ByteArrayInputStream>(block.IsNull() ? ByteArray(0) : block);
  const int32_t n = StreamUtil::ReadInt(is);
  if (n < 0 || int64_t{n} * kQuestRecordMin > is->Remaining()) {
    throw orvel::IllegalFileException(u"quests: count " + orvel::JInteger::ToString(n));
  }
  for (int32_t i = 0; i < n; ++i) {
    auto quest = std::make_shared<Quest>();
    quest->Deserialize(is);
    quests.push_back(std::move(quest));
  }
  return quests;
}

}  // namespace game
