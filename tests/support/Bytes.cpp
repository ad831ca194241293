/*
 * Copies bytes between text, platform arrays, vectors and host files; the helpers share no state
 * and may be called in any order.
 */
#include "tests/support/Bytes.h"

#include <fstream>
#include <iterator>

namespace testsupport {

sys::ByteArray BytesOf(std::string_view text) { return sys::ByteArray::From(text.begin(), text.end()); }

std::vector<uint8_t> VectorOf(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> VectorOf(const sys::ByteArray& bytes) { return bytes.ToVector(); }

std::string TextOf(const sys::ByteArray& bytes) {
  // An array holding these same six characters gives the same text.
  if (bytes.IsNull()) return "<null>";
  return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> BigEndian32(int32_t value) {
  // Unsigned, so shifts bring in zeros and each cast keeps the low eight bits: -2 becomes
  // 0xFFFFFFFE and gives FF FF FF FE.
  const auto u = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
          static_cast<uint8_t>(u)};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators skip no whitespace; a failed open yields the end at once, just as an
  // empty file does.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Must come first, since opening the stream creates no folders.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
