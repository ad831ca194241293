#include "game/boot/BootForm.h"

#include "game/core/AppData.h"

namespace game {

BootForm::BootForm() : orvel::FormBase(AppData::FORMID_BOOT) {}

}  // namespace game
