// The data-transfer requests of the service client.

#include "framework/io/store/Compressor.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

constexpr const char16_t* MIGRATION_CGI = u"migration.php";

// A null pw leaves the parameter out, which is how ConnectMigrationStart calls it; an empty but
// non-null pw is still written into the query.
String MigrationCgi(const String& mode, const String& pw) {
  String cgi = String(MIGRATION_CGI) + OrvelBase::MakeQuery(u"mode", mode);
  if (!pw.IsNull()) cgi = cgi + OrvelBase::MakeQuery(u"pw", pw);
  return cgi;
}

int32_t AnswerInt(const ByteArray& answer) {
  return JInteger::ParseInt(JString::New(answer.IsNull() ? ByteArray(0) : answer));
}

}  // namespace

// Undoes the optional packing of an answer. Data that starts with the bytes "ZIP" loses those
// three and the rest is expanded: 10 bytes give 7 packed ones. Everything else, null included,
// comes back as it came.
ByteArray OrvelBase::Expand(const ByteArray& data) {
  if (data.IsNull()) return data;
  // The length must exceed 3, so a bare "ZIP" with nothing behind it counts as plain data.
  if (data.Length() > 3 && data[0] == 'Z' && data[1] == 'I' && data[2] == 'P') {
    ByteArray packed(data.Length() - 3);
    for (int32_t i = 0; i < packed.Length(); ++i) packed[i] = data[i + 3];
    ByteArray plain = Compressor::Expand(packed);
    // This exception passes through ConnectMigrationRead to its caller, unlike the offline case,
    // which yields a default array.
    if (plain.IsNull()) throw IllegalFileException(u"migration data does not expand");
    return plain;
  }
  return data;
}

String OrvelBase::ConnectMigrationStart(const ByteArray& data) {
  if (OfflineMode()) return String();
  const ByteArray answer = Connect(MigrationCgi(u"start", String()), data);
  return JString::New(answer.IsNull() ? ByteArray(0) : answer);
}

ByteArray OrvelBase::ConnectMigrationRead(const String& pw) {
  if (OfflineMode()) return ByteArray();
  return Expand(Connect(MigrationCgi(u"read", pw)));
}

int32_t OrvelBase::ConnectMigrationComplete(const String& pw) {
  if (OfflineMode()) return -1;
  return AnswerInt(Connect(MigrationCgi(u"complete", pw)));
}

int32_t OrvelBase::ConnectMigrationCancel(const String& pw) {
  if (OfflineMode()) return -1;
  return AnswerInt(Connect(MigrationCgi(u"cancel", pw)));
}

int32_t OrvelBase::ConnectMigrationState(const String& pw) {
  if (OfflineMode()) return -1;
  return AnswerInt(Connect(MigrationCgi(u"state", pw)));
}

// Gives the time the server answers, or -1 when offline, when the number is below 1 and when the
// text is no number. Connect stands outside the try block, so its own exceptions still reach the
// caller.
int64_t OrvelBase::ConnectMigrationCheck(const String& pw, int32_t backUserid) {
  if (OfflineMode()) return -1;
  const ByteArray answer = Connect(MigrationCgi(u"check", pw) + MakeQuery(u"back_userid", backUserid));
  try {
    const int64_t time = JLong::ParseLong(JString::New(answer.IsNull() ? ByteArray(0) : answer));
    return time < 1 ? -1 : time;
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace orvel
