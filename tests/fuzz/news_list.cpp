// Reads arbitrary bytes as the news list (the news server's answer and the
// device copy), through the news form's readers: the entries and their four
// columns, and the check that lets a picture name become a file name.
// Properties: a list whose entries all have four columns gives four column
// lists of the entries' count, none holding a "|" or "#", which joined
// again give the list's text back; a list with a shorter entry fails with
// the system's index error only; a picture name taken as plain holds no
// "/", "\", ":" or control character and is not "." or "..".
//
// Input: the list's bytes, decoded as the form decodes them (UTF-8).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JString.h"
#include "game/online/NewsForm.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using game::NewsForm;
using orvel::String;
using orvel::StringArray;

bool Free(const String& s) {
  for (const char16_t c : s.View()) {
    if (c == u'|' || c == u'#') return false;
  }
  return true;
}

void CheckPlain(const String& name) {
  if (!orvel::Storage::IsPlainName(name)) return;
  fuzz::Check(name != String(u".") && !name.Contains(u".."));
  for (const char16_t c : name.View()) fuzz::Check(c != u'/' && c != u'\\' && c != u':' && c >= 0x20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvel::ByteArray bytes(static_cast<int32_t>(size));
  for (size_t i = 0; i < size; ++i) bytes[static_cast<int32_t>(i)] = data[i];
  const StringArray entries = NewsForm::SplitEntries(bytes);
  fuzz::Check(!entries.IsNull());
  StringArray columns[4];
  try {
    for (int32_t type = 0; type < 4; ++type) columns[type] = NewsForm::GetDataFromList(entries, type);
  } catch (const sys::IndexOutOfRangeException&) {
    return 0;  // an entry without its four columns
  }
  std::u16string joined;
  for (int32_t i = 0; i < entries.Length(); ++i) {
    if (i > 0) joined += u'|';
    for (int32_t type = 0; type < 4; ++type) {
      fuzz::Check(columns[type].Length() == entries.Length());
      fuzz::Check(Free(columns[type][i]));
      if (type > 0) joined += u'#';
      joined += columns[type][i].Units();
    }
    CheckPlain(columns[NewsForm::IMG_NAME][i]);
  }
  // Entries of more than four columns keep their rest apart: the text comes
  // back only when each has four.
  bool four = true;
  for (const String& entry : entries) {
    int32_t marks = 0;
    for (const char16_t c : entry.View()) marks += c == u'#' ? 1 : 0;
    four = four && marks == 3;
  }
  if (four) fuzz::Check(String(joined) == orvel::JString::New(bytes));
  return 0;
}
