#pragma once
// Pushes between players and the devices' push tokens (NotifyScripts.cpp).
//
// "notification.php" (known users), mode "send": "friendid" the caller's
// own friend id, "to_friendid" one of the caller's friends (a live player),
// "key" a decimal int32 when sent, the body the push's text (UTF-8, at most
// kPushTextMost bytes). Anything else is refused (code 5 for a missing
// value, 6 for a wrong one, a push to a player who is not the caller's
// friend too). A push taken is kept for its addressee, the newest
// kPushesKept of each. Mode "regist": "friendid" the caller's own friend
// id, "gcmid" the device's push id (at most kPushIdMost bytes); the player's
// push id is kept, the one sent last. Any other mode is refused (code 6).
//
// The push-token post (kTokenPath, a plain POST beside the protocol, as
// the client's token registration sends it): a form body "fcm", "adid",
// "country", "pkg", "pid" and "lang", URL-encoded; "fcm" (at most
// kTokenMost bytes) is needed and "pid" must be the product served. A
// token is kept once (a post of it again replaces its row), the newest
// kTokensKept of all. Nothing of a push, a push id or a token reaches the
// log.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"

namespace standin {

inline constexpr std::string_view kTokenPath = "/android/notification/cgi/notification.php";
inline constexpr size_t kPushTextMost = 4096;
inline constexpr size_t kPushesKept = 100;
inline constexpr size_t kTokenMost = 4096;
// A push id comes in the query, whose whole length the server bounds.
inline constexpr size_t kPushIdMost = 1024;
// Each other field of a token post.
inline constexpr size_t kTokenFieldMost = 256;
inline constexpr size_t kTokensKept = 10000;

void AddNotifyScripts(ScriptRegistry& scripts);

struct Push {
  int32_t from = 0;  // friend ids
  int32_t to = 0;
  std::optional<int32_t> key;
  std::string text;
  friend bool operator==(const Push&, const Push&) = default;
};
// The pushes kept for the player, oldest first. The caller holds the
// database's lock.
std::vector<Push> PushesTo(Database& db, int32_t friendId);

struct PushToken {
  std::string token;
  std::string adid;
  std::string country;
  std::string pkg;
  std::string lang;
  friend bool operator==(const PushToken&, const PushToken&) = default;
};
// The tokens kept, oldest first. The caller holds the database's lock.
std::vector<PushToken> PushTokens(Database& db);

// The push id the player registered last, or none. The caller holds the
// database's lock.
std::optional<std::string> PushIdOf(Database& db, int32_t friendId);

}  // namespace standin
