#pragma once
// The framework's UI error, with status codes. Its status is not kept:
// GetStatus answers -1 whatever the error was made with.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class UIException : public sys::Exception {
 public:
  static constexpr int32_t UNDEFINED = 0;
  static constexpr int32_t ILLEGAL_STATE = 1;
  static constexpr int32_t NO_RESOURCES = 2;
  static constexpr int32_t BUSY_RESOURCE = 3;
  static constexpr int32_t UNSUPPORTED_FORMAT = 4;

  UIException() = default;
  explicit UIException(String message) : sys::Exception(std::move(message)) {}

  int32_t GetStatus() const { return -1; }
  String TypeName() const override { return u"orvel.ui.UIException"; }
};

}  // namespace orvel
