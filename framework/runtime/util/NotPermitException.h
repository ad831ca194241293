#pragma once
// A permission the game needs was refused (file access denied, ...).

#include <cstdint>

#include "framework/runtime/util/OrvelException.h"

namespace orvel {

enum class PermissionType : int32_t { Storage = 0 };

class NotPermitException : public OrvelException {
 public:
  NotPermitException(PermissionType type, String message, String displayMessage, std::exception_ptr exception);
  // The display text is the notice for the permission type, translated, then
  // "<br>", then the message.
  NotPermitException(PermissionType type, String message, std::exception_ptr exception);

  PermissionType Type() const { return type_; }
  String TypeName() const override { return u"orvel.util.NotPermitException"; }
  // The inner error's text when there is one, else the error's own text.
  String ToString() const override;

 private:
  PermissionType type_;
};

}  // namespace orvel
