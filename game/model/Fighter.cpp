/*
 * Turns a fighter's position, height and facing into one draw record queued in AppData's normal
 * depth list.
 */
#include "game/model/Fighter.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "game/core/AppData.h"
#include "game/model/Airplane.h"

namespace game {

void Fighter::Render(float ofsX, float ofsY) {
  AppData& app = AppData::GetInstance();
  const auto it = std::find_if(app.fighters_.begin(), app.fighters_.end(),
                               [this](const FighterPtr& f) { return f.get() == this; });
  // The record carries the list index, so an unlisted fighter cannot be named.
  if (it == app.fighters_.end()) throw sys::InvalidOperationException(u"the fighter is not in the fighter list");
  const int32_t id = static_cast<int32_t>(it - app.fighters_.begin());
  const auto x = static_cast<int32_t>(x_ + ofsX);
  const auto y = static_cast<int32_t>(y_ - h_ + ofsY);
  // Only DIR_LEFT negates the width, 100 becoming -100; the unset direction -1 stays positive.
  const int32_t scaleX = dir_ == DIR_LEFT ? -scale_ : scale_;
  // Depth ignores h_; multiplying before the cast keeps fractions, so y_ 1.5 gives 300.
  app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIGHTER, id, static_cast<int32_t>(y_ * 200), -1,
                       pattern_, x, y, 0, -1, scaleX, scale_, 0, 0, 0);
}

}  // namespace game
