#pragma once
// The support screen: shows a failure and offers the support report for it.

#include "framework/forms/FormBase.h"

namespace game {

using orvel::String;

class SpForm : public orvel::FormBase {
 public:
  static constexpr int32_t FORMID_SUPPORT = 11;

  // For a failure, given as its text.
  explicit SpForm(const String& error, bool bootFailed = false);

  // Removes every form and pushes a support screen for the failure.
  static void Show(const String& error, bool bootFailed);

  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }

  const String& GetError() const { return error_; }
  bool IsBootFailed() const { return bootFailed_; }

 private:
  String error_;
  bool bootFailed_;
};

}  // namespace game
