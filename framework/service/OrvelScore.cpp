#include "framework/service/OrvelBase.h"

namespace orvel {

ByteArray OrvelBase::ConnectRegistScore(const String& m, const String& s, const String& r, const String& all) {
  if (OfflineMode()) return ByteArray();
  return Connect(String(u"regist_score.php") + MakeQuery(u"m", m) + MakeQuery(u"s", s) + MakeQuery(u"r", r) +
                 MakeQuery(u"all", all));
}

}  // namespace orvel
