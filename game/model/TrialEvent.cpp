#include "game/model/TrialEvent.h"

#include "framework/io/serial/StreamUtil.h"

namespace game {

using orvel::StreamUtil;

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
  read_ = false;
}

}  // namespace game
