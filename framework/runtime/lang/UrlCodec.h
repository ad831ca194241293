#pragma once
// Shared by URLEncoder and URLDecoder: the text encoding named by the caller,
// taken from the platform's registry.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/sys/String.h"

namespace sys {
class Encoding;
}

namespace orvel::detail {

// A text encoding chosen by name. Unknown names raise ArgumentException and a
// null name ArgumentNullException.
class UrlTextEncoding {
 public:
  explicit UrlTextEncoding(const sys::String& name);
  std::string Encode(std::u16string_view units) const;
  std::u16string Decode(std::span<const uint8_t> bytes) const;

 private:
  const sys::Encoding* encoding_;
};

}  // namespace orvel::detail
