// Reads arbitrary text as the plug-in's escaped list, and writes the items
// back: any list of texts (the input cut at NUL characters, an empty piece
// standing for an absent item) reads back item for item from its written
// form, and reading arbitrary text gives one item per unescaped comma plus
// one.
//
// Input: UTF-8 text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/platform/util/StringUtil.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using orvel::native::util::StringUtil;
  const orvel::String text = orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const orvel::StringArray read = StringUtil::GetStrArray(text);
  Require(!read.IsNull() && read.Length() >= 1 && read.Length() <= text.Length() + 1);

  std::vector<orvel::String> items;
  std::u16string current;
  for (char16_t c : text.View()) {
    if (c == 0) {
      items.push_back(current.empty() ? orvel::String() : orvel::String(current));
      current.clear();
    } else {
      current += c;
    }
  }
  items.push_back(current.empty() ? orvel::String() : orvel::String(current));
  const orvel::StringArray back = StringUtil::GetStrArray(StringUtil::GetString(orvel::StringArray::From(items)));
  Require(back.Length() == static_cast<int32_t>(items.size()));
  for (int32_t i = 0; i < back.Length(); ++i) Require(back[i] == items[static_cast<size_t>(i)]);
  return 0;
}
