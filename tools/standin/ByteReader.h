#pragma once
// Bytes read front to back as the client's streams write them: big-endian
// int32s and blocks behind an int32 length (-1 for a missing block). Every
// read fails (null) past the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace standin {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<int32_t> Int() {
    if (rest_.size() < 4) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(rest_[i]);
    rest_.remove_prefix(4);
    return static_cast<int32_t>(v);
  }
  // The next n bytes.
  std::optional<std::string_view> Bytes(size_t n) {
    if (rest_.size() < n) return std::nullopt;
    const std::string_view out = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return out;
  }
  // A length-prefixed block: null past the end or for a length below -1;
  // `missing` is set for -1, which reads as an empty block.
  std::optional<std::string_view> Block(bool& missing) {
    const std::optional<int32_t> length = Int();
    missing = length && *length == -1;
    if (!length || *length < -1) return std::nullopt;
    if (missing) return std::string_view();
    return Bytes(static_cast<size_t>(*length));
  }
  size_t Left() const { return rest_.size(); }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace standin
