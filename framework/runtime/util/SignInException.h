/*
 * Specializes sys::IOException, so a handler for that base also catches it, while TypeName still
 * yields its own name.
 */
#pragma once
// A failed sign-in.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class SignInException : public sys::IOException {
 public:
  SignInException() : sys::IOException(u"I/O error occurred.") {}
  explicit SignInException(String msg) : sys::IOException(std::move(msg)) {}
  String TypeName() const override { return u"orvel.util.SignInException"; }
};

}  // namespace orvel
