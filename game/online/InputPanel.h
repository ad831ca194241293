#pragma once
// The game's code-entry panel: the framework's name-entry panel with a
// label, a default text, a length limit, an input mode and an item name.
// The friend pages take the nickname and the searched id with it, the title
// its data code and the support screen its inquiry code. Held in a
// shared_ptr while it is open (the panel's warning reopens it).

#include <cstdint>

#include "framework/platform/panel/MainPanel.h"

namespace game {

class InputPanel : public orvel::panel::MainPanel {
 public:
  InputPanel() = default;
  InputPanel(const orvel::String& label, const orvel::String& defaultText, int32_t maxLength, int32_t inputMode,
             const orvel::String& itemName)
      : orvel::panel::MainPanel(label, defaultText, maxLength, inputMode, itemName) {}

  orvel::String Show(orvel::Canvas& canvas) override { return orvel::panel::MainPanel::Show(canvas); }
  void Show(orvel::Canvas& canvas, OnFinishMethod onFinishMethod) override {
    orvel::panel::MainPanel::Show(canvas, std::move(onFinishMethod));
  }
};

}  // namespace game
