// The language-pack requests of the common server ("com/cgi/langpack.php").

#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JString.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// Path below the common server's address, shared by the requests in this file; queries are
// appended straight to it, so it carries no "?" of its own.
constexpr const char16_t* kLangPack = u"com/cgi/langpack.php";

// Drops the ASCII space and the ideographic space U+3000 wherever they stand, not just at the
// ends: "a b" becomes "ab". A name made up of blanks comes out empty.
String WithoutBlanks(const String& name) {
  std::u16string out;
  for (const char16_t c : name.View()) {
    if (c != u' ' && c != u'\u3000') out += c;
  }
  return String(out);
}

}  // namespace

// True only when the answer, freed of trailing line ends and spaces, parses to 1.
bool OrvelBase::ConnectLangPackCheck(const String& file, int32_t ver, int32_t hash) {
  const String cgi = GetCommonServer() + kLangPack + MakeQuery(u"mode", u"check") + MakeQuery(u"file", file) +
                     MakeQuery(u"ver", ver) + MakeQuery(u"hash", hash);
  const ByteArray answer = Connect(cgi);
  // A null answer is read as an empty array. The text is copied because the loop below shortens it
  // in place: "1\r\n" has to become "1" before it is parsed.
  std::u16string text(JString::New(answer.IsNull() ? ByteArray(0) : answer).View());
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) text.pop_back();
  return JInteger::ParseInt(String(text)) == 1;
}

void OrvelBase::ConnectLangPackSet(const String& file, int32_t ver, int32_t hash, const String& data) {
  const String cgi = GetCommonServer() + kLangPack + MakeQuery(u"mode", u"set") + MakeQuery(u"file", file) +
                     MakeQuery(u"ver", ver) + MakeQuery(u"hash", hash);
  // Null data is sent as an empty body, so the request goes out either way.
  const std::string utf8 = data.IsNull() ? std::string() : data.ToUtf8();
  ByteArray body(static_cast<int32_t>(utf8.size()));
  for (size_t i = 0; i < utf8.size(); ++i) body[static_cast<int32_t>(i)] = static_cast<uint8_t>(utf8[i]);
  Connect(cgi, body);
}

String OrvelBase::LangPackWebAddress(const String& file, const String& copyFile) {
  // The query is written by hand here: "?" opens it with the first name, which lets the optional
  // second name follow with "&".
  String url = GetCommonServer() + kLangPack + u"?file=" + WithoutBlanks(file);
  if (!String::IsNullOrEmpty(copyFile)) url = url + u"&file2=" + WithoutBlanks(copyFile);
  return url;
}

void OrvelBase::ConnectLangPackWeb(const String& file, const String& copyFile) {
  Canvas::OpenBrowser(LangPackWebAddress(file, copyFile));
}

// Asks for the pack of the default locale; the overload below names a source and a target language
// instead.
Array<ByteArray> OrvelBase::ConnectLangPackLib() {
  return Connect(GetCommonServer() + kLangPack + MakeQuery(u"mode", u"lib") +
                     MakeQuery(u"lang", JLocale::GetDefault()->ToString()),
                 true);
}

Array<ByteArray> OrvelBase::ConnectLangPackLib(const String& fromLang, const String& toLang) {
  return Connect(GetCommonServer() + kLangPack + MakeQuery(u"mode", u"lib") + MakeQuery(u"from", fromLang) +
                     MakeQuery(u"lang", toLang),
                 true);
}

}  // namespace orvel
