// The field steps' handlers by operation.

#include "game/sortie/FieldForm.h"

namespace game {

FieldForm::StepEnd FieldForm::RunStep(ScriptEntry& entry, int32_t f) {
  switch (entry.script[0]) {
    case SCR_WAIT:
      // A wait of n holds the queue for n frames; the next step runs in the
      // frame after.
      if (f < entry.script[2]) return StepEnd::kWait;
      RemoveScriptEntry(entry);
      return StepEnd::kNext;
    default:
      return StepEnd::kNoHandler;
  }
}

}  // namespace game
