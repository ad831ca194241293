// Reads arbitrary bytes as the boot's packaged list files: an indexed file
// list ("file" or "index<TAB>file" per line) and a bullet bank's size file
// (one row of numbers per line). Either raises the system's error for a
// damaged list or reads; a list never grows past its largest allowed index,
// so an index such as 2147483647 allocates nothing, and every name it holds
// is one of its lines' names.
//
// Input: the first byte picks the reader (even: file list, odd: size file);
// the rest is the file.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/Base.h"
#include "game/boot/BootForm.h"
#include "game/core/Util.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

std::u16string Trimmed(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return std::u16string(s.substr(b, e - b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 1) {
    sys::ByteArray bytes(static_cast<int32_t>(rest.size()));
    for (size_t i = 0; i < rest.size(); ++i) bytes[static_cast<int32_t>(i)] = static_cast<uint8_t>(rest[i]);
    try {
      const auto rows = game::BootForm::SizeRows(bytes);
      Require(rows.Length() <= static_cast<int32_t>(rest.size()) + 1);
    } catch (const sys::Exception&) {
      // A number that is none: the parser's error.
    }
    return 0;
  }
  std::vector<orvel::String> lines;
  std::set<std::u16string> names;
  for (size_t from = 0; from <= rest.size();) {
    const size_t end = rest.find('\n', from);
    const std::string line = rest.substr(from, end == std::string::npos ? std::string::npos : end - from);
    lines.push_back(orvel::String::FromUtf8(line));
    from = end == std::string::npos ? rest.size() + 1 : end + 1;
  }
  sys::Array<orvel::String> list(static_cast<int32_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    list[static_cast<int32_t>(i)] = lines[i];
    // A name is one of a line's tab-separated pieces, trimmed as the list
    // reader trims them.
    const std::u16string_view v = lines[i].View();
    for (size_t from = 0;;) {
      const size_t tab = v.find(u'\t', from);
      names.emplace(Trimmed(v.substr(from, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - from)));
      if (tab == std::u16string_view::npos) break;
      from = tab + 1;
    }
  }
  try {
    const auto out = game::Util::AdjustIndexedFileList(list);
    Require(out.Length() <= std::max<int32_t>(list.Length(), game::Util::INDEXED_FILE_MAX + 1));
    for (int32_t i = 0; i < out.Length(); ++i) {
      if (!out[i].IsNull()) Require(names.count(std::u16string(out[i].View())) == 1);
    }
  } catch (const sys::Exception&) {
    // An index that is no number or lies outside the allowed range.
  }
  return 0;
}
