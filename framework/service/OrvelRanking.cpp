/*
 * Requests the ranking through Connect and returns its raw bytes, or a default array offline.
 */
#include "framework/service/OrvelBase.h"

namespace orvel {

ByteArray OrvelBase::ConnectRanking(const String& m, const String& r, const String& p) {
  if (OfflineMode()) return ByteArray();
  return Connect(String(u"ranking.php") + MakeQuery(u"m", m) + MakeQuery(u"r", r) + MakeQuery(u"p", p));
}

}  // namespace orvel
