#pragma once
// The platform's registry of named text encodings. It knows "UTF-8" and
// "Shift_JIS" (the Windows code page 932 variant); names are matched without
// regard to case, and an unknown name raises ArgumentException.
// Decoding never fails: bytes an encoding cannot decode become U+FFFD.
// Encoding replaces a character the encoding cannot hold by '?'.

#include <cstdint>
#include <span>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace sys {

class Encoding {
 public:
  virtual ~Encoding() = default;

  // The registered encoding of that name; ArgumentException when unknown.
  static const Encoding& GetEncoding(const String& name);
  static const Encoding& UTF8();

  // The registry's name of the encoding ("UTF-8", "Shift_JIS").
  virtual String WebName() const = 0;
  virtual String GetString(std::span<const uint8_t> bytes) const = 0;
  virtual ByteArray GetBytes(const String& text) const = 0;
};

}  // namespace sys
