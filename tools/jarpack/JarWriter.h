#pragma once
// Writes resource archives byte for byte in the layout the game's reader
// expects. Every integer is a signed 32-bit big-endian word:
//
//   header word | data size D | entry count N
//   N names (length L, then L bytes of UTF-8)
//   N offsets | N sizes | N flag bytes
//   data area of D bytes: per entry a length M, then M content bytes
//
// The writer knows nothing of the game; it depends only on the standard
// library so that build scripts and tests can use it anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jarpack {

struct JarEntry {
  std::string name;               // UTF-8, stored as written
  std::vector<uint8_t> content;   // the entry's bytes
  uint8_t flag = 0;               // bit 0 marks a compressed entry
  std::optional<int32_t> size;    // the size the table declares; default: content length
};

// Where the parts of a written archive begin (byte positions in `bytes`).
struct JarLayout {
  std::vector<uint8_t> bytes;
  std::size_t offsetTable = 0;
  std::size_t sizeTable = 0;
  std::size_t flagTable = 0;
  std::size_t dataArea = 0;
  std::vector<int32_t> recordOffsets;  // each entry's record within the data area
};

// The archive of the entries, in the given order. Throws
// std::invalid_argument when a name or an entry does not fit the format.
JarLayout WriteJar(const std::vector<JarEntry>& entries, int32_t headerWord = 0);

// Writes a signed 32-bit big-endian word at `pos` (for tests that damage an
// archive on purpose).
void PutInt(std::vector<uint8_t>& bytes, std::size_t pos, int32_t value);

}  // namespace jarpack
