#include "game/boot/SpForm.h"

#include "game/core/FormManager.h"

namespace game {

SpForm::SpForm(const String& error, bool bootFailed)
    : orvel::FormBase(FORMID_SUPPORT), error_(error), bootFailed_(bootFailed) {}

void SpForm::Show(const String& error, bool bootFailed) {
  FormManager& forms = FormManager::GetInstance();
  forms.RemoveAllForms();
  forms.Push(std::make_shared<SpForm>(error, bootFailed));
}

}  // namespace game
