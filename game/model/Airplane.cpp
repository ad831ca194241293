#include "game/model/Airplane.h"

#include "framework/io/serial/StreamUtil.h"

namespace game {

void Airplane::Serialize(const orvel::OutputStreamPtr& os) const { orvel::StreamUtil::WriteInt(os, id_); }

void Airplane::Deserialize(const orvel::InputStreamPtr& stream) { id_ = orvel::StreamUtil::ReadInt(stream); }

}  // namespace game
