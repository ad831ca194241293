// Tool use effects: whether a tool acts on a pilot, a box's opening time,
// and the special-talk row of an exec script.

#include "game/data/ItemData.h"

#include <algorithm>

#include "game/data/EventData.h"

namespace game {

bool ItemData::IsUseCafePilot() const {
  if (!IsUseCafe()) return false;
  const int32_t effect = toolUseEffect_[0];
  return effect >= 0 && static_cast<size_t>(effect) < USEEFF_IS_PILOT.size() && USEEFF_IS_PILOT[effect];
}

int64_t ItemData::GetUseItemTime(int32_t medal) const {
  if (!IsUseCafe() || toolUseEffect_[0] != USEEFF_BOX || toolUseEffect_.Length() < 2) return 0;
  const int32_t kind = toolUseEffect_[1];
  if (kind < 0 || static_cast<size_t>(kind) >= BOXTIME.size()) return 0;
  const int64_t time = int64_t{BOXTIME[kind]} * 60000 - int64_t{medal} * MEDALINIT_TIME;
  return std::max<int64_t>(time, 0);
}

IntTable ItemData::CheckSpecialTalk(const IntTable& script, const String& text) {
  if (text.IsNull() || text.Length() == 0 || EventData::CheckScript(script, EventData::SCR_SPECIAL_TALK)) return script;
  const int32_t n = script.IsNull() ? 0 : script.Length();
  IntTable withTalk(n + 1);
  withTalk[0] = IntArray{EventData::SCR_SPECIAL_TALK};
  for (int32_t i = 0; i < n; ++i) withTalk[i + 1] = script[i];
  return withTalk;
}

}  // namespace game
