#include "game/data/TrainingData.h"

#include "game/core/AppData.h"

namespace game {

void TrainingData::Find() {
  if (state_ == STATE_UNFINDED) new_ = true;
  state_ = STATE_FINDED;
  AppData::GetInstance().ExecuteScript(execsScript_, true, name_, IntArray(), 0);
}

}  // namespace game
