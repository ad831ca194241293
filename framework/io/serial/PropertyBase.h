#pragma once
// The slot kinds of a typed record and the two operations every record form
// offers: its byte form and a plain Property copy.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Property;

class PropertyBase : public sys::Object {
 public:
  static constexpr int32_t TYPE_PRO = 0;  // nested records
  static constexpr int32_t TYPE_INT = 1;  // 32-bit integers
  static constexpr int32_t TYPE_LNG = 2;  // 64-bit integers
  static constexpr int32_t TYPE_STR = 3;  // texts
  static constexpr int32_t TYPE_BIN = 4;  // byte arrays
  static constexpr int32_t TYPE_END = 5;  // the number of kinds

  PropertyBase() = default;
  PropertyBase(const PropertyBase&) = default;
  PropertyBase(PropertyBase&&) noexcept = default;
  PropertyBase& operator=(const PropertyBase&) = default;
  PropertyBase& operator=(PropertyBase&&) noexcept = default;
  ~PropertyBase() override = default;

  // The byte-array slots; a missing element is a missing byte array.
  Array<ByteArray> bins;

  // The number of slot kinds, 5.
  static int32_t GetTypeNum() { return TYPE_END; }
  // "pro", "int", "lng", "str" or "bin" for the kinds 0 to 4; none otherwise.
  static String GetTypeTag(int32_t type);

  virtual ByteArray ToByteArray() const = 0;
  virtual std::shared_ptr<Property> ToProperty() const = 0;
};

}  // namespace orvel
