// The command rows of a game screen, drawn by the game state on the
// screen's behalf.

#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"

namespace game {

// The inline overloads without a margin arrive here with margin 1. Passing this names the row's
// owner.
std::array<int32_t, 4> MyFormBase::DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                               int32_t anchor, bool active, int32_t margin, bool cursor) {
  return AppData::GetInstance().DrawCommand(g, str, x, y, anchor, active, margin, cursor, this, loopCounter_);
}

// Not virtual and not routed through the margin form, so a screen's override of that form leaves
// coloured rows unchanged.
std::array<int32_t, 4> MyFormBase::DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                               int32_t anchor, bool active, int32_t margin, bool cursor,
                                               int32_t color) {
  return AppData::GetInstance().DrawCommand(g, str, x, y, anchor, active, margin, cursor, this, loopCounter_, color);
}

// Has as many parameters as the margin form; the sixth and seventh argument types tell them apart,
// int then bool here, bool then int there.
std::array<int32_t, 4> MyFormBase::DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y,
                                               int32_t w, int32_t anchor, bool active, bool cursor) {
  return AppData::GetInstance().DrawCommand(g, str, x, y, w, anchor, active, cursor, this, loopCounter_);
}

}  // namespace game
