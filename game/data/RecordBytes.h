#pragma once
// Checks for numbers that records store in fewer bits than an int: a value
// outside its field fails the write with an InvalidOperationException that
// names the record and the field, before a wrapped value can be stored.

#include <cstdint>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JInteger.h"

namespace game::detail {

[[noreturn]] inline void FieldOverflow(int64_t value, const char16_t* record, int32_t id, const char16_t* field) {
  throw sys::InvalidOperationException(sys::String(record) + u" " + orvel::JInteger::ToString(id) + u": " + field +
                                       u" " + orvel::JInteger::ToString(static_cast<int32_t>(value)) +
                                       u" does not fit its field");
}

// A signed byte, -128 to 127.
inline int8_t CheckedByte(int64_t value, const char16_t* record, int32_t id, const char16_t* field) {
  if (value < INT8_MIN || value > INT8_MAX) FieldOverflow(value, record, id, field);
  return static_cast<int8_t>(value);
}

// An unsigned byte, 0 to 255.
inline uint8_t CheckedUnsignedByte(int64_t value, const char16_t* record, int32_t id, const char16_t* field) {
  if (value < 0 || value > UINT8_MAX) FieldOverflow(value, record, id, field);
  return static_cast<uint8_t>(value);
}

// A signed 16-bit number.
inline int16_t CheckedShort(int64_t value, const char16_t* record, int32_t id, const char16_t* field) {
  if (value < INT16_MIN || value > INT16_MAX) FieldOverflow(value, record, id, field);
  return static_cast<int16_t>(value);
}

}  // namespace game::detail
