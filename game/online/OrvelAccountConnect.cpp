/*
 * Sends and reads back the transfer linked to the logged-in account. Both requests go to the same
 * script and differ in the mode argument and the optional pw argument, with the user object id as
 * the body. An exception during a request is caught here, so callers see only false or an empty
 * optional.
 */
#include "game/online/OrvelAccountConnect.h"

#include <string>

#include "framework/app/Config.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "game/online/LoginForm.h"

namespace game {

namespace {

using orvel::ByteArray;
using orvel::String;

String Cgi(const char16_t* mode, const String& pw) {
  String cgi = orvel::Config::ORVEL_ACOUNT_SERVER.Get() + u"external_orvelgame/orvelgame_migration.php" +
               orvel::OrvelBase::MakeQuery(u"mode", mode);
  // A null pw leaves the argument out altogether, as the "read" request does; an empty string
  // would still add it.
  if (!pw.IsNull()) cgi = cgi + orvel::OrvelBase::MakeQuery(u"pw", pw);
  return cgi;
}

ByteArray Utf8(const String& text) {
  const std::string bytes = text.IsNull() ? std::string() : text.ToUtf8();
  ByteArray out(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(bytes[i]);
  return out;
}

}  // namespace

bool OrvelAccountConnect::SendOrvelAccountMigData(const String& passward) {
  if (!LoginForm::IsLogined()) return false;
  try {
    const ByteArray answer = orvel::OrvelBase::Connect(Cgi(u"start", passward), Utf8(LoginForm::GetUsrObjId()));
    // Any non-empty answer counts as success; its content is not examined.
    return !answer.IsNull() && answer.Length() > 0;
  } catch (const std::exception& e) {
    orvel::Log::Info(u"SendOrvelAccountMigData", e);
    return false;
  }
}

std::optional<std::array<String, 3>> OrvelAccountConnect::ParseMigData(const String& answer) {
  if (String::IsNullOrEmpty(answer) || answer == String(u"-99")) return std::nullopt;
  const orvel::StringArray parts = orvel::StringUtil::Split(answer, u",");
  // "u1,CODE,1700000000" splits into three parts and is returned in that order. "u1,CODE" gives
  // two and is rejected, so the three indexes below always exist.
  if (parts.IsNull() || parts.Length() != 3) return std::nullopt;
  return std::array<String, 3>{parts[0], parts[1], parts[2]};
}

std::optional<std::array<String, 3>> OrvelAccountConnect::GetOrvelAccountMigData() {
  if (!LoginForm::IsLogined()) return std::nullopt;
  try {
    const ByteArray answer = orvel::OrvelBase::Connect(Cgi(u"read", String()), Utf8(LoginForm::GetUsrObjId()));
    // A null answer is turned into zero bytes first, so it takes the same path as an empty one and
    // ends as no transfer.
    return ParseMigData(orvel::JString::New(answer.IsNull() ? ByteArray(0) : answer));
  } catch (const std::exception& e) {
    orvel::Log::Info(u"GetOrvelAccountMigData", e);
    return std::nullopt;
  }
}

}  // namespace game
