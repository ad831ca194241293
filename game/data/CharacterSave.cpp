// The saved state of a person in the game save's pilot block.

#include "framework/io/serial/StreamUtil.h"
#include "game/data/Character.h"

namespace game {

using orvel::StreamUtil;

// Type and state go first because they decide which fields follow. Deserialize takes the same
// branches, so a change to the layout has to be made in both. Removed people and network people
// who are not members store these two bytes only.
void Character::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<uint8_t>(type_));
  StreamUtil::WriteByte(os, static_cast<uint8_t>(state_));
  if (state_ == STATE_REMOVE) return;
  if (type_ == TYPE_NETWORK && state_ != STATE_MEMBER) return;
  if (type_ == TYPE_SPECIAL) {
    StreamUtil::WriteBoolean(os, isRoomAppearance_);
    StreamUtil::WriteByte(os, static_cast<uint8_t>(unGuestCount_));
    return;
  }
  StreamUtil::WriteBoolean(os, mercenaryLock_);
}

// Fields that a branch does not store keep the values they had before the call.
void Character::Deserialize(const orvel::InputStreamPtr& stream) {
  type_ = StreamUtil::ReadByte(stream);
  state_ = StreamUtil::ReadByte(stream);
  if (state_ == STATE_REMOVE) return;
  if (type_ == TYPE_NETWORK && state_ != STATE_MEMBER) return;
  if (type_ == TYPE_SPECIAL) {
    isRoomAppearance_ = StreamUtil::ReadBoolean(stream);
    unGuestCount_ = StreamUtil::ReadByte(stream);
    return;
  }
  mercenaryLock_ = StreamUtil::ReadBoolean(stream);
}

}  // namespace game
