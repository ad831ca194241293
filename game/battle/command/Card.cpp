#include "game/battle/command/Card.h"

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/StreamUtil.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"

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

void Card::DrawCard(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t number) {
  const auto& field = AppData::GetInstance().resField_;
  const auto at = [&g](const std::shared_ptr<orvel::ResourceManager>& set, int32_t px, int32_t py, int32_t bank,
                       int32_t frame) {
    if (FindBank(set, bank) != nullptr) set->DrawSeb(g, static_cast<float>(px), static_cast<float>(py), bank, frame);
  };
  at(field, x, y, RESFIELD_CARD, type);
  at(field, x + 17, y + 4, RESFIELD_CARDNUM, number - 1);
}

}  // namespace game
