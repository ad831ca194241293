// The pad's settings kept in the system save.

#include "framework/graphics/TextLayout.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"

namespace game {

// Hands the saved layout mode, option page and text-rectangle switch to the pad and the text
// layout; StorePadSettings fills the same three slots. Both need sysSave_ in place.
void AppDataSaves::ApplyPadSettings() {
  GamePad& pad = GamePad::GetInstance();
  pad.SetLayoutMode(sysSave_->ints[SYSSAVEI_LAYOUTMODE]);
  pad.SetOptionPage(sysSave_->ints[SYSSAVEI_OPTIONPAGE]);
  // Only a stored 1 turns the rectangles on.
  orvel::TextLayout::SetRenderRectVisible(sysSave_->ints[SYSSAVEI_TEXTRECT] == 1);
}

void AppDataSaves::StorePadSettings() {
  const GamePad& pad = GamePad::GetInstance();
  sysSave_->ints[SYSSAVEI_LAYOUTMODE] = pad.GetLayoutMode();
  sysSave_->ints[SYSSAVEI_OPTIONPAGE] = pad.GetOptionPage();
  sysSave_->ints[SYSSAVEI_TEXTRECT] = orvel::TextLayout::GetRenderRectVisible() ? 1 : 0;
}

}  // namespace game
