#pragma once
// A small typed identifier: an integer (-1: none) that remembers the class
// that made it, with a derived key text ("owner.value", or the value alone
// without an owner; empty for -1) and a name. The name is that of the
// owner's static field holding this very object, which the owner registers
// with RegistName; "Unknown" otherwise. Ids compare by value only.

#include <cstdint>
#include <memory>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Id final : public ISerializable {
 public:
  Id() : Id(-1, String()) {}
  // `type` is the owner's full class name ("orvel.ui.CommonControl"), or
  // none.
  Id(int32_t id, const String& type);

  int32_t Value = -1;
  String Type;  // the owner's full name, or ""
  String Key;

  String Name() const;
  // Name + "(" + Value + ")", after the owner's simple name and "." when the
  // owner's name holds a ".".
  String ToString() const;

  operator int32_t() const { return Value; }  // NOLINT: an id stands for its value
  friend bool operator==(const Id& a, const Id& b) { return a.Value == b.Value; }
  friend bool operator==(const Id& a, int32_t b) { return a.Value == b; }
  bool Equals(const Id& other) const { return Value == other.Value; }
  bool Equals(int32_t other) const { return Value == other; }

  // Name, Type and Key as StreamUtil texts, then Value as a big-endian
  // 32-bit integer; reading interns the three texts.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const override;
  void Deserialize(const std::shared_ptr<InputStream>& stream) override;

  // The interned text: the equal text already kept, or `s` after keeping it
  // (none stays none).
  static String Regist(const String& s);
  // Names a static identifier of its owner (the owner calls it once).
  static void RegistName(const Id& field, const String& name);

  static const Id Empty;

 private:
  void init(int32_t id, const String& type);
  mutable String name_;
};

}  // namespace orvel
