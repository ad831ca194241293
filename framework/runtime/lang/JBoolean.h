#pragma once
// A boxed boolean, for object lists and tagged data.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JBoolean : public sys::Object {
 public:
  explicit JBoolean(bool value) : value_(value) {}
  bool BooleanValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override { return value_ ? 1 : 0; }
  String ToString() const override;  // "True" or "False"

 private:
  bool value_;
};

}  // namespace orvel
