#pragma once
// The application's hook object for framework-wide events and for turning
// objects into stored identifiers and back. The application owns one (a
// plain CommonControl unless the game installs its own); the base answers
// nothing: ToId gives -1 and FromId none.

#include <cstdint>
#include <map>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class CommonControl {
 public:
  // The five event identifiers, in the order they are made.
  static constexpr int32_t EVT_HIDDEN = 1;
  static constexpr int32_t EVT_SLEEP = 2;
  static constexpr int32_t EVT_BROWSER = 3;
  static constexpr int32_t EVT_EXIT = 4;
  static constexpr int32_t EVT_RESUME = 5;

  using Params = std::map<String, sys::ObjectPtr>;

  virtual ~CommonControl() = default;
  virtual void OnEvent(int32_t /*evtId*/, int32_t /*value*/, const Params& /*param*/) {}
  virtual int32_t ToId(const sys::ObjectPtr& /*obj*/) { return -1; }
  virtual sys::ObjectPtr FromId(int32_t /*id*/) { return nullptr; }

  // Calls OnEvent of the application's common control (nothing without an
  // application).
  static void DoEvent(int32_t evtId, int32_t value, const Params& param);
  // The same with up to three pairs; a pair whose key is null is left out.
  static void DoEvent(int32_t evtId, int32_t value, const String& key1, sys::ObjectPtr value1,
                      const String& key2 = String(), sys::ObjectPtr value2 = nullptr,
                      const String& key3 = String(), sys::ObjectPtr value3 = nullptr);
};

}  // namespace orvel
