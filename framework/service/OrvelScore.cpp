/*
 * Sends the score and gift requests through Connect, neither of them when offline. The score
 * answer is returned as raw bytes, while the gift answer is cut into trimmed, non-empty lines.
 */
#include "framework/service/OrvelBase.h"

#include <string>
#include <vector>

namespace orvel {

ByteArray OrvelBase::ConnectRegistScore(const String& m, const String& s, const String& r, const String& all) {
  if (OfflineMode()) return ByteArray();
  return Connect(String(u"regist_score.php") + MakeQuery(u"m", m) + MakeQuery(u"s", s) + MakeQuery(u"r", r) +
                 MakeQuery(u"all", all));
}

Array<String> OrvelBase::ConnectGift(const String& pw) {
  if (OfflineMode()) return Array<String>(0);
  const ByteArray answer = Connect(String(u"gift.php") + MakeQuery(u"pw", pw));
  std::vector<String> lines;
  if (!answer.IsNull()) {
    const std::string text(reinterpret_cast<const char*>(answer.Data()), static_cast<size_t>(answer.Length()));
    size_t begin = 0;
    // With "<=" the loop also visits the empty piece behind a final line feed. Since begin becomes
    // end + 1, which is size + 1 after the last piece, the loop then ends.
    while (begin <= text.size()) {
      size_t end = text.find('\n', begin);
      if (end == std::string::npos) end = text.size();
      // Trimmed of spaces and control characters at both ends; the bytes
      // of a multi-byte character are never among them.
      size_t first = begin;
      size_t last = end;
      while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
      while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
      // Blank lines are dropped here, so "a\r\n\r\nb" gives the two lines "a" and "b".
      if (last > first) lines.push_back(String::FromUtf8(text.substr(first, last - first)));
      begin = end + 1;
    }
  }
  Array<String> result(static_cast<int32_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) result[static_cast<int32_t>(i)] = lines[i];
  return result;
}

}  // namespace orvel
