/*
 * Prepares table text for the record loaders: one overload reads an archive entry and passes its
 * lines to the other, while Fail rethrows a record's error with its place.
 */
#include "game/data/DataTable.h"

#include "framework/io/resource/JarInflater.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

sys::Array<String> DataTable::Lines(const sys::Array<String>& rawLines) {
  if (rawLines.IsNull()) return sys::Array<String>(0);
  int32_t n = rawLines.Length();
  // At most one trailing empty line goes: "a", "", "" keeps two lines. With nothing to drop, the
  // input array itself is returned.
  if (n > 0 && rawLines[n - 1].Length() == 0) --n;
  if (n == rawLines.Length()) return rawLines;
  sys::Array<String> lines(n);
  for (int32_t i = 0; i < n; ++i) lines[i] = rawLines[i];
  return lines;
}

sys::Array<String> DataTable::Lines(orvel::JarInflater& jar, const String& name) {
  const sys::Array<String> raw = orvel::StringUtil::LoadStringArray(jar, name);
  if (raw.IsNull()) throw orvel::IllegalFileException(name + u": no such table");
  return Lines(raw);
}

void DataTable::Fail(const String& name, int32_t line, const std::exception& e) {
  // A sys::Exception supplies its own message; anything else gives what(), read as UTF-8.
  const auto* sysError = dynamic_cast<const sys::Exception*>(&e);
  const String detail = sysError != nullptr ? sysError->Message() : String::FromUtf8(e.what());
  throw orvel::IllegalFileException(name + u" line " + orvel::JInteger::ToString(line + 1) + u": " + detail);
}

}  // namespace game
