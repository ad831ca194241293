#pragma once
// A button of a text-entry panel; its text is translated, then taken as a
// soft-key label.

#include <cstdint>

#include "framework/platform/panel/Component.h"

namespace orvel::panel {

class Button : public Component {
 public:
  explicit Button(const String& label);
  const String& GetLabel() const { return label_; }
  void SetEnabled(bool /*enabled*/) {}
  int32_t GetWidth() const { return 60; }
  int32_t GetHeight() const { return 12; }

 private:
  String label_;
};

}  // namespace orvel::panel
