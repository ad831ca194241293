/*
 * Saves and loads a card as two ints, type before value; comboLevel_ is not stored and loading
 * leaves it unchanged.
 */
#include "game/battle/Card.h"

#include "framework/io/serial/StreamUtil.h"

namespace game {

using orvel::StreamUtil;

void Card::Serialize(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, type_);
  StreamUtil::WriteInt(os, value_);
}

void Card::Deserialize(const orvel::InputStreamPtr& stream) {
  type_ = StreamUtil::ReadInt(stream);
  value_ = StreamUtil::ReadInt(stream);
}

}  // namespace game
