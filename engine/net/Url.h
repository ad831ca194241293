#pragma once
// Web addresses as the transfer library reads them, so that a decision about
// an address (its scheme, whether its host is this machine) is made on what
// the transfer itself would connect to, never on a textual guess.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct UrlParts {
  std::string scheme;  // lower case ("http")
  std::string host;    // as connected to; IPv6 hosts in brackets ("[::1]")
  bool credentials = false;  // a user name or password precedes the host
};

class Url {
 public:
  Url() = delete;

  // The parts of an absolute address; nullopt when the transfer library
  // refuses it. Schemes other than http and https are parsed too.
  static std::optional<UrlParts> Parse(std::string_view url);

  // True for "localhost", an IPv4 address 127.x.x.x in dotted decimal and
  // "[::1]".
  static bool IsLoopbackHost(std::string_view host);

  // url with its scheme replaced by scheme, as the transfer library writes
  // the address back; nullopt when it refuses url.
  static std::optional<std::string> WithScheme(std::string_view url, const char* scheme);
};

}  // namespace engine
