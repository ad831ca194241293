#pragma once
// The stand-in's reading of a service request, written apart from the
// client's encoder so that a fault on either side shows as a refused
// request instead of two faults that agree.
//
// A request target reads
//   /android/gm<product>/cgi/<script>?_1=<q>&_2=<md5>[&_3=<md5>]&hl=..&log=..&pkg=..[&sus=1][&_ts=..]
// (the common server's scripts under /com/cgi/, the account server's under
// /web/, the backup server's under /cgi/ instead). <q> is the plain query, scrambled by a repeating XOR with
// the query key, in Base64 and then percent-encoded; "_2" is the MD5 of that Base64 text and "_3" the MD5 of
// the body (before the HTTP layer's end mark, when bodies carry one). The plain query ("pid=25&ver=211&userid=..&pkg=..", each value
// percent-encoded with "+" for a blank) names the product, version and user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

// The service's error codes the stand-in answers with.
namespace code {
inline constexpr int32_t kNg = 1;
inline constexpr int32_t kMaintenance = 2;
inline constexpr int32_t kCheckSum = 3;
inline constexpr int32_t kParamMissing = 5;
inline constexpr int32_t kParamNg = 6;
}  // namespace code

// The client's HTTP layer ends every POST body with a fixed 4-byte mark
// (big-endian) after the body's digest was taken; this is its usual value.
inline constexpr uint32_t kDefaultPostMark = 0x4F52564Cu;

struct DecodeKeys {
  std::vector<uint8_t> queryKey;  // not empty
  int32_t productId = 0;
  // The mark a body must end with (checked and taken off before its
  // digest); none: bodies carry no mark.
  std::optional<uint32_t> postMark;
};

struct DecodedRequest {
  // 0 when the request reads as the client's; else the service error code
  // to answer with (kCheckSum for a digest that does not match, kParamNg for
  // a foreign product or a malformed query, kParamMissing for a missing one).
  int32_t code = 0;
  // Why it was refused, for the log; never holds a query value.
  std::string reason;
  // A script of the service folder ("login.php", "friend/friend_search.php")
  // or of the common server ("com/cgi/appli.php") or of the account server
  // ("web/external_orvelgame/orvelgame_migration.php") or of the backup
  // server ("cgi/savedata.php").
  std::string script;
  // The plain query, decoded, in the order sent; each key once. A query
  // without "userid" takes the one sent in plain beside the scrambled query:
  // a deferred request names the player of the moment it is sent that way.
  std::vector<std::pair<std::string, std::string>> query;
  // The body without its mark.
  std::string body;

  bool Accepted() const { return code == 0; }
  // The value of key, or null when the query lacks it.
  const std::string* Find(std::string_view key) const;
};

// target: the request target as sent (path and query, still encoded).
// body: the request body as sent (empty for a GET).
DecodedRequest DecodeRequest(std::string_view target, std::string_view body, const DecodeKeys& keys);

// The pieces, public for the tests and the fuzz target.
// %XX (either case) becomes its byte; with plusIsBlank "+" becomes " ".
// Null for a "%" not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsBlank);
// Standard Base64 with "=" padding to a multiple of four; null otherwise.
std::optional<std::string> Base64Decode(std::string_view text);
// The 32 lower-case hex digits of the MD5 of bytes.
std::string Md5Hex(std::string_view bytes);
// src XOR key repeated from its first byte (the same operation both ways).
std::string Scramble(std::string_view src, const std::vector<uint8_t>& key);
// "k=v&k2=v2" split at "&" into decoded pairs (empty pieces skipped); null
// for a piece without "=", an empty key, a bad escape or a key given twice.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseQuery(std::string_view text, bool plusIsBlank);

}  // namespace standin
