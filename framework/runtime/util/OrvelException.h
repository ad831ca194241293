#pragma once
// The framework's base error: the platform's error plus a text for the user.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class OrvelException : public sys::Exception {
 public:
  // The platform's default message with a text for the user.
  explicit OrvelException(String displayMessage);
  OrvelException(String message, String displayMessage, std::exception_ptr exception);

  const String& DisplayMessage() const { return displayMessage_; }
  String TypeName() const override { return u"orvel.util.OrvelException"; }

 protected:
  void SetDisplayMessage(String text) { displayMessage_ = std::move(text); }

 private:
  String displayMessage_;
};

}  // namespace orvel
