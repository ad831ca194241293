/*
 * Ties a trial to its row of the application's trial table by index alone, looking the row up at
 * each call, so the explanation follows the table as it is now. The saved form carries no field
 * tags, so Serialize and Deserialize have to keep the same order and widths.
 */
#include "game/model/TrialEvent.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/TrialData.h"

namespace game {

using orvel::StreamUtil;

std::shared_ptr<TrialData> TrialEvent::GetData() const {
  const auto& table = AppData::GetInstance().trialData_;
  if (table.IsNull() || id_ < 0 || id_ >= table.Length()) return nullptr;
  return table[id_];
}

orvel::String TrialEvent::GetExplain() const {
  const auto data = GetData();
  if (!data || data->explains_.Length() < 2) return orvel::String(u"");
  orvel::String text = data->explains_[0];
  const orvel::String& second = data->explains_[1];
  if (terms_ > 1 && !second.IsNull() && second.Length() > 0) text = second;
  if (text.IsNull()) return orvel::String(u"");
  // With a goal of 5 and a count of 2 the text shows 3; once achieved it shows 5.
  const int32_t number = achieve_ ? terms_ : terms_ - count_;
  return orvel::StringUtil::Replace(text, orvel::JInteger::ToString(number));
}

void TrialEvent::Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const {
  StreamUtil::WriteInt(stream, id_);
  StreamUtil::WriteBoolean(stream, achieve_);
  StreamUtil::WriteInt(stream, medal_);
  StreamUtil::WriteInt(stream, terms_);
  StreamUtil::WriteInt(stream, count_);
  StreamUtil::WriteInt(stream, day_);
  StreamUtil::WriteBoolean(stream, new_);
}

void TrialEvent::Deserialize(const std::shared_ptr<orvel::InputStream>& stream) {
  id_ = StreamUtil::ReadInt(stream);
  achieve_ = StreamUtil::ReadBoolean(stream);
  medal_ = StreamUtil::ReadInt(stream);
  terms_ = StreamUtil::ReadInt(stream);
  count_ = StreamUtil::ReadInt(stream);
  day_ = StreamUtil::ReadInt(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  // Clears the mark an object read into a second time would otherwise keep.
  read_ = false;
}

}  // namespace game
