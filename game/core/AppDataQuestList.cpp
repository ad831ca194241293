// The player's quest list: posting a quest of a record at the clock's time,
// finding a quest by number, and the quest-list block of the game save.

#include <memory>

#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/model/Quest.h"

namespace game {

using orvel::StreamUtil;

namespace {

// The smallest save record of a quest.
constexpr int32_t kQuestRecordMin = 42;

}  // namespace

std::shared_ptr<Quest> AppData::MakeQuest(const QuestData* data, bool popup) {
  return MakeQuest(data, GetTimeMillis(), popup, nullptr);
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
