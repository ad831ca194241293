// Reads arbitrary bytes as the packaged file list. Reading never fails; it
// gives at most one name per line, each free of line feeds and of leading
// blanks, and the list written back from the names (each with an extension
// added, one per line, as UTF-8) reads to the same names.
//
// Input: the list file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "framework/io/store/AssetReader.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

bool Blank(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x00A0 || c == 0x3000 || c == 0xFEFF;
}

std::vector<orvel::String> Read(const orvel::ByteArray& list) {
  try {
    return orvel::AssetReader::ParseFileList(list);
  } catch (const std::exception&) {
    std::abort();  // a list that cannot be read is still a list
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<orvel::String> names = Read(orvel::ByteArray::From(std::span<const uint8_t>(data, size)));
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n' ? 1 : 0;
  Require(names.size() <= lines && names.size() <= size);

  std::string again;
  for (const orvel::String& name : names) {
    Require(!name.IsNull());
    const std::u16string_view v = name.View();
    Require(v.find(u'\n') == std::u16string_view::npos);
    Require(v.empty() || !Blank(v.front()));
    again += name.ToUtf8() + ".x\n";
  }
  const std::vector<orvel::String> reread =
      Read(orvel::ByteArray::From(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(again.data()), again.size())));
  Require(reread == names);
  return 0;
}
