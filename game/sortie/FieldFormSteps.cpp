// The field steps' handlers by operation.

#include "game/sortie/FieldForm.h"

namespace game {

FieldForm::StepEnd FieldForm::RunStep(ScriptEntry& entry, int32_t f) {
  (void)f;
  switch (entry.script[0]) {
    default:
      return StepEnd::kNoHandler;
  }
}

}  // namespace game
