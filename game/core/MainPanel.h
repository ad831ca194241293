#pragma once
// The game's text-entry panel: the framework's name-entry panel with the
// game's defaults (maximum length 14, input mode 2, the framework's item
// name). Every name a player types for the game (the leader's, a pupil's,
// an aircraft's, the team's) goes through it, so it holds the one rule of
// what a typed name may contain: no tab, line break or other control
// character, and no "<" (which would open a colour or layout tag wherever
// the name is drawn). A refused text gets the panel's symbol warning and
// the panel opens again with it.

#include <cstdint>
#include <memory>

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

  // The typed-name rule for one character. The end mark U+0008 that a
  // player's earlier name carries passes: it is the panel's own, not typed.
  static bool IsNameChar(char16_t c);
  // Every character of text passes (null passes: nothing was typed).
  static bool IsName(const orvel::String& text);

  // The OK button refuses a text the rule refuses before the framework's
  // own checks see it (they would turn a line break into a space).
  void ComponentAction(const std::shared_ptr<orvel::panel::Component>& c, int32_t type, int32_t param) override;
  orvel::String Show(orvel::Canvas& canvas) override { return orvel::panel::MainPanel::Show(canvas); }
  void Show(orvel::Canvas& canvas, OnFinishMethod onFinishMethod) override {
    orvel::panel::MainPanel::Show(canvas, std::move(onFinishMethod));
  }
};

}  // namespace game::panel
