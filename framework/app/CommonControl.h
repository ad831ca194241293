#pragma once
// The application's hook object for framework-wide events and for turning
// objects into stored identifiers and back (StreamUtil::WriteId / ReadId).
// The application owns one (a plain CommonControl unless the game installs
// its own); the base answers nothing: OnEvent does nothing, ToId gives -1
// and FromId none.

#include <atomic>
#include <cstdint>
#include <map>

#include "framework/app/Id.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class CommonControl {
 public:
  // The owner name of the identifiers this class makes.
  static constexpr const char16_t* TYPE_NAME = u"orvel.ui.CommonControl";

  // A new identifier owned by CommonControl: the value after the last one
  // handed out (the first is 1).
  static Id RegistId();

  // The five event identifiers, made first and in this order (1 to 5).
  static const Id EVT_HIDDEN;
  static const Id EVT_SLEEP;
  static const Id EVT_BROWSER;
  static const Id EVT_EXIT;
  static const Id EVT_RESUME;

  using Params = std::map<String, sys::ObjectPtr>;

  virtual ~CommonControl() = default;
  virtual void OnEvent(const Id& /*evtId*/, int32_t /*value*/, const Params& /*param*/) {}
  virtual int32_t ToId(const sys::ObjectPtr& /*obj*/) { return -1; }
  virtual sys::ObjectPtr FromId(int32_t /*id*/) { return nullptr; }

  // Calls OnEvent of the application's common control (nothing without an
  // application).
  static void DoEvent(const Id& evtId, int32_t value, const Params& param);
  // The same with up to three pairs; a pair whose key is null is left out.
  static void DoEvent(const Id& evtId, int32_t value, const String& key1, sys::ObjectPtr value1,
                      const String& key2 = String(), sys::ObjectPtr value2 = nullptr,
                      const String& key3 = String(), sys::ObjectPtr value3 = nullptr);

 private:
  static std::atomic<int32_t>& makeId();
};

}  // namespace orvel
