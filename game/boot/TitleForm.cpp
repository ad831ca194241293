#include "game/boot/TitleForm.h"

#include "game/core/AppData.h"

namespace game {

TitleForm::TitleForm() : orvel::FormBase(AppData::FORMID_TITLE) {}

}  // namespace game
