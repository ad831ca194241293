// Fuzz target: the service stand-in's data-transfer scripts ("migration.php"
// and the account server's script) on requests as the decoder hands them
// over. Any query and body is answered "OK" or "NG" without a crash; a start
// answers a code of the stand-in's alphabet that reads back the very body
// sent, until it is completed; and a code the stand-in did not give reads
// nothing.
//
// Input: lines of one request each, "script mode pw back_userid" separated
// by tabs (script 0: migration.php, 1: the account script), then a line
// break and the body up to the next form feed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"

namespace {

using fuzz::Check;
using fuzz::Split;

struct World {
  standin::Database db{""};
  standin::Service service{db, standin::AppList{}, 211, 0};
  standin::ScriptRegistry scripts = standin::ServiceScripts();
  standin::Identity me = service.GetUsers().Create(0);
};

standin::Answer Ask(World& w, std::string_view script, std::vector<std::pair<std::string, std::string>> query,
                    std::string_view body) {
  standin::DecodedRequest request;
  request.script = std::string(script);
  request.query = std::move(query);
  request.body = std::string(body);
  standin::Call call{request, w.service, w.me, "127.0.0.1", nullptr};
  const standin::ScriptRegistry::Entry* entry = w.scripts.Find(script);
  Check(entry != nullptr);
  standin::Answer answer = entry->script(call);
  Check(answer.bytes.starts_with("OK\n") || answer.bytes.starts_with("NG\n"));
  Check((answer.code == 0) == answer.bytes.starts_with("OK\n"));
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  World w;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::string_view request : Split(input, '\f')) {
    const size_t line = request.find('\n');
    const std::string_view head = request.substr(0, line);
    const std::string_view body = line == std::string_view::npos ? std::string_view() : request.substr(line + 1);
    const std::vector<std::string_view> fields = Split(head, '\t');
    const bool account = !fields[0].empty() && fields[0][0] == '1';
    std::vector<std::pair<std::string, std::string>> query;
    const char* keys[] = {"mode", "pw", "back_userid"};
    for (size_t i = 1; i < fields.size() && i <= 3; ++i) query.emplace_back(keys[i - 1], std::string(fields[i]));
    const standin::Answer answer =
        Ask(w, account ? standin::kAccountMigrationScript : std::string_view("migration.php"), query, body);
    const bool start = !account && fields.size() > 1 && fields[1] == "start";
    if (!start || answer.code != 0) continue;
    // A fresh code reads back the body until it is completed.
    const std::string code = answer.bytes.substr(3);
    Check(code.size() == 12);
    for (char c : code) Check(std::string_view("23456789ABCDEFGHJKLMNPQRSTUVWXYZ").find(c) != std::string_view::npos);
    const standin::Answer read = Ask(w, "migration.php", {{"mode", "read"}, {"pw", code}}, "");
    Check(read.code == 0 && read.bytes.substr(3) == body);
    Check(Ask(w, "migration.php", {{"mode", "complete"}, {"pw", code}}, "").bytes == "OK\n1");
    Check(Ask(w, "migration.php", {{"mode", "read"}, {"pw", code}}, "").code != 0);
  }
  // A code that was never given reads nothing.
  Check(Ask(w, "migration.php", {{"mode", "read"}, {"pw", "ZZZZZZZZZZZZ"}}, "").code != 0);
  return 0;
}
