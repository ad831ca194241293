// The field map's drawing asks what dialog it waits on: the dialog is a
// menu screen, which the map's own layer cannot name.

#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"

namespace game {

bool FieldForm::AsksMedalPick() const { return dialog_ && dialog_->dialogId_ == SubForm::DLGID_MEDALPICK; }

}  // namespace game
