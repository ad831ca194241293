// The player's quest list: posting a quest of a record at the clock's time
// and finding a quest by number.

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

std::shared_ptr<Quest> AppDataEvents::MakeQuest(const QuestData* data, bool popup) {
  return MakeQuest(data, GetTimeMillis(), popup, nullptr);
}

std::shared_ptr<Quest> AppDataEvents::GetQuest(int32_t id) const {
  for (const auto& quest : questList_) {
    if (quest->id_ == id) return quest;
  }
  return nullptr;
}

}  // namespace game
