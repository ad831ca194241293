#pragma once
// Platform objects for the container tests: a boxed number with value
// equality and a natural order, and a plain object equal only to itself.

#include <memory>

#include "engine/sys/IComparable.h"
#include "engine/sys/Object.h"

namespace utiltest {

class Num : public sys::Object, public sys::IComparable {
 public:
  explicit Num(int v) : v_(v) {}
  int Value() const { return v_; }
  bool Equals(const sys::Object* other) const override {
    const auto* n = dynamic_cast<const Num*>(other);
    return n && n->v_ == v_;
  }
  int32_t CompareTo(const sys::Object* other) const override {
    const auto* n = dynamic_cast<const Num*>(other);
    return n ? (v_ < n->v_ ? -1 : (v_ > n->v_ ? 1 : 0)) : 1;
  }

 private:
  int v_;
};

class Plain : public sys::Object {};

inline std::shared_ptr<Num> N(int v) { return std::make_shared<Num>(v); }

}  // namespace utiltest
