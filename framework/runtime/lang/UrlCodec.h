#pragma once
// Shared by URLEncoder and URLDecoder: the text encodings they can name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/sys/String.h"

namespace orvel::detail {

// A text encoding chosen by name. Unknown names raise ArgumentException.
class UrlTextEncoding {
 public:
  explicit UrlTextEncoding(const sys::String& name);
  std::string Encode(std::u16string_view units) const;
  std::u16string Decode(std::span<const uint8_t> bytes) const;
};

}  // namespace orvel::detail
