#include "framework/runtime/util/StringUtil.h"

#include "engine/sys/Utf.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

// Valid UTF-8 is taken as UTF-8 by strict validation of the bytes, not by
// looking for U+FFFD in the decoded text: a text that itself holds U+FFFD is
// still UTF-8 and must not be re-read as Shift_JIS.
String StringUtil::GetCode(const ByteArray& bytes) {
  if (bytes.IsNull() || bytes.Length() == 0) return String(u"UTF-8");
  if (sys::utf::IsValidUtf8(bytes.Span())) return String(u"UTF-8");
  return String(u"Shift_JIS");
}

String StringUtil::GetString(const ByteArray& bytes) {
  if (bytes.IsNull()) return String();
  try {
    return JString::New(bytes, GetCode(bytes));
  } catch (const std::exception&) {
    return JString::New(bytes);
  }
}

}  // namespace orvel
