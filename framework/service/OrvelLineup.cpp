// The line-up requests of the common server ("com/cgi/lineup.php").

#include "framework/service/OrvelBase.h"

namespace orvel {

Array<ByteArray> OrvelBase::ConnectLineupList(const String& time) {
  // With the switch off, no request is made and the caller gets a default array.
  if (!IsUpdateLineup.load()) return Array<ByteArray>();
  const String cgi = GetCommonServer() + u"com/cgi/lineup.php" + MakeQuery(u"mode", u"list") + MakeQuery(u"time", time);
  const Array<ByteArray> pieces = Connect(cgi, ByteArray(), true, false);
  // An empty answer becomes the same default array, so callers have one form of "nothing" to test.
  return pieces.IsNull() || pieces.Length() == 0 ? Array<ByteArray>() : pieces;
}

// Unlike the list request, this one does not consult IsUpdateLineup.
Array<ByteArray> OrvelBase::ConnectLineupImage(const String& files) {
  const String cgi = GetCommonServer() + u"com/cgi/lineup.php" + MakeQuery(u"mode", u"img") + MakeQuery(u"files", files);
  return Connect(cgi, ByteArray(), true, false);
}

}  // namespace orvel
