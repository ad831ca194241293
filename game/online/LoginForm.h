#pragma once
// The account link's stored values: the account key made once on the device
// (12 lower-case hexadecimal digits, from the system's secure random source)
// and the link flag. The key identifies the device to the account server: it
// is never written to a log.

#include <atomic>

#include "framework/runtime/lang/Base.h"

namespace game {

using orvel::String;

class LoginForm {
 public:
  static constexpr const char16_t* PREF_KEY = u"KEY";

  LoginForm() = delete;

  // Set while the account link is in use.
  static inline std::atomic<bool> flgLogin{false};

  // The stored account key; the empty text when none is stored.
  static String GetKey();
  // Stores a new account key.
  static void SetKey();
};

}  // namespace game
