// Fuzz target: the service stand-in's studio account server on requests as
// the server hands them over. Any fields give a page or a text without a
// crash, with a status the server answers with; a page never carries a
// field's "<" unescaped (checked for values marked with a control byte); a token opens to its value under its own mode
// only; and a key the login never linked names no account.
//
// Input: requests separated by form feeds; each is a line "route post"
// (route: a digit 0 to 4 picks the path, post: "1" for a POST), then
// "name=value" lines. A value "@m:text" becomes the token of text in mode
// m, so the pages' checks can pass.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tools/standin/AccountServer.h"
#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"

namespace {

using fuzz::Check;
using fuzz::Split;

constexpr std::string_view kPaths[] = {"ncmb/getUsrObjId.php", "ncmb/getEncKeyOpenSSL.php", "ncmb/html/login.html",
                                       "web/mypage.php", "web/friend_find.php"};

struct World {
  standin::Database db{""};
  standin::Service service{db, standin::AppList{}, 211, 0};
  standin::ScriptRegistry scripts = standin::ServiceScripts();
  standin::account::TokenBox tokens;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 14)) return 0;
  World w;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::string_view text : Split(input, '\f')) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    const std::string_view head = lines[0];
    const size_t route = head.empty() ? 0 : static_cast<size_t>(static_cast<unsigned char>(head[0])) % 5;
    standin::account::Request request;
    request.post = head.size() > 2 && head[2] == '1';
    request.path = std::string(kPaths[route]);
    request.address = "127.0.0.1";
    for (size_t i = 1; i < lines.size(); ++i) {
      const size_t eq = lines[i].find('=');
      if (eq == std::string_view::npos) continue;
      std::string value(lines[i].substr(eq + 1));
      if (value.size() >= 3 && value[0] == '@' && value[2] == ':') {
        const std::string mode(1, value[1]);
        const std::string plain = value.substr(3);
        value = w.tokens.Seal(mode, plain);
        Check(w.tokens.Open(mode, value) == plain);
        Check(!w.tokens.Open(mode == "0" ? "3" : "0", value).has_value());
      }
      request.fields.emplace(std::string(lines[i].substr(0, eq)), std::move(value));
    }
    const standin::account::Handler* handler = w.scripts.Account().Find(request.path, request.post);
    if (!handler) {
      Check(route < 2 && !request.post);
      continue;
    }
    standin::account::Call call{request, w.service, w.tokens, "106"};
    const standin::account::Reply reply = (*handler)(call);
    Check(reply.status == 200 || reply.status == 400 || reply.status == 403 || reply.status == 429);
    if (reply.contentType.starts_with("text/html")) {
      // Field values are escaped: a value with a "<" and a control byte
      // (which the page's own markup never holds) never shows whole.
      for (const auto& [name, value] : request.fields) {
        const bool marked = value.find_first_of("\x01\x02\x03\x04\x05\x06\x07\x08") != std::string::npos;
        if (marked && value.find('<') != std::string::npos) Check(reply.body.find(value) == std::string::npos);
      }
    }
  }
  // Keys nobody posted a login for name nothing.
  Check(!standin::account::LinkedAccount(w.service, "ffffffffffff").has_value() ||
        input.find("ffffffffffff") != std::string_view::npos);
  return 0;
}
