// Fuzz target: the service stand-in's support endpoint. Any request is
// answered without a crash: "OK", a refusal "NG" with a code, the stored
// file's size, or bytes of the stored file itself; the file changes only by
// its deletion, and a request keeps at most one upload step.
//
// Input: a first byte choosing GET or POST (bit 0) and whether bodies carry
// the HTTP layer's end mark (bit 1), then the request target up to a line
// break (each "@" in it stands for the code of the one stored file), then
// the body.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/SupportEndpoint.h"

namespace {

constexpr int32_t kProduct = 106;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 16)) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool post = (data[0] & 1) != 0;
  const std::optional<uint32_t> mark =
      (data[0] & 2) != 0 ? std::optional<uint32_t>(standin::kDefaultPostMark) : std::nullopt;

  standin::Database db("");
  standin::Service service(db, standin::AppList{}, 211, 0);
  std::string file(300, '\0');
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 13 + 5);
  std::string code;
  {
    const auto lock = service.GetUsers().Lock();
    code = standin::support::PutFile(db, file, service.NowMillis());
  }

  const size_t line = input.find('\n');
  std::string target;
  for (const char c : input.substr(0, line)) {
    if (c == '@') {
      target += code;
    } else {
      target.push_back(c);
    }
  }
  const std::string_view body = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);

  const standin::Answer answer = standin::support::Serve(service, kProduct, mark, {post, target, body, "10.0.0.1"});
  const std::string& bytes = answer.bytes;
  if (answer.code != 0) {
    Check(bytes.rfind("NG\n", 0) == 0);
  } else if (bytes.rfind("OK\n", 0) != 0) {
    // The size, or bytes of the file.
    Check(!post);
    Check(bytes == std::to_string(file.size()) || (!bytes.empty() && file.find(bytes) != std::string::npos));
  }

  const auto lock = service.GetUsers().Lock();
  standin::support::EnsureTables(db);
  standin::Statement s = db.Prepare("SELECT data FROM support_files WHERE code = ?1");
  s.Bind(1, code);
  if (s.Step()) Check(s.Blob(0) == file);
  Check(standin::support::Uploads(db).size() <= (post ? 1u : 0u));
  return 0;
}
