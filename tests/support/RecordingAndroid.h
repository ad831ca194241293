#pragma once
// A device behind the Android bridge for tests: it keeps every call (kind,
// class or object, member, arguments) and answers as the test scripts it.
// Install it with ScopedAndroid; the facades then take their device
// branches (with APPLI_TYPE Android and the editor switch off, which
// ScopedAndroid sets and restores).
//
// Answers: Answer(target, member, value) for a fixed answer, or
// Handle(target, member, fn) for one computed from the arguments; target is
// the class name, or "object" for calls on handles. A call without a script
// answers none. NewObject and CurrentActivity hand out fresh handles. The
// runtime's locale and zone queries answer "ja", "JP", "Asia/Tokyo" and
// +9 h until scripted otherwise.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/app/Config.h"
#include "framework/platform/AndroidBridge.h"

namespace testsupport {

// An argument list as text, for comparisons: numbers in decimal (a long
// with "L", a float with "f"), true/false, texts in double quotes, null for
// none and null texts, arrays as [a b], objects as #handle.
inline std::string ArgsText(const orvel::JavaArgs& args) {
  std::string out;
  auto text = [](const sys::String& s) { return s.IsNull() ? std::string("null") : '"' + s.ToUtf8() + '"'; };
  for (const orvel::JavaValue& v : args) {
    if (!out.empty()) out += ',';
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            out += "null";
          } else if constexpr (std::is_same_v<T, bool>) {
            out += x ? "true" : "false";
          } else if constexpr (std::is_same_v<T, int32_t>) {
            out += std::to_string(x);
          } else if constexpr (std::is_same_v<T, int64_t>) {
            out += std::to_string(x) + "L";
          } else if constexpr (std::is_same_v<T, float>) {
            out += std::to_string(x) + "f";
          } else if constexpr (std::is_same_v<T, sys::String>) {
            out += text(x);
          } else if constexpr (std::is_same_v<T, orvel::JavaObject>) {
            out += "#" + std::to_string(x.handle);
          } else if (x.IsNull()) {
            out += "null";
          } else {
            out += '[';
            for (int32_t i = 0; i < x.Length(); ++i) {
              if (i > 0) out += ' ';
              if constexpr (std::is_same_v<T, sys::StringArray>) {
                out += text(x[i]);
              } else {
                out += std::to_string(x[i]);
              }
            }
            out += ']';
          }
        },
        v);
  }
  return out;
}

class RecordingAndroid final : public orvel::AndroidBridge {
 public:
  struct Record {
    std::string kind;    // "static", "get", "set", "new", "call", "field", "activity", "release"
    std::string target;  // class name, or "object"
    std::string member;
    orvel::JavaArgs args;
    int64_t object = 0;
  };
  using Handler = std::function<orvel::JavaValue(const orvel::JavaArgs&)>;

  // A phone in Japan unless a test scripts otherwise: the runtime's locale
  // and zone classes answer as such a phone's would.
  RecordingAndroid() {
    Answer("java.util.Locale", "getDefault", orvel::JavaObject{1000001});
    Answer("java.util.TimeZone", "getDefault", orvel::JavaObject{1000002});
    Answer("java.util.TimeZone", "getTimeZone", orvel::JavaObject{1000003});
    Answer("object", "getLanguage", sys::String(u"ja"));
    Answer("object", "getCountry", sys::String(u"JP"));
    Answer("object", "getID", sys::String(u"Asia/Tokyo"));
    Answer("object", "getRawOffset", int32_t{32400000});
  }

  bool IsDevice() const override { return true; }

  void Answer(const std::string& target, const std::string& member, orvel::JavaValue value) {
    Handle(target, member, [value](const orvel::JavaArgs&) { return value; });
  }
  void Handle(const std::string& target, const std::string& member, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[target + "#" + member] = std::move(handler);
  }

  orvel::JavaValue CallStatic(const sys::String& c, const sys::String& m, const orvel::JavaArgs& a) override {
    return record("static", c.ToUtf8(), m.ToUtf8(), a);
  }
  orvel::JavaValue GetStatic(const sys::String& c, const sys::String& f) override {
    return record("get", c.ToUtf8(), f.ToUtf8(), {});
  }
  void SetStatic(const sys::String& c, const sys::String& f, const orvel::JavaValue& v) override {
    record("set", c.ToUtf8(), f.ToUtf8(), {v});
  }
  orvel::JavaObject NewObject(const sys::String& c, const orvel::JavaArgs& a) override {
    record("new", c.ToUtf8(), "", a);
    return fresh();
  }
  orvel::JavaValue Call(orvel::JavaObject o, const sys::String& m, const orvel::JavaArgs& a) override {
    return record("call", "object", m.ToUtf8(), a, o.handle);
  }
  orvel::JavaValue Get(orvel::JavaObject o, const sys::String& f) override {
    return record("field", "object", f.ToUtf8(), {}, o.handle);
  }
  orvel::JavaObject CurrentActivity() override {
    record("activity", "", "", {});
    return fresh();
  }
  void Release(orvel::JavaObject o) override { record("release", "object", "", {}, o.handle); }

  std::vector<Record> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The calls of one member (any kind), in order.
  std::vector<Record> CallsOf(const std::string& member) const {
    std::vector<Record> out;
    for (const Record& c : Calls())
      if (c.member == member) out.push_back(c);
    return out;
  }
  size_t CountOf(const std::string& member) const { return CallsOf(member).size(); }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  orvel::JavaValue record(const std::string& kind, const std::string& target, const std::string& member,
                          const orvel::JavaArgs& args, int64_t object = 0) {
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back({kind, target, member, args, object});
      auto it = handlers_.find(target + "#" + member);
      if (it != handlers_.end()) handler = it->second;
    }
    return handler ? handler(args) : orvel::JavaValue{};
  }
  orvel::JavaObject fresh() {
    std::lock_guard lock(mutex_);
    return orvel::JavaObject{++lastHandle_};
  }

  mutable std::mutex mutex_;
  std::vector<Record> calls_;
  std::map<std::string, Handler> handlers_;
  int64_t lastHandle_ = 0;
};

// Installs a recording device for one scope and makes the configuration the
// device platform's; both are put back afterwards.
class ScopedAndroid {
 public:
  ScopedAndroid() : android(std::make_shared<RecordingAndroid>()) {
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    orvel::Config::OMBRA_EDITOR = false;
    orvel::AndroidBridge::Install(android);
  }
  ~ScopedAndroid() {
    orvel::AndroidBridge::Install(nullptr);
    orvel::Config::APPLI_TYPE = savedType_;
    orvel::Config::OMBRA_EDITOR = savedEditor_;
  }
  ScopedAndroid(const ScopedAndroid&) = delete;
  ScopedAndroid& operator=(const ScopedAndroid&) = delete;

  RecordingAndroid* operator->() const { return android.get(); }
  std::shared_ptr<RecordingAndroid> android;

 private:
  int32_t savedType_ = orvel::Config::APPLI_TYPE.load();
  bool savedEditor_ = orvel::Config::OMBRA_EDITOR.load();
};

}  // namespace testsupport
