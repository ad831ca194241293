#include "game/model/DelayEvent.h"

#include "game/core/AppData.h"

namespace game {

DelayEvent::DelayEvent(const sys::Array<sys::Array<int32_t>>& script, int32_t line, int32_t wait, int32_t hour,
                       int32_t chara, const String& args, const sys::Array<int32_t>& argi)
    : delayId_(AppData::GetInstance().GetDelayId(script)),
      line_(line),
      wait_(wait),
      hour_(hour),
      chara_(chara),
      script_(script),
      args_(args),
      argi_(argi.IsNull() ? argi : argi.Clone()) {}

}  // namespace game
