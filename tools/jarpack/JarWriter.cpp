/*
 * Lays entries out as one run of bytes. WriteJar builds the data area first, because the offset
 * table stands before it yet needs each record's start; it then appends the parts in file order
 * and notes where the tables and the data begin. Lengths and offsets pass through Checked, so none
 * wraps to a negative word.
 */
#include "tools/jarpack/JarWriter.h"

#include <limits>
#include <stdexcept>

namespace jarpack {

namespace {

constexpr std::size_t kMaxInt = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());

void AppendInt(std::vector<uint8_t>& out, int32_t value) {
  // Shifting the unsigned form keeps negative values well defined: -1 gives four 0xFF bytes, 258
  // gives 00 00 01 02.
  const auto u = static_cast<uint32_t>(value);
  out.push_back(static_cast<uint8_t>(u >> 24));
  out.push_back(static_cast<uint8_t>(u >> 16));
  out.push_back(static_cast<uint8_t>(u >> 8));
  out.push_back(static_cast<uint8_t>(u));
}

int32_t Checked(std::size_t n, const char* what) {
  if (n > kMaxInt) throw std::invalid_argument(std::string("archive too large: ") + what);
  return static_cast<int32_t>(n);
}

}  // namespace

void PutInt(std::vector<uint8_t>& bytes, std::size_t pos, int32_t value) {
  // Overwrites in place and never grows the vector: with 12 bytes, position 8 passes and 9 throws.
  if (pos + 4 > bytes.size()) throw std::out_of_range("PutInt past the end");
  const auto u = static_cast<uint32_t>(value);
  bytes[pos] = static_cast<uint8_t>(u >> 24);
  bytes[pos + 1] = static_cast<uint8_t>(u >> 16);
  bytes[pos + 2] = static_cast<uint8_t>(u >> 8);
  bytes[pos + 3] = static_cast<uint8_t>(u);
}

JarLayout WriteJar(const std::vector<JarEntry>& entries, int32_t headerWord) {
  JarLayout layout;
  std::vector<uint8_t> data;
  for (const auto& e : entries) {
    // An offset points at the record's length word, not its content: contents of 3 and 5 bytes
    // give offsets 0 and 7.
    layout.recordOffsets.push_back(Checked(data.size(), "data area"));
    AppendInt(data, Checked(e.content.size(), e.name.c_str()));
    data.insert(data.end(), e.content.begin(), e.content.end());
  }
  const int32_t dataSize = Checked(data.size(), "data area");

  auto& out = layout.bytes;
  AppendInt(out, headerWord);
  AppendInt(out, dataSize);
  AppendInt(out, Checked(entries.size(), "entry count"));
  for (const auto& e : entries) {
    AppendInt(out, Checked(e.name.size(), e.name.c_str()));
    out.insert(out.end(), e.name.begin(), e.name.end());
  }
  layout.offsetTable = out.size();
  for (int32_t off : layout.recordOffsets) AppendInt(out, off);
  layout.sizeTable = out.size();
  // A declared size changes this table only; the record keeps its true length.
  for (const auto& e : entries) AppendInt(out, e.size ? *e.size : Checked(e.content.size(), e.name.c_str()));
  layout.flagTable = out.size();
  for (const auto& e : entries) out.push_back(e.flag);
  layout.dataArea = out.size();
  out.insert(out.end(), data.begin(), data.end());
  return layout;
}

}  // namespace jarpack
