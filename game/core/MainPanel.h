#pragma once
// The game's text-entry panel: the framework's name-entry panel with the
// game's defaults (maximum length 14, input mode 2, the framework's item
// name).

#include <cstdint>

#include "framework/platform/panel/MainPanel.h"

namespace game::panel {

class MainPanel : public orvel::panel::MainPanel {
 public:
  static constexpr int32_t DEFAULT_MAX_LENGTH = 14;
  static constexpr int32_t DEFAULT_INPUT_MODE = 2;

  MainPanel() = default;
  MainPanel(const orvel::String& label, const orvel::String& defaultText)
      : MainPanel(label, defaultText, DEFAULT_MAX_LENGTH) {}
  MainPanel(const orvel::String& label, const orvel::String& defaultText, int32_t maxLength)
      : orvel::panel::MainPanel(label, defaultText, maxLength, DEFAULT_INPUT_MODE, orvel::String()) {}

  orvel::String Show(orvel::Canvas& canvas) override { return orvel::panel::MainPanel::Show(canvas); }
  void Show(orvel::Canvas& canvas, OnFinishMethod onFinishMethod) override {
    orvel::panel::MainPanel::Show(canvas, std::move(onFinishMethod));
  }
};

}  // namespace game::panel
