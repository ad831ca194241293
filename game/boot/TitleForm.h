#pragma once
// The title screen, which continues a saved game or starts a new one.

#include "framework/forms/FormBase.h"

namespace game {

class TitleForm : public orvel::FormBase {
 public:
  TitleForm();

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

}  // namespace game
